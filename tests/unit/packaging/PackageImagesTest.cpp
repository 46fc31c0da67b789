#include "BuildTestDoubles.h"
#include "PictureHeaders.h"
#include "packaging/PackageImages.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
class PackageImagesTest : public ::testing::Test {
protected:
    PackageImagesTest()
    {
        state.AppDir = temp.dir();
        FillLanguageTable(state);
        for (const char* density : {"hdpi", "mdpi", "ldpi"})
            WriteFile(staging / "res" / (std::string("drawable-") + density) / "tomelet.png", "template");
        fs::create_directories(package);
    }

    std::string Image(const std::string& name)
    {
        const fs::path path = temp.path() / "images" / name;
        WriteFile(path, picture::ForName(name));
        return path.string();
    }

    std::vector<std::string> PackageConfigLines() const
    {
        KeyValueList config;
        config.LoadFromFile((package / "config.ini").string());
        return config.Lines();
    }

    TempDir temp;
    AppState state;
    fs::path staging = temp.path() / "staging";
    fs::path package = staging / "bin/com/marrowfen/mobile/quirel/demo";
};
}

TEST_F(PackageImagesTest, IconsReplaceTheTemplatesOnlyWhenAllThreeAreSet)
{
    state.Project.SetValue("bookicon_h", Image("icon.jpg"));
    state.Project.SetValue("bookicon_m", Image("m.png"));
    EXPECT_EQ(ApplyIcons(state, staging.string()), std::nullopt);
    EXPECT_EQ(ReadFile(staging / "res/drawable-hdpi/tomelet.png"), "template");

    state.Project.SetValue("bookicon_l", Image("l.gif"));
    EXPECT_EQ(ApplyIcons(state, staging.string()), std::nullopt);
    EXPECT_EQ(ReadFile(staging / "res/drawable-hdpi/tomelet.jpg"), picture::ForName("icon.jpg"));
    EXPECT_FALSE(fs::exists(staging / "res/drawable-hdpi/tomelet.png"));
    EXPECT_EQ(ReadFile(staging / "res/drawable-mdpi/tomelet.png"), picture::ForName("m.png"));
    EXPECT_EQ(ReadFile(staging / "res/drawable-ldpi/tomelet.gif"), picture::ForName("l.gif"));
}

TEST_F(PackageImagesTest, AMissingIconNamesItsSize)
{
    struct Case { const char* missingKey; const char* expected; };
    for (Case c : {Case{"bookicon_h", "<create_book_fail>, 72x72 <no_icon_image_file>"},
                   Case{"bookicon_m", "<create_book_fail>, 48x48 <no_icon_image_file>"},
                   Case{"bookicon_l", "<create_book_fail>, 36x36 <no_icon_image_file>"}}) {
        for (const char* key : {"bookicon_h", "bookicon_m", "bookicon_l"})
            state.Project.SetValue(key, Image(std::string(key) + ".png"));
        state.Project.SetValue(c.missingKey, (temp.path() / "missing.png").string());
        EXPECT_EQ(ApplyIcons(state, staging.string()), c.expected);
    }
}

TEST_F(PackageImagesTest, ABackgroundWithoutTemplateConfigCreatesOne)
{
    state.Project.SetValue("bookbg", Image("sky.PNG"));
    EXPECT_EQ(ApplyBackground(state, package.string()), std::nullopt);
    EXPECT_EQ(ReadFile(package / "bg_custom.png"), picture::ForName("sky.PNG"));
    EXPECT_EQ(PackageConfigLines(), (std::vector<std::string>{"bg_custom=bg_custom.png", "bg_repeat=no", "bg_color=black"}));
}

TEST_F(PackageImagesTest, TheProjectsCheckBoxesWinOverTheTemplatesConfig)
{
    struct Case { const char* projectRepeat; const char* projectWhite; const char* templateConfig; const char* repeat; const char* color; };
    for (Case c : {Case{"True", "True", "", "yes", "white"},
                   Case{"False", "False", "repeat_yes=1\r\ncolor_white=1\r\n", "no", "black"},
                   Case{"", "", "repeat_yes=1\r\ncolor_white=x\r\n", "yes", "white"},
                   Case{"", "", "repeat_yes=\r\n", "no", "black"},
                   Case{"true", "", "color_white=1\r\n", "no", "white"}}) {
        WriteFile(package / "config.ini", c.templateConfig);
        state.Project.SetValue("repeat_yes", c.projectRepeat);
        state.Project.SetValue("color_white", c.projectWhite);
        state.Project.SetValue("bookbg", Image("bg.gif"));
        EXPECT_EQ(ApplyBackground(state, package.string()), std::nullopt);
        KeyValueList config;
        config.LoadFromFile((package / "config.ini").string());
        EXPECT_EQ(config.GetValue("bg_repeat"), c.repeat) << c.projectRepeat << "/" << c.templateConfig;
        EXPECT_EQ(config.GetValue("bg_color"), c.color) << c.projectWhite << "/" << c.templateConfig;
    }
}

TEST_F(PackageImagesTest, ACoverAloneAddsOnlyItsLine)
{
    WriteFile(package / "config.ini", "font=serif\r\ncomment line\r\ncover=old.png\r\n");
    state.Project.SetValue("bookcover", Image("front.jpeg"));
    EXPECT_EQ(ApplyBackground(state, package.string()), std::nullopt);
    EXPECT_EQ(ApplyCover(state, package.string()), std::nullopt);
    EXPECT_EQ(ReadFile(package / "cover.jpg"), picture::ForName("front.jpeg"));
    EXPECT_EQ(PackageConfigLines(), (std::vector<std::string>{"font=serif", "comment line", "cover=cover.jpg"}));
}

TEST_F(PackageImagesTest, BackgroundThenCoverShareTheConfig)
{
    state.Project.SetValue("bookbg", Image("bg.png"));
    state.Project.SetValue("bookcover", Image("c.png"));
    ApplyBackground(state, package.string());
    ApplyCover(state, package.string());
    EXPECT_EQ(PackageConfigLines(), (std::vector<std::string>{"bg_custom=bg_custom.png", "bg_repeat=no", "bg_color=black",
                                                              "cover=cover.png"}));
}

TEST_F(PackageImagesTest, MissingBackgroundOrCoverImagesFail)
{
    state.Project.SetValue("bookbg", (temp.path() / "gone.png").string());
    state.Project.SetValue("bookcover", (temp.path() / "gone.png").string());
    EXPECT_EQ(ApplyBackground(state, package.string()), "<create_book_fail>, <no_bg_image_file>");
    EXPECT_EQ(ApplyCover(state, package.string()), "<create_book_fail>, <no_cover_image_file>");
    EXPECT_FALSE(fs::exists(package / "config.ini"));
}
