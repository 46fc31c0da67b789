#include "AppIdRule.h"
#include "JavaStringLiteral.h"

#include <gtest/gtest.h>

namespace {

TEST(AppIdRule, AcceptsJavaIdentifiersOfAsciiOnly)
{
    for (const char* good : {"demo", "Demo_2", "_x", "a", "classy", "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij1234"})
        EXPECT_TRUE(IsAppId(good)) << good;
}

TEST(AppIdRule, RefusesPathsKeywordsAndOtherCharacters)
{
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "c:d", "1abc", "a-b", "a.b", "a b", "class", "null", "true",
                            "_", "书", "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij12345"})
        EXPECT_FALSE(IsAppId(bad)) << bad;
}

TEST(JavaStringLiteral, JavaLiteralsStayAsciiAndKeepEveryCharacter)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
        {"two\nlines\r", R"("two\nlines\r")"},
        {"tab\tbell\a", R"("tab\u0009bell\u0007")"},
        {"书名", R"("\u4e66\u540d")"},
        {"\\u000a", R"("\\u000a")"},  // a written \u escape must not become a line break
        {"\xF0\x9F\x93\x96", R"("\ud83d\udcd6")"},
    };
    for (const auto& [text, literal] : cases)
        EXPECT_EQ(JavaStringLiteral(text), literal) << text;
}

TEST(JavaStringLiteral, JavaLiteralRefusesBrokenUtf8)
{
    for (const char* broken : {"\xE4\xB9", "\xC0\xAF", "\xED\xA0\x80", "\xFF", "a\x80"})
        EXPECT_FALSE(JavaStringLiteral(broken).has_value()) << broken;
}

}
