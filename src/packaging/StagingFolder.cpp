/*
 * Names, claims and cleans up the folders in which builds stage their files. The time of day
 * becomes a folder name below a private cache folder, and a StagingClaim holds a lock file beside
 * it while the build runs. RemoveStaleStagingFolders tries the same locks without waiting and
 * deletes the folders whose lock it gets. A claim must come before its folder, or a cleanup could
 * delete a folder in use.
 */
#include "packaging/StagingFolder.h"

#include "packaging/FolderListing.h"
#include "packaging/StagingFiles.h"
#include "foundation/FileTests.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr double kMillisecondsPerDay = 86400000.0;
constexpr int kSignificantDigits = 15;
constexpr const char* kStagingPrefix = "mffvmtool";
constexpr const char* kLockSuffix = ".lock";

// O_CLOEXEC keeps the descriptor out of programs the build starts, since an inherited copy could
// hold the lock after the build ended. O_NOFOLLOW refuses a link at this path.
int OpenLockFile(const std::string& path)
{
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

std::string CacheHome()
{
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && *cacheHome == '/')
        return cacheHome;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.cache";
}
}

int LocalMillisecondsOfDay()
{
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local {};
    ::localtime_r(&seconds, &local);
    auto milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + static_cast<int>(milliseconds);
}

std::string FormatGeneral15(double value)
{
    if (value == 0)
        return "0";
    char scientific[40];
    // Rounding happens here, so the exponent read below already includes a carry:
    // 9.999999999999999 prints as 1.00000000000000e+01.
    std::snprintf(scientific, sizeof scientific, "%.*e", kSignificantDigits - 1, value);
    std::string text(scientific);
    std::size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string sign = text[0] == '-' ? "-" : "";
    std::string digits;
    // Keeping digits alone also drops the locale's decimal separator.
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    digits.erase(digits.find_last_not_of('0') + 1);

    if (exponent < -4 || exponent >= kSignificantDigits) {
        std::string mantissa = digits.substr(0, 1);
        if (digits.size() > 1)
            mantissa += "." + digits.substr(1);
        return sign + mantissa + "E" + std::to_string(exponent);
    }
    if (exponent < 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    // 1500 has digits "15" and exponent 3, so two zeros are added; 12.5 has "125" and exponent 1,
    // so the point follows "12".
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits)
        return sign + digits + std::string(integerDigits - digits.size(), '0');
    return sign + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

std::string StagingSuffix(int millisecondsOfDay)
{
    std::string text = FormatGeneral15(millisecondsOfDay / kMillisecondsPerDay);
    // 0.25 at 06:00 is four characters long and stays whole.
    return text.size() > 4 ? text.substr(4) : text;
}

std::string PrivateStagingBase()
{
    const std::string cacheHome = CacheHome();
    const std::string base = cacheHome + "/folvane";
    std::error_code ignored;
    std::filesystem::create_directories(cacheHome, ignored);
    EnsureFolder(base, 0700);
    return base;
}

std::string KeptConversionsFolder()
{
    return CacheHome() + "/folvane/dex";
}

std::string StagingFolderPath(int millisecondsOfDay)
{
    return PrivateStagingBase() + "/" + kStagingPrefix + StagingSuffix(millisecondsOfDay);
}

// Waits while another program holds the lock. If the file cannot be opened, fd_ stays negative and
// the object holds no claim.
StagingClaim::StagingClaim(const std::string& stagingFolder) : lockPath_(stagingFolder + kLockSuffix)
{
    fd_ = OpenLockFile(lockPath_);
    if (fd_ >= 0)
        ::flock(fd_, LOCK_EX);
}

// The file is removed while the lock is still held; closing first would let another program lock
// it and then lose it to this unlink.
StagingClaim::~StagingClaim()
{
    if (fd_ < 0)
        return;
    ::unlink(lockPath_.c_str());
    ::close(fd_);
}

void RemoveStaleStagingFolders(const std::string& base)
{
    auto entries = ListEntries(base, HiddenEntries::Skip);
    if (!entries)
        return;
    for (const FolderEntry& entry : *entries) {
        std::string_view name = entry.name;
        if (!name.starts_with(kStagingPrefix))
            continue;
        // A folder and its lock file lead to the same folder name, so a lock file left without its
        // folder is cleaned up too.
        if (name.ends_with(kLockSuffix))
            name.remove_suffix(std::string_view(kLockSuffix).size());
        const std::string folder = base + "/" + std::string(name);
        const std::string lockPath = folder + kLockSuffix;
        const int fd = OpenLockFile(lockPath);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            DeleteFolder(folder);
            ::unlink(lockPath.c_str());
        }
        ::close(fd);
    }
}
