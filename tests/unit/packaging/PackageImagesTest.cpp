/*
 * Checks how a project's icon, background and cover pictures get into the staging folder of a
 * package build. The fixture lays out template icons and an empty package folder; each test sets
 * project fields, calls ApplyIcons, ApplyBackground or ApplyCover, and looks at the files and
 * config.ini left behind. These calls return nullopt on success and a message otherwise. Where
 * icons have to be scaled, a recording renderer takes the place of real drawing, so the tests
 * compare the requested targets and sizes and not pixels.
 */
#include "BuildTestDoubles.h"
#include "PictureHeaders.h"
#include "packaging/PackageImages.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
class PackageImagesTest : public ::testing::Test {
protected:
    // Only the three smaller densities get a template icon. Its content is the word "template", so
    // a test can tell at once whether a file was replaced. The language table is filled first
    // because the expected messages are made of its texts.
    PackageImagesTest()
    {
        state.AppDir = temp.dir();
        FillLanguageTable(state);
        for (const char* density : {"hdpi", "mdpi", "ldpi"})
            WriteFile(staging / "res" / (std::string("drawable-") + density) / "tomelet.png", "template");
        fs::create_directories(package);
    }

    // Writes a picture whose bytes depend on the name and returns its path, ready to be stored in
    // a project field. A test can later compare a copied file with picture::ForName of the same
    // name.
    std::string Image(const std::string& name)
    {
        const fs::path path = temp.path() / "images" / name;
        WriteFile(path, picture::ForName(name));
        return path.string();
    }

    // Reads config.ini back as lines, so that order and lines without a key are compared too, not
    // only single values.
    std::vector<std::string> PackageConfigLines() const
    {
        KeyValueList config;
        config.LoadFromFile((package / "config.ini").string());
        return config.Lines();
    }

    TempDir temp;
    AppState state;
    // Members are initialised in the order they are declared: staging needs temp, and package
    // needs staging, so these lines must stay below temp and in this order.
    fs::path staging = temp.path() / "staging";
    fs::path package = staging / "bin/com/marrowfen/mobile/quirel/demo";
};
}

TEST_F(PackageImagesTest, IconsReplaceTheTemplatesOnlyWhenAllThreeAreSet)
{
    // With two of three sizes set nothing is copied, and that is no error: the call still returns
    // nullopt and the template stays.
    state.Project.SetValue("bookicon_h", Image("icon.jpg"));
    state.Project.SetValue("bookicon_m", Image("m.png"));
    EXPECT_EQ(ApplyIcons(state, staging.string()), std::nullopt);
    EXPECT_EQ(ReadFile(staging / "res/drawable-hdpi/tomelet.png"), "template");

    state.Project.SetValue("bookicon_l", Image("l.gif"));
    EXPECT_EQ(ApplyIcons(state, staging.string()), std::nullopt);
    EXPECT_EQ(ReadFile(staging / "res/drawable-hdpi/tomelet.jpg"), picture::ForName("icon.jpg"));
    // The new icon keeps its own extension, so the template's tomelet.png has to go. Android names
    // a drawable by its file name without the extension, and a .jpg and a .png of one name in the
    // same folder would clash.
    EXPECT_FALSE(fs::exists(staging / "res/drawable-hdpi/tomelet.png"));
    EXPECT_EQ(ReadFile(staging / "res/drawable-mdpi/tomelet.png"), picture::ForName("m.png"));
    EXPECT_EQ(ReadFile(staging / "res/drawable-ldpi/tomelet.gif"), picture::ForName("l.gif"));
}

TEST_F(PackageImagesTest, AMissingIconNamesItsSize)
{
    // Each row breaks one of the three fields and expects the pixel size that belongs to it: 72
    // for bookicon_h, 48 for bookicon_m, 36 for bookicon_l.
    struct Case { const char* missingKey; const char* expected; };
    for (Case c : {Case{"bookicon_h", "<create_book_fail>, 72x72 <no_icon_image_file>"},
                   Case{"bookicon_m", "<create_book_fail>, 48x48 <no_icon_image_file>"},
                   Case{"bookicon_l", "<create_book_fail>, 36x36 <no_icon_image_file>"}}) {
        // All three fields are set anew in each round; otherwise the missing path of the round
        // before would still be there and could be reported first.
        for (const char* key : {"bookicon_h", "bookicon_m", "bookicon_l"})
            state.Project.SetValue(key, Image(std::string(key) + ".png"));
        state.Project.SetValue(c.missingKey, (temp.path() / "missing.png").string());
        EXPECT_EQ(ApplyIcons(state, staging.string()), c.expected);
    }
}

