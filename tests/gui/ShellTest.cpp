/*
 * Checks the main window around the page: interface language, menu captions, start-up files,
 * status bar and window placement. A test prepares config.ini or the language tables in the
 * temporary folder before the window is built, since that is when they are read, then compares
 * captions, the loaded page and the files left behind. Menus exist as soon as GuiApp is built, so
 * tests that look only at them do not wait, while page contents need WaitForMainPage. Expected
 * captions come either from the language tables through TableText or from literal text.
 */
#include "GuiHarness.h"

#include "foundation/KeyValueList.h"

#include <QActionGroup>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QMenuBar>
#include <QTest>
#include <QWebEnginePage>

#include <gtest/gtest.h>

namespace {

// Meant for the prepare step, before the window starts. The text must bring its own line ends.
void WriteConfig(const std::filesystem::path& dir, const std::string& text)
{
    WriteFile(dir / "config.ini", text);
}

// Reads the expected caption from the language table itself, so rewording a table does not break
// the tests.
std::string TableText(const std::string& suffix, const std::string& key)
{
    KeyValueList table;
    table.LoadFromFile(std::string(FOLVANE_LANG_DIR) + "/strings_" + suffix + ".lng");
    return table.GetValue(key);
}

}

TEST(MainWindow, LanguageCodeChoosesTableAndPage)
{
    // Case does not matter and an empty code falls back to CN; CHT, ZHH and ZHM share the TW table
    // and page.
    const struct { const char* code; const char* suffix; } cases[] = {
        {"CHS", "CN"}, {"chs", "CN"}, {"", "CN"}, {"CHT", "TW"}, {"ZHH", "TW"}, {"ZHM", "TW"},
    };
    for (const auto& c : cases) {
        GuiApp app([&](const std::filesystem::path& dir) { WriteConfig(dir, std::string("AppCharset=") + c.code + "\r\n"); });
        ASSERT_TRUE(app.WaitForMainPage()) << c.code;
        EXPECT_TRUE(app.Main().LocationUrl().ends_with(std::string("lang/folvanedesk_") + c.suffix + ".html")) << c.code;
        // The table holds the bare caption; the window adds the shortcut letter in brackets, since
        // the Chinese text has no Latin letter to underline.
        EXPECT_EQ(app.Form().ProjectMenu()->title().toStdString(), TableText(c.suffix, "menu_project") + "(&P)") << c.code;
        EXPECT_EQ(app.Form().AboutAction()->text().toStdString(), TableText(c.suffix, "about") + "(&A)") << c.code;
        // Qt's own dialogs speak the interface language too ("取消" in both scripts).
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().toStdString(), "取消") << c.code;
        EXPECT_TRUE(app.dialogs.errors.empty()) << c.code;
    }
}

TEST(MainWindow, EnglishInterfaceThroughTheRealWindow)
{
    // The JDK folder does not exist, so the page has a missing JDK to report further down.
    GuiApp app([](const std::filesystem::path& dir) { WriteConfig(dir, "AppCharset=ENU\r\njava_home=/nowhere\r\n"); });
    ASSERT_TRUE(app.WaitForMainPage());
    EXPECT_TRUE(app.Main().LocationUrl().ends_with("lang/folvanedesk_EN.html"));
    // English menus underline a letter of their own words.
    EXPECT_EQ(app.Form().ProjectMenu()->title().toStdString(), "&Project");
    EXPECT_EQ(app.Form().LanguageMenu()->title().toStdString(), "&Language");
    EXPECT_EQ(RunInPage(app.Main(), "document.querySelector('a[href=\"Browser:buildbook\"]').textContent").toString().toStdString(),
              "Build the package");
    // Latin text in a Latin face: ten apostrophes at 20 px are narrow, where a CJK face makes each a full em.
    const double apostrophes = RunInPage(app.Main(), QStringLiteral(
        "(function(){var s=document.createElement('span'); s.style.fontSize='20px'; s.textContent='\u2019'.repeat(10);"
        "document.body.appendChild(s); var w=s.getBoundingClientRect().width; s.remove(); return w;})()")).toDouble();
    // A failed script would convert to 0 and slip under the upper limit. Ten full-width marks at
    // 20 px would take about 200 px, so 100 separates the two faces clearly.
    EXPECT_GT(apostrophes, 0);
    EXPECT_LT(apostrophes, 100) << "full-width apostrophes in the English page";
    // The JDK line comes from the English table once the page has loaded.
    EXPECT_TRUE(app.ElementHtml("java_home").starts_with("No JDK found")) << app.ElementHtml("java_home");
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().toStdString(), "Cancel");
    // The order matters to the tests: index 0 is English and index 2 the TW interface.
    const QList<QAction*> choices = app.Form().LanguageMenu()->actions();
    ASSERT_EQ(choices.size(), 3);
    EXPECT_TRUE(choices[0]->isChecked());
    EXPECT_FALSE(choices[1]->isChecked());
    EXPECT_TRUE(choices[0]->actionGroup() && choices[0]->actionGroup()->isExclusive()) << "the languages are radio items";
    const auto project = app.Form().ProjectMenu()->actions();
    // A missing entry returns a telling text rather than an empty string, so the failure shows
    // that the caption was not found instead of looking like an entry without a shortcut.
    const auto shortcutOf = [&](const char* text) {
        for (const QAction* action : project)
            if (action->text() == QString::fromUtf8(text))
                return action->shortcut().toString().toStdString();
        return std::string("no entry ") + text;
    };
    EXPECT_EQ(shortcutOf("Save project &as…"), "Ctrl+Shift+S");
    EXPECT_EQ(shortcutOf("&Quit"), "Ctrl+Q");
    EXPECT_EQ(app.Form().AboutAction()->text().toStdString(), "&About");
    EXPECT_EQ(app.Form().AboutAction()->shortcut().toString().toStdString(), "F1");
}

