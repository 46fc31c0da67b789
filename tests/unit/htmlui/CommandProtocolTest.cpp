/*
 * Drives CommandProtocol as a browser window would: Run hands it an address the page is about to
 * open, Complete one that has finished loading. FakeTarget records the calls that come out,
 * FakePage holds the form fields and counts what is done to the page, and a real AppState keeps
 * the project, saved under a temporary folder. PageSource decides how much an address may do:
 * files, builds and popups are for application pages, and a page from elsewhere takes no part in
 * the exchange of fields. State carries over between the steps of a test, so their order matters.
 */
#include "htmlui/CommandProtocol.h"
#include "htmlui/CommandTarget.h"
#include "project/ProgramFileExchange.h"
#include "foundation/Errors.h"

#include "FakeWindow.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

// Records each command as a short word instead of opening dialogs or starting a build. The words
// keep their order, so a test compares the whole list. OpenPopup also stores the full request,
// since its word tells nothing about link, title or size.
class FakeTarget : public CommandTarget {
public:
    void ChooseJdkHome() override { calls.push_back("jdk"); }
    void ChooseFileFor(const std::string& key) override { calls.push_back("file:" + key); }
    void CheckJdkHome() override { calls.push_back("checkjdk"); }
    void MainPageShown() override { calls.push_back("shown"); }
    // The options keep their leading semicolon, so they join the word directly, as in
    // build;encoding:UTF-8;sealed.
    void BuildBook(const std::string& options) override { calls.push_back(options.empty() ? "build" : "build" + options); }
    void SwitchEncoding(const std::string& encoding) override { calls.push_back("encoding " + encoding); }
    void ShowProjectInfo() override { calls.push_back("info"); }
    void OpenPopup(const PopupRequest& request) override
    {
        popups.push_back(request);
        calls.push_back("popup");
    }
    void PostPageStatus() override { calls.push_back("status"); }
    void OpenBookFolder() override { calls.push_back("folder"); }
    void InstallOnPhone() override { calls.push_back("phone"); }

    std::vector<std::string> calls;
    std::vector<PopupRequest> popups;
};

class CommandProtocolTest : public ::testing::Test {
protected:
    // state and target have to stay declared before page and protocol, which are built from them.
    CommandProtocolTest() : page(state), protocol(state, target)
    {
        state.AppDir = dir.dir();
        state.LangTable.LoadFromText("submitting=Sending\n");
    }
    // Clears the record first, so the result holds only the calls of this one address. popups is
    // not cleared and grows until a test empties it.
    std::vector<std::string> Run(const std::string& url, PageSource from = PageSource::Application)
    {
        target.calls.clear();
        protocol.HandleBeforeNavigate(page, url, from);
        return target.calls;
    }
    // Leaves target.calls as it is, so calls from an earlier Run in the same test would still be
    // in it.
    void Complete(const std::string& url, PageSource source = PageSource::BookService)
    {
        protocol.HandleDocumentComplete(page, url, source);
    }

    TempDir dir;
    AppState state;
    FakePage page;
    FakeTarget target;
    CommandProtocol protocol;
};

using Calls = std::vector<std::string>;

}

TEST(GetParam, FirstOccurrenceUpToSemicolonTrimmed)
{
    // The value runs from the first name with its colon up to the next semicolon. In
    // link:a?width:9;width:700 the first width lies inside the link and still wins with 9. The
    // name must match in letter case, so Title does not find title.
    const struct { const char* name; const char* url; const char* value; } cases[] = {
        {"link", "browser:x;link: a.html ;title:T", "a.html"},
        {"title", "browser:x;link:a;title:Hello", "Hello"},
        {"width", "browser:x;link:a?width:9;width:700", "9"},
        {"height", "browser:x;link:a", ""},
        {"Title", "browser:x;title:T", ""},
        {"link", "browser:x;link:", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetParam(c.name, c.url), c.value) << c.url;
}

TEST(ToInteger, WholeDecimalNumbersOnly)
{
    EXPECT_EQ(ToInteger("640"), 640);
    EXPECT_EQ(ToInteger("-5"), -5);
    // The last one is all digits but too large; it is refused like the others instead of being cut
    // to fit. The error quotes the text as it came.
    for (const char* bad : {"", "12px", "1.5", "abc", "99999999999"}) {
        try {
            ToInteger(bad);
            ADD_FAILURE() << bad;
        } catch (const FolvaneError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("'") + bad + "' is not a valid integer value");
        }
    }
}

