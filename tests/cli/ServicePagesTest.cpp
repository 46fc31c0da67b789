/*
 * Feeds the pages that the reference service generates to the functions that read them on the
 * client's side, so a change on either side that the other does not follow fails here. No network
 * is involved: pages are strings, and the filled forms are compared as the request bodies that
 * would be posted. The tests follow the order of a request, from signing in through the form to
 * the result or the refusal.
 */
#include "cli/ServicePages.h"

#include "Pages.h"
#include "foundation/KeyValueList.h"

#include <gtest/gtest.h>

// The reference book service's own pages, as folvane --request meets them.

TEST(ServicePages, TheSignInFormTakesTheAccountAndThePassword)
{
    const std::string page = SignInPage(PageLanguage::English, "1.0", SignInNote::None, true);
    const std::optional<HtmlForm> form = SignInForm(page);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->action, "login.jsp?enc=ENU");
    EXPECT_EQ(form->method, "post");
    // The fields that the page already filled come first, then the account and the password. The &
    // in the password has to become %26, or it would end the value and start another field.
    EXPECT_EQ(SignInFormBody(*form, "alice@example", "p&ss word"), "enc=ENU&ver=1.0&name=alice%40example&password=p%26ss+word");
    // The sign-in page has no form for perform.jsp, so looking for that action tells the two pages
    // apart.
    EXPECT_FALSE(FormWithAction(page, "perform.jsp"));
    // The refusal keeps the service's words.
    EXPECT_EQ(PageWords(SignInPage(PageLanguage::English, "1.0", SignInNote::Failed, false)), "Wrong account or password.");
}

TEST(ServicePages, TheRequestFormIsFilledFromTheProjectAsTheWindowFillsIt)
{
    const std::string page = InfoPage(PageLanguage::Simplified, "1.0", "alice");
    const std::optional<HtmlForm> form = FormWithAction(page, "perform.jsp");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->action, "perform.jsp?enc=CHS");
    KeyValueList project;
    project.SetValue("appid", "shelf");
    project.SetValue("appname", "书 架");
    project.SetValue("bookname1", "山居");
    project.SetValue("book1", "/home/me/secret.zip");  // a local file is never sent
    const std::string body = RequestFormBody(*form, project);
    // The form decides which names are sent and in what order. A field without a value in the
    // project, such as author1, is sent empty.
    EXPECT_TRUE(body.starts_with("enc=CHS&appid=shelf&appname=%E4%B9%A6+%E6%9E%B6&bookname1=%E5%B1%B1%E5%B1%85&author1=&pubdate1=&bookname2="))
        << body;
    EXPECT_EQ(body.find("secret"), std::string::npos);
    EXPECT_NE(body.find("&pubdate10="), std::string::npos);
}

TEST(ServicePages, TheResultNamesTheReferenceTheDownloadAndANewKeysPassword)
{
    IssuedProgram issued{"shelf", "shelf_2", "Pw0rd-x", false};
    const std::string first = ResultPage(PageLanguage::English, issued);
    // The reference joins the first two members with a slash: shelf and shelf_2 give
    // shelf/shelf_2.
    EXPECT_EQ(InputValue(first, "sn"), "shelf/shelf_2");
    EXPECT_EQ(TextOfClass(first, "secret"), "Pw0rd-x");
    const std::vector<std::string> links = LinksIn(first);
    ASSERT_FALSE(links.empty());
    EXPECT_EQ(links.front(), "download?file=shelf_2");
    issued.keyIssuedBefore = true;
    // A key that was issued before has no password to show, so the same page yields an empty text
    // here.
    EXPECT_EQ(TextOfClass(ResultPage(PageLanguage::English, issued), "secret"), "");
}

TEST(ServicePages, ARefusalIsToldInTheServicesWords)
{
    EXPECT_EQ(PageWords(ErrorPage(PageLanguage::English, PageError::NotYours, "shelf")),
              "The request cannot be handled: This application id cannot be requested by you (it belongs to another publisher or to "
              "this service's operator): shelf");
    EXPECT_EQ(PageWords(AppIdRefusalPage(PageLanguage::Traditional, AppIdProblem::LeadingDigit, "9x")),
              "無法處理申請: 應用標識不可用：9x（不能以數字開頭）");
}
