#include "foundation/InstalledJdk.h"

#include "foundation/Errors.h"
#include "foundation/FileTests.h"
#include "foundation/KeyValueList.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// javac and jarsigner come only with a JDK, never with a bare runtime.
bool IsJdk(const std::string& folder)
{
    return IsExistingFile(folder + "/bin/javac") && IsExistingFile(folder + "/bin/jarsigner");
}

// JAVA_VERSION from the JDK's release file, with the old "1." prefix dropped so that 1.8 sorts
// before 9; empty when the file does not say.
std::string ReleaseVersion(const std::string& folder)
{
    KeyValueList release;
    try {
        release.LoadFromFile(folder + "/release");
    } catch (const FolvaneError&) {
        return {};
    }
    std::string version = release.GetValue("JAVA_VERSION");
    version.erase(std::remove(version.begin(), version.end(), '"'), version.end());
    if (version.rfind("1.", 0) == 0)
        version.erase(0, 2);
    return version;
}

// Version order, numbers compared as numbers (glibc's strverscmp); the folder name breaks ties.
bool IsNewer(const std::string& version, const std::string& folder, const std::string& thanVersion,
             const std::string& thanFolder)
{
    const int order = ::strverscmp(version.c_str(), thanVersion.c_str());
    return order > 0 || (order == 0 && ::strverscmp(folder.c_str(), thanFolder.c_str()) > 0);
}

}

std::string FindInstalledJdk(const std::string& jvmRoot)
{
    const std::string preferred = jvmRoot + "/default-java";
    if (IsJdk(preferred))
        return preferred;
    std::string newest;
    std::string newestVersion;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(jvmRoot, error), end; !error && entry != end; entry.increment(error)) {
        const std::string folder = entry->path().string();
        if (!IsJdk(folder))
            continue;
        const std::string version = ReleaseVersion(folder);
        if (newest.empty() || IsNewer(version, folder, newestVersion, newest)) {
            newest = folder;
            newestVersion = version;
        }
    }
    return newest;
}

std::string DefaultJdkFolder(const Environment& getEnvironment, const std::string& jvmRoot)
{
    const std::string fromEnvironment = FirstSetVariable({"JAVA_HOME"}, getEnvironment);
    return fromEnvironment.empty() ? FindInstalledJdk(jvmRoot) : fromEnvironment;
}
