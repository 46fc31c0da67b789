#include "cli/ConsoleBuildPorts.h"

#include <regex>
#include <sstream>

#include <gtest/gtest.h>

TEST(PlainTextOfHtml, ShowsTheBuildMessagesAsABrowserWould)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<b>生成成功！</b>安装包：/a&amp;b/x.apk", "生成成功！安装包：/a&b/x.apk"},
        {"one<br>two<BR/>three<br />", "one\ntwo\nthree\n"},
        {"&lt;tag&gt; &quot;q&quot; &#39;s&#39;&nbsp;", "<tag> \"q\" 's' "},
        {"a & b; &unknown;", "a & b; &unknown;"},
        {"cut <b", "cut "},
    };
    for (const auto& [html, text] : cases)
        EXPECT_EQ(PlainTextOfHtml(html), text) << html;
}

TEST(ConsolePorts, EveryLineNamesTheBookAndTheTimeAndTheFirstFailureIsKept)
{
    std::ostringstream out;
    ProgressLines lines(out, "book.fvp");
    ConsoleWindow window(lines, "hint");
    ConsolePage page(lines);
    page.SetElementHtml("buildmsg", "<b>正在读取</b> /x&amp;y");
    page.SetElementHtml("java_home", "not a build message");
    page.SetElementHtml("buildmsg", "");
    EXPECT_EQ(page.LastMessage(), "正在读取 /x&y");
    lines.SetBook("quirelsample");
    EXPECT_EQ(window.AskPassword("密码？"), std::nullopt);
    window.ShowFailure("签名失败\r\n密码不正确", "tool line 1\n\ntool line 2\n");
    window.ShowInfo("later");
    EXPECT_EQ(window.Failure(), "签名失败\r\n密码不正确");

    const std::string stamp = R"(\[(\S+) \d+\.\d s\] )";
    const std::regex expected("^" + stamp + "正在读取 /x&y\n" + stamp + "hint\n" + stamp + "签名失败\n" + stamp
                              + "密码不正确\n" + stamp + "    tool line 1\n" + stamp + "    tool line 2\n" + stamp + "later\n$");
    std::smatch match;
    const std::string printed = out.str();
    ASSERT_TRUE(std::regex_match(printed, match, expected)) << printed;
    EXPECT_EQ(match[1], "book.fvp");
    EXPECT_EQ(match[2], "quirelsample");
}
