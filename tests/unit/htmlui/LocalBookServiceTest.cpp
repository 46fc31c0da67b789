/*
 * These tests cover starting a book service on the user's own machine: deciding whether an address
 * may be started, wording the command, offering it on the unreachable page, and acting on page
 * commands. InstallCopy lays out a temporary folder like an installed copy, and
 * LocalServiceLaunchFor and UnreachablePage judge addresses against it. The protocol test needs no
 * such folder contents: FakeStarter records the links it is asked to bring up and NoTarget the
 * popups. No real service is run.
 */
#include "htmlui/CommandProtocol.h"
#include "htmlui/CommandTarget.h"
#include "htmlui/LocalBookService.h"
#include "htmlui/UnreachablePage.h"
#include "foundation/UserFolders.h"

#include "FakeWindow.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

// An installed copy whose pages name the service at `link` and which has the service beside it.
void InstallCopy(const TempDir& dir, const std::string& link, bool withService = true, const std::string& unit = "")
{
    // The unit name decides how the launch is worded: empty means running the program itself, a
    // name means asking systemd for that unit.
    WriteFile(dir.path() / kInstallMark, "prefix=/p\nbookservice_unit=" + unit + "\n");
    // The configured address is known only from this link in the page, so it has to be written in
    // the form of a popup command.
    WriteFile(dir.path() / "lang/folvanedesk_EN.html", "<a href=\"Browser:popup;link:" + link + ";title:Service\">Request</a>");
    // The script is never run; whether the file exists is what the cases vary.
    if (withService)
        WriteFile(dir.path() / kLocalServiceProgram, "#!/bin/sh\n");
}

class FakeStarter : public BookServiceStarter {
public:
    // Records the link before answering. An empty answer stands for success, any other text is the
    // reason the start failed.
    std::string EnsureAnswers(const std::string& link) override
    {
        links.push_back(link);
        return problem;
    }
    std::vector<std::string> links;
    std::string problem;
};

// Only popups are recorded; every other command is accepted and ignored.
class NoTarget : public CommandTarget {
public:
    void ChooseJdkHome() override {}
    void ChooseFileFor(const std::string&) override {}
    void CheckJdkHome() override {}
    void MainPageShown() override {}
    void BuildBook(const std::string&) override {}
    void SwitchEncoding(const std::string&) override {}
    void ShowProjectInfo() override {}
    void OpenPopup(const PopupRequest& request) override { popups.push_back(request.link); }
    void PostPageStatus() override {}
    void OpenBookFolder() override {}
    void InstallOnPhone() override {}
    std::vector<std::string> popups;
};

}

TEST(LocalBookService, StartsOnlyTheInstalledServiceForTheConfiguredLocalAddress)
{
    const std::string configured = "http://127.0.0.1:47380/bookinfo.jsp";
    // Host and port must agree with the page's link while path and query may differ:
    // "LOCALHOST:5000/x" matches "localhost:5000/bookinfo.jsp", but port 47381 does not match
    // 47380. A remote host is refused even when the page names it, and so is an address carrying a
    // user name.
    const struct { const char* name; std::string pageLink; std::string asked; bool installed, withService; bool starts; } cases[] = {
        {"the configured address", configured, configured + "?ver=1.0&enc=ENU", true, true, true},
        {"another port", configured, "http://127.0.0.1:47381/bookinfo.jsp", true, true, false},
        {"a remote service", "http://books.example.org:47380/bookinfo.jsp", "http://books.example.org:47380/bookinfo.jsp", true, true, false},
        {"a copy not installed", configured, configured, false, true, false},
        {"no service installed", configured, configured, true, false, false},
        {"a user name in the address", configured, "http://x@127.0.0.1:47380/bookinfo.jsp", true, true, false},
        {"localhost", "http://localhost:5000/bookinfo.jsp", "http://LOCALHOST:5000/x", true, true, true},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case keeps one case's mark or program from deciding the next.
        TempDir dir;
        InstallCopy(dir, c.pageLink, c.withService);
        // InstallCopy writes the mark every time, so a copy that is not installed is made by
        // taking it away again.
        if (!c.installed)
            std::filesystem::remove(dir.path() / kInstallMark);
        const auto launch = LocalServiceLaunchFor(dir.dir(), c.asked);
        EXPECT_EQ(launch.has_value(), c.starts) << c.name;
    }

    TempDir dir;
    InstallCopy(dir, configured);
    const auto launch = LocalServiceLaunchFor(dir.dir(), configured);
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->program, dir.dir() + kLocalServiceProgram);
    // The port is taken from the address, so the service listens where the page will look for it.
    EXPECT_EQ(launch->arguments, (std::vector<std::string>{"--port", "47380", "--open-signup"}));
    // The command is meant to be pasted into a shell. A word with a space or quote is put in
    // single quotes, and a quote inside closes them, adds an escaped one and opens them again, so
    // it's becomes it'\''s. Plain words such as --port stay bare.
    EXPECT_EQ(LocalServiceLaunch({"127.0.0.1", 1, "/a b/it's/folvane-bookservice", {"--port", "1"}}).CommandText(),
              "'/a b/it'\\''s/folvane-bookservice' --port 1");
    TempDir withUnit;
    InstallCopy(withUnit, configured, true, "folvane-bookservice.service");
    // With a unit named, the text no longer mentions program or port.
    EXPECT_EQ(LocalServiceLaunchFor(withUnit.dir(), configured)->CommandText(), "systemctl --user start folvane-bookservice.service");
}

