/*
 * Decides which launcher pictures are drawn, where and how large, and deletes the template's own
 * when none can be drawn. Both functions walk the same density table, so the sizes drawn and the
 * pictures removed stay matched. No picture is drawn here; the list is handed back for a renderer
 * to carry out.
 */
#include "packaging/LauncherIcons.h"

#include "packaging/QuietFileOps.h"

#include <algorithm>
#include <array>

namespace {
struct Density {
    const char* folder;
    int scalePercent;  // pixels per 100 dp
};

// Ordered from low to high density; the index constants below count on that order.
constexpr std::array<Density, 6> kDensities{{{"drawable-ldpi", 75}, {"drawable-mdpi", 100}, {"drawable-hdpi", 150},
                                             {"drawable-xhdpi", 200}, {"drawable-xxhdpi", 300}, {"drawable-xxxhdpi", 400}}};
constexpr int kLauncherDp = 48;
constexpr int kAdaptiveCanvasDp = 108;
constexpr int kAdaptiveSafeDp = 66;
// The template has adaptive layers from mdpi up, and the three sized icons fill ldpi to hdpi.
constexpr std::size_t kFirstAdaptiveDensity = 1;
constexpr std::size_t kFirstDensityAboveHdpi = 3;

int Pixels(int dp, const Density& density)
{
    // Multiplies before dividing, since 75 / 100 alone would be 0 in integers: 48 dp at ldpi gives
    // 36 pixels.
    return dp * density.scalePercent / 100;
}
}

std::vector<IconRendering> LauncherIconRenderings(const std::string& stagingFolder, int sourceSize, DrawnIcons drawn)
{
    std::vector<IconRendering> renderings;
    const std::string res = stagingFolder + "/res/";
    const std::size_t firstLauncher = drawn == DrawnIcons::All ? 0 : kFirstDensityAboveHdpi;
    for (std::size_t i = firstLauncher; i < kDensities.size(); ++i) {
        // A 100-pixel source gives 36, 48, 72, 96, 100 and 100 across the densities.
        const int size = std::min(Pixels(kLauncherDp, kDensities[i]), sourceSize);
        renderings.push_back({res + kDensities[i].folder + "/tomelet.png", size, size});
    }
    for (std::size_t i = kFirstAdaptiveDensity; i < kDensities.size(); ++i) {
        // At xxxhdpi the canvas is 432 pixels and the icon 264, whatever the source's size.
        const int canvas = Pixels(kAdaptiveCanvasDp, kDensities[i]);
        const int safe = Pixels(kAdaptiveSafeDp, kDensities[i]);
        renderings.push_back({res + kDensities[i].folder + "/tomelet_foreground.png", canvas, safe});
        renderings.push_back({res + kDensities[i].folder + "/tomelet_monochrome.png", canvas, safe, true});
    }
    return renderings;
}

void RemoveTemplateOnlyIcons(const std::string& stagingFolder)
{
    const std::string res = stagingFolder + "/res/";
    for (std::size_t i = kFirstDensityAboveHdpi; i < kDensities.size(); ++i)
        RemoveFileQuietly(res + kDensities[i].folder + "/tomelet.png");
    for (std::size_t i = kFirstAdaptiveDensity; i < kDensities.size(); ++i) {
        RemoveFileQuietly(res + kDensities[i].folder + "/tomelet_foreground.png");
        RemoveFileQuietly(res + kDensities[i].folder + "/tomelet_monochrome.png");
    }
    // Android 8 and later prefer this resource to the density folders, so it has to go as well for
    // the chosen icons to show.
    RemoveFileQuietly(res + "drawable-anydpi-v26/tomelet.xml");
}
