#include "project/ProjectRules.h"

#include "foundation/KeyValueList.h"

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
    std::size_t slash = reference.find('/');
    return std::string(slash == std::string_view::npos ? reference : reference.substr(slash + 1));
}
