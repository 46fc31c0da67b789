/*
 * Checks which encoding DetectTextEncoding names from the bytes alone. Legacy turns the two UTF-8
 * samples into GB18030 or Big5 bytes, so that the same prose can be tried in several encodings.
 * Plain ASCII and empty text give an empty name.
 */
#include "foundation/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

std::string Legacy(const std::string& utf8, LegacyCodePage codePage)
{
    const std::optional<std::string> bytes = EncodeLegacy(utf8, codePage);
    EXPECT_TRUE(bytes.has_value()) << utf8;
    return bytes.value_or("");
}

// A chapter's opening as a book's text file would have it, a few lines of everyday prose.
const std::string kSimplified =
    "第一章　山居\r\n\r\n山中无甲子，寒尽不知年。清晨推窗，雾气从竹林间慢慢散开，远处传来几声鸟鸣。"
    "他在院子里扫落叶，想起去年秋天和朋友一起上山采药的事情，心里觉得很安静。\r\n";
const std::string kTraditional =
    "第一章　出港\r\n\r\n天還沒亮，漁船一艘接一艘駛出港灣，燈火在海面上搖晃。"
    "老船長站在船頭，望著遠處的燈塔，想起年輕時第一次出海的情景，心裡覺得很踏實。\r\n";

}

TEST(TextEncoding, MarksAndValidUtf8TellTheirOwnEncoding)
{
    // The bytes behind the mark are GB18030, so only the mark can give this answer.
    EXPECT_EQ(DetectTextEncoding("\xEF\xBB\xBF" + Legacy(kSimplified, LegacyCodePage::Gb18030)), "UTF-8");
    EXPECT_EQ(DetectTextEncoding("\xFF\xFEx\0", false), "UTF-16");
    EXPECT_EQ(DetectTextEncoding(kSimplified), "UTF-8");
    EXPECT_EQ(DetectTextEncoding(kTraditional), "UTF-8");
    EXPECT_EQ(DetectTextEncoding("Chapter 1\r\nPlain ASCII reads the same in every book encoding.\r\n"), "");
    EXPECT_EQ(DetectTextEncoding(""), "");
}

TEST(TextEncoding, ChineseCodePagesAreToldApartByTheDetector)
{
    EXPECT_EQ(DetectTextEncoding(Legacy(kSimplified, LegacyCodePage::Gb18030)), "GBK");
    EXPECT_EQ(DetectTextEncoding(Legacy(kTraditional, LegacyCodePage::Big5)), "BIG5");
    // Traditional characters written in GBK are still GBK.
    EXPECT_EQ(DetectTextEncoding(Legacy(kTraditional, LegacyCodePage::Gb18030)), "GBK");
}

TEST(TextEncoding, AStartCutInTheMiddleOfACharacterIsNoFault)
{
    // Ends with the first byte of 中.
    const std::string utf8 = kSimplified.substr(0, kSimplified.find("山中") + 4);
    // true says that the bytes are only the start of a longer text. The + 4 above covers the three
    // bytes of 山 and one of the next character.
    EXPECT_EQ(DetectTextEncoding(utf8, true), "UTF-8");
    const std::string gbk = Legacy(kSimplified + kSimplified, LegacyCodePage::Gb18030);
    // The seven bytes cut off are CR LF, the two characters 静。 and the second byte of 安.
    EXPECT_EQ(DetectTextEncoding(gbk.substr(0, gbk.size() - 7), true), "GBK");
}

TEST(TextEncoding, InvalidUtf8IsNotTakenForUtf8)
{
    // C0 AF spells a slash in two bytes and ED A0 80 is the surrogate U+D800; UTF-8 forbids both.
    EXPECT_NE(DetectTextEncoding("abc \xC0\xAF overlong"), "UTF-8");
    EXPECT_NE(DetectTextEncoding("abc \xED\xA0\x80 surrogate"), "UTF-8");
}