TEST(MainWindow, LanguageChoiceSwitchesAtOnceKeepsTypedFieldsAndIsKept)
{
    // The extra key stands for a setting the program does not know; rewriting the language must
    // leave it in place.
    GuiApp app([](const std::filesystem::path& dir) { WriteConfig(dir, "AppCharset=CHS\r\nkeep=me\r\n"); });
    ASSERT_TRUE(app.WaitForMainPage());
    app.Type("appid", "typed_id");
    app.Type("bookname1", "未保存的书名");
    app.Form().LanguageMenu()->actions()[0]->trigger();
    // Both conditions are needed: the old page already shows typed_id, and the new page is loaded
    // before its fields are filled again.
    ASSERT_TRUE(WaitUntil([&] { return app.MainPageLoads() >= 2 && app.FieldValue("appid") == "typed_id"; }));
    EXPECT_TRUE(app.Main().LocationUrl().ends_with("lang/folvanedesk_EN.html"));
    EXPECT_EQ(app.FieldValue("bookname1"), "未保存的书名");
    EXPECT_EQ(app.Form().AboutAction()->text().toStdString(), "&About");
    KeyValueList config;
    // Read from disk, so the choice is proved to be stored and not just held in memory.
    config.LoadFromFile((app.Dir() / "config.ini").string());
    EXPECT_EQ(config.GetValue("AppCharset"), "ENU");
    EXPECT_EQ(config.GetValue("keep"), "me");

    app.Form().LanguageMenu()->actions()[2]->trigger();
    // Load 3 follows the start and the switch to English.
    ASSERT_TRUE(WaitUntil([&] { return app.Main().LocationUrl().ends_with("lang/folvanedesk_TW.html") && app.MainPageLoads() >= 3; }));
    EXPECT_EQ(app.Form().ProjectMenu()->title().toStdString(), TableText("TW", "menu_project") + "(&P)");
    EXPECT_TRUE(app.dialogs.errors.empty());
}

TEST(MainWindow, StartUpDeletesStaleErrorLogAndWritesNoConfig)
{
    GuiApp withConfig([](const std::filesystem::path& dir) {
        WriteFile(dir / "error.log", "old failure");
        WriteConfig(dir, "java_home=/nowhere\r\nkeep=me\r\n");
    });
    ASSERT_TRUE(withConfig.WaitForMainPage());
    EXPECT_FALSE(std::filesystem::exists(withConfig.Dir() / "error.log"));
    // Compared whole: starting up must neither add keys nor reorder the file.
    EXPECT_EQ(ReadFile(withConfig.Dir() / "config.ini"), "java_home=/nowhere\r\nkeep=me\r\n");
    EXPECT_EQ(withConfig.Form().windowTitle().toStdString(), "Folvane");

    // A second window on its own folder, while the first is still open. With no config.ini there,
    // none may appear.
    GuiApp withoutConfig;
    ASSERT_TRUE(withoutConfig.WaitForMainPage());
    EXPECT_FALSE(std::filesystem::exists(withoutConfig.Dir() / "config.ini"));
}