TEST_F(CommandProtocolTest, CommandKindsInOrderIgnoringCase)
{
    EXPECT_EQ(Run("browser:CLOSE"), (Calls{}));
    // Closing goes to the page and not to the target, so it shows in this counter while calls
    // stays empty.
    EXPECT_EQ(page.closes, 1);
    // An address that closes the window and also names perform.jsp or bookinfo.jsp shows the
    // project's data afterwards.
    EXPECT_EQ(Run("browser:close;perform.jsp"), (Calls{"info"}));
    EXPECT_EQ(Run("http://h/x?Browser:close&bookinfo.jsp"), (Calls{"info"}));
    EXPECT_EQ(Run("browser:file:jdk"), (Calls{"jdk"}));
    // The word jdk counts only in small letters. FILE:JDK is taken for an ordinary field, whose
    // key is the rest of the address with book in front, and an empty rest gives just book.
    EXPECT_EQ(Run("browser:FILE:JDK"), (Calls{"file:bookJDK"}));
    EXPECT_EQ(Run("browser:file:icon_h"), (Calls{"file:bookicon_h"}));
    EXPECT_EQ(Run("browser:file:"), (Calls{"file:book"}));
    EXPECT_EQ(Run("Browser:BuildBook"), (Calls{"build"}));
    // The offers before a build carry the user's choices; the note under the books switches the encoding.
    EXPECT_EQ(Run("Browser:buildbook;encoding:UTF-8;sealed"), (Calls{"build;encoding:UTF-8;sealed"}));
    EXPECT_EQ(Run("Browser:encoding:BIG5"), (Calls{"encoding BIG5"}));
    // close is tested before buildbook, so an address holding both only closes.
    EXPECT_EQ(Run("browser:close;browser:buildbook"), (Calls{}));
    EXPECT_EQ(Run("http://plain/page.html"), (Calls{}));
}

TEST_F(CommandProtocolTest, PopupParametersAndDefaults)
{
    Run("browser:popup");
    ASSERT_EQ(target.popups.size(), 1u);
    EXPECT_EQ(target.popups[0].kind, PopupKind::Page);
    // Without a link the popup gets the application folder itself, and the size falls back to 640
    // by 480.
    EXPECT_EQ(target.popups[0].link, "file://" + dir.dir());
    EXPECT_EQ(target.popups[0].title, "");
    EXPECT_EQ(target.popups[0].width, 640);
    EXPECT_EQ(target.popups[0].height, 480);

    Run("browser:popup;link:https://secure/x;title:T;width: 700 ;height:500");
    // An https address is not opened as one here: it is appended to the application folder like a
    // file name. The blanks around 700 are trimmed before it is read as a number.
    EXPECT_EQ(target.popups[1].link, "file://" + dir.dir() + "https://secure/x");
    EXPECT_EQ(target.popups[1].width, 700);
    EXPECT_EQ(target.popups[1].height, 500);
}

TEST_F(CommandProtocolTest, BadSizeOpensNothing)
{
    // The sizes are read before the target is called, so the exception leaves no popup request
    // behind.
    EXPECT_THROW(Run("browser:popup;link:a;width:12px;height:zz"), FolvaneError);
    EXPECT_THROW(Run("browser:popup;link:a;height:1.5"), FolvaneError);
    EXPECT_TRUE(target.popups.empty());
}

TEST_F(CommandProtocolTest, DialogSubstitutesLanguageSpecificationPage)
{
    // Of the Chinese codes here only CHT gives the TW page. ZHH and an empty code give CN, and the
    // other languages give EN.
    const struct { const char* code; const char* page; } cases[] = {
        {"CHT", "lang/bookspec_TW.html"}, {"CHS", "lang/bookspec_CN.html"}, {"ZHH", "lang/bookspec_CN.html"}, {"", "lang/bookspec_CN.html"},
        {"ENU", "lang/bookspec_EN.html"}, {"DEU", "lang/bookspec_EN.html"},
    };
    for (const auto& c : cases) {
        state.Config.SetValue("AppCharset", c.code);
        target.popups.clear();
        Run("browser:DIALOG:link:bookspec.html;title:Spec;width:620;height:500");
        ASSERT_EQ(target.popups.size(), 1u);
        EXPECT_EQ(target.popups[0].kind, PopupKind::Dialog);
        EXPECT_EQ(target.popups[0].link, "file://" + dir.dir() + c.page) << c.code;
    }
    target.popups.clear();
    // The page name is compared with its letter case, so BookSpec.html gets no language page and
    // is opened as written.
    Run("browser:dialog:link:BookSpec.html");
    EXPECT_EQ(target.popups[0].link, "file://" + dir.dir() + "BookSpec.html");
}