TEST_F(PackageImagesTest, ABackgroundWithoutTemplateConfigCreatesOne)
{
    // The extension is in capitals on purpose: the copy is named bg_custom.png in lower case.
    state.Project.SetValue("bookbg", Image("sky.PNG"));
    EXPECT_EQ(ApplyBackground(state, package.string()), std::nullopt);
    EXPECT_EQ(ReadFile(package / "bg_custom.png"), picture::ForName("sky.PNG"));
    // With no check box set and no template config to ask, the background is not repeated and its
    // colour is black.
    EXPECT_EQ(PackageConfigLines(), (std::vector<std::string>{"bg_custom=bg_custom.png", "bg_repeat=no", "bg_color=black"}));
}

TEST_F(PackageImagesTest, TheProjectsCheckBoxesWinOverTheTemplatesConfig)
{
    // A project value that is not empty decides, and only "True" means yes: "False" beats the
    // template's 1, and "true" in lower case gives no. An empty project value leaves it to the
    // template, where any text counts as set, so color_white=x gives white and repeat_yes= with
    // nothing behind it gives no.
    struct Case { const char* projectRepeat; const char* projectWhite; const char* templateConfig; const char* repeat; const char* color; };
    for (Case c : {Case{"True", "True", "", "yes", "white"},
                   Case{"False", "False", "repeat_yes=1\r\ncolor_white=1\r\n", "no", "black"},
                   Case{"", "", "repeat_yes=1\r\ncolor_white=x\r\n", "yes", "white"},
                   Case{"", "", "repeat_yes=\r\n", "no", "black"},
                   Case{"true", "", "color_white=1\r\n", "no", "white"}}) {
        // The config is written afresh in each round, because ApplyBackground leaves its own bg_
        // lines in it.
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
    // No bookbg is set, so this call has to succeed without adding any bg_ line to the config; the
    // comparison of lines below would show one.
    EXPECT_EQ(ApplyBackground(state, package.string()), std::nullopt);
    EXPECT_EQ(ApplyCover(state, package.string()), std::nullopt);
    EXPECT_EQ(ReadFile(package / "cover.jpg"), picture::ForName("front.jpeg"));
    // The old cover line gets the new value and is not doubled, and "comment line", which has no
    // key, survives the rewriting. The picture front.jpeg is stored with the extension .jpg.
    EXPECT_EQ(PackageConfigLines(), (std::vector<std::string>{"font=serif", "comment line", "cover=cover.jpg"}));
}

TEST_F(PackageImagesTest, BackgroundThenCoverShareTheConfig)
{
    state.Project.SetValue("bookbg", Image("bg.png"));
    state.Project.SetValue("bookcover", Image("c.png"));
    // The second call must read the config that the first one wrote and add to it. If it started
    // from an empty one, the three bg_ lines would be lost.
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
    // A missing picture is noticed before the config is written, so a failed call leaves no
    // config.ini that names a file which is not there.
    EXPECT_FALSE(fs::exists(package / "config.ini"));
}

namespace {
using Drawn = std::vector<std::pair<std::string, IconRendering>>;

// The adaptive icon's layers for mdpi to xxxhdpi: 108 dp canvases with the picture in the 66 dp safe zone.
std::vector<std::tuple<std::string, int, int, bool>> AdaptiveLayers(const std::string& res)
{
    std::vector<std::tuple<std::string, int, int, bool>> layers;
    // Both measures grow with the density's factor. For hdpi it is 1.5, so 108 becomes 162 and 66
    // becomes 99; for xxxhdpi it is 4, which gives 432 and 264.
    for (const auto& [density, canvas, safe] : {std::tuple{"mdpi", 108, 66}, std::tuple{"hdpi", 162, 99}, std::tuple{"xhdpi", 216, 132},
                                                std::tuple{"xxhdpi", 324, 198}, std::tuple{"xxxhdpi", 432, 264}}) {
        // The order counts, since ExpectDrawn compares by position: for each density the
        // foreground comes first, then the monochrome layer, which is the one drawn as a
        // silhouette.
        layers.emplace_back(res + "drawable-" + density + "/tomelet_foreground.png", canvas, safe, false);
        layers.emplace_back(res + "drawable-" + density + "/tomelet_monochrome.png", canvas, safe, true);
    }
    return layers;
}

// A renderer that only notes what it was asked to draw.
IconRenderer Recorder(Drawn& drawn)
{
    // The list is captured by reference, so it must outlive the renderer. Returning true reports
    // success although no file is written; a test that uses this renderer can check requests but
    // not drawn files.
    return [&drawn](const std::string& source, const IconRendering& rendering) {
        drawn.emplace_back(source, rendering);
        return true;
    };
}

// Compares requests and expectations pair by pair, in order. Every request must also come from the
// one given source picture.
void ExpectDrawn(const Drawn& drawn, const std::string& source, const std::vector<std::tuple<std::string, int, int, bool>>& expected)
{
    // A differing count ends this helper at once, so the loop cannot index past the end of drawn.
    // ASSERT_EQ leaves only this function, not the test that called it, and needs a void return
    // type.
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [target, canvas, picture, silhouette] = expected[i];
        EXPECT_EQ(drawn[i].first, source) << target;
        EXPECT_EQ(drawn[i].second.target, target);
        EXPECT_EQ(drawn[i].second.canvas, canvas) << target;
        EXPECT_EQ(drawn[i].second.picture, picture) << target;
        EXPECT_EQ(drawn[i].second.silhouette, silhouette) << target;
    }
}
}

