/*
 * Checks where the window opens. PlaceWindow reads the frame and the maximized flag from the
 * configuration, compares the frame with the screens present now, and keeps it, shifts it, shrinks
 * it or falls back to a centred default. RememberWindowPlacement writes the same two keys, so what
 * one stores the other must be able to read.
 */
#include "app/WindowGeometry.h"
#include "foundation/KeyValueList.h"

#include <gtest/gtest.h>

TEST(PlaceWindow, RestoresWhatStillFitsTheScreensAndCentresTheRest)
{
    const WindowRect left{0, 0, 1920, 1050};
    const WindowRect right{1920, 0, 1280, 1000};
    struct Case { const char* name; const char* kept; const char* maximized; std::vector<WindowRect> screens;
                  WindowRect expected; bool expectMaximized; };
    // The default is 1440 by 900, centred: on 1920 by 1050 that gives x = (1920 - 1440) / 2 = 240
    // and y = (1050 - 900) / 2 = 75. A frame with its title bar above the screen is dropped for
    // the default, while one that only sticks out sideways is shifted: 3000 + 900 passes the right
    // end at 3200, so x becomes 2300. The scale-2 screen is smaller than the default, which
    // shrinks to fill it.
    const std::vector<Case> cases{
        {"nothing kept", "", "", {left}, {240, 75, 1440, 900}, false},
        {"kept on the primary screen", "100,80,1000,700", "True", {left}, {100, 80, 1000, 700}, true},
        {"kept on a second screen", "2000,100,900,600", "", {left, right}, {2000, 100, 900, 600}, false},
        {"second screen unplugged", "2000,100,900,600", "", {left}, {240, 75, 1440, 900}, false},
        {"title bar above the screen", "100,-300,900,600", "", {left}, {240, 75, 1440, 900}, false},
        {"larger than the screen now", "0,0,2500,1400", "", {left}, {0, 0, 1920, 1050}, false},
        {"garbage", "10,20,abc", "", {left}, {240, 75, 1440, 900}, false},
        {"no size", "10,20,0,0", "", {left}, {240, 75, 1440, 900}, false},
        // Kept at scale 1 on 1920×1080, restored at scale 2 (960×540 logical): grabbable, but
        // 240 px past the right edge and 120 past the bottom until it is moved back on.
        {"kept at another scale", "400,160,800,500", "", {{0, 0, 960, 540}}, {160, 40, 800, 500}, false},
        {"title bar above a scale-2 screen", "-300,-10,800,500", "", {{0, 0, 960, 540}}, {0, 0, 960, 540}, false},
        {"past the left edge only", "-300,10,800,500", "", {left}, {0, 10, 800, 500}, false},
        {"across two screens side by side", "1500,100,900,600", "", {left, right}, {1500, 100, 900, 600}, false},
        {"second screen, past its right edge", "3000,100,900,600", "", {left, right}, {2300, 100, 900, 600}, false},
        {"fresh start on a 1600×1000 screen", "", "", {{0, 0, 1600, 1000}}, {80, 50, 1440, 900}, false},
    };
    for (const Case& c : cases) {
        KeyValueList config;
        config.SetValue("WindowGeometry", c.kept);
        config.SetValue("WindowMaximized", c.maximized);
        // The first screen of each list is passed as the primary one, which is where the default
        // is centred.
        const WindowPlacement placement = PlaceWindow(config, c.screens, c.screens.front());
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
    // A screen to the left of the primary one has negative coordinates, so x = -50 is a valid
    // place and must not be taken for off the screen.
    const WindowPlacement placement = PlaceWindow(config, {{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}}, {0, 0, 1920, 1080});
    EXPECT_EQ(placement.frame.x, -50);
    EXPECT_EQ(placement.frame.width, 800);
    EXPECT_TRUE(placement.maximized);
    RememberWindowPlacement(config, {{1, 2, 3, 4}, false});
    // The flag was stored as true before, so this shows that a window no longer maximized clears
    // it again.
    EXPECT_EQ(config.GetValue("WindowMaximized"), "");
}
