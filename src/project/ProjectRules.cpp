/*
 * Holds the naming rules for project values and compares two projects by meaning. The comparison
 * reduces each project to a sorted map, so the order of lines does not matter.
 */
#include "project/ProjectRules.h"

#include "foundation/KeyValueList.h"

#include <algorithm>
#include <cctype>
#include <map>

bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string_view::npos;
}

bool HasApplicationId(const KeyValueList& project)
{
    return IsPlainName(project.GetValue("appid"));
}

std::string ProgramFileNameOf(std::string_view reference)
{
    // Only the first slash cuts: "a/b/c" gives "b/c", and "a/" gives an empty name.
    std::size_t slash = reference.find('/');
    return std::string(slash == std::string_view::npos ? reference : reference.substr(slash + 1));
}

namespace {

std::map<std::string, std::string> Content(const KeyValueList& project)
{
    std::map<std::string, std::string> content;
    for (const std::string& line : project.Lines()) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        // The unsigned char parameter matters, as tolower is undefined for negative char values.
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const std::string value = line.substr(equals + 1);
        // Skipped values never enter the map, so "Key=False" followed by "key=1" counts as key 1;
        // after that emplace ignores further lines of the key.
        if (!value.empty() && value != "False")
            content.emplace(key, value);
    }
    return content;
}

}

bool SameProjectContent(const KeyValueList& a, const KeyValueList& b)
{
    return Content(a) == Content(b);
}
