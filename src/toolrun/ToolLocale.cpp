#include "toolrun/ToolLocale.h"

#include "foundation/Text.h"

std::vector<std::string> Utf8LocaleForTools(const Environment& getEnvironment)
{
    const std::string locale = FirstSetVariable({"LC_ALL", "LC_CTYPE", "LANG"}, getEnvironment);
    if (ContainsNoCase(locale, "UTF-8") || ContainsNoCase(locale, "utf8"))
        return {};
    return {"LC_ALL=C.UTF-8"};
}