TEST_F(PackageImagesTest, OnePictureIsDrawnForEveryLauncherSizeAndTheAdaptiveLayers)
{
    const fs::path icon = temp.path() / "images" / "icon.png";
    WriteFile(icon, picture::Png(512, 512));
    state.Project.SetValue("bookicon", icon.string());
    state.Project.SetValue("bookicon_h", Image("old.png"));  // an older field left over: the one picture wins
    Drawn drawn;
    const IconRenderer record = Recorder(drawn);
    // Starts with some text to show that a call without anything to report clears the note.
    std::string note = "stale";
    EXPECT_EQ(ApplyIcons(state, staging.string(), record, &note), std::nullopt);
    EXPECT_EQ(note, "");
    const std::string res = staging.string() + "/res/";
    // Launcher icons fill their whole canvas. The sizes are 48 pixels times the density's factor,
    // from 0.75 for ldpi (36) to 4 for xxxhdpi (192).
    std::vector<std::tuple<std::string, int, int, bool>> expected{
        {res + "drawable-ldpi/tomelet.png", 36, 36, false}, {res + "drawable-mdpi/tomelet.png", 48, 48, false},
        {res + "drawable-hdpi/tomelet.png", 72, 72, false}, {res + "drawable-xhdpi/tomelet.png", 96, 96, false},
        {res + "drawable-xxhdpi/tomelet.png", 144, 144, false}, {res + "drawable-xxxhdpi/tomelet.png", 192, 192, false}};
    for (const auto& layer : AdaptiveLayers(res))
        expected.push_back(layer);
    ExpectDrawn(drawn, icon.string(), expected);

    // Smaller than a store's size: still drawn into the safe zone, and the build says so.
    WriteFile(icon, picture::Png(100, 100));
    // The recorder only appends, so the list has to be emptied before the next call for the
    // indexes below to fit.
    drawn.clear();
    EXPECT_EQ(ApplyIcons(state, staging.string(), record, &note), std::nullopt);
    EXPECT_EQ(note, "icon_below_store_size");
    // Index 5 is the sixth launcher size, xxxhdpi: the canvas is 192 pixels, but the picture is
    // only 100 and stays at that.
    EXPECT_EQ(drawn[5].second.picture, 100) << "a launcher icon is never enlarged";
    // The last request is the xxxhdpi monochrome layer. Here the 100-pixel picture is enlarged to
    // 264, unlike in the launcher icons.
    EXPECT_EQ(drawn.back().second.picture, 264) << "the adaptive layers fill the safe zone";

    // Without a renderer it stands in the three smaller sizes as it is.
    EXPECT_EQ(ApplyIcons(state, staging.string()), std::nullopt);
    for (const char* density : {"ldpi", "mdpi", "hdpi"})
        EXPECT_EQ(ReadFile(staging / "res" / (std::string("drawable-") + density) / "tomelet.png"), picture::Png(100, 100)) << density;
}

