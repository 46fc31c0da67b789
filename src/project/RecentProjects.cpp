/*
 * Keeps the latest project paths in two configuration values, RecentProject and the joined list
 * RecentProjects. Both public functions read the list through ListedProjects, which cleans it, and
 * both cut the result to the same limit. RememberRecentProject changes the configuration in memory
 * only; its true result tells the caller to save it.
 */
#include "project/RecentProjects.h"

#include "foundation/KeyValueList.h"

#include <algorithm>
#include <sstream>

namespace {
constexpr char kSeparator = '|';

std::vector<std::string> ListedProjects(const KeyValueList& config)
{
    std::vector<std::string> paths;
    std::stringstream list(config.GetValue("RecentProjects"));
    for (std::string path; std::getline(list, path, kSeparator);) {
        // Empty pieces and repeats are dropped, and the first occurrence keeps its place: "a||b|a"
        // gives a, b.
        if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    return paths;
}
}

bool RememberRecentProject(KeyValueList& config, const std::string& path)
{
    // The recent project is remembered already: nothing changes (the command-line build sets it so
    // that saving the project leaves config.ini alone).
    if (config.GetValue("RecentProject") == path)
        return false;
    config.SetValue("RecentProject", path);
    std::vector<std::string> paths = ListedProjects(config);
    // Erasing before inserting moves a known path to the front: with "a|b|c", remembering c gives
    // "c|a|b".
    std::erase(paths, path);
    // A path holding the separator would be read back as two entries, so it stays out of the list.
    if (path.find(kSeparator) == std::string::npos)
        paths.insert(paths.begin(), path);
    if (paths.size() > kRecentProjectsShown)
        paths.resize(kRecentProjectsShown);
    std::string list;
    for (const std::string& entry : paths)
        list += (list.empty() ? "" : std::string(1, kSeparator)) + entry;
    config.SetValue("RecentProjects", list);
    return true;
}

std::vector<std::string> RecentProjects(const KeyValueList& config)
{
    std::vector<std::string> paths;
    if (const std::string recent = config.GetValue("RecentProject"); !recent.empty())
        paths.push_back(recent);
    for (const std::string& path : ListedProjects(config)) {
        if (std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    if (paths.size() > kRecentProjectsShown)
        paths.resize(kRecentProjectsShown);
    return paths;
}
