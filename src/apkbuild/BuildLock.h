#pragma once

#include <string>

// One build at a time on an application folder, whichever program runs it: the window, the
// command line, or several command lines at once share its book/ folder, error.log and the
// project files. The lock is flock(2) on AppDir + "build.lock", which stays in place; the kernel
// drops the lock of a program that dies, so a dead holder never blocks.
class BuildLock {
public:
    // Tries once, without waiting. Fails with "Cannot create <file>" when the lock file cannot be opened.
    explicit BuildLock(const std::string& appDir);
    ~BuildLock();
    BuildLock(const BuildLock&) = delete;
    BuildLock& operator=(const BuildLock&) = delete;

    // False when another build holds the folder.
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
