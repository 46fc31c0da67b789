/*
 * Pins down the text protocol spoken with the tool host. Requests and reply texts are sent as a
 * length, a newline and then that many raw bytes, so no byte needs escaping. HostReplyReader
 * collects the bytes it is fed, and Next hands out complete replies until none is left.
 */
#include "toolrun/ToolHostProtocol.h"

#include <gtest/gtest.h>

TEST(ToolHostProtocol, ARequestCarriesEveryItemWholeWhateverBytesItHolds)
{
    ToolCommand command;
    command.program = "/jdk/bin/java";
    command.arguments = {"-jar", "a b.jar", "", "line\nbreak"};
    command.environment = {"FOLVANE_LANGUAGE=CN"};
    // The header counts four arguments and one variable; the program follows without being
    // counted. No separator stands after an item: the 4 bytes of -jar run straight into the next
    // length, 7.
    EXPECT_EQ(EncodeHostRequest(command), std::string("run 4 1\n"
                                                      "13\n/jdk/bin/java"
                                                      "4\n-jar"
                                                      "7\na b.jar"
                                                      "0\n"
                                                      "10\nline\nbreak"
                                                      "19\nFOLVANE_LANGUAGE=CN"));
}

TEST(ToolHostProtocol, RepliesAreCutOutOfTheStreamHoweverItArrives)
{
    // The explicit length is needed because the text holds a NUL byte, at which a plain literal
    // would end.
    const std::string stream = std::string("ready\nexit 1 5\nab\0\nzcannot 3\nwhyexit 0 0\n", 42);
    HostReplyReader reader;
    std::vector<HostReply> replies;
    for (char byte : stream) {
        reader.Feed(&byte, 1);
        // Feeding one byte at a time splits headers and texts at every point, so Next has to hold
        // back until a reply is whole.
        while (std::optional<HostReply> reply = reader.Next())
            replies.push_back(*reply);
    }
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[0].kind, HostReply::Kind::Ready);
    EXPECT_EQ(replies[1].kind, HostReply::Kind::Exited);
    EXPECT_EQ(replies[1].exitCode, 1);
    EXPECT_EQ(replies[1].text, std::string("ab\0\nz", 5));
    EXPECT_EQ(replies[2].kind, HostReply::Kind::Cannot);
    EXPECT_EQ(replies[2].text, "why");
    EXPECT_EQ(replies[3].exitCode, 0);
    EXPECT_EQ(replies[3].text, "");
    EXPECT_FALSE(reader.Garbled());
}

TEST(ToolHostProtocol, AnythingButAReplyGarblesTheConversation)
{
    for (const std::string& said : std::vector<std::string>{"Picked up JAVA_TOOL_OPTIONS: -Xmx1g\n", "exit 256 0\n", "exit -1 0\n", "exit 1\n",
                                   "exit 1 x\n", "cannot 99999999999\n", std::string(100, 'x')}) {
        HostReplyReader reader;
        reader.Feed(said.data(), said.size());
        // Next does the parsing, so Garbled is asked after it. Exit codes outside 0 to 255,
        // missing or unreadable lengths and an excessive length all count, and so do 100 bytes
        // without a newline, which would otherwise be waited on forever.
        EXPECT_FALSE(reader.Next()) << said;
        EXPECT_TRUE(reader.Garbled()) << said;
    }
}
