#pragma once

#include <functional>
#include <string>
#include <vector>

// One picture the build draws from the largest chosen icon: the icon scaled to `picture` pixels
// (never beyond the source's size) in the middle of a transparent square of `canvas` pixels.
struct IconRendering {
    std::string target;   // a PNG file in the staging folder's res/
    int canvas = 0;
    int picture = 0;
};

// Draws one rendering from `source`; false when the picture cannot be read or written.
using IconRenderer = std::function<bool(const std::string& source, const IconRendering& rendering)>;

// The launcher icon sizes a phone looks for.
inline constexpr int kLargestLauncherIcon = 192;

// The launcher icon for xhdpi to xxxhdpi (96, 144, 192 px) and the adaptive icon's foreground for
// mdpi to xxxhdpi (a 108 dp square with the picture in its middle 66 dp), drawn from an icon of
// `sourceSize` pixels: scaled down, never up.
std::vector<IconRendering> LauncherIconRenderings(const std::string& stagingFolder, int sourceSize);

// Without a renderer the template's own pictures for those sizes must go, or phones would show
// them instead of the chosen icons: the launcher falls back to the chosen hdpi icon.
void RemoveTemplateOnlyIcons(const std::string& stagingFolder);
