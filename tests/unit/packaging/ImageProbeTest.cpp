/*
 * Checks that ProbeImage tells an image's kind from its bytes and reads its width and height out
 * of the header. A table of handmade headers, good and broken, is written one after another to the
 * same path, so only the bytes can make a difference. Whatever cannot be measured in full comes
 * back as Kind::None with a size of 0 by 0.
 */
#include "PictureHeaders.h"
#include "TempDir.h"
#include "packaging/ImageProbe.h"

#include <gtest/gtest.h>

TEST(ProbeImage, KnowsPicturesByTheirContentAndReadsTheirSize)
{
    using Kind = ImageFacts::Kind;
    struct Case { const char* name; std::string bytes; Kind kind; long long width; long long height; };
    // A lossy key frame has a three-byte tag, the start code 9d 01 2a, then width and height as
    // 16-bit little-endian numbers. The explicit length 6 keeps the zero byte, at which a plain
    // literal would end.
    const std::string vp8 = "RIFF" + picture::LittleEndian(100, 4) + "WEBPVP8 " + picture::LittleEndian(50, 4) +
                            std::string("\x10\x02\x00\x9d\x01\x2a", 6) + picture::LittleEndian(640, 2) +
                            picture::LittleEndian(480, 2);
    // The extended header stores each side less one in 24 bits, after four bytes of flags, so 7999
    // and 5999 must be read as 8000 and 6000.
    const std::string vp8x = "RIFF" + picture::LittleEndian(100, 4) + "WEBPVP8X" + picture::LittleEndian(10, 4) +
                             std::string(4, '\0') + picture::LittleEndian(7999, 3) + picture::LittleEndian(5999, 3);
    const std::vector<Case> cases{
        {"png", picture::Png(192, 96), Kind::Png, 192, 96},
        {"gif", picture::Gif(36, 37), Kind::Gif, 36, 37},
        {"jpeg after exif", picture::Jpeg(4032, 3024), Kind::Jpeg, 4032, 3024},
        {"webp lossless", picture::WebPLossless(300, 200), Kind::WebP, 300, 200},
        {"webp lossy", vp8, Kind::WebP, 640, 480},
        {"webp extended", vp8x, Kind::WebP, 8000, 6000},
        {"text named png", "not a picture at all", Kind::None, 0, 0},
        {"png cut short", picture::Png(10, 10).substr(0, 20), Kind::None, 0, 0},
        {"png of no size", picture::Png(0, 10), Kind::None, 0, 0},
        {"jpeg without frame", std::string("\xff\xd8\xff\xd9", 4), Kind::None, 0, 0},
        {"empty", "", Kind::None, 0, 0},
    };
    TempDir temp;
    for (const Case& c : cases) {
        // The .png name stays the same for every case, so a probe that went by the extension would
        // fail on the GIF, JPEG and WebP rows.
        const auto path = temp.path() / "picture.png";
        WriteFile(path, c.bytes);
        const ImageFacts facts = ProbeImage(path.string());
        EXPECT_EQ(facts.kind, c.kind) << c.name;
        EXPECT_EQ(facts.width, c.width) << c.name;
        EXPECT_EQ(facts.height, c.height) << c.name;
    }
    EXPECT_EQ(ProbeImage((temp.path() / "missing").string()).kind, Kind::None);
}
