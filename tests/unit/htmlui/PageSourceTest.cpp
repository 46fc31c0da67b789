/*
 * The tests settle which pages belong to the book service and what may pass between them and the
 * project. Service addresses are read out of popup commands in page text, first from strings and
 * then from the main pages in an app folder. ExchangesKey then decides by a page's source which
 * keys it may exchange, and BookServiceCommand gives back the complete command behind the request
 * button.
 */
#include "htmlui/PageSource.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using Links = std::vector<std::string>;

TEST(PageSource, BookServiceLinksOfPopupCommands)
{
    const struct { const char* page; Links links; } cases[] = {
        {R"(<a href="Browser:popup;link:http://127.0.0.1:47380/bookinfo.jsp;title:S;width:760">)", {"http://127.0.0.1:47380/bookinfo.jsp"}},
        {R"(<a href='Browser:popup;link:http://svc.example/app/BookInfo.jsp'>)", {"http://svc.example/app/BookInfo.jsp"}},
        {R"(<!-- replace the address after "link:" --> <a href="Browser:popup;link:http://a/bookinfo.jsp">)", {"http://a/bookinfo.jsp"}},
        {R"(<a href="Browser:dialog:link:bookspec.html;title:T">)", {}},
        {R"(<a href="Browser:popup;link:https://secure/bookinfo.jsp">)", {}},
        {R"(<a href="Browser:popup;link:http://other/page.html;title:bookinfo.jsp">)", {}},
        {"link:http://a/bookinfo.jsp link:http://b/bookinfo.jsp", {"http://a/bookinfo.jsp", "http://b/bookinfo.jsp"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BookServiceLinks(c.page), c.links) << c.page;
}

TEST(PageSource, InstalledLinksComeFromBothMainPages)
{
    TempDir app;
    WriteFile(app.path() / "lang" / "folvanedesk_CN.html", R"(<a href="Browser:popup;link:http://cn/bookinfo.jsp;title:S">)");
    EXPECT_EQ(InstalledBookServiceLinks(app.dir()), (Links{"http://cn/bookinfo.jsp"})) << "a missing page names nothing";
    WriteFile(app.path() / "lang" / "folvanedesk_TW.html", R"(<a href="Browser:popup;link:http://tw/bookinfo.jsp;title:S">)");
    // The CN page's links come before the TW page's, and Links compares in order.
    EXPECT_EQ(InstalledBookServiceLinks(app.dir()), (Links{"http://cn/bookinfo.jsp", "http://tw/bookinfo.jsp"}));
}

TEST(PageSource, ServicePagesExchangeOnlyWhatTheServiceAnswers)
{
    // Case does not matter in these keys, and the numbered ones run from 1 to 10. That is why
    // bookname10 is here while bookname0, bookname01 and bookname11 are in the list below.
    const char* answered[] = {"appid", "AppName", "sn", "lang_cn", "lang_tw", "lang_utf8",
                              "bookname1", "bookname10", "author5", "PubDate7"};
    const char* local[] = {"book1", "book10", "bookbg", "bookcover", "bookicon", "bookicon_h", "bookicon_m", "bookicon_l", "java_home",
                           "versioncode", "bookname", "bookname0", "bookname01", "bookname11", "author1x", "other"};
    for (const char* key : answered) {
        EXPECT_TRUE(ExchangesKey(PageSource::BookService, key)) << key;
        // A page from elsewhere exchanges nothing, not even keys a service page may.
        EXPECT_FALSE(ExchangesKey(PageSource::Elsewhere, key)) << key;
    }
    for (const char* key : local) {
        EXPECT_FALSE(ExchangesKey(PageSource::BookService, key)) << key;
        EXPECT_TRUE(ExchangesKey(PageSource::Application, key)) << key;
    }
}

TEST(PageSource, TheRequestButtonsWholeCommandIsOfferedAgainBeforeABuild)
{
    // The first link is a different command and is skipped. The result runs to the closing quote,
    // keeping title and size, where BookServiceLinks would stop at the address.
    EXPECT_EQ(BookServiceCommand(R"(<a href="Browser:file:1">x</a> <a class="btn" href="Browser:popup;link:http://h:1/bookinfo.jsp;title:Book service;width:760;height:600">Request</a>)"),
              "Browser:popup;link:http://h:1/bookinfo.jsp;title:Book service;width:760;height:600");
    EXPECT_EQ(BookServiceCommand(R"(<a href="Browser:popup;link:lang/other.html">x</a>)"), "");
}
