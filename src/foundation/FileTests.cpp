/*
 * Answers questions about paths without throwing, and creates single folders.
 */
#include "foundation/FileTests.h"

#include "foundation/Errors.h"

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

bool IsExistingFile(const std::string& path)
{
    // With an error_code the call returns false instead of throwing.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsExistingFolder(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool PathExists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

void EnsureFolder(const std::string& folder, mode_t mode)
{
    if (IsExistingFolder(folder))
        return;
    // The process umask still takes bits away from mode, and a missing parent makes mkdir fail.
    if (::mkdir(folder.c_str(), mode) != 0)
        throw CannotCreateFolder(folder);
}
