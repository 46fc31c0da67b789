#include "FixtureBookService.h"
#include "GuiHarness.h"
#include "StepDriver.h"

#include "dialogs/TFormAbout.h"
#include "htmlui/TFormBrowser.h"
#include "foundation/Text.h"

#include <QLabel>
#include <QTest>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

namespace {

}

TEST(BookService, ExchangeFromMainPageToRefreshedSummary)
{
    FixtureBookService service;
    GuiApp app([&](const std::filesystem::path& dir) {
        UseService(dir, service.Port());
        WriteFile(dir / "project" / "oldkey.fvm", "old program file");
        WriteFile(dir / "config.ini", "AppCharset=CHS\r\n");
    });
    ASSERT_TRUE(app.WaitForMainPage());
    const std::string opened = app.AppDir() + "start.fvp";
    WriteFile(opened, "appid=svc\r\nsn=svc/oldkey\r\n");
    app.dialogs.openAnswers.push_back(opened);
    app.Form().mnuOpenClick();
    app.Type("appid", "svc");

    std::string filledAppid, statusWhileConnecting;
    StepDriver driver(40000, [&] { CloseAll(app); });
    driver.Step([&] { return app.Form().PageWindow() && app.Form().PageWindow()->isVisible(); },
                [&] { statusWhileConnecting = app.Form().PageWindow()->StatusText(); });
    driver.Step([&] { return Loaded(app.Form().PageWindow(), "bookinfo.jsp"); }, [&] {
        TMyWebBrowser& popup = app.Form().PageWindow()->PopupBrowser();
        filledAppid = ValueIn(popup, "appid");
        RunInPage(popup, QStringLiteral("document.getElementById('appname').value='From Service', true"));
        // The submit button has no id: every input with an id is bound to the project.
        RunInPage(popup, QStringLiteral("document.querySelector('input[type=submit]').click(), true"));
    });
    driver.Step([&] { return Loaded(app.Form().PageWindow(), "perform.jsp"); },
                [&] { ClickIn(app.Form().PageWindow()->PopupBrowser(), "download"); });
    driver.Step([&] { return std::filesystem::exists(app.Dir() / "project" / "newkey.fvm"); },
                [&] { ClickIn(app.Form().PageWindow()->PopupBrowser(), "close"); });
    driver.Start();
    app.Click("Browser:popup;link:http://127.0.0.1:" + std::to_string(service.Port()) + "/bookinfo.jsp;title:书籍服务;width:760;height:600");
    ASSERT_TRUE(WaitUntil([&] { return driver.Finished() && !app.Form().PageWindow()->isVisible(); }, 60000));
    ASSERT_FALSE(driver.TimedOut()) << "steps done: " << driver.StepsDone();

    ASSERT_FALSE(service.requests.empty());
    EXPECT_TRUE(service.requests[0].starts_with("GET /bookinfo.jsp?ver=1.0&enc=CHS ")) << service.requests[0];
    EXPECT_FALSE(statusWhileConnecting.empty());
    EXPECT_EQ(filledAppid, "svc");
    ASSERT_EQ(service.postedBodies.size(), 1u);
    EXPECT_EQ(service.postedBodies[0], "appid=svc&appname=From+Service&go=Apply");
    EXPECT_EQ(app.Form().State().PopupStatus, app.Form().GetLangText("submitting"));
    EXPECT_EQ(app.Form().PageWindow()->windowTitle().toStdString(), "书籍服务");

    const std::string file = ReadFile(app.Dir() / "project" / "svc.fvp");
    EXPECT_NE(file.find("appname=From Service\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("sn=svc/newkey\r\n"), std::string::npos) << file;
    EXPECT_FALSE(std::filesystem::exists(app.Dir() / "project" / "oldkey.fvm"));
    EXPECT_EQ(ReadFile(app.Dir() / "project" / "newkey.fvm"), "FVMDATA");
    EXPECT_NE(app.ElementHtml("baseinfo").find("newkey.fvm"), std::string::npos);
    EXPECT_EQ(app.Form().windowTitle().toStdString(), "Folvane - " + app.AppDir() + "project/svc.fvp");
}

TEST(PopupWindows, DialogPageHasNoScrollBarsAndClosesItself)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    int scrollbarWidth = -1;
    StepDriver driver(30000, [&] { CloseAll(app); });
    driver.Step([&] { return Loaded(app.Form().DialogWindow(), "bookspec_CN.html"); }, [&] {
        TMyWebBrowser& popup = app.Form().DialogWindow()->PopupBrowser();
        RunInPage(popup, QStringLiteral("document.body.style.height='3000px', true"));
        scrollbarWidth = RunInPage(popup, QStringLiteral("window.innerWidth - document.documentElement.clientWidth")).toInt();
        RunInPage(popup, QStringLiteral("document.querySelector('a[href=\"Browser:close\"]').click(), true"));
    });
    driver.Start();
    app.Click("Browser:dialog:link:bookspec.html;title:书籍规格说明;width:620;height:500");
    ASSERT_TRUE(WaitUntil([&] { return driver.Finished() && !app.Form().DialogWindow()->isVisible(); }, 40000));
    ASSERT_FALSE(driver.TimedOut());
    EXPECT_EQ(scrollbarWidth, 0);
    EXPECT_FALSE(app.Form().DialogWindow()->StatusBarShown());
    EXPECT_EQ(app.Form().DialogWindow()->windowTitle().toStdString(), "书籍规格说明");
    EXPECT_EQ(app.Form().PageWindow(), nullptr);
}

TEST(PopupWindows, SizeThatIsNoWholeNumberShowsConversionError)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    RunInPage(app.Main(), QStringLiteral("(function(){var a=document.createElement('a'); a.href='Browser:popup;link:x.html;width:12px';"
                                         "document.body.appendChild(a); a.click(); return true;})()"));
    ASSERT_TRUE(WaitUntil([&] { return !app.dialogs.errors.empty(); }));
    EXPECT_EQ(app.dialogs.errors[0].text, "'12px' is not a valid integer value.");
    EXPECT_EQ(app.Form().PageWindow(), nullptr);
}

