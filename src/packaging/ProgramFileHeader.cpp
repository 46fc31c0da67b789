/*
 * Reads a short text field at a fixed place in a file with one positioned read, so no file
 * position has to be set or kept.
 */
#include "packaging/ProgramFileHeader.h"

#include "foundation/Errors.h"
#include "foundation/Text.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

std::string ReadHeaderField(const std::string& path, std::size_t offset, std::size_t count)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw CannotOpenFile(path, errno);
    char buffer[1024];
    ssize_t n = ::pread(fd, buffer, std::min(count, sizeof buffer), static_cast<off_t>(offset));
    ::close(fd);
    // Zero means the offset lies at or past the end, a negative count a failed read; both give
    // empty text.
    if (n <= 0)
        return {};
    return TrimControls(std::string_view(buffer, static_cast<std::size_t>(n)));
}
