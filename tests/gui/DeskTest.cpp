// The desk around the main page through the real window: files dropped onto their fields, and a
// fresh window large enough for the whole page.
#include "GuiHarness.h"

#include "app/WindowGeometry.h"
#include "foundation/KeyValueList.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The middle of the element, scrolled into view, in the browser's own coordinates.
QPoint CentreOf(TMyWebBrowser& browser, const std::string& selector)
{
    // A selector that matches nothing makes the script throw, which leaves the list empty and the
    // result at (0, 0). The selector is wrapped in single quotes inside the script, so it may hold
    // double quotes, as in a[href="..."], but no single ones.
    const QVariantList xy = RunInPage(browser, QStringLiteral(
        "(function(){var e=document.querySelector(%1); e.scrollIntoView({block:'center'});"
        "var r=e.getBoundingClientRect(); return [r.left+r.width/2, r.top+r.height/2];})()")
        .arg(QString::fromStdString("'" + selector + "'"))).toList();
    // Page coordinates can be fractions: a left edge of 100 and a width of 75 give 137.5, which
    // becomes 138.
    return QPoint(qRound(xy.value(0).toDouble()), qRound(xy.value(1).toDouble()));
}

// What the desktop's drag and drop delivers when a file manager's file is let go at `at`.
void DropFile(TMyWebBrowser& browser, const QPoint& at, const std::filesystem::path& file)
{
    // The events keep only a pointer to this data, so it has to live until the last of the three
    // is delivered; sendEvent returns after delivery, which makes a local enough.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&browser, &enter);
    // Acceptance means that the browser took the drag, not that a field took the file: it is
    // expected for the refused text file and for the drop on the heading too.
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&browser, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&browser, &drop);
    EXPECT_TRUE(drop.isAccepted());
}

}

TEST(Desk, FilesDroppedOntoTheirFieldsAreTakenAndOthersRefused)
{
    GuiApp app;
    ASSERT_TRUE(app.WaitForMainPage());
    const auto book = app.Dir() / "in" / "first.epub";
    const auto cover = app.Dir() / "in" / "cover.png";
    const auto notes = app.Dir() / "in" / "notes.txt";
    // One letter of content is enough for all three, so the different outcomes below can't come
    // from real book or image data.
    for (const auto& file : {book, cover, notes})
        WriteFile(file, "x");
    // The id also names the project file that is read back below, project/dropped.fvp.
    app.Type("appid", "dropped");
    app.Type("appname", "Typed, not saved");

    DropFile(app.Main(), CentreOf(app.Main(), "#book2"), book);
    ASSERT_TRUE(WaitUntil([&] { return app.FieldValue("book2") == book.string(); }));
    // Onto the Browse… button beside a field: that field.
    DropFile(app.Main(), CentreOf(app.Main(), "a[href=\"Browser:file:cover\"]"), cover);
    ASSERT_TRUE(WaitUntil([&] { return app.FieldValue("bookcover") == cover.string(); }));
    // Setting the dropped path must not cost the user what was typed into another field.
    EXPECT_EQ(app.FieldValue("appname"), "Typed, not saved");
    // Read without a further wait: once the page shows the cover's path, both paths must already
    // be on disk.
    KeyValueList saved;
    saved.LoadFromFile((app.Dir() / "project" / "dropped.fvp").string());
    EXPECT_EQ(saved.GetValue("book2"), book.string());
    EXPECT_EQ(saved.GetValue("bookcover"), cover.string());

    // The refusal has to name the file in a message and leave the field empty.
    DropFile(app.Main(), CentreOf(app.Main(), "#book3"), notes);
    ASSERT_TRUE(WaitUntil([&] { return !app.dialogs.infos.empty(); }));
    EXPECT_NE(app.dialogs.infos.back().text.find(notes.string()), std::string::npos);
    EXPECT_EQ(app.FieldValue("book3"), "");

    // Elsewhere on the page nothing happens, and the page is not replaced by the file.
    const std::size_t boxes = app.dialogs.infos.size();
    DropFile(app.Main(), CentreOf(app.Main(), "h1"), book);
    // That nothing happens can't be waited for, so the event loop runs for 20 rounds of at least
    // 20 ms, some 400 ms in which a late message or page load would show up.
    for (int i = 0; i < 20; ++i)
        WaitUntil([] { return false; }, 20);
    EXPECT_EQ(app.dialogs.infos.size(), boxes);
    EXPECT_TRUE(app.Main().LocationUrl().ends_with("lang/folvanedesk_CN.html"));
    EXPECT_EQ(app.FieldValue("book1"), "");
    EXPECT_TRUE(app.dialogs.errors.empty());
}

TEST(Desk, TheDefaultWindowShowsTheBuildLinkWithoutScrolling)
{
    for (const char* code : {"CHS", "ENU"}) {
        // The language has to be in config.ini before the window is built, hence the prepare
        // callback and a new GuiApp for each code.
        GuiApp app([&](const std::filesystem::path& dir) { WriteFile(dir / "config.ini", std::string("AppCharset=") + code + "\r\n"); });
        app.Form().setGeometry(0, 0, kDefaultWindowWidth, kDefaultWindowHeight);
        ASSERT_TRUE(app.WaitForMainPage());
        // The result is not checked: this only gives the layout up to two seconds to reach the
        // window's width before the page is measured.
        WaitUntil([&] { return app.Main().width() > kDefaultWindowWidth - 20; }, 2000);
        // getBoundingClientRect counts from the top of the view, so the page is scrolled to its
        // start first; r.bottom is then the height a view needs to show the whole link.
        const QVariantList fit = RunInPage(app.Main(), QStringLiteral(
            "(function(){window.scrollTo(0,0); var r=document.querySelector('a[href=\"Browser:buildbook\"]').getBoundingClientRect();"
            "return [r.bottom, window.innerHeight, document.documentElement.scrollHeight];})()")).toList();
        // A missing link makes the script throw and the list empty, which has to stop the test
        // before the elements are read.
        ASSERT_EQ(fit.size(), 3);
        EXPECT_LE(fit[0].toDouble(), fit[1].toDouble()) << code << ": the page needs " << fit[2].toDouble() << " px, the view has " << fit[1].toDouble();
    }
}
