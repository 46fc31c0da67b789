/*
 * UnreachablePage builds the page shown when an address gives no answer, and the test searches its
 * HTML for the parts that matter. The address must be escaped, while language texts go in as
 * markup.
 */
#include "htmlui/UnreachablePage.h"
#include "foundation/AppState.h"

#include <gtest/gtest.h>

TEST(UnreachablePage, ShowsEscapedAddressTextsAndClose)
{
    AppState state;
    state.LangTable.LoadFromText("unreachable_title=No answer\nunreachable_text=<b>Tried:</b>\nunreachable_advice=Try again.\nunreachable_close=Shut\n");
    const std::string page = UnreachablePage("http://h:1/bookinfo.jsp?ver=1.0&enc=<script>\"", state);
    EXPECT_NE(page.find("http://h:1/bookinfo.jsp?ver=1.0&amp;enc=&lt;script&gt;&quot;"), std::string::npos) << page;
    // The address holds the only script tag in the input, so finding one would mean it got in
    // unescaped somewhere.
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("<b>Tried:</b>"), std::string::npos) << "language texts stay markup";
    EXPECT_NE(page.find("Try again."), std::string::npos);
    EXPECT_NE(page.find("href=\"Browser:close\">Shut</a>"), std::string::npos);
    EXPECT_NE(page.find("<html lang=\"zh-CN\">"), std::string::npos);
    // The page language follows AppCharset: unset gives zh-CN above, CHT gives zh-TW.
    state.Config.SetValue("AppCharset", "CHT");
    EXPECT_NE(UnreachablePage("x", state).find("<html lang=\"zh-TW\">"), std::string::npos);
}
