/*
 * Reads whole files within limits of type and size, and writes or copies files so that the final
 * name shows either the old content or the complete new one. Both writers fill a temporary file,
 * set its mode, sync it and rename it over the target, removing it when a step fails.
 * WriteFileAtomically and ReadWholeFile throw on failure, the OrNothing readers give nullopt, and
 * CopyFileAtomically returns an errno value.
 */
#include "foundation/AtomicFile.h"

#include "foundation/Errors.h"
#include "foundation/TempFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Owns one descriptor and closes it on each way out of a scope. Copying is deleted, since two
// owners would close the same number twice; a negative number from a failed open is left alone.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { if (fd_ >= 0) ::close(fd_); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Gives up ownership without closing, so that the caller can close the descriptor itself and
    // see whether that failed.
    int release() { int fd = fd_; fd_ = -1; return fd; }
private:
    int fd_;
};

// A single write may take only part: if 60 of 100 bytes go out, the next round sends 40 from
// offset 60. On false, errno still tells the cause.
bool WriteAll(int fd, const char* bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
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
    // The limit makes a ring of links end in ELOOP instead of being followed forever.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        // A name that does not exist is no link either, so a new file, or the missing target of a
        // link, is returned as it stands.
        if (!fs::is_symlink(current, error))
            return current.string();
        const fs::path link = fs::read_symlink(current, error);
        if (error)
            throw CannotCreateFile(path, error.value());
        // A link /a/x to ../b/y continues as /a/../b/y.
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    throw CannotCreateFile(path, ELOOP);
}

mode_t CurrentUmask()
{
    // umask tells the old mask only while setting a new one, so it is set to 0 and put straight
    // back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}
}

void WriteFileAtomically(const std::string& path, const std::string& bytes, mode_t newFileMode, bool ownerOnly)
{
    const std::string target = FinalTarget(path);
    // fchmod ignores the umask, so it is applied by hand: 0644 under a umask of 077 becomes 0600.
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
    // mkstemp writes the name it chose into `temp`, which the unlink and rename below rely on.
    FileDescriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0)
        throw CannotCreateFile(path, errno);
    // Mode and data are settled under the temporary name: without the fsync, a power loss after
    // the rename could leave the final name on unwritten data.
    if (!WriteAll(fd.get(), bytes.data(), bytes.size()) || ::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0) {
        // Kept before unlink, which may change errno.
        int error = errno;
        ::unlink(temp.c_str());
        throw CannotCreateFile(path, error);
    }
    // close can report a late write error, so it is tested before the rename; release keeps the
    // destructor from closing the number again.
    if (::close(fd.release()) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        throw CannotCreateFile(path, error);
    }
}

namespace {
// Reads a whole regular file, at most kMaxReadFileBytes, from an open descriptor.
std::string ReadOpenedFile(const FileDescriptor& fd, const std::string& path)
{
    // Relies on errno from the caller's open, so nothing that changes it may come between.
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
}

std::string ReadWholeFile(const std::string& path)
{
    // Not blocking: opening a FIFO would otherwise wait for a writer before the type test below.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    return ReadOpenedFile(fd, path);
}

std::optional<std::string> ReadOwnFileOrNothing(const std::string& path)
{
    // O_NOFOLLOW refuses a link as the last part of the path. Owner and link count are then taken
    // from the open descriptor, so they describe the very file that is read, even if the path is
    // renamed meanwhile.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || info.st_uid != ::geteuid() || info.st_nlink != 1)
        return std::nullopt;
    try {
        return ReadOpenedFile(fd, path);
    } catch (const FolvaneError&) {
        return std::nullopt;
    }
}

std::optional<std::string> ReadWholeFileOrNothing(const std::string& path)
{
    // Only FolvaneError counts as having no file; other exceptions, such as running out of memory,
    // pass through.
    try {
        return ReadWholeFile(path);
    } catch (const FolvaneError&) {
        return std::nullopt;
    }
}

namespace {
// Whether two open files hold the same bytes, both read from their start.
bool SameBytes(int a, int b)
{
    std::string left(1 << 16, '\0');
    std::string right(1 << 16, '\0');
    // pread takes its own offset, so it does not matter that copying left both descriptors at
    // their ends. For 70000 bytes, full reads compare 65536, then 4464, and the next read finds
    // the end.
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(a, left.data(), left.size(), at);
        if (n < 0)
            return false;
        // The second file may answer in smaller pieces, so its block is filled up to n bytes;
        // ending early makes the files differ.
        for (ssize_t got = 0; got < n;) {
            const ssize_t m = ::pread(b, right.data() + got, static_cast<std::size_t>(n - got), at + got);
            if (m <= 0)
                return false;
            got += m;
        }
        // The first file has ended: they are equal only if the second has no byte at this offset
        // either.
        if (n == 0)
            return ::pread(b, right.data(), 1, at) == 0;
        if (std::memcmp(left.data(), right.data(), static_cast<std::size_t>(n)) != 0)
            return false;
        at += n;
    }
}
}

int CopyFileAtomically(const std::string& from, const std::string& to)
{
    const FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return errno;
    // Links are not followed here, unlike in WriteFileAtomically: if `to` is a symbolic link, the
    // rename replaces the link itself.
    std::string temp = TempFilePattern(to);
    FileDescriptor out(::mkstemp(temp.data()));
    if (out.get() < 0)
        return errno;
    // The errno value is passed as an argument, so it is read before unlink can change it.
    const auto failed = [&](int error) {
        ::unlink(temp.c_str());
        return error;
    };
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(errno);
        if (n == 0)
            break;
        if (!WriteAll(out.get(), buffer, static_cast<std::size_t>(n)))
            return failed(errno);
    }
    // The mode comes from 0644 and the umask alone; neither the original's mode nor that of a
    // replaced file is carried over.
    if (::fchmod(out.get(), 0644 & ~CurrentUmask()) != 0 || ::fsync(out.get()) != 0)
        return failed(errno);
    // What was written is read back: only a copy equal to the original takes the final name.
    if (!SameBytes(in.get(), out.get()))
        return failed(EIO);
    if (::close(out.release()) != 0 || ::rename(temp.c_str(), to.c_str()) != 0)
        return failed(errno);
    return 0;
}
