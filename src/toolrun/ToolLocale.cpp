/*
 * Supplies a single environment entry, which is enough because LC_ALL overrides LANG and the other
 * LC_ variables.
 */
#include "toolrun/ToolLocale.h"

std::vector<std::string> Utf8LocaleForTools()
{
    return {"LC_ALL=C.UTF-8"};
}
