#pragma once

#include <ctime>
#include <string>
#include <vector>

class KeyValueList;

// Earlier builds of an application, kept in its book folder as <appid>-<versionCode>.apk beside
// the <appid>.apk that the latest build names, so an earlier package can be installed again.
struct KeptBuild {
    long long versionCode = 0;
    std::string path;
    long long size = 0;
    std::time_t modified = 0;
};

// How many builds of an application are kept: KeepBuilds in the configuration (0 keeps none),
// 5 when it is not a number, at most 100.
int KeptBuildLimit(const KeyValueList& config);

// The kept builds of `appId` in `bookFolder`, the highest version code first.
std::vector<KeptBuild> KeptBuilds(const std::string& bookFolder, const std::string& appId);

// Keeps a copy of `package` (in `bookFolder`) as the build of `versionCode` and removes the oldest kept
// builds beyond `limit`. A build that cannot be kept is no failure of the build: false only says so.
bool KeepBuild(const std::string& bookFolder, const std::string& appId, const std::string& package, long long versionCode, int limit);
