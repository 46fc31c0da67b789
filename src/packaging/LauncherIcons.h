#pragma once

#include <functional>
#include <string>
#include <vector>

// One picture the build draws from the chosen icon: the icon scaled to `picture` pixels in the
// middle of a transparent square of `canvas` pixels; as a silhouette, the icon's subject in white
// on transparency (what a themed launcher tints).
struct IconRendering {
    std::string target;   // a PNG file in the staging folder's res/
    int canvas = 0;
    int picture = 0;
    bool silhouette = false;
};

// Draws one rendering from `source`; false when the picture cannot be read or written.
using IconRenderer = std::function<bool(const std::string& source, const IconRendering& rendering)>;

// The largest launcher icon a phone looks for, and the size a store asks for.
inline constexpr int kLargestLauncherIcon = 192;
inline constexpr int kStoreIconSize = 512;

// Which launcher icons the chosen icons leave to be drawn.
enum class DrawnIcons {
    AboveHdpi,   // the three sized icons fill ldpi to hdpi: xhdpi to xxxhdpi are drawn
    All,         // one picture for every size: ldpi to xxxhdpi are drawn
};

// The launcher icons (48 dp) the chosen icons leave to be drawn, scaled down from an icon of
// `sourceSize` pixels, never up; and for every density from mdpi to xxxhdpi the adaptive icon's
// foreground and monochrome layers: 108 dp squares with the icon filling their middle 66 dp, the
// zone no launcher's mask cuts, scaled up when it must be.
std::vector<IconRendering> LauncherIconRenderings(const std::string& stagingFolder, int sourceSize, DrawnIcons drawn);

// Without a renderer the template's own pictures for those sizes must go, or phones would show
// them instead of the chosen icons: the launcher falls back to the chosen hdpi icon.
void RemoveTemplateOnlyIcons(const std::string& stagingFolder);
