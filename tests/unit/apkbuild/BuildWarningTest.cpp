/*
 * Checks the warnings drawn from a project's key-value settings: a book's encoding against the
 * chosen language, sealed details against the current ones, and books left out. Each check fills a
 * project, calls one function and compares the whole warning list, so order and detail strings
 * count too.
 */
#include "apkbuild/BuildWarning.h"

#include "MakeArchive.h"
#include "TempDir.h"
#include "foundation/AppState.h"
#include "foundation/KeyValueList.h"

#include <gtest/gtest.h>

TEST(BuildWarning, ABookInAnotherEncodingIsNamedWithBothEncodings)
{
    TempDir dir;
    const std::string book = (dir.path() / "utf8.zip").string();
    // The text has to be non-ASCII, because plain ASCII bytes read the same in GBK and UTF-8.
    MakeArchive(book, {{"1.txt", "第一章　山居\r\n山中无甲子，寒尽不知年。清晨推窗，雾气从竹林间慢慢散开。\r\n"}});
    KeyValueList project;
    project.SetValue("book1", book);
    project.SetValue("book2", "/no/such.epub");
    project.SetValue("lang_cn", "True");
    // The missing book2 adds no warning of its own.
    EXPECT_EQ(EncodingWarnings(project), (std::vector<BuildWarning>{{WarningKind::BookEncoding, {"1", book, "GBK", "UTF-8"}}}));
    project.SetValue("lang_cn", "False");
    project.SetValue("lang_utf8", "True");
    EXPECT_TRUE(EncodingWarnings(project).empty());
}

TEST(BuildWarning, SealedDetailsOfTheChosenBooksAndBooksWithoutATitle)
{
    KeyValueList project;
    project.SetValue("book1", "/b/1.epub");
    project.SetValue("bookname1", "Typed after the request");
    project.SetValue("book2", "/b/2.epub");
    project.SetValue("bookname5", "No book in row 5");
    const SealedValues sealed{{"bookname1", "Sealed"}, {"author1", "A"}};
    // An absent author1 is compared as an empty string, and row 5 has a title but no book, so it
    // yields nothing.
    EXPECT_EQ(SealedWarnings(sealed, project),
              (std::vector<BuildWarning>{{WarningKind::SealedDiffers, {"1", "bookname", "Typed after the request", "Sealed"}},
                                         {WarningKind::SealedDiffers, {"1", "author", "", "A"}},
                                         {WarningKind::BookUntitled, {"2", "/b/2.epub"}}}));
}

TEST(BuildWarning, EachKindIsSaidInTheInterfaceLanguage)
{
    AppState state;
    state.LangTable.SetValue("warning_book_left_out", "Book %1 (%2) was not packed.");
    state.LangTable.SetValue("small_icon_note", "Small icon.");
    EXPECT_EQ(WarningText({WarningKind::BookLeftOut, {"4", "/b/4.zip"}}, state), "Book 4 (/b/4.zip) was not packed.");
    // For this kind the detail is itself the key of the text to look up.
    EXPECT_EQ(WarningText({WarningKind::SmallIcon, {"small_icon_note"}}, state), "Small icon.");
    EXPECT_STREQ(WarningKindName(WarningKind::SealedDiffers), "sealed_differs");
    KeyValueList project;
    project.SetValue("book1", "/b/1.zip");
    // Rows 2 and 3 are empty, so row 4 stands after a gap and is reported while row 1 is not.
    project.SetValue("book4", "/b/4.zip");
    EXPECT_EQ(LeftOutWarnings(project), (std::vector<BuildWarning>{{WarningKind::BookLeftOut, {"4", "/b/4.zip"}}}));
}
