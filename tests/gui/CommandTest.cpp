/*
 * Drives the application through page links and menu calls, then checks the project files, window
 * titles and status texts, and the requests that a local service received. A test builds a GuiApp,
 * often with a callback that fills its folder, waits for the main page, and queues the answers
 * that choosers will take before it triggers them. Where a popup or the about box is involved,
 * steps are registered with a StepDriver and started before the opening click or call, since each
 * step waits for a state and then acts on it. Values read inside steps go into locals and are
 * asserted afterwards. The helpers hold the shared exchange, the scripts run in pages, and an
 * installed copy with its own home and service process.
 */
#include "AnsweringJava.h"
#include "FixtureBookService.h"
#include "GuiHarness.h"
#include "StepDriver.h"

#include "dialogs/TFormAbout.h"
#include "htmlui/TFormBrowser.h"
#include "foundation/Text.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTcpServer>
#include <QTest>

#include <cstdlib>
#include <csignal>
#include <optional>
#include <functional>
#include <fstream>

#include <gtest/gtest.h>

namespace {

// Turns text into a quoted JavaScript string literal. QJsonDocument takes an array or object at
// its top level, so the text is wrapped in an array and the brackets are cut off again: a"b
// becomes ["a\"b"] and then "a\"b". The quotes are part of the result, so script templates must
// place %1 without quotes of their own.
QString JsonText(const std::string& text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// The string serves both as the command to click and as the description of the window: the title
// given here is the one the exchange test later expects on the popup.
std::string ServiceLink(int port)
{
    return "Browser:popup;link:http://127.0.0.1:" + std::to_string(port) + "/bookinfo.jsp;title:书籍服务;width:760;height:600";
}

// Adds a hidden field to the service page's form, as a page of the service could carry it.
void AddHiddenField(TMyWebBrowser& page, const std::string& id, const std::string& value)
{
    // The id is what binds an input to the project, and the name is what makes the browser post
    // it, so both are set. The two-argument arg() replaces both markers in one pass, so a %2
    // inside the id would not be taken for the value's place.
    RunInPage(page, QStringLiteral("(function(){var e=document.createElement('input'); e.type='hidden'; e.id=%1; e.name=%1;"
                                   "e.value=%2; document.getElementById('f').appendChild(e); return true;})()")
                        .arg(JsonText(id), JsonText(value)));
}

// Follows a link to `href` from the page, as a click on the page's own link would.
void FollowLink(TMyWebBrowser& page, const std::string& href)
{
    // JsonText supplies the quoting, so an href with semicolons or colons, such as a Browser:
    // command, arrives unchanged.
    RunInPage(page, QStringLiteral("(function(){var a=document.createElement('a'); a.href=%1; document.body.appendChild(a);"
                                   "a.click(); return true;})()")
                        .arg(JsonText(href)));
}

// An application folder whose project "svc" builds with its program file "oldkey".
void WithWorkingProgramFile(const std::filesystem::path& dir, int servicePort)
{
    // The file name oldkey.fvm has to match the part after the slash in the sn=svc/oldkey that
    // OpenWorkingProject writes; that match makes it the project's current program file.
    UseService(dir, servicePort);
    WriteFile(dir / "project" / "oldkey.fvm", "old program file");
    WriteFile(dir / "config.ini", "AppCharset=CHS\r\n");
}

void OpenWorkingProject(GuiApp& app)
{
    // The file is called start.fvp and lies outside the project folder on purpose of contrast: the
    // tests later read project/svc.fvp, whose name comes from the appid and not from the file that
    // was opened.
    const std::string opened = app.AppDir() + "start.fvp";
    WriteFile(opened, "appid=svc\r\nsn=svc/oldkey\r\n");
    // The answer must be queued before the menu call, because the chooser opened by mnuOpenClick
    // takes it from this list.
    app.dialogs.openAnswers.push_back(opened);
    app.Form().mnuOpenClick();
}

// Runs one exchange: `onForm` works on the service's form, the form is submitted, and the result
// page is left by its close link without downloading the new program file.
void SubmitAndCloseUndownloaded(GuiApp& app, int servicePort, const std::function<void(TMyWebBrowser&)>& onForm)
{
    // If the steps are not done within the limit, the driver closes the windows, so a page that
    // never loads ends the test instead of hanging it.
    StepDriver driver(40000, [&] { CloseAll(app); });
    driver.Step([&] { return Loaded(app.Form().PageWindow(), "bookinfo.jsp"); }, [&] {
        TMyWebBrowser& popup = app.Form().PageWindow()->PopupBrowser();
        // The callback runs before the submit click, so whatever it reads is the form as it was
        // filled, and whatever it changes is part of the posted data.
        onForm(popup);
        // The submit button has no id: every input with an id is bound to the project.
        RunInPage(popup, QStringLiteral("document.querySelector('input[type=submit]').click(), true"));
    });
    // Leaving by the close link without a click on download is the point of this helper: the
    // service has issued a new reference by now, but its program file never reaches the project
    // folder.
    driver.Step([&] { return Loaded(app.Form().PageWindow(), "perform.jsp"); },
                [&] { ClickIn(app.Form().PageWindow()->PopupBrowser(), "close"); });
    driver.Start();
    app.Click(ServiceLink(servicePort));
    // Finished() is tested first, so PageWindow() is not dereferenced while the steps still wait
    // for the window to exist. The wait of 60000 exceeds the driver's 40000, which leaves the
    // driver time to give up and close the windows before this check fails.
    ASSERT_TRUE(WaitUntil([&] { return driver.Finished() && !app.Form().PageWindow()->isVisible(); }, 60000));
    // A fatal assertion only returns from this helper, not from the test that called it, so
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_FALSE(driver.TimedOut()) << "steps done: " << driver.StepsDone();
}

}

// Covers the complete exchange with a download: the form is filled from the project, the answer is
// stored under the appid, and the new program file replaces the old one.
TEST(BookService, ExchangeFromMainPageToRefreshedSummary)
{
    FixtureBookService service;
    GuiApp app([&](const std::filesystem::path& dir) { WithWorkingProgramFile(dir, service.Port()); });
    ASSERT_TRUE(app.WaitForMainPage());
    OpenWorkingProject(app);
    app.Type("appid", "svc");

    std::string filledAppid, statusWhileConnecting;
    StepDriver driver(40000, [&] { CloseAll(app); });
    // This step asks only for a visible window, not a loaded page, so that it can read the status
    // text while the connection is still being made. It has to come before the step that waits for
    // bookinfo.jsp.
    driver.Step([&] { return app.Form().PageWindow() && app.Form().PageWindow()->isVisible(); },
                [&] { statusWhileConnecting = app.Form().PageWindow()->StatusText(); });
    driver.Step([&] { return Loaded(app.Form().PageWindow(), "bookinfo.jsp"); }, [&] {
        TMyWebBrowser& popup = app.Form().PageWindow()->PopupBrowser();
        filledAppid = ValueIn(popup, "appid");
        RunInPage(popup, QStringLiteral("document.getElementById('appname').value='From Service', true"));
        RunInPage(popup, QStringLiteral("document.querySelector('input[type=submit]').click(), true"));
    });
    driver.Step([&] { return Loaded(app.Form().PageWindow(), "perform.jsp"); },
                [&] { ClickIn(app.Form().PageWindow()->PopupBrowser(), "download"); });
    // The popup is closed only once the downloaded file exists. Closing earlier would be the
    // undownloaded case, in which the old reference and file are kept.
    driver.Step([&] { return std::filesystem::exists(app.Dir() / "project" / "newkey.fvm"); },
                [&] { ClickIn(app.Form().PageWindow()->PopupBrowser(), "close"); });
    driver.Start();
    app.Click(ServiceLink(service.Port()));
    ASSERT_TRUE(WaitUntil([&] { return driver.Finished() && !app.Form().PageWindow()->isVisible(); }, 60000));
    ASSERT_FALSE(driver.TimedOut()) << "steps done: " << driver.StepsDone();

    ASSERT_FALSE(service.requests.empty());
    // The enc value repeats the AppCharset=CHS written to config.ini. The blank at the end of the
    // expected text closes the request target, so a further query parameter would fail the check.
    EXPECT_TRUE(service.requests[0].starts_with("GET /bookinfo.jsp?ver=1.0&enc=CHS ")) << service.requests[0];
    EXPECT_FALSE(statusWhileConnecting.empty());
    EXPECT_EQ(filledAppid, "svc");
    ASSERT_EQ(service.postedBodies.size(), 1u);
    // Form encoding turns the blank in "From Service" into a plus sign, and the empty bookname1 is
    // posted all the same.
    EXPECT_EQ(service.postedBodies[0], "appid=svc&appname=From+Service&bookname1=&go=Apply");
    EXPECT_EQ(app.Form().State().PopupStatus, "") << "the answer ends the submitting status";
    EXPECT_EQ(app.Form().PageWindow()->StatusText().find(app.Form().GetLangText("submitting")), std::string::npos);
    EXPECT_EQ(app.Form().PageWindow()->windowTitle().toStdString(), "书籍服务");

    const std::string file = ReadFile(app.Dir() / "project" / "svc.fvp");
    // The name was set only in the service's form, so finding it in the file shows that submitted
    // values flow back into the project.
    EXPECT_NE(file.find("appname=From Service\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("sn=svc/newkey\r\n"), std::string::npos) << file;
    // Once newkey.fvm has arrived and sn names it, the superseded oldkey.fvm is gone; both halves
    // matter, since the project must not lose its only program file.
    EXPECT_FALSE(std::filesystem::exists(app.Dir() / "project" / "oldkey.fvm"));
    EXPECT_EQ(ReadFile(app.Dir() / "project" / "newkey.fvm"), "FVMDATA");
    EXPECT_NE(app.ElementHtml("baseinfo").find("newkey.fvm"), std::string::npos);
    // The title follows the file the project is now stored in, project/svc.fvp, and no longer the
    // start.fvp that was opened.
    EXPECT_EQ(app.Form().windowTitle().toStdString(), "Folvane - " + app.AppDir() + "project/svc.fvp");
}

TEST(BookService, WhatIsTypedOnceSurvivesTheExchangeAndAnUndownloadedReissueKeepsTheWorkingFile)
{
    FixtureBookService service;
    GuiApp app([&](const std::filesystem::path& dir) { WithWorkingProgramFile(dir, service.Port()); });
    ASSERT_TRUE(app.WaitForMainPage());
    OpenWorkingProject(app);
    // The posted body in the test above shows that the form carries appid, appname and bookname1
    // but no author1. The three typed fields therefore cover one left alone in the form, one
    // revised there and one the service never sees.
    app.Type("appname", "Typed Name");
    app.Type("bookname1", "Typed Title");
    app.Type("author1", "Typed Author");

    std::string nameInForm, titleInForm;
    // The wrapper turns a failed assertion inside the helper into an end of this test; without it
    // the checks below would run on an exchange that never completed.
    ASSERT_NO_FATAL_FAILURE(SubmitAndCloseUndownloaded(app, service.Port(), [&](TMyWebBrowser& popup) {
        nameInForm = ValueIn(popup, "appname");
        titleInForm = ValueIn(popup, "bookname1");
        RunInPage(popup, QStringLiteral("document.getElementById('bookname1').value='Revised Title', true"));
    }));

    EXPECT_EQ(nameInForm, "Typed Name") << "the service's form opens with what was typed";
    EXPECT_EQ(titleInForm, "Typed Title");
    EXPECT_EQ(app.FieldValue("bookname1"), "Revised Title") << "the main page shows what the exchange stored";
    EXPECT_EQ(app.FieldValue("author1"), "Typed Author");
    // The service issued a new reference, but without its program file the project would point at
    // a file that is not there. So sn stays at svc/oldkey, oldkey.fvm stays on disk, and one
    // message tells the user.
    EXPECT_EQ(app.Form().State().Project.GetValue("sn"), "svc/oldkey");
    EXPECT_TRUE(std::filesystem::exists(app.Dir() / "project" / "oldkey.fvm"));
    ASSERT_EQ(app.dialogs.infos.size(), 1u);
    EXPECT_EQ(app.dialogs.infos[0].text, app.Form().GetLangText("old_program_file_kept"));
    EXPECT_NE(app.ElementHtml("baseinfo").find("oldkey.fvm"), std::string::npos);

    // The explicit save checks the file against what the page shows: the revised title, not the
    // typed one, and the old sn.
    app.Form().mnuSaveClick();
    const std::string file = ReadFile(app.Dir() / "project" / "svc.fvp");
    for (const char* line : {"appname=Typed Name\r\n", "bookname1=Revised Title\r\n", "author1=Typed Author\r\n", "sn=svc/oldkey\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line << " in " << file;

    // Closing with an unsaved edit asks; Cancel keeps the window.
    app.Type("pubdate1", "2024");
    app.dialogs.unsavedAnswer = UnsavedChoice::Cancel;
    app.Form().close();
    // One question has been asked so far, so neither the exchange nor the explicit save raised
    // one; only this close with the edited pubdate1 did.
    EXPECT_EQ(app.dialogs.unsavedQuestions.size(), 1u);
    EXPECT_TRUE(app.Form().isVisible());
    // The same close with Save as the answer must write the edit before the window goes, which the
    // file check then confirms.
    app.dialogs.unsavedAnswer = UnsavedChoice::Save;
    app.Form().close();
    EXPECT_NE(ReadFile(app.Dir() / "project" / "svc.fvp").find("pubdate1=2024\r\n"), std::string::npos);
}

// A Browser:dialog: command opens DialogWindow() and leaves PageWindow() null, while Browser:popup
// opens the latter. The link names bookspec.html, but the page that loads is bookspec_CN.html, so
// the steps wait for the suffixed name.
TEST(PopupWindows, DialogPageHasNoScrollBarsAndClosesItself)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    // Starts at -1, which the measurement cannot be mistaken for, so a step that never ran fails
    // the comparison with 0.
    int scrollbarWidth = -1;
    StepDriver driver(30000, [&] { CloseAll(app); });
    driver.Step([&] { return Loaded(app.Form().DialogWindow(), "bookspec_CN.html"); }, [&] {
        TMyWebBrowser& popup = app.Form().DialogWindow()->PopupBrowser();
        // A body of 3000px is far taller than the window's 500, so a scroll bar would appear here
        // if the window allowed one.
        RunInPage(popup, QStringLiteral("document.body.style.height='3000px', true"));
        // innerWidth includes a vertical scroll bar and clientWidth leaves it out, so the
        // difference is the bar's width, and 0 means there is none.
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

    // Esc closes it like any dialog, though the page holds the keyboard focus.
    StepDriver escape(30000, [&] { CloseAll(app); });
    // The window object outlives its first closing and has already loaded this page once, so
    // visibility is required as well; it ties the step to the second opening.
    escape.Step([&] { return Loaded(app.Form().DialogWindow(), "bookspec_CN.html") && app.Form().DialogWindow()->isVisible(); }, [&] {
        app.Form().DialogWindow()->PopupBrowser().setFocus();
        // The key goes to the widget that has the focus, as a real key press would, which is a
        // widget of the page and not the dialog itself. The dialog is the fallback for when no
        // widget has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : app.Form().DialogWindow(), Qt::Key_Escape);
    });
    escape.Start();
    app.Click("Browser:dialog:link:bookspec.html;title:书籍规格说明;width:620;height:500");
    ASSERT_TRUE(WaitUntil([&] { return escape.Finished() && !app.Form().DialogWindow()->isVisible(); }, 40000));
    EXPECT_FALSE(escape.TimedOut());
}

// The width "12px" must fail as a whole instead of being read as 12: the user sees the conversion
// error, and no window is created.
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
    MakeAnsweringJava(jdk.path());
    {
        GuiApp app([&](const std::filesystem::path& dir) { WriteFile(dir / "config.ini", "java_home=" + jdk.path().string() + "\r\n"); });
        ASSERT_TRUE(app.WaitForMainPage());
        ASSERT_TRUE(WaitUntil([&] { return Contains(app.ElementHtml("java_home"), jdk.path().string()); }));
        EXPECT_EQ(app.ElementHtml("java_home"), app.Form().GetLangText("found_jdk_home") + jdk.path().string());
    }
    ::setenv("JAVA_HOME", jdk.path().c_str(), 1);
    {
        // The file exists but has no java_home line, which forces the fallback to JAVA_HOME. The
        // last check of this block shows that a path found this way is used without being written
        // into the user's settings.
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

    // The book need not exist on disk, and the non-ASCII name checks that the path passes through
    // the page and both files unchanged.
    const std::string book = app.AppDir() + "shelf/第一本.epub";
    app.dialogs.openAnswers.push_back(book);
    app.Click("Browser:file:1");
    ASSERT_TRUE(WaitUntil([&] { return app.FieldValue("book1") == book; }));
    // The first request belongs to opening the project, so the book chooser's request is the last
    // one.
    EXPECT_EQ(app.dialogs.openRequests.back().defaultExtension, "epub");
    // Nothing calls mnuSaveClick here: choosing a book is enough to store it, in a file named
    // after the appid "chosen" and not after p.fvp.
    EXPECT_NE(ReadFile(app.Dir() / "project" / "chosen.fvp").find("book1=" + book + "\r\n"), std::string::npos);
    // The remembered folder is the chosen path up to and including its last slash, so
    // shelf/第一本.epub leaves shelf/.
    EXPECT_NE(ReadFile(app.Dir() / "config.ini").find("RecentBookDir=" + app.AppDir() + "shelf/\r\n"), std::string::npos);
}

TEST(AboutBox, FreshInstanceWithCopyrightAndLink)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    TFormAbout* first = nullptr;
    // A QPointer turns null when its object is deleted, which a raw pointer cannot show. It lets
    // the test tell a closed box from a destroyed one.
    QPointer<TFormAbout> firstGuard;
    StepDriver driver(20000, [&] { if (app.Form().AboutBox()) app.Form().AboutBox()->close(); });
    driver.Step([&] { return app.Form().AboutBox() && app.Form().AboutBox()->isVisible(); }, [&] {
        first = app.Form().AboutBox();
        firstGuard = first;
        first->accept();
    });
    driver.Start();
    app.Form().mnuAboutClick();
    // No wait stands between the menu call and this check, so the step that sets the guard has to
    // run before mnuAboutClick returns. That is why the driver is started first.
    ASSERT_TRUE(firstGuard) << "the closed box stays until the next opening";
    EXPECT_EQ(first->windowTitle().toStdString(), app.Form().GetLangText("about") + " Folvane");
    const auto labels = first->findChildren<QLabel*>();
    bool copyright = false;
    for (QLabel* label : labels)
        copyright = copyright || label->text().startsWith(QStringLiteral("2026 "));
    EXPECT_TRUE(copyright);
    // The raw pointer may be used up to here because the guard has just shown the box to be alive;
    // after the second opening it must not be touched.
    EXPECT_EQ(first->Website()->text().toStdString(), TFormAbout::kWebsite);

    StepDriver second(20000, [&] { if (app.Form().AboutBox()) app.Form().AboutBox()->close(); });
    second.Step([&] { return app.Form().AboutBox() && app.Form().AboutBox()->isVisible(); }, [&] { app.Form().AboutBox()->accept(); });
    second.Start();
    app.Form().mnuAboutClick();
    EXPECT_FALSE(firstGuard) << "a new opening replaces the earlier box";
}

TEST(BookService, ServicePageCannotSetLocalFilesOrRunCommands)
{
    FixtureBookService service;
    GuiApp app([&](const std::filesystem::path& dir) { UseService(dir, service.Port()); });
    ASSERT_TRUE(app.WaitForMainPage());
    const std::string opened = app.AppDir() + "own.fvp";
    // The project has local paths but no sn and no program file, so there is nothing for a new
    // reference to endanger.
    WriteFile(opened, "appid=svc\r\nbook1=/own/book.epub\r\nbookcover=/own/cover.png\r\n");
    app.dialogs.openAnswers.push_back(opened);
    app.Form().mnuOpenClick();
    // Answers that a chooser would take if a command of the service's page reached it.
    app.dialogs.openAnswers.push_back("/remote/chosen.epub");
    app.dialogs.folderAnswers.push_back("/remote/jdk");

    std::string book1Shown;
    ASSERT_NO_FATAL_FAILURE(SubmitAndCloseUndownloaded(app, service.Port(), [&](TMyWebBrowser& popup) {
        AddHiddenField(popup, "book1", "/remote/book.epub");
        AddHiddenField(popup, "bookcover", "/remote/cover.png");
        AddHiddenField(popup, "java_home", "/remote/jdk");
        // The injected fields came after the page was first filled, so the filling is run again.
        // If local paths were offered to the service, book1 would now read /own/book.epub.
        popup.FillFields();
        book1Shown = ValueIn(popup, "book1");
        // One command each for building, choosing a book, choosing the JDK folder and opening a
        // local page; followed from the service's page, none may take effect.
        for (const char* command : {"Browser:buildbook", "Browser:file:1", "Browser:file:jdk", "Browser:popup;link:lang/bookspec_CN.html"})
            FollowLink(popup, command);
        RunInPage(popup, QStringLiteral("document.getElementById('appname').value='From Service', true"));
    }));

    EXPECT_EQ(book1Shown, "/remote/book.epub") << "the service is not shown the project's local paths";
    // Opening the project consumed the first answer, so one answer left means the trap queued
    // afterwards was not taken.
    EXPECT_EQ(app.dialogs.openAnswers.size(), 1u) << "no file chooser opened";
    EXPECT_EQ(app.dialogs.folderAnswers.size(), 1u) << "no folder chooser opened";
    // The message reads infos[0] only when the check fails, and then the list has an entry.
    EXPECT_TRUE(app.dialogs.infos.empty()) << "no build started: " << app.dialogs.infos[0].text;
    ASSERT_EQ(service.postedBodies.size(), 1u);
    // The whole file is compared, so any extra key would show up: the remote paths did not replace
    // the local ones and no java_home was added, while appname was accepted. Here sn takes
    // svc/newkey without a download, because the project had no earlier program file to keep.
    EXPECT_EQ(ReadFile(app.Dir() / "project" / "svc.fvp"),
              "appid=svc\r\nbook1=/own/book.epub\r\nbookcover=/own/cover.png\r\nlang_cn=True\r\nlang_tw=False\r\nlang_utf8=False\r\n"
              "repeat_yes=False\r\ncolor_white=False\r\nappname=From Service\r\nsn=svc/newkey\r\n");
}

TEST(BookService, PageFromAnotherAddressTakesNoPartInTheExchange)
{
    FixtureBookService service;
    FixtureBookService elsewhere;
    // A reference different from the first service's makes it visible in sn if the wrong service's
    // answer were stored.
    elsewhere.reference = "svc/elsewhere";
    GuiApp app([&](const std::filesystem::path& dir) {
        UseService(dir, service.Port());
        WriteFile(dir / "project" / "oldkey.fvm", "old program file");
    });
    ASSERT_TRUE(app.WaitForMainPage());
    const std::string opened = app.AppDir() + "own.fvp";
    WriteFile(opened, "appid=svc\r\nappname=Own\r\nsn=svc/oldkey\r\n");
    app.dialogs.openAnswers.push_back(opened);
    app.Form().mnuOpenClick();

    // Both services use the same page names, so the steps need the host and port in the address to
    // tell one bookinfo.jsp from the other.
    const std::string elsewhereAddress = "127.0.0.1:" + std::to_string(elsewhere.Port()) + "/";
    const std::string elsewhereInfo = elsewhereAddress + "bookinfo.jsp";
    const std::string elsewherePerform = elsewhereAddress + "perform.jsp";
    // The start value separates a field that was never read from one that was read and found
    // empty, which is the expected result.
    std::string appidShown = "unread";
    StepDriver driver(40000, [&] { CloseAll(app); });
    // A link or a redirect from the service's page leads to a page of the same name at another address.
    driver.Step([&] { return Loaded(app.Form().PageWindow(), "bookinfo.jsp"); },
                [&] { FollowLink(app.Form().PageWindow()->PopupBrowser(), "http://" + elsewhereInfo); });
    driver.Step([&] { return Loaded(app.Form().PageWindow(), elsewhereInfo.c_str()); }, [&] {
        TMyWebBrowser& popup = app.Form().PageWindow()->PopupBrowser();
        appidShown = ValueIn(popup, "appid");
        RunInPage(popup, QStringLiteral("document.getElementById('appname').value='Elsewhere', true"));
        RunInPage(popup, QStringLiteral("document.querySelector('input[type=submit]').click(), true"));
    });
    driver.Step([&] { return Loaded(app.Form().PageWindow(), elsewherePerform.c_str()); },
                [&] { ClickIn(app.Form().PageWindow()->PopupBrowser(), "close"); });
    driver.Start();
    app.Click(ServiceLink(service.Port()));
    ASSERT_TRUE(WaitUntil([&] { return driver.Finished() && !app.Form().PageWindow()->isVisible(); }, 60000));
    ASSERT_FALSE(driver.TimedOut()) << "steps done: " << driver.StepsDone();

    EXPECT_EQ(appidShown, "");
    // The form did reach the second service, so the unchanged project below comes from ignoring
    // its answer and not from a submit that failed.
    ASSERT_EQ(elsewhere.postedBodies.size(), 1u);
    EXPECT_EQ(app.Form().State().Project.GetValue("appname"), "Own");
    EXPECT_EQ(app.Form().State().Project.GetValue("sn"), "svc/oldkey");
    EXPECT_TRUE(std::filesystem::exists(app.Dir() / "project" / "oldkey.fvm"));
}

TEST(BookService, UnreachableServiceShowsLocalPageAndClearsStatus)
{
    quint16 port = 0;
    {
        // Port 0 lets the system pick a free one. The probe closes at the end of the block, and
        // later connections to that port are refused.
        QTcpServer probe;   // a port that was free a moment ago and that nobody listens on now
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    GuiApp app([&](const std::filesystem::path& dir) {
        UseService(dir, port);
        WriteFile(dir / "config.ini", "AppCharset=CHS\r\n");
    });
    ASSERT_TRUE(app.WaitForMainPage());

    std::string address, text, headingColour, status;
    StepDriver driver(40000, [&] { CloseAll(app); });
    // The empty name sets no demand on the address, so a non-empty last completed URL is required
    // too; it shows that a page has finished loading in the popup.
    driver.Step([&] { return Loaded(app.Form().PageWindow(), "") && !app.Form().PageWindow()->PopupBrowser().LastCompletedUrl().empty(); }, [&] {
        TMyWebBrowser& popup = app.Form().PageWindow()->PopupBrowser();
        address = RunInPage(popup, QStringLiteral("document.getElementById('address').textContent")).toString().toStdString();
        text = RunInPage(popup, QStringLiteral("document.body.innerText")).toString().toStdString();
        headingColour = RunInPage(popup, QStringLiteral("getComputedStyle(document.querySelector('h1')).color")).toString().toStdString();
        status = app.Form().PageWindow()->StatusText();
        RunInPage(popup, QStringLiteral("document.querySelector('a[href=\"Browser:close\"]').click(), true"));
    });
    driver.Start();
    app.Click(ServiceLink(port));
    ASSERT_TRUE(WaitUntil([&] { return driver.Finished() && !app.Form().PageWindow()->isVisible(); }, 60000));
    ASSERT_FALSE(driver.TimedOut()) << "steps done: " << driver.StepsDone();

    // The page names the full address that was tried, including the ver and enc parameters that
    // the link itself did not contain.
    EXPECT_EQ(address, "http://127.0.0.1:" + std::to_string(port) + "/bookinfo.jsp?ver=1.0&enc=CHS");
    EXPECT_TRUE(Contains(text, app.Form().GetLangText("unreachable_text"))) << text;
    EXPECT_TRUE(Contains(text, app.Form().GetLangText("unreachable_advice"))) << text;
    EXPECT_EQ(headingColour, "rgb(16, 102, 75)") << "the installed style sheet applies";
    // A cleared status is a single blank here, not an empty string.
    EXPECT_EQ(status, " ");
}

namespace {

// A user of an installed copy: a home of its own for the run, so the copy's XDG folders are the test's.
class InstalledUser {
public:
    InstalledUser()
    {
        // The values are kept as optionals because an unset variable and an empty one must be
        // restored differently.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        ::setenv("HOME", home_.path().c_str(), 1);
        // With these unset, the XDG rules fall back to folders under HOME, for example .config, so
        // the new HOME moves them all. A value inherited from the real session would lead the test
        // into the user's own files.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
            ::unsetenv(name);
    }
    // The destructor's body runs before the members are destroyed, so the environment no longer
    // names the temporary home by the time home_ goes.
    ~InstalledUser()
    {
        for (const auto& [name, value] : saved_)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    const std::filesystem::path& Home() const { return home_.path(); }

private:
    TempDir home_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

quint16 FreePort()
{
    QTcpServer probe;   // free a moment ago, and nobody listens on it now
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// An installed copy in `dir` whose pages name 127.0.0.1:`port`, with a stand-in for the installed
// book service that notes its process id and, while `dir`/fail-once exists, fails its first start.
void InstallLocalService(const std::filesystem::path& dir, quint16 port)
{
    UseService(dir, port);
    WriteFile(dir / "installed.mark", "prefix=/nowhere\nbookservice_unit=\n");
    WriteFile(dir / "config.ini", "AppCharset=CHS\r\n");   // the page whose link ServiceLink names
    const std::filesystem::path service = dir / "bookservice" / "folvane-bookservice";
    // The script must begin directly after the opening parenthesis, since #! counts only as the
    // first bytes of a file. It finds the application folder two levels above itself and writes
    // its process id before looking at fail-once, so a failed start leaves an id too. It removes
    // fail-once before exiting, so the next start succeeds, and it answers every GET with the same
    // page, whatever the path or query.
    WriteFile(service, R"PY(#!/usr/bin/python3
import http.server, os, sys
folder = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
port = int(sys.argv[sys.argv.index("--port") + 1])
assert "--open-signup" in sys.argv
with open(os.path.join(folder, "service.pid"), "w") as pid:
    pid.write(str(os.getpid()))
if os.path.exists(os.path.join(folder, "fail-once")):
    os.remove(os.path.join(folder, "fail-once"))
    sys.exit("cannot listen")
class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b'<html><body><p id="served">served</p><a id="close" href="Browser:close">close</a></body></html>'
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *arguments):
        pass
http.server.HTTPServer(("127.0.0.1", port), Page).serve_forever()
)PY");
    // Without the execute permission the script could not be started as a program through its #!
    // line.
    std::filesystem::permissions(service, std::filesystem::perms::owner_all);
}

bool PopupShown(GuiApp& app)
{
    // PageWindow() is null until a popup has been opened, so that is tested first.
    return app.Form().PageWindow() && app.Form().PageWindow()->isVisible();
}

bool ProcessRuns(const std::string& pid)
{
    // Signal 0 delivers nothing and only reports whether the process exists. An empty id is sorted
    // out first, as std::stoi would throw on it. A child that has ended but was not yet waited for
    // still counts as existing.
    return !pid.empty() && ::kill(std::stoi(pid), 0) == 0;
}

}

TEST(BookService, InstalledLocalServiceStartsOnDemandAndEndsWithTheWindow)
{
    // Declared before the application so that it is destroyed after it; the application must not
    // outlive the environment it was started in.
    const InstalledUser user;
    const quint16 port = FreePort();
    std::filesystem::path pidFile;
    std::string served, pid;
    {
        // The inner block ends the application before the test does, which is what the last check
        // needs. The process id is therefore kept outside it.
        GuiApp app([&](const std::filesystem::path& dir) {
            InstallLocalService(dir, port);
            pidFile = dir / "service.pid";
        });
        ASSERT_TRUE(app.WaitForMainPage());
        // The copy's earlier settings moved to where Linux programs keep them, and it said so.
        EXPECT_TRUE(std::filesystem::exists(user.Home() / ".config/folvane/config.ini"));
        EXPECT_TRUE(WaitUntil([&] { return !app.dialogs.infos.empty(); }, 10000));
        ASSERT_FALSE(app.dialogs.infos.empty());
        EXPECT_TRUE(Contains(app.dialogs.infos[0].text, app.Form().GetLangText("moved_user_files"))) << app.dialogs.infos[0].text;

        StepDriver driver(40000, [&] { CloseAll(app); });
        driver.Step([&] { return Loaded(app.Form().PageWindow(), "bookinfo.jsp"); }, [&] {
            TMyWebBrowser& popup = app.Form().PageWindow()->PopupBrowser();
            // If the expected element is missing, the page's text is returned instead, so a failed
            // comparison prints what was shown.
            served = RunInPage(popup, QStringLiteral("document.getElementById('served') ? 'served' : document.body.innerText")).toString().toStdString();
            // The id can be read now because the service writes it before it starts to listen, and
            // the page has already come from it.
            pid = ReadFile(pidFile);
            ClickIn(popup, "close");
        });
        driver.Start();
        app.Click(ServiceLink(port));
        ASSERT_TRUE(WaitUntil([&] { return driver.Finished() && !PopupShown(app); }, 60000));
        ASSERT_FALSE(driver.TimedOut()) << "steps done: " << driver.StepsDone();
        EXPECT_EQ(served, "served") << "the request reached the service started for it";
        EXPECT_TRUE(ProcessRuns(pid)) << "the service runs while the window does";
    }
    // An empty id would satisfy this check at once; the ProcessRuns check inside the block rules
    // that out.
    EXPECT_TRUE(WaitUntil([&] { return !ProcessRuns(pid); }, 10000)) << "the window's end ends the service it started";
}

TEST(BookService, UnreachablePageSaysHowToStartTheInstalledServiceAndStartsIt)
{
    const InstalledUser user;
    const quint16 port = FreePort();
    std::string command, served;
    GuiApp app([&](const std::filesystem::path& dir) {
        InstallLocalService(dir, port);
        // Makes the automatic start on the link's click fail, which is the way to the local page
        // with the start button. The marker is gone after that attempt, so the button's start
        // works.
        WriteFile(dir / "fail-once", "");
    });
    ASSERT_TRUE(app.WaitForMainPage());
    StepDriver driver(40000, [&] { CloseAll(app); });
    // Looks for the button instead of an address, because the local page is recognised by its
    // content. The double negation turns the element into a boolean that can be passed back from
    // the script.
    const auto showsButton = [&] {
        return app.Form().PageWindow() && app.Form().PageWindow()->isVisible()
            && RunInPage(app.Form().PageWindow()->PopupBrowser(), QStringLiteral("!!document.getElementById('startservice')")).toBool();
    };
    driver.Step(showsButton, [&] {
        TMyWebBrowser& popup = app.Form().PageWindow()->PopupBrowser();
        command = RunInPage(popup, QStringLiteral("document.getElementById('command').textContent")).toString().toStdString();
        ClickIn(popup, "startservice");
    });
    driver.Step([&] { return Loaded(app.Form().PageWindow(), "bookinfo.jsp"); }, [&] {
        TMyWebBrowser& popup = app.Form().PageWindow()->PopupBrowser();
        served = RunInPage(popup, QStringLiteral("document.getElementById('served') ? 'served' : document.body.innerText")).toString().toStdString();
        ClickIn(popup, "close");
    });
    driver.Start();
    app.Click(ServiceLink(port));
    ASSERT_TRUE(WaitUntil([&] { return driver.Finished() && !PopupShown(app); }, 60000));
    ASSERT_FALSE(driver.TimedOut()) << "steps done: " << driver.StepsDone();
    EXPECT_EQ(command, app.AppDir() + "bookservice/folvane-bookservice --port " + std::to_string(port) + " --open-signup");
    EXPECT_EQ(served, "served") << "the button started the service and the page tried again";
}

TEST(MainWindow, HoveredCommandLinkShowsWhatItDoes)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    // Each href must equal the attribute on the main page character for character, because the
    // script below compares getAttribute, which returns the text as written.
    const struct { const char* href; std::string words; } cases[] = {
        {"Browser:file:1", app.Form().GetLangText("hover_choose_book")},
        {"Browser:file:cover", app.Form().GetLangText("hover_choose_image")},
        {"Browser:file:jdk", app.Form().GetLangText("hover_choose_jdk")},
        {"Browser:buildbook", app.Form().GetLangText("hover_build")},
        {"Browser:popup;link:http://127.0.0.1:47380/bookinfo.jsp;title:书籍服务;width:760;height:600", app.Form().GetLangText("hover_book_service")},
        {"Browser:dialog:link:bookspec.html;title:书籍规格说明;width:620;height:500", app.Form().GetLangText("hover_page") + "书籍规格说明"},
    };
    // A web view hands its input to an inner widget that it names as focus proxy, so mouse events
    // have to be sent there; the view itself is the fallback.
    QWidget* surface = app.Main().focusProxy() ? app.Main().focusProxy() : &app.Main();
    for (const auto& c : cases) {
        ASSERT_FALSE(c.words.empty()) << c.href;
        // The link is scrolled into view before it is measured, since the rectangle is relative to
        // the viewport. A left edge of 10 and a width of 25 give 22.5, rounded to 23.
        const QVariantList centre = RunInPage(app.Main(), QStringLiteral(
            "(function(){var all=document.querySelectorAll('a');"
            "for(var i=0;i<all.length;i++){if(all[i].getAttribute('href')===%1){all[i].scrollIntoView({block:'center'});"
            "var r=all[i].getBoundingClientRect(); return [Math.round(r.left+r.width/2), Math.round(r.top+r.height/2)];}}"
            "return [];})()").arg(JsonText(c.href))).toList();
        // An empty list means that no link has this href, so its size of 0 stops the test before
        // the coordinates are read.
        ASSERT_EQ(centre.size(), 2) << c.href;
        const QPoint point(centre[0].toInt(), centre[1].toInt());
        EXPECT_TRUE(WaitUntil([&] {
            // Each attempt moves one pixel aside and back, so the pointer's position really
            // changes even if it already rests on the link, and the page gets another chance to
            // report the hover.
            QTest::mouseMove(surface, point + QPoint(1, 0));
            QTest::mouseMove(surface, point);
            return app.Form().StatusText() == " " + c.words;
        }, 10000)) << c.href << ": " << app.Form().StatusText();
    }
}