TEST(LocalBookService, UnreachablePageSaysHowToStartItAndOffersTheButton)
{
    TempDir dir;
    const std::string configured = "http://127.0.0.1:47380/bookinfo.jsp";
    InstallCopy(dir, configured);
    AppState state;
    state.AppDir = dir.dir();
    state.LangTable.LoadFromText("unreachable_how=Run:\nunreachable_start=Start it\nunreachable_close=Close\n");
    // The query is kept in the button's link, with & written as &amp; because it stands in an
    // attribute.
    const std::string page = UnreachablePage(configured + "?ver=1.0&enc=ENU", state);
    EXPECT_NE(page.find("<p>Run:</p>"), std::string::npos) << page;
    EXPECT_NE(page.find("<code id=\"command\""), std::string::npos) << page;
    EXPECT_NE(page.find(dir.dir() + kLocalServiceProgram + " --port 47380 --open-signup</code>"), std::string::npos) << page;
    EXPECT_NE(page.find("href=\"Browser:startservice;link:" + configured + "?ver=1.0&amp;enc=ENU\">Start it</a>"), std::string::npos) << page;
    // The folder still holds an installed service here, so the address alone is what removes both
    // the command and the button.
    const std::string remote = UnreachablePage("http://books.example.org/bookinfo.jsp", state);
    EXPECT_EQ(remote.find("startservice"), std::string::npos) << "nothing to start for another service";
    EXPECT_EQ(remote.find("Run:"), std::string::npos);
}

TEST(LocalBookService, TheProtocolStartsItBeforeTheRequestAndFromTheOwnPageOnly)
{
    TempDir dir;
    AppState state;
    state.AppDir = dir.dir();
    state.LangTable.LoadFromText("service_start_failed=Not started.\n");
    FakePage page(state);
    NoTarget target;
    FakeStarter starter;
    CommandProtocol protocol(state, target);
    const std::string link = "http://127.0.0.1:47380/bookinfo.jsp";

    // The starter is optional: before SetServiceStarter is called, a popup command opens its popup
    // and nothing else.
    protocol.HandleBeforeNavigate(page, "Browser:popup;link:" + link + ";title:S", PageSource::Application);
    EXPECT_TRUE(starter.links.empty()) << "without a starter nothing starts";
    protocol.SetServiceStarter(&starter);
    protocol.HandleBeforeNavigate(page, "Browser:popup;link:" + link + ";title:S", PageSource::Application);
    ASSERT_EQ(starter.links.size(), 1u);
    // The starter gets the address with ver and enc already added, the same form the page asks
    // for. The value of enc is empty in this bare state.
    EXPECT_EQ(starter.links[0], link + "?ver=1.0&enc=");
    EXPECT_EQ(target.popups.size(), 2u) << "the popup opens either way";

    // Both commands come from pages that are not the program's own and must leave the count at the
    // one start made by the popup.
    for (PageSource from : {PageSource::BookService, PageSource::Elsewhere})
        protocol.HandleBeforeNavigate(page, "Browser:startservice;link:" + link, from);
    EXPECT_EQ(starter.links.size(), 1u) << "only the program's own page starts it";

    // A successful start is followed by a navigation to the link exactly as given, which loads the
    // page that had failed.
    protocol.HandleBeforeNavigate(page, "Browser:startservice;link:" + link + "?ver=1.0", PageSource::Application);
    EXPECT_EQ(page.navigations, std::vector<std::string>{link + "?ver=1.0"}) << "tried again once it answers";

    // On failure there is no second navigation. The reason goes into the startproblem element
    // after the language text, escaped so that its angle brackets show as text.
    starter.problem = "exit 1: <cannot listen>";
    protocol.HandleBeforeNavigate(page, "Browser:startservice;link:" + link, PageSource::Application);
    EXPECT_EQ(page.navigations.size(), 1u);
    EXPECT_EQ(page.elements["startproblem"], "Not started. exit 1: &lt;cannot listen&gt;");
}
