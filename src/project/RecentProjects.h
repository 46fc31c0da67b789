#pragma once

#include <string>
#include <vector>

class KeyValueList;

// The recent-projects list beside the single RecentProject key: RecentProjects holds up to eight
// project paths, the latest first, separated by "|" (a path holding "|" is kept in RecentProject
// alone).
inline constexpr std::size_t kRecentProjectsShown = 8;

// Sets RecentProject to `path` and puts it first in the list; false, changing nothing, when
// RecentProject is `path` already.
bool RememberRecentProject(KeyValueList& config, const std::string& path);

// What the Project menu lists: RecentProject first, then the list's other entries.
std::vector<std::string> RecentProjects(const KeyValueList& config);
