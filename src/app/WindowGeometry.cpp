/*
 * Turns the window placement kept in the configuration into one that fits the screens of today,
 * and writes a placement back. PlaceWindow parses the kept text, takes the first screen on which
 * that window could be grabbed and fits it there. With no usable text or no such screen it centres
 * the default size on the primary screen. The maximized flag is read separately and survives
 * either way.
 */
#include "app/WindowGeometry.h"

#include "foundation/KeyValueList.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace {
// Enough of the title bar to grab the window with the mouse.
constexpr int kGrabbableWidth = 120;
constexpr int kGrabbableHeight = 40;

std::optional<WindowRect> ParseRect(const std::string& text)
{
    WindowRect rect;
    char rest = 0;
    // The trailing %c catches text after the fourth number: "10,20,800,600" converts four items
    // and passes, "10,20,800,600x" converts five and is refused.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &rect.x, &rect.y, &rect.width, &rect.height, &rest) != 4)
        return std::nullopt;
    if (rect.width <= 0 || rect.height <= 0)
        return std::nullopt;
    return rect;
}

bool IsGrabbableOn(const WindowRect& window, const WindowRect& screen)
{
    const int left = std::max(window.x, screen.x);
    const int right = std::min(window.x + window.width, screen.x + screen.width);
    const int top = std::max(window.y, screen.y);
    const int bottom = std::min(window.y + window.height, screen.y + screen.height);
    // A window smaller than the grabbable size must overlap by its whole extent instead. On a
    // screen 1920 wide, a window 800 wide at x 1850 overlaps by 70, less than 120, and is refused.
    // The last test refuses a top edge above the screen.
    return right - left >= std::min(kGrabbableWidth, window.width) && bottom - top >= std::min(kGrabbableHeight, window.height) &&
           window.y >= screen.y;
}

// No larger than the screen, and moved wholly onto `area`: a placement kept at another scale
// factor may be grabbable and still reach past the screen's edge.
WindowRect FitInto(WindowRect window, const WindowRect& screen, const WindowRect& area)
{
    window.width = std::min(window.width, screen.width);
    window.height = std::min(window.height, screen.height);
    // With an area 1920 wide starting at 0, a window 800 wide at x 1500 moves to 1120. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp requires.
    window.x = std::clamp(window.x, area.x, std::max(area.x, area.x + area.width - window.width));
    window.y = std::clamp(window.y, area.y, std::max(area.y, area.y + area.height - window.height));
    return window;
}

// The rectangle around all screens: a window may stand across two of them side by side.
WindowRect Around(const std::vector<WindowRect>& screens)
{
    // Needs at least one screen; PlaceWindow calls this only from inside its loop over them.
    WindowRect around = screens.front();
    for (const WindowRect& screen : screens) {
        // Right and bottom are taken before x and y change, since they are computed from the old
        // origin.
        const int right = std::max(around.x + around.width, screen.x + screen.width);
        const int bottom = std::max(around.y + around.height, screen.y + screen.height);
        around.x = std::min(around.x, screen.x);
        around.y = std::min(around.y, screen.y);
        around.width = right - around.x;
        around.height = bottom - around.y;
    }
    return around;
}

WindowRect Centred(const WindowRect& screen)
{
    WindowRect window = FitInto({0, 0, kDefaultWindowWidth, kDefaultWindowHeight}, screen, screen);
    // On a 1920x1080 screen at the origin the default size lands at 240,90.
    window.x = screen.x + (screen.width - window.width) / 2;
    window.y = screen.y + (screen.height - window.height) / 2;
    return window;
}
}

WindowPlacement PlaceWindow(const KeyValueList& config, const std::vector<WindowRect>& screens, const WindowRect& primary)
{
    const bool maximized = config.GetValue("WindowMaximized") == "True";
    if (const auto kept = ParseRect(config.GetValue("WindowGeometry"))) {
        for (const WindowRect& screen : screens) {
            if (IsGrabbableOn(*kept, screen))
                return {FitInto(*kept, screen, Around(screens)), maximized};
        }
    }
    return {Centred(primary), maximized};
}

void RememberWindowPlacement(KeyValueList& config, const WindowPlacement& placement)
{
    const WindowRect& r = placement.frame;
    config.SetValue("WindowGeometry",
                    std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," + std::to_string(r.height));
    // PlaceWindow takes only "True" as maximized, so the empty value reads back as false.
    config.SetValue("WindowMaximized", placement.maximized ? "True" : "");
}
