/*
 * Yields the environment entry that gives a tool a UTF-8 locale, or nothing when the current
 * locale is UTF-8 already.
 */
#include "build/ToolLocale.h"

#include "shell/Text.h"

std::vector<std::string> Utf8LocaleForTools(const std::function<const char*(const char*)>& getEnvironment)
{
    std::string locale;
    // The first non-empty variable decides: LC_ALL=C outweighs LANG=en_US.UTF-8, so the entry is
    // added.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = getEnvironment(variable);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    if (ContainsNoCase(locale, "UTF-8") || ContainsNoCase(locale, "utf8"))
        return {};
    return {"LC_ALL=C.UTF-8"};
}
