/*
 * Checks how the build's messages reach a console: PlainTextOfHtml turns page markup into text,
 * and ConsoleBuildObserver passes build events to ProgressLines, which stamps each line with the
 * book and the time. The observer test plays a short build by hand and matches all of its output
 * at once.
 */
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

TEST(ConsoleBuildObserver, EveryLineNamesTheBookAndTheTimeAndAFailureShowsTheToolsWords)
{
    std::ostringstream out;
    ProgressLines lines(out, "book.fvp");
    AppState state;
    state.LangTable.LoadFromText("step_unpack=解包\nstep_sign=签名\ncli_password_hint=hint\n");
    std::vector<std::string> kept;
    ConsoleBuildObserver observer(lines, state, [&](const std::string& code) { kept.push_back(code); });
    ToolCommand unpack;
    observer.ToolStarting(unpack);
    // A second tool of the same step prints nothing more: the expected output names the step once.
    observer.ToolStarting(unpack);
    observer.Progress("正在读取 /x&y");
    lines.SetBook("quirelsample");
    // There is nobody to ask on a console, so the observer prints the hint and returns no
    // password.
    EXPECT_EQ(observer.AskPassword("密码？"), std::nullopt);
    observer.VersionCodeRaised("42");
    EXPECT_EQ(kept, std::vector<std::string>{"42"});
    BuildOutcome failed;
    failed.cause = BuildCause::WrongPassword;
    // Each line of the message gets its own stamp. The tool's words are indented by four spaces,
    // and their empty line is dropped.
    failed.message = "签名失败\r\n密码不正确";
    failed.toolWords = "tool line 1\n\ntool line 2\n";
    observer.Show(failed);

    const std::string stamp = R"(\[(\S+) \d+\.\d s\] )";
    const std::regex expected("^" + stamp + "解包\n" + stamp + "正在读取 /x&y\n" + stamp + "hint\n" + stamp + "签名失败\n" +
                              stamp + "密码不正确\n" + stamp + "    tool line 1\n" + stamp + "    tool line 2\n$");
    std::smatch match;
    const std::string printed = out.str();
    ASSERT_TRUE(std::regex_match(printed, match, expected)) << printed;
    EXPECT_EQ(match[1], "book.fvp");
    EXPECT_EQ(match[3], "quirelsample");
}
