/*
 * Checks how a failed tool run is put into words: RecognisedFailureCause turns the command and its
 * result into language keys, and OutputGist cuts the raw output down to its last telling lines.
 * The causes depend on the build step as well as on the text, so the cases pair each output with a
 * command. No process is started; the results are filled in by hand.
 */
#include "apkbuild/ToolFailure.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(RecognisedFailureCause, NamesTheCommonCauses)
{
    struct Case { const char* name; ToolCommand command; ToolResult result; std::vector<std::string> keys; };
    auto said = [](const char* text) { ToolResult result; result.output = text; return result; };
    auto notStarted = [](int error) { ToolResult result; result.startError = error; return result; };
    const ToolCommand java{"/jdk/bin/java", {}, {}, BuildStep::Package};
    const ToolCommand aapt{"/app/antools/aapt", {}, {}, BuildStep::CompileResources};
    // The same libpng words give a picture fault for aapt and no cause for java. The folder
    // drawable-hdpi in the output also adds the key of the icon field to blame. An empty list
    // means that nothing was recognised.
    const std::vector<Case> cases{
        {"no java", java, notStarted(ENOENT), {"cause_no_java"}},
        {"no aapt", aapt, notStarted(EACCES), {"cause_tool_missing"}},
        {"apksigner password", java, said("Failed to load signer \"signer #1\"\njava.io.IOException: Keystore was tampered with, or password was incorrect"), {"cause_wrong_password"}},
        {"full disk", java, said("java.io.IOException: No space left on device"), {"cause_disk_full"}},
        {"read-only", aapt, said("ERROR: Unable to open '/app/book/x': Permission denied"), {"cause_read_only"}},
        {"broken hdpi icon", aapt, said("/s/res/drawable-hdpi/tomelet.png: libpng error: IDAT: CRC error"), {"cause_bad_image", "field_bookicon_h"}},
        {"png words from dx are no picture fault", java, said("libpng error"), {}},
        {"out of memory", java, said("Exception in thread \"main\" java.lang.OutOfMemoryError: Java heap space"), {"cause_out_of_memory"}},
        {"anything else", java, said("something odd"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecognisedFailureCause(c.command, c.result), c.keys) << c.name;
}

TEST(OutputGist, KeepsTheLastMeaningfulLinesAndLeavesStackFramesOut)
{
    EXPECT_EQ(OutputGist(""), "");
    // Blank lines and carriage returns are dropped before the last four lines are taken, so a
    // falls out and b to e remain.
    EXPECT_EQ(OutputGist("a\r\n\r\nb\n   \nc\nd\ne\n"), "b\nc\nd\ne");
    EXPECT_EQ(OutputGist("Exception: bad\n\tat x.Y.z(Y.java:3)\n\t... 4 more\n"), "Exception: bad");
    // The last character takes three bytes in UTF-8, so the input is 2003 bytes. The cut is made
    // at the front and marked with an ellipsis, and the end must survive whole.
    const std::string gist = OutputGist(std::string(2000, 'x') + "书");
    EXPECT_LE(gist.size(), 610u);
    EXPECT_EQ(gist.substr(gist.size() - 3), "书");
    EXPECT_EQ(gist.rfind("…", 0), 0u);
}