TEST(MainWindow, MissingLanguageTableShowsErrorAndWindowGoesOn)
{
    // With no config.ini the CN table is the one wanted, so removing it makes the load fail.
    GuiApp app([](const std::filesystem::path& dir) { std::filesystem::remove(dir / "lang" / "strings_CN.lng"); });
    // The error is raised while the window is being built, so it is checked without waiting; no
    // page is loaded afterwards, and a wait for one would run out.
    ASSERT_EQ(app.dialogs.errors.size(), 1u);
    const std::string path = app.AppDir() + "lang/strings_CN.lng";
    EXPECT_EQ(app.dialogs.errors[0].text, "Cannot open file \"" + path + "\". No such file or directory.");
    EXPECT_EQ(app.dialogs.errors[0].caption, "folvane_gui_tests");
    // Without a table the menu falls back to a plain English caption.
    EXPECT_EQ(app.Form().ProjectMenu()->title().toStdString(), "Project");
    EXPECT_TRUE(app.Main().LocationUrl().empty());
    app.Form().ShowInfo("still working");
    ASSERT_EQ(app.dialogs.infos.size(), 1u);
    EXPECT_EQ(app.dialogs.infos[0].caption, "");
}

TEST(MainWindow, MenuCaptionsShowAmpersandsAsWritten)
{
    GuiApp app([](const std::filesystem::path& dir) {
        KeyValueList table;
        table.LoadFromFile((dir / "lang" / "strings_CN.lng").string());
        // Qt takes a single ampersand as the mark of a shortcut letter. The one in the caption
        // must be doubled to show, and a further one is put before the O.
        table.SetValue("menu_open", "Open & Go");
        table.SaveToFile((dir / "lang" / "strings_CN.lng").string());
    });
    const auto actions = app.Form().ProjectMenu()->actions();
    // A Latin caption underlines its own letter, wherever its table puts it.
    EXPECT_EQ(actions.at(1)->text().toStdString(), "&Open && Go");
}

TEST(MainWindow, HoveredLinkReachesStatusBarWithAmpersandDoubled)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    // The link is pinned to the top left corner, 200 by 60 px and above the page, so the pointer
    // positions used below are sure to hit it.
    RunInPage(app.Main(), QStringLiteral(
        "(function(){var a=document.createElement('a'); a.id='hoverme'; a.href='http://example.invalid/?a=1&b=2';"
        "a.textContent='HOVER'; a.style='position:fixed;left:0;top:0;width:200px;height:60px;display:block;z-index:99;background:#fff';"
        "document.body.appendChild(a); return true;})()"));
    // The web view draws and takes its input in a child widget, which is its focus proxy; mouse
    // moves sent to the view itself might not reach the page.
    QWidget* surface = app.Main().focusProxy() ? app.Main().focusProxy() : &app.Main();
    // Each try moves between two points, as a pointer that stays put may cause no hover. Repeating
    // covers the time the page needs to lay out the link and report it.
    ASSERT_TRUE(WaitUntil([&] {
        QTest::mouseMove(surface, QPoint(50, 20));
        QTest::mouseMove(surface, QPoint(60, 25));
        return app.Form().StatusText() == " http://example.invalid/?a=1&&b=2";
    }, 10000)) << app.Form().StatusText();
}

TEST(MainWindow, ItsPlaceAndSizeSurviveARestart)
{
    // The four numbers are left, top, width and height.
    GuiApp app([](const std::filesystem::path& dir) { WriteConfig(dir, "WindowGeometry=120,90,700,480\r\n"); });
    ASSERT_TRUE(app.WaitForMainPage());
    EXPECT_EQ(app.Form().geometry(), QRect(120, 90, 700, 480));

    app.Form().setGeometry(60, 70, 800, 500);
    // Closing the window is what writes the geometry, so the file is read only after it.
    app.Form().close();
    const std::string config = ReadFile(app.Dir() / "config.ini");
    EXPECT_NE(config.find("WindowGeometry=60,70,800,500\r\n"), std::string::npos) << config;
}
