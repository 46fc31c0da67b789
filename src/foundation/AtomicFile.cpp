#include "foundation/AtomicFile.h"

#include "foundation/Errors.h"
#include "foundation/TempFiles.h"

#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { if (fd_ >= 0) ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { int fd = fd_; fd_ = -1; return fd; }
private:
    int fd_;
};

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file that a path finally names, following symbolic links (relative ones from their own folder),
// so that a save replaces the link's target and leaves the link in place.
std::string FinalTarget(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path current = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(current, error))
            return current.string();
        const fs::path link = fs::read_symlink(current, error);
        if (error)
            throw CannotCreateFile(path, error.value());
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    throw CannotCreateFile(path, ELOOP);
}

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}
}

void WriteFileAtomically(const std::string& path, const std::string& bytes, mode_t newFileMode, bool ownerOnly)
{
    const std::string target = FinalTarget(path);
    mode_t mode = newFileMode & ~CurrentUmask();
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            throw CannotCreateFile(path, EISDIR);
        // A read-only target stays protected, as it would be against an in-place rewrite.
        if (::access(target.c_str(), W_OK) != 0)
            throw CannotCreateFile(path, errno);
        mode = existing.st_mode & 07777;
    }
    if (ownerOnly)
        mode = 0600;

    std::string temp = TempFilePattern(target);
    FileDescriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0)
        throw CannotCreateFile(path, errno);
    if (!WriteAll(fd.get(), bytes) || ::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        throw CannotCreateFile(path, error);
    }
    if (::close(fd.release()) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        throw CannotCreateFile(path, error);
    }
}

std::string ReadWholeFile(const std::string& path)
{
    // Not blocking: opening a FIFO would otherwise wait for a writer before the type test below.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        throw CannotOpenFile(path, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        throw CannotOpenFile(path, errno);
    if (S_ISDIR(info.st_mode))
        throw CannotOpenFile(path, EISDIR);
    if (!S_ISREG(info.st_mode))
        throw CannotOpenFile(path, "It is not a regular file");
    const std::string tooLarge = "It is larger than " + std::to_string(kMaxReadFileBytes >> 20) + " MB";
    if (static_cast<std::size_t>(info.st_size) > kMaxReadFileBytes)
        throw CannotOpenFile(path, tooLarge);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw CannotOpenFile(path, errno);
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // It may still be growing.
        if (bytes.size() > kMaxReadFileBytes)
            throw CannotOpenFile(path, tooLarge);
    }
    return bytes;
}

std::optional<std::string> ReadWholeFileOrNothing(const std::string& path)
{
    try {
        return ReadWholeFile(path);
    } catch (const FolvaneError&) {
        return std::nullopt;
    }
}
