#pragma once

#include <vector>

class KeyValueList;

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct WindowPlacement {
    WindowRect frame;
    bool maximized = false;
};

// The main window's default size, before any placement was kept: wide enough for the main page's
// two columns, which show the build link without scrolling.
inline constexpr int kDefaultWindowWidth = 1440;
inline constexpr int kDefaultWindowHeight = 900;

// Where the main window opens: as it was last kept in the configuration (WindowGeometry,
// WindowMaximized) when enough of it lies on one of today's screens to be grabbed, otherwise at
// its default size in the middle of the primary screen. Always wholly on the screen it is on.
WindowPlacement PlaceWindow(const KeyValueList& config, const std::vector<WindowRect>& screens, const WindowRect& primary);

void RememberWindowPlacement(KeyValueList& config, const WindowPlacement& placement);
