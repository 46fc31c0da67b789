#include "AppIdRule.h"
#include "BookInfoClass.h"
#include "FormEncoding.h"
#include "HostRule.h"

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

TEST(ModifiedUtf8, EncodesAsTheClassFileFormatWants)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain \"quoted\" \\", "plain \"quoted\" \\"},
        {std::string("a\0b", 3), "a\xC0\x80" "b"},     // NUL takes two bytes
        {"书名", "书名"},                                  // the BMP as in UTF-8
        {"\xF0\x9F\x93\x96", "\xED\xA0\xBD\xED\xB3\x96"},  // U+1F4D6 as a surrogate pair
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(ModifiedUtf8(text), encoded) << text;
    for (const char* broken : {"\xE4\xB9", "\xC0\xAF", "\xED\xA0\x80", "\xFF", "a\x80"})
        EXPECT_FALSE(ModifiedUtf8(broken).has_value()) << broken;
}

TEST(HostRule, ServesOnlyItsOwnNamesOnAnyPort)
{
    const HostRule rule({"localhost", "127.0.0.1", "[::1]", "Books.Example.org"});
    for (const char* served : {"localhost", "LOCALHOST:47380", "127.0.0.1:1", "[::1]:80", "[::1]", "books.example.org"})
        EXPECT_TRUE(rule.ServesHost(served)) << served;
    for (const char* other : {"", "evil.example", "evil.example:47380", "127.0.0.1.evil.example", "127.0.0.1:80x",
                              "localhost@evil.example", "books.example.org.", "[::2]:80"})
        EXPECT_FALSE(rule.ServesHost(other)) << other;
    for (const char* origin : {"http://localhost:47380", "https://books.example.org", "http://[::1]:8"})
        EXPECT_TRUE(rule.AcceptsOrigin(origin)) << origin;
    for (const char* origin : {"null", "http://evil.example", "ftp://localhost", "http://localhost/x", "localhost"})
        EXPECT_FALSE(rule.AcceptsOrigin(origin)) << origin;
}

TEST(FormEncoding, DecodesFieldsKeepingTheFirstValue)
{
    const FormFields fields = ParseFormBody("appid=a%5Fb&appname=Tom+%26+Jerry&&appid=second&empty=&bare&bad=%zz%4");
    const FormFields expected = {{"appid", "a_b"}, {"appname", "Tom & Jerry"}, {"empty", ""}, {"bare", ""}, {"bad", "%zz%4"}};
    EXPECT_EQ(fields, expected);
}

}