TEST_F(PackageImagesTest, OlderProjectsSizedIconsFillTheSmallSizesAndTheLargestIsDrawnForTheRest)
{
    // The middle field holds the largest picture, so a source chosen by the field's name and not
    // by its measured size would be found out.
    const std::pair<const char*, unsigned long> icons[] = {{"bookicon_h", 512}, {"bookicon_m", 600}, {"bookicon_l", 36}};
    for (const auto& [key, size] : icons) {
        const fs::path path = temp.path() / "images" / (std::string(key) + ".png");
        WriteFile(path, picture::Png(size, size));
        state.Project.SetValue(key, path.string());
    }
    Drawn drawn;
    const IconRenderer record = Recorder(drawn);
    std::string note = "stale";
    EXPECT_EQ(ApplyIcons(state, staging.string(), record, &note), std::nullopt);
    EXPECT_EQ(note, "");
    const std::string res = staging.string() + "/res/";
    // ldpi, mdpi and hdpi are missing from the list because the project's own three pictures are
    // used for them; drawing starts at xhdpi.
    std::vector<std::tuple<std::string, int, int, bool>> expected{{res + "drawable-xhdpi/tomelet.png", 96, 96, false},
                                                                  {res + "drawable-xxhdpi/tomelet.png", 144, 144, false},
                                                                  {res + "drawable-xxxhdpi/tomelet.png", 192, 192, false}};
    for (const auto& layer : AdaptiveLayers(res))
        expected.push_back(layer);
    ExpectDrawn(drawn, state.Project.GetValue("bookicon_m"), expected);
    // The ldpi file equals the 36-pixel picture byte for byte: it was copied and not drawn from
    // the large one.
    EXPECT_EQ(ReadFile(staging / "res/drawable-ldpi/tomelet.png"), picture::Png(36, 36));

    // A 72-pixel launcher icon is drawn at 72 pixels at most, and the build says so.
    for (const char* key : {"bookicon_h", "bookicon_m", "bookicon_l"})
        state.Project.SetValue(key, Image(std::string(key) + ".png"));
    drawn.clear();
    EXPECT_EQ(ApplyIcons(state, staging.string(), record, &note), std::nullopt);
    EXPECT_EQ(note, "small_icon_note");
    // The first three requests are the xhdpi, xxhdpi and xxxhdpi launcher icons, with canvases of
    // 96, 144 and 192. The adaptive layers behind them are left out, as they may enlarge the
    // picture.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_LE(drawn[i].second.picture, 72) << drawn[i].second.target;

    // When drawing fails, the message names the project field the source picture came from and its
    // path, so the user knows which picture to replace. The call also shows that the note may be
    // left out.
    const IconRenderer failing = [](const std::string&, const IconRendering&) { return false; };
    EXPECT_EQ(ApplyIcons(state, staging.string(), failing),
              "<create_book_fail>, <field_bookicon_h>: <cause_bad_image>" + state.Project.GetValue("bookicon_h"));
}

TEST_F(PackageImagesTest, WithoutADrawerTheTemplatesLargerIconsGo)
{
    // These files cannot be made without a renderer. If the template's versions stayed, Android
    // would prefer them on dense screens or from API level 26 on, and the template's icon would
    // appear in place of the project's.
    for (const char* file : {"drawable-xxxhdpi/tomelet.png", "drawable-mdpi/tomelet_foreground.png", "drawable-anydpi-v26/tomelet.xml"})
        WriteFile(staging / "res" / file, "template");
    for (const char* key : {"bookicon_h", "bookicon_m", "bookicon_l"})
        state.Project.SetValue(key, Image(std::string(key) + ".png"));
    EXPECT_EQ(ApplyIcons(state, staging.string()), std::nullopt);
    for (const char* file : {"drawable-xxxhdpi/tomelet.png", "drawable-mdpi/tomelet_foreground.png", "drawable-anydpi-v26/tomelet.xml"})
        EXPECT_FALSE(fs::exists(staging / "res" / file)) << file;
    EXPECT_TRUE(fs::exists(staging / "res/drawable-mdpi/tomelet.png"));
}
