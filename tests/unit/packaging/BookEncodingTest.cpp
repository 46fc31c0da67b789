/*
 * TextBookEncoding names the encoding of the text inside a zip book, or gives an empty string when
 * there is none to name. Each test packs known bytes into a temporary archive and checks the
 * answer: which files are judged, how they are weighed, what is not a text book, and how a large
 * file fares.
 */
#include "packaging/BookEncoding.h"

#include "MakeArchive.h"
#include "TempDir.h"
#include "foundation/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

const std::string kChapter =
    "第二章　归途\r\n\r\n雨后的小路满是青苔，他背着书箱走下山去，心里想着城里的旧友和那一壶未喝完的茶。"
    "走到山脚，天已经黑了，村口的灯一盏一盏亮起来。\r\n";

// value() throws if the text cannot be encoded, so a bad sample stops the test instead of passing
// wrong bytes on.
std::string Gbk(const std::string& utf8)
{
    return EncodeLegacy(utf8, LegacyCodePage::Gb18030).value();
}

}

TEST(BookEncoding, AZipOfTextIsJudgedByItsTextFiles)
{
    TempDir dir;
    const std::string gbk = (dir.path() / "gbk.zip").string();
    // The picture's bytes are not valid UTF-8 and must not be counted while the archive has .txt
    // files.
    MakeArchive(gbk, {{"01.txt", Gbk(kChapter)}, {"02.txt", Gbk(kChapter + kChapter)}, {"cover.jpg", "\xFF\xD8\xFF\xE0 not text"}});
    EXPECT_EQ(TextBookEncoding(gbk), "GBK");

    const std::string utf8 = (dir.path() / "utf8.zip").string();
    // Files in folders count too, and the extension matches in either case.
    MakeArchive(utf8, {{"a/01.txt", kChapter}, {"a/02.TXT", kChapter}});
    EXPECT_EQ(TextBookEncoding(utf8), "UTF-8");

    // Without .txt files, every file is a section of the book.
    const std::string plain = (dir.path() / "plain.zip").string();
    MakeArchive(plain, {{"chapter-1", Gbk(kChapter)}});
    EXPECT_EQ(TextBookEncoding(plain), "GBK");

    // Most of the files decide.
    const std::string mixed = (dir.path() / "mixed.zip").string();
    // Two files speak for GBK and one for UTF-8; the ASCII file fits both and must not tip the
    // result.
    MakeArchive(mixed, {{"1.txt", Gbk(kChapter)}, {"2.txt", kChapter}, {"3.txt", Gbk(kChapter)}, {"4.txt", "ASCII only"}});
    EXPECT_EQ(TextBookEncoding(mixed), "GBK");
}

TEST(BookEncoding, EpubsAsciiAndNonArchivesHaveNoTextEncoding)
{
    TempDir dir;
    const std::string epub = (dir.path() / "book.zip").string();
    // The mimetype entry makes this an EPUB despite the .zip name, so the GBK file inside is not
    // judged.
    MakeArchive(epub, {{"mimetype", "application/epub+zip"}, {"META-INF/container.xml", "<container/>"}, {"OEBPS/1.txt", Gbk(kChapter)}});
    EXPECT_EQ(TextBookEncoding(epub), "");
    const std::string ascii = (dir.path() / "ascii.zip").string();
    MakeArchive(ascii, {{"1.txt", "Chapter One\r\nIt was a dark night."}});
    EXPECT_EQ(TextBookEncoding(ascii), "");
    EXPECT_EQ(TextBookEncoding((dir.path() / "missing.zip").string()), "");
    // An ordinary file that is no archive gives the same empty answer as a missing one.
    EXPECT_EQ(TextBookEncoding("/etc/hostname"), "");
}

TEST(BookEncoding, OnlyTheStartOfABigFileIsRead)
{
    TempDir dir;
    std::string big;
    // Whole chapters are added until the text passes 307,200 bytes. A read that stops early can
    // cut a three-byte character in half, and the answer must still be UTF-8.
    while (big.size() < 300 * 1024)
        big += kChapter;
    const std::string book = (dir.path() / "big.zip").string();
    MakeArchive(book, {{"big.txt", big}});
    EXPECT_EQ(TextBookEncoding(book), "UTF-8");
}
