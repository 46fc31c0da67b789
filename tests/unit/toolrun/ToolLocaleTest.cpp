/*
 * Checks which environments make the launcher add LC_ALL=C.UTF-8 for Java tools. The lookup is
 * passed in as a function, so each case supplies its own variables and the real environment plays
 * no part.
 */
#include "toolrun/ToolLocale.h"

#include <map>

#include <gtest/gtest.h>

TEST(ToolLocale, JavaRunsGetUtf8WhenTheLocaleIsNot)
{
    // LC_ALL decides over LC_CTYPE, and that over LANG: a UTF-8 LANG does not help beside
    // LC_ALL=C. Both spellings, UTF-8 and utf8, are accepted.
    const struct { std::map<std::string, std::string> environment; bool added; } cases[] = {
        {{}, true},
        {{{"LANG", "C"}}, true},
        {{{"LANG", "zh_CN.UTF-8"}}, false},
        {{{"LANG", "zh_TW.utf8"}}, false},
        {{{"LC_ALL", "C"}, {"LANG", "zh_CN.UTF-8"}}, true},
        {{{"LC_CTYPE", "en_US.UTF-8"}, {"LANG", "C"}}, false},
        {{{"LANG", "zh_CN.GBK"}}, true},
    };
    for (const auto& c : cases) {
        // The returned pointer refers to text inside the case's map, which outlives the call; a
        // null pointer means the variable is not set.
        const auto additions = Utf8LocaleForTools([&](const char* name) {
            auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(additions, c.added ? std::vector<std::string>{"LC_ALL=C.UTF-8"} : std::vector<std::string>{})
            << c.environment.size();
    }
}
