/*
 * Keeps copies of an application's packages and limits their number. The file names are the only
 * record: KeepBuild writes the version code into the name, and KeptBuilds reads it back from the
 * folder each time.
 */
#include "apkbuild/BuildHistory.h"

#include "foundation/KeyValueList.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
constexpr int kDefaultKept = 5;
constexpr int kMostKept = 100;

// KeptBuilds takes this form apart again, so both must change together.
std::string KeptName(const std::string& appId, long long versionCode)
{
    return appId + "-" + std::to_string(versionCode) + ".apk";
}
}

int KeptBuildLimit(const KeyValueList& config)
{
    const std::string text = config.GetValue("KeepBuilds");
    int limit = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
    // The whole text must be a number: "7x", " 7", "-1" and one too big for an int all give 5,
    // while "250" gives 100.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || limit < 0)
        return kDefaultKept;
    return std::min(limit, kMostKept);
}

std::vector<KeptBuild> KeptBuilds(const std::string& bookFolder, const std::string& appId)
{
    std::vector<KeptBuild> builds;
    std::error_code error;
    const std::string prefix = appId + "-";
    for (fs::directory_iterator it(bookFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".apk") || !it->is_regular_file(error))
            continue;
        // The 4 is the length of ".apk": for "abc-12.apk", 10 - 4 - 4 leaves the two characters
        // "12".
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        KeptBuild build;
        const auto [last, bad] = std::from_chars(digits.data(), digits.data() + digits.size(), build.versionCode);
        // Keeps applications apart whose ids begin alike: for "app", the file "app-2-7.apk" leaves
        // "2-7", which is no whole number.
        if (digits.empty() || bad != std::errc() || last != digits.data() + digits.size())
            continue;
        build.path = it->path().string();
        std::error_code ignored;
        build.size = static_cast<long long>(it->file_size(ignored));
        const auto written = it->last_write_time(ignored);
        build.modified = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
        builds.push_back(std::move(build));
    }
    std::sort(builds.begin(), builds.end(), [](const KeptBuild& a, const KeptBuild& b) { return a.versionCode > b.versionCode; });
    return builds;
}

bool KeepBuild(const std::string& bookFolder, const std::string& appId, const std::string& package, long long versionCode, int limit)
{
    std::error_code error;
    bool kept = true;
    if (limit > 0) {
        // A copy, not a second name of the same file: a package copied over <appid>.apk by hand
        // must not change the kept one.
        const fs::path target = fs::path(bookFolder) / KeptName(appId, versionCode);
        fs::copy_file(package, target, fs::copy_options::overwrite_existing, error);
        // Noted before the removals below, which reuse error.
        kept = !error;
    }
    const std::vector<KeptBuild> builds = KeptBuilds(bookFolder, appId);
    // Removal goes by version code, not file time: with limit 2 and codes 9, 8 and 5, 5 goes.
    // Limit 0 removes every kept build.
    for (std::size_t i = static_cast<std::size_t>(limit); i < builds.size(); ++i)
        fs::remove(builds[i].path, error);
    return kept;
}
