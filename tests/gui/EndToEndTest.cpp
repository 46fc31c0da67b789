/*
 * Takes one project from typed fields to signed packages, with a running book service and the
 * external Android tools. A StepDriver works through the service's pages in the popup while the
 * test waits, and brings back the reference, the program file and the keystore password. Those
 * results, the chosen books and the images then feed two ordinary builds and a third that starts
 * only after a title conflict is settled. The stages share one GuiApp and one project file, so
 * each relies on the state left by the stage before, the version code above all.
 */
#include "GuiHarness.h"
#include "RunningService.h"
#include "StepDriver.h"

#include "htmlui/TFormBrowser.h"
#include "foundation/Text.h"

#include <QWebEnginePage>

#include <array>
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Runs a command line of fixed test paths and gives its exit code and output.
std::pair<int, std::string> RunCommandLine(const std::string& command)
{
    // Error output is merged into the same text, so a failed expectation can print what the tool
    // complained of. Lines longer than the buffer arrive in pieces and are joined again.
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    // pclose returns a wait status, not the exit code: the code is taken out of it, and a command
    // ended by a signal counts as -1.
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string InPage(TMyWebBrowser& browser, const char* script)
{
    return RunInPage(browser, QString::fromUtf8(script)).toString().toStdString();
}

// Follows a file link of the main page and answers the chooser with `path`.
void Choose(GuiApp& app, const std::string& suffix, const std::string& path)
{
    // The answer is queued before the click because the chooser takes it from the queue when it
    // opens; an empty queue would mean a cancelled chooser. The suffix serves both names: "icon_h"
    // follows Browser:file:icon_h and is awaited in the field bookicon_h.
    app.dialogs.openAnswers.push_back(path);
    app.Click("Browser:file:" + suffix);
    const std::string key = "book" + suffix;
    EXPECT_TRUE(WaitUntil([&] { return app.FieldValue(key) == path; })) << key;
}

// Both halves are needed. Just after the click the build may not be marked as running yet, so
// there must also be a package or a message; and a package on disk may still be in work while the
// build runs. An old package has to be removed first, or it counts as the result.
bool BuildFinished(GuiApp& app, const std::filesystem::path& apk)
{
    return (std::filesystem::exists(apk) || !app.dialogs.infos.empty() || !app.dialogs.errors.empty())
        && !app.Form().State().BuildRunning;
}

}

