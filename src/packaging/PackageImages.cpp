#include "packaging/PackageImages.h"

#include "packaging/QuietFileOps.h"
#include "foundation/AppState.h"
#include "foundation/KeyValueList.h"

#include <array>
#include <functional>

namespace {
struct IconSlot {
    const char* projectKey;
    const char* densityFolder;
    const char* sizeText;
};

constexpr std::array<IconSlot, 3> kIconSlots{{
    {"bookicon_h", "res/drawable-hdpi", ", 72x72 "},
    {"bookicon_m", "res/drawable-mdpi", ", 48x48 "},
    {"bookicon_l", "res/drawable-ldpi", ", 36x36 "},
}};

struct PackageImage {
    const char* projectKey;
    const char* baseName;     // the file's name in the package folder, before the image's extension
    const char* missingKey;   // the language text that names the missing image
};

// Copies the project's image into the package folder and lets `edit` point the package config to
// it. The package config is optional in the template; keys not set here keep their lines and order.
StepFailure PlacePackageImage(const AppState& state, const std::string& packageFolder, const PackageImage& kind,
                              const std::function<void(KeyValueList&, const std::string& fileName)>& edit)
{
    const std::string image = state.Project.GetValue(kind.projectKey);
    if (image.empty())
        return std::nullopt;
    if (!IsExistingFile(image))
        return state.GetLangText("create_book_fail") + ", " + state.GetLangText(kind.missingKey);
    const std::string fileName = kind.baseName + ImageExtension(image);
    CopyFileOver(image, packageFolder + "/" + fileName);

    const std::string configPath = packageFolder + "/config.ini";
    KeyValueList config;
    if (PathExists(configPath))
        config.LoadFromFile(configPath);
    edit(config, fileName);
    config.SaveToFile(configPath);
    return std::nullopt;
}

// The main page's check box wins when the project holds its value; otherwise the template's
// package config decides, any non-empty value meaning yes.
bool ChosenOption(const AppState& state, const KeyValueList& packageConfig, const char* key)
{
    const std::string chosen = state.Project.GetValue(key);
    if (chosen == "True")
        return true;
    if (chosen == "False")
        return false;
    return !packageConfig.GetValue(key).empty();
}
}

std::string ImageExtension(std::string_view path)
{
    std::string_view name = path.substr(path.find_last_of('/') + 1);
    std::size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

StepFailure ApplyIcons(const AppState& state, const std::string& stagingFolder)
{
    for (const IconSlot& slot : kIconSlots) {
        if (state.Project.GetValue(slot.projectKey).empty())
            return std::nullopt;
    }
    for (const IconSlot& slot : kIconSlots) {
        const std::string image = state.Project.GetValue(slot.projectKey);
        if (!IsExistingFile(image))
            return state.GetLangText("create_book_fail") + slot.sizeText + state.GetLangText("no_icon_image_file");
        const std::string target = stagingFolder + "/" + slot.densityFolder + "/tomelet";
        RemoveFileQuietly(target + ".png");
        CopyFileOver(image, target + ImageExtension(image));
    }
    return std::nullopt;
}

StepFailure ApplyBackground(const AppState& state, const std::string& packageFolder)
{
    return PlacePackageImage(state, packageFolder, {"bookbg", "bg_custom", "no_bg_image_file"},
                             [&](KeyValueList& config, const std::string& fileName) {
                                 config.SetValue("bg_custom", fileName);
                                 config.SetValue("bg_repeat", ChosenOption(state, config, "repeat_yes") ? "yes" : "no");
                                 config.SetValue("bg_color", ChosenOption(state, config, "color_white") ? "white" : "black");
                             });
}

StepFailure ApplyCover(const AppState& state, const std::string& packageFolder)
{
    return PlacePackageImage(state, packageFolder, {"bookcover", "cover", "no_cover_image_file"},
                             [](KeyValueList& config, const std::string& fileName) { config.SetValue("cover", fileName); });
}
