/*
 * LinkStatusText is run over a table of command links against a small language table, and its
 * answer for each is compared with the words expected. The rows fix which part of a command
 * selects the text, what an unknown file name falls back to, and that a plain address or an empty
 * link comes back unchanged.
 */
#include "htmlui/CommandWords.h"
#include "foundation/AppState.h"

#include <gtest/gtest.h>

namespace {

AppState WithTexts()
{
    AppState state;
    state.LangTable.LoadFromText(
        "hover_choose_book=Book\nhover_choose_image=Image\nhover_choose_jdk=JDK\nhover_build=Build\n"
        "hover_book_service=Service\nhover_page=Page:\nhover_close=Close\n");
    return state;
}

}

TEST(CommandWords, HoveredCommandLinksSayWhatTheyDo)
{
    const AppState state = WithTexts();
    // "browser:FILE:JDK" gets the Book text although "browser:file:jdk" gets JDK: FILE still
    // counts as the file command, but the name after it must match by case.
    const struct { const char* link; const char* words; } cases[] = {
        {"browser:file:1", "Book"},
        {"browser:file:10", "Book"},
        {"browser:file:", "Book"},
        {"browser:file:bg", "Image"},
        {"browser:file:cover", "Image"},
        {"browser:file:icon_l", "Image"},
        {"browser:file:jdk", "JDK"},
        {"browser:FILE:JDK", "Book"},
        {"browser:buildbook", "Build"},
        {"browser:popup;link:http://127.0.0.1:47380/bookinfo.jsp;title:书籍服务;width:760;height:600", "Service"},
        {"browser:dialog:link:bookspec.html;title:书籍规格说明;width:620", "Page:书籍规格说明"},
        {"browser:close;perform.jsp", "Close"},
        {"http://example.invalid/?a=1&b=2", "http://example.invalid/?a=1&b=2"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkStatusText(c.link, state), c.words) << c.link;
}