TEST(EndToEnd, FromMainPageThroughBookServiceToVerifiedApk)
{
    // Declared before the service and the window, so the folders are deleted only after both are
    // gone.
    TempDir serviceData, inputs;
    RunningService service(serviceData.path(), {"--app-dir", FOLVANE_APP_DIR});
    // The script fills the folder with the books and images chosen further down, so nothing after
    // this can work if it fails.
    ASSERT_EQ(RunCommandLine(std::string(FOLVANE_SAMPLES_DIR) + "/make-sample.sh " + inputs.path().string()).first, 0);
    const std::string images = inputs.path().string() + "/images/";

    // Runs after the pages are copied and before the window is built: UseService can edit the
    // copied pages, and the program finds its tools and java_home at its first start.
    GuiApp app([&](const std::filesystem::path& dir) {
        std::filesystem::create_symlink(std::string(FOLVANE_APP_DIR) + "/fvmtool.jar", dir / "fvmtool.jar");
        std::filesystem::create_symlink(std::string(FOLVANE_APP_DIR) + "/antools", dir / "antools");
        UseService(dir, service.Port());
        // java_home is the folder above the one with the executables: /jdk/bin gives /jdk.
        WriteFile(dir / "config.ini", "java_home=" + std::filesystem::path(FOLVANE_JDK_BIN).parent_path().string() + "\r\n");
    });
    ASSERT_TRUE(app.WaitForMainPage());
    app.Type("appid", "journey");
    app.Type("appname", "旅程书架");

    // The book service: the publisher signs in on its page, its form is filled from the
    // project, the user completes and submits it, saves the offered program file and closes
    // the window.
    const std::string publisherPassword = service.AddPublisher("journeyman");
    std::string password;
    // Each step pairs a condition to wait for with the action to take once it holds. The limit of
    // 240000 lies below the 300000 ms wait after the click, which leaves the driver room to give
    // up first and report how far it came.
    StepDriver driver(240000, [&] { CloseAll(app); });
    driver.Step([&] { return Loaded(app.Form().PageWindow(), "login.jsp"); }, [&] {
        TMyWebBrowser& popup = app.Form().PageWindow()->PopupBrowser();
        RunInPage(popup, QStringLiteral("document.querySelector('input[name=name]').value='journeyman';"
                                        "document.querySelector('input[name=password]').value='%1';"
                                        "document.querySelector('input[type=submit]').click(), true")
                             .arg(QString::fromStdString(publisherPassword)));
    });
    driver.Step([&] { return Loaded(app.Form().PageWindow(), "bookinfo.jsp"); }, [&] {
        TMyWebBrowser& popup = app.Form().PageWindow()->PopupBrowser();
        EXPECT_EQ(ValueIn(popup, "appid"), "journey");
        // The first title matters later: 山居 is the value the program file holds when another title
        // is typed into the main page.
        RunInPage(popup, QStringLiteral("document.getElementById('appname').value='旅程书架';"
                                        "document.getElementById('bookname1').value='山居';"
                                        "document.getElementById('bookname2').value='港湾';"
                                        "document.querySelector('input[type=submit]').click(), true"));
    });
    driver.Step([&] { return Loaded(app.Form().PageWindow(), "perform.jsp"); }, [&] {
        TMyWebBrowser& popup = app.Form().PageWindow()->PopupBrowser();
        // The password is read before the download is clicked, while the page that shows it is
        // certainly still there.
        password = InPage(popup, "document.querySelector('.secret').textContent.trim()");
        RunInPage(popup, QStringLiteral("document.querySelector('a[href^=\"download\"]').click(), true"));
    });
    // The popup may close only when the project holds the reference and the program file is saved.
    // The file is named after the part behind the slash: svc/newkey gives newkey.fvm. Without a
    // slash, find returns npos, npos + 1 is 0, and the whole reference is used.
    driver.Step([&] {
        const std::string sn = app.Form().State().Project.GetValue("sn");
        return !sn.empty() && std::filesystem::exists(app.Dir() / "project" / (sn.substr(sn.find('/') + 1) + ".fvm"));
    }, [&] { RunInPage(app.Form().PageWindow()->PopupBrowser(), QStringLiteral("document.querySelector('a[href^=\"Browser:close\"]').click(), true")); });
    driver.Start();
    // Click compares the whole href, so this text must match the main page's link to the letter,
    // including the port that UseService put there.
    app.Click("Browser:popup;link:http://127.0.0.1:" + std::to_string(service.Port()) + "/bookinfo.jsp;title:书籍服务;width:760;height:600");
    // The last step only clicks the close link, so the window is awaited as well as the driver.
    ASSERT_TRUE(WaitUntil([&] { return driver.Finished() && !app.Form().PageWindow()->isVisible(); }, 300000));
    ASSERT_FALSE(driver.TimedOut()) << "steps done: " << driver.StepsDone();
    ASSERT_FALSE(password.empty());
    EXPECT_TRUE(Contains(app.ElementHtml("baseinfo"), "journey_")) << app.ElementHtml("baseinfo");

    // Books and images, then the keystore password by hand into config.ini, which the JDK
    // chooser reads again even when it is cancelled.
    Choose(app, "1", inputs.path().string() + "/books/shanju.zip");
    Choose(app, "2", inputs.path().string() + "/books/harbour.epub");
    Choose(app, "icon_h", images + "icon-72.png");
    Choose(app, "icon_m", images + "icon-48.png");
    Choose(app, "icon_l", images + "icon-36.png");
    Choose(app, "bg", images + "background.png");
    Choose(app, "cover", images + "cover.png");
    app.Check("lang_cn", true);
    // The existing lines are kept, java_home among them, and the password is added as one more.
    WriteFile(app.Dir() / "config.ini", ReadFile(app.Dir() / "config.ini") + "keystore_password=" + password + "\r\n");
    // No answer is queued at this point, so the chooser reports a cancel.
    app.Click("Browser:file:jdk");
    ASSERT_TRUE(WaitUntil([&] { return app.Form().State().Config.GetValue("keystore_password") == password; }));

    const auto apk = app.Dir() / "book" / "journey.apk";
    const std::string aapt = std::string(FOLVANE_APP_DIR) + "/antools/aapt";
    // Two builds show that the version code rises with each one: 1, then 2.
    for (int build = 1; build <= 2; ++build) {
        // Without this the second round would take the first round's package for its own. In the
        // first round there is nothing to remove, which is no error.
        std::filesystem::remove(apk);
        app.Click("Browser:buildbook");
        ASSERT_TRUE(WaitUntil([&] { return BuildFinished(app, apk); }, 300000)) << "build " << build;
        // A package alone is not success: a message box of either kind also ends the wait and
        // stops the test here with its text.
        ASSERT_TRUE(app.dialogs.infos.empty()) << app.dialogs.infos[0].text;
        ASSERT_TRUE(app.dialogs.errors.empty()) << app.dialogs.errors[0].text;
        const auto [status, badging] = RunCommandLine(aapt + " dump badging " + apk.string());
        ASSERT_EQ(status, 0) << badging;
        EXPECT_TRUE(Contains(badging, "package: name='com.marrowfen.mobile.quirel.journey' versionCode='" + std::to_string(build) + "'"))
            << badging;
        EXPECT_TRUE(Contains(badging, "application-label:'旅程书架'")) << badging;
        EXPECT_TRUE(Contains(badging, "launchable-activity: name='com.marrowfen.mobile.quirel.journey.")) << badging;
    }

    // A title typed after the request: said before the build, which does not start, with a new
    // request and the program file's values on offer; never asked after the build.
    app.Type("bookname1", "山居新编");
    // The package stays in place from here on, so its write time is what tells whether a build
    // ran.
    const auto built = std::filesystem::last_write_time(apk);
    app.Click("Browser:buildbook");
    // The link that builds with the program file's values is the sign that the conflict has been
    // reported.
    ASSERT_TRUE(WaitUntil([&] { return Contains(app.ElementHtml("buildmsg"), "Browser:buildbook;sealed"); }, 60000))
        << app.ElementHtml("buildmsg");
    const std::string offers = app.ElementHtml("buildmsg");
    EXPECT_TRUE(Contains(offers, "山居新编") && Contains(offers, "山居")) << offers;
    EXPECT_TRUE(Contains(offers, "Browser:popup;link:http://127.0.0.1:" + std::to_string(service.Port()) + "/bookinfo.jsp")) << offers;
    EXPECT_EQ(std::filesystem::last_write_time(apk), built);
    // The request that was held back must not use up a version number. The line end in the search
    // keeps 2 from matching 20.
    EXPECT_TRUE(Contains(ReadFile(app.Dir() / "project" / "journey.fvp"), "versioncode=2\r\n"));
    app.Click("Browser:buildbook;sealed");
    // The old package exists all along, so only a changed write time together with a stopped build
    // shows that the new one is done.
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::last_write_time(apk) != built && !app.Form().State().BuildRunning; }, 300000));
    // Building with the sealed values also puts the program file's title back into the page in
    // place of the typed one.
    EXPECT_EQ(app.FieldValue("bookname1"), "山居");
    // The page and the app say the same now; only the small sized icons are warned of.
    EXPECT_FALSE(Contains(app.ElementHtml("buildmsg"), "山居新编")) << app.ElementHtml("buildmsg");
    EXPECT_TRUE(app.dialogs.questions.empty());
    EXPECT_TRUE(app.dialogs.infos.empty());

    // The low minimum SDK makes apksigner check the v1 signature too; from 24 on it would rely on
    // the newer schemes and not report v1 as verified.
    const auto [signedStatus, verified] = RunCommandLine("apksigner verify -v --min-sdk-version 19 " + apk.string());
    EXPECT_EQ(signedStatus, 0) << verified;
    for (const char* scheme : {"v1 scheme (JAR signing): true", "v2 scheme (APK Signature Scheme v2): true",
                               "v3 scheme (APK Signature Scheme v3): true"})
        EXPECT_TRUE(Contains(verified, std::string("Verified using ") + scheme)) << verified;
    EXPECT_TRUE(Contains(RunCommandLine(aapt + " dump badging " + apk.string()).second, "targetSdkVersion:'36'"));
    // With -c zipalign only checks: 4-byte alignment, and page alignment for shared libraries
    // through -p.
    EXPECT_EQ(RunCommandLine(std::string(FOLVANE_APP_DIR) + "/antools/zipalign -c -p 4 " + apk.string()).first, 0);
    TempDir unpacked;
    ASSERT_EQ(RunCommandLine("unzip -q " + apk.string() + " classes.dex -d " + unpacked.path().string()).first, 0);
    // With -c dexdump verifies the checksum of the dex file, so exit code 0 means that it is
    // intact.
    const auto [dexStatus, dexOutput] = RunCommandLine("dexdump -c " + (unpacked.path() / "classes.dex").string());
    EXPECT_EQ(dexStatus, 0) << dexOutput;
    const std::string entries = RunCommandLine(aapt + " list " + apk.string()).second;
    const std::string package = "com/marrowfen/mobile/quirel/journey/";
    // The entries are searched for as plain text in the listing, so a folder such as book1/ is
    // found through any file below it.
    for (const std::string entry : {package + "book1/", package + "book2/", package + "bg_custom.png", package + "cover.png",
                                    package + "config.ini", package + "BookInfo.class"}) {
        if (entry.ends_with(".class"))
            EXPECT_FALSE(Contains(entries, entry)) << "classes travel in classes.dex, not as resources";
        else
            EXPECT_TRUE(Contains(entries, entry)) << entry;
    }
    // The sealed build is the third to run and the only one counted since the check for 2.
    EXPECT_TRUE(Contains(ReadFile(app.Dir() / "project" / "journey.fvp"), "versioncode=3\r\n"));
}
