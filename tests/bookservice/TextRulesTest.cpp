/*
 * Runs the text-handling rules of a book service against fixed tables of input and expected
 * result: app ids, modified UTF-8, Host and Origin headers, access log lines and form bodies. The
 * tests share no state and can run in any order. Table loops use EXPECT checks, which carry on
 * after a failure, and stream the input so that the failing row can be told apart.
 */
#include "AccessLog.h"
#include "AppIdRule.h"
#include "BookInfoClass.h"
#include "FormEncoding.h"
#include "HostRule.h"

#include <gtest/gtest.h>

namespace {

TEST(AppIdRule, AcceptsOnlyIdsThatBuildAndSaysWhyOthersDoNot)
{
    // A false result means no problem was found. Keywords and folder names count only as whole
    // ids, so "classy", "cvs2" and "sccs_books" pass. The last id has 64 characters, the longest
    // allowed; the TooLong row below has 65.
    for (const char* good : {"demo", "Demo_2", "x_", "a", "classy", "cvs2", "mycvs", "sccs_books",
                             "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij1234"})
        EXPECT_FALSE(AppIdProblemOf(good)) << good;
    // Each row pins the exact reason, not just the refusal. Folder names match in any letter case,
    // as "CVS" and "Sccs" show.
    const std::pair<const char*, AppIdProblem> bad[] = {
        {"", AppIdProblem::Empty},
        {"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij12345", AppIdProblem::TooLong},
        {".", AppIdProblem::BadCharacter},
        {"..", AppIdProblem::BadCharacter},
        {"a/b", AppIdProblem::BadCharacter},
        {"a\\b", AppIdProblem::BadCharacter},
        {"c:d", AppIdProblem::BadCharacter},
        {"a-b", AppIdProblem::BadCharacter},
        {"a.b", AppIdProblem::BadCharacter},
        {"a b", AppIdProblem::BadCharacter},
        {"书", AppIdProblem::BadCharacter},
        {"1abc", AppIdProblem::LeadingDigit},
        {"_", AppIdProblem::LeadingUnderscore},
        {"_under", AppIdProblem::LeadingUnderscore},
        {"__x", AppIdProblem::LeadingUnderscore},
        {"class", AppIdProblem::JavaKeyword},
        {"null", AppIdProblem::JavaKeyword},
        {"true", AppIdProblem::JavaKeyword},
        {"cvs", AppIdProblem::DroppedFolderName},
        {"CVS", AppIdProblem::DroppedFolderName},
        {"SCCS", AppIdProblem::DroppedFolderName},
        {"Sccs", AppIdProblem::DroppedFolderName},
    };
    for (const auto& [text, problem] : bad)
        EXPECT_EQ(AppIdProblemOf(text), problem) << text;
}

TEST(ModifiedUtf8, EncodesAsTheClassFileFormatWants)
{
    // The explicit length 3 keeps the text after the NUL, and the split literal stops "b" from
    // being read as another hex digit of \x80. For U+1F4D6, subtracting 0x10000 leaves 0xF4D6,
    // which gives the surrogates D83D and DCD6, each written as three bytes.
    const std::pair<std::string, std::string> cases[] = {
        {"plain \"quoted\" \\", "plain \"quoted\" \\"},
        {std::string("a\0b", 3), "a\xC0\x80" "b"},     // NUL takes two bytes
        {"书名", "书名"},                                  // the BMP as in UTF-8
        {"\xF0\x9F\x93\x96", "\xED\xA0\xBD\xED\xB3\x96"},  // U+1F4D6 as a surrogate pair
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(ModifiedUtf8(text), encoded) << text;
    // Malformed UTF-8 yields no value instead of a repaired string: a cut-off sequence, an
    // overlong slash, an encoded surrogate, a byte UTF-8 never uses and a stray continuation byte.
    for (const char* broken : {"\xE4\xB9", "\xC0\xAF", "\xED\xA0\x80", "\xFF", "a\x80"})
        EXPECT_FALSE(ModifiedUtf8(broken).has_value()) << broken;
}

TEST(HostRule, ServesOnlyItsOwnNamesOnAnyPort)
{
    const HostRule rule({"localhost", "127.0.0.1", "[::1]", "Books.Example.org"});
    for (const char* served : {"localhost", "LOCALHOST:47380", "127.0.0.1:1", "[::1]:80", "[::1]", "books.example.org"})
        EXPECT_TRUE(rule.ServesHost(served)) << served;
    // The whole name must match, so a served name used as a prefix or before "@" is not enough. A
    // trailing dot also makes a different name, and a port must be all digits.
    for (const char* other : {"", "evil.example", "evil.example:47380", "127.0.0.1.evil.example", "127.0.0.1:80x",
                              "localhost@evil.example", "books.example.org.", "[::2]:80"})
        EXPECT_FALSE(rule.ServesHost(other)) << other;
}

TEST(HostRule, AnOriginIsTheRequestsOwnSiteBySchemeHostAndPort)
{
    struct Case {
        const char* origin;
        const char* scheme;
        const char* host;
        bool same;
    };
    const Case cases[] = {
        {"http://127.0.0.1:47380", "http", "127.0.0.1:47380", true},
        {"http://LOCALHOST:47380", "http", "localhost:47380", true},
        {"https://books.example.org", "https", "books.example.org", true},
        {"https://books.example.org:443", "https", "books.example.org", true},
        {"http://[::1]:8", "http", "[::1]:8", true},
        {"http://127.0.0.1:9999", "http", "127.0.0.1:47380", false},  // another port is another site
        {"http://127.0.0.1", "http", "127.0.0.1:47380", false},
        {"http://books.example.org", "https", "books.example.org", false},
        {"https://books.example.org:8443", "https", "books.example.org", false},
        {"http://localhost:47380", "http", "127.0.0.1:47380", false},
        {"http://evil.example:47380", "http", "127.0.0.1:47380", false},
        {"null", "http", "127.0.0.1:47380", false},
        {"http://127.0.0.1:47380/x", "http", "127.0.0.1:47380", false},
        {"http://127.0.0.1:47380", "http", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameOrigin(c.origin, c.scheme, c.host), c.same) << c.origin << " for " << c.scheme << "://" << c.host;
}

TEST(AccessLog, WritesOneLineThatNoRequestCanForge)
{
    const auto time = std::chrono::system_clock::from_time_t(1765900800);  // 2025-12-16 16:00:00 UTC
    // The duration is printed in seconds with three decimals, so 12345 microseconds become 0.012.
    EXPECT_EQ(AccessLine({time, "::1", "GET", "/bookinfo.jsp", "HTTP/1.1", 200, 4380, std::chrono::microseconds(12345), "alice"}),
              "::1 - alice [16/Dec/2025:16:00:00 +0000] \"GET /bookinfo.jsp HTTP/1.1\" 200 4380 0.012");
    // Quotes, spaces and line feeds in the path become \x22, \x20 and \x0A, which keeps the entry
    // on one line and its fields countable. An empty user is written as "-".
    EXPECT_EQ(AccessLine({time, "10.0.0.1", "GET", "/x\" 200 1 0.1\n10.0.0.2 - admin", "HTTP/1.1", 404, 0, {}, ""}),
              "10.0.0.1 - - [16/Dec/2025:16:00:00 +0000] \"GET /x\\x22\\x20200\\x201\\x200.1\\x0A10.0.0.2\\x20-\\x20admin HTTP/1.1\" 404 0 0.000");
}

TEST(FormEncoding, DecodesFieldsKeepingTheFirstValue)
{
    // Pairs are split before decoding, so %26 becomes a literal "&" inside the value. The empty
    // pair between "&&" is skipped, a name without "=" gets an empty value, and malformed escapes
    // stay as they are.
    const FormFields fields = ParseFormBody("appid=a%5Fb&appname=Tom+%26+Jerry&&appid=second&empty=&bare&bad=%zz%4");
    const FormFields expected = {{"appid", "a_b"}, {"appname", "Tom & Jerry"}, {"empty", ""}, {"bare", ""}, {"bad", "%zz%4"}};
    EXPECT_EQ(fields, expected);
}

}