TEST(Choosers, JdkStatusFromConfigAndFromEnvironment)
{
    TempDir jdk;
    {
        GuiApp app([&](const std::filesystem::path& dir) { WriteFile(dir / "config.ini", "java_home=" + jdk.path().string() + "\r\n"); });
        ASSERT_TRUE(app.WaitForMainPage());
        ASSERT_TRUE(WaitUntil([&] { return Contains(app.ElementHtml("java_home"), jdk.path().string()); }));
        EXPECT_EQ(app.ElementHtml("java_home"), app.Form().GetLangText("found_jdk_home") + jdk.path().string());
    }
    ::setenv("JAVA_HOME", jdk.path().c_str(), 1);
    {
        GuiApp app([&](const std::filesystem::path& dir) { WriteFile(dir / "config.ini", "other=1\r\n"); });
        ASSERT_TRUE(app.WaitForMainPage());
        EXPECT_TRUE(Contains(app.ElementHtml("java_home"), jdk.path().string()));
        EXPECT_EQ(ReadFile(app.Dir() / "config.ini"), "other=1\r\n");
    }
    ::unsetenv("JAVA_HOME");
    {
        GuiApp app;
        ASSERT_TRUE(app.WaitForMainPage());
        EXPECT_EQ(app.ElementHtml("java_home"), app.Form().GetLangText("no_jdk_home"));
    }
}

TEST(Choosers, ChosenBookIsStoredShownAndSaved)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    const std::string opened = app.AppDir() + "p.fvp";
    WriteFile(opened, "appid=chosen\r\n");
    app.dialogs.openAnswers.push_back(opened);
    app.Form().mnuOpenClick();

    const std::string book = app.AppDir() + "shelf/第一本.epub";
    app.dialogs.openAnswers.push_back(book);
    app.Click("Browser:file:1");
    ASSERT_TRUE(WaitUntil([&] { return app.FieldValue("book1") == book; }));
    EXPECT_EQ(app.dialogs.openRequests.back().defaultExtension, "epub");
    EXPECT_NE(ReadFile(app.Dir() / "project" / "chosen.fvp").find("book1=" + book + "\r\n"), std::string::npos);
    EXPECT_NE(ReadFile(app.Dir() / "config.ini").find("RecentBookDir=" + app.AppDir() + "shelf/\r\n"), std::string::npos);
}

TEST(AboutBox, FreshInstanceWithCopyrightAndLink)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    TFormAbout* first = nullptr;
    QPointer<TFormAbout> firstGuard;
    StepDriver driver(20000, [&] { if (app.Form().AboutBox()) app.Form().AboutBox()->close(); });
    driver.Step([&] { return app.Form().AboutBox() && app.Form().AboutBox()->isVisible(); }, [&] {
        first = app.Form().AboutBox();
        firstGuard = first;
        first->accept();
    });
    driver.Start();
    app.Form().mnuAboutClick();
    ASSERT_TRUE(firstGuard) << "the closed box stays until the next opening";
    EXPECT_EQ(first->windowTitle().toStdString(), app.Form().GetLangText("about") + " Folvane");
    const auto labels = first->findChildren<QLabel*>();
    bool copyright = false;
    for (QLabel* label : labels)
        copyright = copyright || label->text().startsWith(QStringLiteral("2026 "));
    EXPECT_TRUE(copyright);
    EXPECT_EQ(first->Website()->text().toStdString(), TFormAbout::kWebsite);

    StepDriver second(20000, [&] { if (app.Form().AboutBox()) app.Form().AboutBox()->close(); });
    second.Step([&] { return app.Form().AboutBox() && app.Form().AboutBox()->isVisible(); }, [&] { app.Form().AboutBox()->accept(); });
    second.Start();
    app.Form().mnuAboutClick();
    EXPECT_FALSE(firstGuard) << "a new opening replaces the earlier box";
}
