#include "packaging/LauncherIcons.h"

#include "packaging/QuietFileOps.h"

#include <algorithm>
#include <array>

namespace {
struct Density {
    const char* folder;
    int scalePercent;  // pixels per 100 dp
};

constexpr std::array<Density, 5> kDensities{{
    {"drawable-mdpi", 100}, {"drawable-hdpi", 150}, {"drawable-xhdpi", 200}, {"drawable-xxhdpi", 300}, {"drawable-xxxhdpi", 400}}};
constexpr int kLauncherDp = 48;
constexpr int kAdaptiveCanvasDp = 108;
constexpr int kAdaptiveSafeDp = 66;
// The chosen icons already fill mdpi and hdpi (and ldpi).
constexpr std::size_t kFirstDrawnLauncherDensity = 2;

int Pixels(int dp, const Density& density)
{
    return dp * density.scalePercent / 100;
}
}

std::vector<IconRendering> LauncherIconRenderings(const std::string& stagingFolder, int sourceSize)
{
    std::vector<IconRendering> renderings;
    const std::string res = stagingFolder + "/res/";
    for (std::size_t i = kFirstDrawnLauncherDensity; i < kDensities.size(); ++i) {
        const int size = std::min(Pixels(kLauncherDp, kDensities[i]), sourceSize);
        renderings.push_back({res + kDensities[i].folder + "/tomelet.png", size, size});
    }
    for (const Density& density : kDensities) {
        renderings.push_back({res + density.folder + "/tomelet_foreground.png", Pixels(kAdaptiveCanvasDp, density),
                              std::min(Pixels(kAdaptiveSafeDp, density), sourceSize)});
    }
    return renderings;
}

void RemoveTemplateOnlyIcons(const std::string& stagingFolder)
{
    const std::string res = stagingFolder + "/res/";
    for (std::size_t i = kFirstDrawnLauncherDensity; i < kDensities.size(); ++i)
        RemoveFileQuietly(res + kDensities[i].folder + "/tomelet.png");
    for (const Density& density : kDensities)
        RemoveFileQuietly(res + density.folder + "/tomelet_foreground.png");
    RemoveFileQuietly(res + "drawable-anydpi-v26/tomelet.xml");
}