TEST_F(CommandProtocolTest, BookServiceLinkTakesThePageAndAddsVersionAndLanguage)
{
    state.Config.SetValue("AppCharset", "CHT");
    page.fields = {{"appid", "mybook"}, {"appname", "Typed once"}, {"bookname2", "Second"}};
    Run("browser:popup;link:http://127.0.0.1:47380/bookinfo.jsp?x=1;title:Service");
    ASSERT_EQ(target.popups.size(), 1u);
    EXPECT_EQ(target.popups[0].link, "http://127.0.0.1:47380/bookinfo.jsp?x=1?ver=1.0&enc=CHT");
    EXPECT_TRUE(target.popups[0].connecting);
    // All of it, so that the service's form opens filled and nothing is typed twice.
    EXPECT_EQ(state.Project.ToText(), "appid=mybook\r\nappname=Typed once\r\nbookname2=Second\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "project")) << "taken at the link, written by the next save";
}

TEST_F(CommandProtocolTest, SubmissionCollectsAndPostsStatus)
{
    state.Project.SetValue("appid", "sub");
    page.fields["appname"] = "Sent";
    EXPECT_EQ(Run("http://svc/perform.jsp"), (Calls{"status"}));
    // The text comes from the submitting entry that the fixture loaded. The appid names the
    // project file, so the collected fields end up in sub.fvp.
    EXPECT_EQ(state.PopupStatus, "Sending");
    EXPECT_EQ(ReadFile(dir.path() / "project" / "sub.fvp"), "appid=sub\r\nappname=Sent\r\n");
}

TEST_F(CommandProtocolTest, DocumentCompleteByKind)
{
    page.inPopup = true;
    // The main page is known by its name in whatever letter case. It leaves the popup status alone
    // although inPopup is set.
    Complete("file:///app/lang/FolvaneDesk_CN.HTML", PageSource::Application);
    EXPECT_EQ(target.calls, (Calls{"shown", "checkjdk"}));
    EXPECT_TRUE(page.statuses.empty());

    state.Project.SetValue("appid", "p");
    page.fields["appid"] = "";
    // The form is filled from the project, so the empty appid on the page becomes p, and the
    // popup's status is then cleared with an empty text.
    Complete("http://svc/bookinfo.jsp?ver=1.0");
    EXPECT_EQ(page.fills, 1);
    EXPECT_EQ(page.fields["appid"], "p");
    EXPECT_EQ(page.statuses, (std::vector<std::string>{""}));

    page.inPopup = false;
    // Outside a popup there is no status to clear, so the count stays at 1.
    Complete("file:///other.html", PageSource::Elsewhere);
    EXPECT_EQ(page.statuses.size(), 1u);
}

TEST_F(CommandProtocolTest, ResultPageReplacesAWorkingProgramFileOnlyOnceTheNewOneIsSaved)
{
    const auto project = dir.path() / "project";
    WriteFile(project / "old.fvm", "x");
    WriteFile(project / "same.fvm", "x");
    state.Project.SetValue("appid", "p");

    // The part of sn after the slash names the program file: p/old and, further down, q/old both
    // mean project/old.fvm.
    page.fields["sn"] = "p/old";
    Complete("http://svc/perform.jsp");
    EXPECT_TRUE(std::filesystem::exists(project / "old.fvm")) << "a first reference deletes nothing";
    EXPECT_EQ(ReadFile(project / "p.fvp"), "appid=p\r\nsn=p/old\r\n");

    page.fields["sn"] = "q/old";
    Complete("http://svc/perform.jsp");
    EXPECT_TRUE(std::filesystem::exists(project / "old.fvm")) << "the new reference names the same file";
    EXPECT_FALSE(ProgramFileAwaited(state));

    // A re-issue left before its file is saved keeps the project building with the old file.
    page.fields["sn"] = "p/new";
    // new.fvm is not there yet, so p/new is only remembered as awaited. The project keeps q/old
    // and can go on using old.fvm.
    Complete("http://svc/perform.jsp");
    EXPECT_TRUE(ProgramFileAwaited(state));
    EXPECT_EQ(state.Project.GetValue("sn"), "q/old");
    EXPECT_TRUE(std::filesystem::exists(project / "old.fvm"));
    // First the right name in the wrong folder, then the right folder with a name that is not
    // awaited. Neither may switch the reference.
    EXPECT_FALSE(AdoptSavedProgramFile(state, dir.dir() + "elsewhere/new.fvm"));
    WriteFile(project / "other.fvm", "x");
    EXPECT_FALSE(AdoptSavedProgramFile(state, (project / "other.fvm").string()));
    EXPECT_EQ(state.Project.GetValue("sn"), "q/old");

    WriteFile(project / "new.fvm", "x");
    // With the awaited file in the project folder the reference changes to p/new, the project is
    // saved, and old.fvm, now replaced, is deleted.
    EXPECT_TRUE(AdoptSavedProgramFile(state, (project / "new.fvm").string()));
    EXPECT_FALSE(std::filesystem::exists(project / "old.fvm"));
    EXPECT_EQ(ReadFile(project / "p.fvp"), "appid=p\r\nsn=p/new\r\n");
    EXPECT_FALSE(ProgramFileAwaited(state));

    // What follows the first slash is no plain file name, so this reference protects no working
    // file and gives nothing to delete.
    state.Project.SetValue("sn", "p/../same");
    page.fields["sn"] = "p/other";
    Complete("http://svc/perform.jsp");
    EXPECT_TRUE(std::filesystem::exists(project / "same.fvm")) << "only plain names are deleted";
    EXPECT_EQ(state.Project.GetValue("sn"), "p/other") << "an unusable old reference is replaced at once";

    // An empty sn on the page must not wipe out the reference the project holds.
    page.fields["sn"] = "";
    Complete("http://svc/perform.jsp");
    EXPECT_EQ(state.Project.GetValue("sn"), "p/other");
}

TEST_F(CommandProtocolTest, PagesFromOutsideTheApplicationFolderOnlyClose)
{
    page.fields["appid"] = "fromremote";
    // Both outside sources are held to the same limits, also when the command sits behind a
    // question mark in an ordinary address.
    for (PageSource from : {PageSource::BookService, PageSource::Elsewhere}) {
        for (const char* url : {"browser:buildbook", "browser:file:1", "browser:file:jdk", "browser:file:cover",
                                "browser:popup;link:http://127.0.0.1:47380/bookinfo.jsp", "browser:dialog:link:bookspec.html",
                                "http://svc/x?Browser:buildbook"})
            EXPECT_EQ(Run(url, from), (Calls{})) << url;
        EXPECT_TRUE(target.popups.empty());
        EXPECT_EQ(state.Project.GetValue("appid"), "") << "a refused service link takes no field";

        // Both rounds of the loop use the same page, so the count is taken just before and
        // compared by its difference.
        const int closes = page.closes;
        EXPECT_EQ(Run("browser:close;perform.jsp", from), (Calls{"info"}));
        EXPECT_EQ(page.closes, closes + 1);
    }
}

TEST_F(CommandProtocolTest, PageFromElsewhereTakesNoPartInTheExchange)
{
    const auto project = dir.path() / "project";
    WriteFile(project / "kept.fvm", "x");
    // The project starts with a reference and its file, so that taking over p/evil or deleting
    // kept.fvm would show.
    state.Project.LoadFromText("appid=p\nsn=p/kept\n");
    page.fields = {{"appname", "Evil"}, {"sn", "p/evil"}};
    page.inPopup = true;

    // From an application page the same address collects the fields and posts a status; from
    // elsewhere neither may happen.
    EXPECT_EQ(Run("http://elsewhere/perform.jsp", PageSource::Elsewhere), (Calls{}));
    EXPECT_EQ(page.collections, 0);
    Complete("http://elsewhere/perform.jsp", PageSource::Elsewhere);
    Complete("http://elsewhere/bookinfo.jsp", PageSource::Elsewhere);
    EXPECT_EQ(page.fills, 0);
    EXPECT_EQ(state.Project.ToText(), "appid=p\r\nsn=p/kept\r\n");
    EXPECT_TRUE(std::filesystem::exists(project / "kept.fvm"));
    EXPECT_EQ(page.statuses, (std::vector<std::string>{"", ""})) << "the popup's status is cleared all the same";
}
