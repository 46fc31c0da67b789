/*
 * Compares the HTML summary and the window caption with exact text. Each case loads project text
 * into a fresh AppState with fixed labels and renders it, so cases can't affect each other. The
 * order is program file, name, encoding and then one row per book.
 */
#include "project/ProjectSummary.h"
#include "foundation/AppState.h"

#include <gtest/gtest.h>

namespace {

AppState WithTexts()
{
    AppState state;
    state.AppDir = "/app/";
    // The first label begins with a blank and holds markup. The expected head lacks the blank but
    // keeps the tags, so labels pass through as HTML while project values are escaped.
    state.LangTable.LoadFromText(
        "program_file= <b>P:</b>\nebook_name=N:\nencoding=E:\nencoding_cn=GBK\nencoding_tw=BIG5\n"
        "encoding_en=UTF8\nbooklist=Books\n");
    return state;
}

std::string Summary(const std::string& projectText)
{
    AppState state = WithTexts();
    state.Project.LoadFromText(projectText);
    return ProjectSummaryHtml(state);
}

const std::string kHead = "<br/><b>P:</b>";

}

TEST(ProjectSummary, PiecesInOrder)
{
    EXPECT_EQ(Summary("appid=x\nsn=x/key\nappname=My & Books\nlang_tw=True\nbookname1=T\nauthor1=A\npubdate1=2020\n"),
              kHead + "key.fvm<br/>N:My &amp; Books<br/>E:BIG5<br/>-- Books -- <br/>T&nbsp;&nbsp;A&nbsp;&nbsp;2020&nbsp;&nbsp;<br/>");
}

TEST(ProjectSummary, EdgeCases)
{
    // lang_cn wins over lang_tw, a flag counts when it is exactly "True", and UTF8 is the
    // fallback. A book row needs a title: author2 without bookname2 gives no row. Each value
    // present in a row is followed by two non-breaking spaces, so a missing author leaves no gap.
    const struct { const char* project; const char* expected; } cases[] = {
        {"sn=a/b/c", "b/c.fvm<br/>N:<br/>E:UTF8<br/>-- Books -- <br/>"},
        {"sn=whole", "whole.fvm<br/>N:<br/>E:UTF8<br/>-- Books -- <br/>"},
        {"", "<br/>N:<br/>E:UTF8<br/>-- Books -- <br/>"},  // no program file yet: no ".fvm"
        {"lang_cn=True\nlang_tw=True", "<br/>N:<br/>E:GBK<br/>-- Books -- <br/>"},
        {"lang_cn=true\nlang_tw=True", "<br/>N:<br/>E:BIG5<br/>-- Books -- <br/>"},
        {"bookname1=One\nauthor2=Lost\nbookname3=Three\npubdate3=May",
         "<br/>N:<br/>E:UTF8<br/>-- Books -- <br/>One&nbsp;&nbsp;<br/>Three&nbsp;&nbsp;May&nbsp;&nbsp;<br/>"},
        {"bookname10=<i>\"Ten\"</i>", "<br/>N:<br/>E:UTF8<br/>-- Books -- <br/>&lt;i&gt;&quot;Ten&quot;&lt;/i&gt;&nbsp;&nbsp;<br/>"},
        {"sn=a/<x>", "&lt;x&gt;.fvm<br/>N:<br/>E:UTF8<br/>-- Books -- <br/>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Summary(c.project), kHead + c.expected) << c.project;
}

TEST(ProjectSummary, CaptionNamesOwnProjectPath)
{
    AppState state = WithTexts();
    state.Project.SetValue("appid", "book1");
    EXPECT_EQ(ProjectCaption(state), "Folvane - /app/project/book1.fvp");
}
