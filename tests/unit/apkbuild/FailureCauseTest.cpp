/*
 * Checks how a failed tool run is turned into a cause, message keys and a named file, how a folder
 * is tested for room, and how tool output is cut down to a short gist. The causes are
 * table-driven: each row pairs a command with a made-up result, so no tool is run. How the run
 * ended is weighed first; the output text counts only after a normal exit, and some of its phrases
 * only for certain steps.
 */
#include "apkbuild/FailureCause.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(CauseOfToolFailure, HowTheRunEndedComesBeforeWhatTheToolSaid)
{
    struct Case {
        const char* name;
        ToolCommand command;
        ToolResult result;
        BuildCause cause;
        std::vector<std::string> keys;
        // Rows that leave this out get an empty string, which asserts that no file is named.
        std::string named;
    };
    auto ended = [](ToolEnd end, const char* text = "") {
        ToolResult result;
        result.end = end;
        result.output = text;
        return result;
    };
    auto said = [&](const char* text) { return ended(ToolEnd::Exited, text); };
    // Program and build step both differ between these two commands, so the same output can be
    // tried under each. "libpng error" blames a picture when it comes from aapt, but not from java
    // in the packaging step.
    const ToolCommand java{"/jdk/bin/java", {}, {}, BuildStep::Package};
    const ToolCommand aapt{"/app/antools/aapt", {}, {}, BuildStep::CompileResources};
    const std::vector<Case> cases{
        {"no java", java, ended(ToolEnd::NotStarted), BuildCause::NotAJdk, {"cause_no_java"}},
        {"no aapt", aapt, ended(ToolEnd::NotStarted), BuildCause::ToolMissing, {"cause_tool_missing"}},
        {"killed, whatever it said", java, ended(ToolEnd::Signalled, "password was incorrect"), BuildCause::ToolKilled,
         {"cause_killed"}},
        {"the tool JVM lost", java, ended(ToolEnd::Lost), BuildCause::ToolKilled, {"cause_tool_lost"}},
        {"cancelled", java, ended(ToolEnd::Cancelled), BuildCause::Cancelled, {}},
        {"apksigner password", java, said("Failed to load signer \"signer #1\"\njava.io.IOException: Keystore was tampered with, or password was incorrect"), BuildCause::WrongPassword, {"cause_wrong_password"}},
        {"full disk", java, said("java.io.IOException: No space left on device"), BuildCause::DiskFull, {"cause_disk_full"}},
        {"read-only", aapt, said("ERROR: Unable to open '/app/book/x': Permission denied"), BuildCause::ReadOnly, {"cause_read_only"}},
        {"broken hdpi icon", aapt, said("/s/res/drawable-hdpi/tomelet.png: libpng error: IDAT: CRC error"),
         BuildCause::ImageRefused, {"cause_bad_image", "field_bookicon_h"}},
        {"png words from dx are no picture fault", java, said("libpng error"), BuildCause::ToolFailed, {}},
        {"out of memory", java, said("Exception in thread \"main\" java.lang.OutOfMemoryError: Java heap space"),
         BuildCause::OutOfMemory, {"cause_out_of_memory"}},
        {"a book changed under the APK builder", java,
         said("ERROR: book changed since it was read: /books/第一卷.zip\nat com.marrowfen.apkbuilder.BookSources"),
         BuildCause::BookChanged, {"cause_book_changed"}, "/books/第一卷.zip"},
        {"the books' index unreadable", java, said("ERROR: book index unreadable: /s/book-sources.idx (EOF)"),
         BuildCause::ToolFailed, {"cause_book_index_unreadable"}, "/s/book-sources.idx (EOF)"},
        {"the builder's words from another step", aapt, said("book changed since it was read: /b.zip"), BuildCause::ToolFailed, {}},
        {"anything else", java, said("something odd"), BuildCause::ToolFailed, {}},
    };
    for (const Case& c : cases) {
        const FailureCause cause = CauseOfToolFailure(c.command, c.result);
        EXPECT_EQ(cause.cause, c.cause) << c.name;
        EXPECT_EQ(cause.keys, c.keys) << c.name;
        EXPECT_EQ(cause.named, c.named) << c.name;
    }
}

TEST(FolderProblem, TellsAFolderThatCannotTakeTheBytes)
{
    TempDir temp;
    EXPECT_EQ(FolderProblem(temp.dir(), 1024), std::nullopt);
    // 1LL << 62 is about 4.6 exabytes, more than the disk will have free.
    EXPECT_EQ(FolderProblem(temp.dir(), 1LL << 62), BuildCause::DiskFull);
    // Asking for zero bytes rules out lack of space, so the answer comes from the folder itself.
    EXPECT_EQ(FolderProblem(temp.dir() + "missing", 0), BuildCause::ReadOnly);
}

TEST(OutputGist, KeepsTheLastMeaningfulLinesAndLeavesStackFramesOut)
{
    EXPECT_EQ(OutputGist(""), "");
    // Blank lines and carriage returns are dropped first, leaving a to e, and then the last four
    // lines are kept.
    EXPECT_EQ(OutputGist("a\r\n\r\nb\n   \nc\nd\ne\n"), "b\nc\nd\ne");
    EXPECT_EQ(OutputGist("Exception: bad\n\tat x.Y.z(Y.java:3)\n\t... 4 more\n"), "Exception: bad");
    // The input is 2003 bytes, as the final character takes three in UTF-8. The cut is made at the
    // front and marked with an ellipsis, so the end survives whole.
    const std::string gist = OutputGist(std::string(2000, 'x') + "书");
    EXPECT_LE(gist.size(), 610u);
    EXPECT_EQ(gist.substr(gist.size() - 3), "书");
    EXPECT_EQ(gist.rfind("…", 0), 0u);
}
