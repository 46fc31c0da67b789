/*
 * Checks the questions put before a build and the note about book encodings. Choices already made
 * travel inside the link itself: BuildChoices::Parse reads them from the command and Command
 * writes them back. OpenWarnings drops the warnings those choices settle, and PreBuildMessage
 * turns the rest into text and links that carry the choices on. The encoding question is put
 * before the one about sealed details.
 */
#include "app/BuildWarningHtml.h"

#include "foundation/AppState.h"

#include <gtest/gtest.h>

namespace {

// Whole messages are compared below, so a change to one of these texts must be made in the
// expected strings as well.
AppState English()
{
    AppState state;
    for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"encoding_cn", "Simplified Chinese (GBK)"}, {"encoding_tw", "Traditional Chinese (BIG5)"}, {"encoding_en", "Other scripts (UTF-8)"},
             {"warning_book_encoding", "Book %1 (%2) is in %4, not %3."}, {"warning_sealed_differs", "Book %1, %2: page “%3”, program file “%4”."},
             {"warning_book_untitled", "Book %1 (%2) has no title."}, {"sealed_bookname", "title"},
             {"prebuild_encoding", "Not built: encoding."}, {"prebuild_switch", "Switch to %1 and build"},
             {"prebuild_keep_encoding", "Build with %1 all the same"}, {"prebuild_sealed", "Not built: details."},
             {"prebuild_request_again", "Request again"}, {"prebuild_use_sealed", "Build with the program file's values"},
             {"prebuild_request_hint", "The key stays."}, {"book_encoding_note", "Note:"}, {"switch_encoding", "Switch to %1"}})
        state.LangTable.SetValue(key, text);
    return state;
}

// The values are the book's number, its path, the encoding set for the project and the one the
// book is written in, matching %1 to %4 of the text.
const BuildWarning kUtf8Book{WarningKind::BookEncoding, {"1", "/b/a<1>.zip", "GBK", "UTF-8"}};
// Here the values are the book's number, the key of the detail, what the page says and what the
// program file says. The key bookname is shown through the text sealed_bookname.
const BuildWarning kTitle{WarningKind::SealedDiffers, {"2", "bookname", "New", "Old"}};

}

TEST(BuildChoices, TheOffersCarryTheChoicesMadeSoFar)
{
    const BuildChoices none = BuildChoices::Parse("");
    EXPECT_EQ(none.Command(), "Browser:buildbook");
    // The text starts with a semicolon because it is what follows Browser:buildbook in a link;
    // Command below gives the same text back with that start.
    const BuildChoices all = BuildChoices::Parse(";encoding:UTF-8;keep-encoding;sealed");
    EXPECT_EQ(all.encoding, "UTF-8");
    EXPECT_TRUE(all.keepEncoding && all.sealedValues);
    EXPECT_EQ(all.Command(), "Browser:buildbook;encoding:UTF-8;keep-encoding;sealed");
    // Only the project's encodings can be chosen.
    EXPECT_EQ(BuildChoices::Parse(";encoding:EBCDIC").encoding, "");
}

TEST(BuildWarningHtml, EncodingsComeFirstWithTheOfferToSwitch)
{
    const AppState state = English();
    // Both kinds of warning are passed in, yet the expected message has neither the sealed detail
    // nor the request link: these wait until the encoding is settled.
    const std::string html = PreBuildMessage({kTitle, kUtf8Book}, {}, "Browser:popup;link:http://s/bookinfo.jsp", state);
    EXPECT_EQ(html, "<p><b>Not built: encoding.</b></p><ul class=\"warnings\"><li>Book 1 (/b/a&lt;1&gt;.zip) is in Other scripts (UTF-8), "
                    "not Simplified Chinese (GBK).</li></ul><div class=\"after\"><a class=\"btn primary\" href=\"Browser:buildbook;encoding:UTF-8\">"
                    "Switch to Other scripts (UTF-8) and build</a> <a class=\"btn\" href=\"Browser:buildbook;keep-encoding\">"
                    "Build with Simplified Chinese (GBK) all the same</a></div>");
    // Books written in two other encodings cannot be fixed by one switch.
    const BuildWarning big5{WarningKind::BookEncoding, {"2", "/b/b.zip", "GBK", "BIG5"}};
    // One book is in UTF-8 and the other in BIG5, so whichever encoding was offered, one of them
    // would still differ.
    EXPECT_EQ(PreBuildMessage({kUtf8Book, big5}, {}, "", state).find("encoding:"), std::string::npos);
}

TEST(BuildWarningHtml, SealedDetailsOfferARequestAgainOrTheProgramFilesValues)
{
    const AppState state = English();
    BuildChoices kept;
    kept.keepEncoding = true;
    // Keeping the encoding settles the first warning only, so the title is what remains to be
    // asked.
    const std::vector<BuildWarning> open = OpenWarnings({kUtf8Book, kTitle}, kept);
    ASSERT_EQ(open, std::vector<BuildWarning>{kTitle});
    const std::string html = PreBuildMessage(open, kept, "Browser:popup;link:http://s/bookinfo.jsp;title:Book service", state);
    EXPECT_NE(html.find("<li>Book 2, title: page “New”, program file “Old”.</li>"), std::string::npos) << html;
    EXPECT_NE(html.find("<a class=\"btn primary\" href=\"Browser:popup;link:http://s/bookinfo.jsp;title:Book service\">Request again</a>"),
              std::string::npos) << html;
    // The link repeats keep-encoding beside sealed; without it the next build would ask about the
    // encoding again.
    EXPECT_NE(html.find("<a class=\"btn\" href=\"Browser:buildbook;keep-encoding;sealed\">Build with the program file's values</a>"),
              std::string::npos) << html;
    BuildChoices both = kept;
    both.sealedValues = true;
    // With both choices made no warning is left open, and an empty message means there is nothing
    // to ask.
    EXPECT_EQ(PreBuildMessage(OpenWarnings({kUtf8Book, kTitle}, both), both, "", state), "");
}

TEST(BuildWarningHtml, TheNoteUnderTheBooksOffersTheEncodingTheyAreWrittenIn)
{
    const AppState state = English();
    EXPECT_EQ(BookEncodingNote({}, state), "");
    const std::string note = BookEncodingNote({kUtf8Book}, state);
    // This link only switches the encoding, unlike the one in the message before a build, which
    // goes on to build.
    EXPECT_NE(note.find("<a class=\"btn primary\" href=\"Browser:encoding:UTF-8\">Switch to Other scripts (UTF-8)</a>"), std::string::npos)
        << note;
    KeyValueList project;
    // The encoding is kept as three flags, so choosing one must also write False to the other two.
    SetBookEncoding(project, "BIG5");
    EXPECT_EQ(project.GetValue("lang_cn"), "False");
    EXPECT_EQ(project.GetValue("lang_tw"), "True");
    EXPECT_EQ(project.GetValue("lang_utf8"), "False");
}
