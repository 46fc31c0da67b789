#include "apkbuild/BuildLock.h"

#include "foundation/Errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

BuildLock::BuildLock(const std::string& appDir)
{
    const std::string path = appDir + "build.lock";
    // Close-on-exec: a tool that outlives this program must not keep holding the folder.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        throw CannotCreateFile(path, errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        fd_ = fd;
    else
        ::close(fd);
}

BuildLock::~BuildLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}
