#include "app/WindowGeometry.h"
#include "foundation/KeyValueList.h"

#include <gtest/gtest.h>

TEST(PlaceWindow, RestoresWhatStillFitsTheScreensAndCentresTheRest)
{
    const WindowRect left{0, 0, 1920, 1050};
    const WindowRect right{1920, 0, 1280, 1000};
    struct Case { const char* name; const char* kept; const char* maximized; std::vector<WindowRect> screens;
                  WindowRect expected; bool expectMaximized; };
    const std::vector<Case> cases{
        {"nothing kept", "", "", {left}, {528, 253, 863, 544}, false},
        {"kept on the primary screen", "100,80,1000,700", "True", {left}, {100, 80, 1000, 700}, true},
        {"kept on a second screen", "2000,100,900,600", "", {left, right}, {2000, 100, 900, 600}, false},
        {"second screen unplugged", "2000,100,900,600", "", {left}, {528, 253, 863, 544}, false},
        {"title bar above the screen", "100,-300,900,600", "", {left}, {528, 253, 863, 544}, false},
        {"larger than the screen now", "0,0,2500,1400", "", {left}, {0, 0, 1920, 1050}, false},
        {"garbage", "10,20,abc", "", {left}, {528, 253, 863, 544}, false},
        {"no size", "10,20,0,0", "", {left}, {528, 253, 863, 544}, false},
    };
    for (const Case& c : cases) {
        KeyValueList config;
        config.SetValue("WindowGeometry", c.kept);
        config.SetValue("WindowMaximized", c.maximized);
        const WindowPlacement placement = PlaceWindow(config, c.screens, left);
        EXPECT_EQ(placement.frame.x, c.expected.x) << c.name;
        EXPECT_EQ(placement.frame.y, c.expected.y) << c.name;
        EXPECT_EQ(placement.frame.width, c.expected.width) << c.name;
        EXPECT_EQ(placement.frame.height, c.expected.height) << c.name;
        EXPECT_EQ(placement.maximized, c.expectMaximized) << c.name;
    }
}

TEST(PlaceWindow, AKeptPlacementComesBack)
{
    KeyValueList config;
    RememberWindowPlacement(config, {{-50, 40, 800, 600}, true});
    const WindowPlacement placement = PlaceWindow(config, {{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}}, {0, 0, 1920, 1080});
    EXPECT_EQ(placement.frame.x, -50);
    EXPECT_EQ(placement.frame.width, 800);
    EXPECT_TRUE(placement.maximized);
    RememberWindowPlacement(config, {{1, 2, 3, 4}, false});
    EXPECT_EQ(config.GetValue("WindowMaximized"), "");
}
