#include "packaging/PackageImages.h"

#include "packaging/ImageProbe.h"
#include "packaging/QuietFileOps.h"
#include "foundation/AppState.h"
#include "foundation/KeyValueList.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {
struct IconSlot {
    const char* projectKey;
    const char* densityFolder;
    const char* sizeText;
};

constexpr IconSlot kIconSlot{"bookicon", "", ", "};
constexpr std::array<IconSlot, 3> kSizedIconSlots{{
    {"bookicon_h", "res/drawable-hdpi", ", 72x72 "},
    {"bookicon_m", "res/drawable-mdpi", ", 48x48 "},
    {"bookicon_l", "res/drawable-ldpi", ", 36x36 "},
}};

// Why an existing file may not go into the package as the picture of `projectKey`, if it may not.
StepFailure RefusedPicture(const AppState& state, const char* projectKey, const std::string& path, const ImageFacts& facts)
{
    const char* reason = nullptr;
    if (facts.kind == ImageFacts::Kind::None)
        reason = "image_not_picture";
    else if (facts.width * facts.height > kMostImagePixels)
        reason = "image_too_large";
    if (!reason)
        return std::nullopt;
    return state.GetLangText("create_book_fail") + ", " + state.GetLangText(std::string("field_") + projectKey) + ": " +
           state.GetLangText(reason) + path;
}

// A path that is there but holds no regular file (a folder, a device, a pipe) is named as what it
// is: "missing" would send the user looking for a file that exists.
StepFailure NotAFile(const AppState& state, const char* projectKey, const std::string& path)
{
    if (!PathExists(path) || IsExistingFile(path))
        return std::nullopt;
    return state.GetLangText("create_book_fail") + ", " + state.GetLangText(std::string("field_") + projectKey) + ": " +
           state.GetLangText(IsExistingFolder(path) ? "image_is_folder" : "image_not_file") + path;
}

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
    if (StepFailure notFile = NotAFile(state, kind.projectKey, image))
        return notFile;
    if (!IsExistingFile(image))
        return state.GetLangText("create_book_fail") + ", " + state.GetLangText(kind.missingKey);
    const ImageFacts facts = ProbeImage(image);
    if (StepFailure refused = RefusedPicture(state, kind.projectKey, image, facts))
        return refused;
    // The name comes from the content: a user's extension (".class", say) must not decide what the build makes of it.
    const std::string fileName = kind.baseName + facts.Extension();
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

StepFailure ApplyIcons(const AppState& state, const std::string& stagingFolder, const IconRenderer& render, std::string* iconNote)
{
    // One picture for every size, or the three sized ones of older projects (all three or none).
    const bool onePicture = !state.Project.GetValue(kIconSlot.projectKey).empty();
    std::vector<IconSlot> slots;
    if (onePicture)
        slots = {kIconSlot};
    else
        slots.assign(kSizedIconSlots.begin(), kSizedIconSlots.end());
    for (const IconSlot& slot : slots) {
        if (state.Project.GetValue(slot.projectKey).empty())
            return std::nullopt;
    }
    std::vector<ImageFacts> facts;
    for (const IconSlot& slot : slots) {
        const std::string image = state.Project.GetValue(slot.projectKey);
        if (StepFailure notFile = NotAFile(state, slot.projectKey, image))
            return notFile;
        if (!IsExistingFile(image))
            return state.GetLangText("create_book_fail") + slot.sizeText + state.GetLangText("no_icon_image_file");
        facts.push_back(ProbeImage(image));
        if (StepFailure refused = RefusedPicture(state, slot.projectKey, image, facts.back()))
            return refused;
    }
    std::size_t largest = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (facts[i].width * facts[i].height > facts[largest].width * facts[largest].height)
            largest = i;
    }
    const int sourceSize = static_cast<int>(std::min(facts[largest].width, facts[largest].height));
    if (iconNote) {
        if (onePicture)
            *iconNote = sourceSize < kStoreIconSize ? "icon_below_store_size" : "";
        else
            *iconNote = sourceSize < kLargestLauncherIcon ? "small_icon_note" : "";
    }
    const std::string source = state.Project.GetValue(slots[largest].projectKey);
    // Without a renderer the chosen pictures stand in the three smaller sizes as they are.
    if (!onePicture || !render) {
        for (std::size_t i = 0; i < kSizedIconSlots.size(); ++i) {
            const std::size_t from = onePicture ? 0 : i;
            const std::string target = stagingFolder + "/" + kSizedIconSlots[i].densityFolder + "/tomelet";
            RemoveFileQuietly(target + ".png");
            CopyFileOver(state.Project.GetValue(slots[from].projectKey), target + facts[from].Extension());
        }
    }
    if (!render) {
        RemoveTemplateOnlyIcons(stagingFolder);
        return std::nullopt;
    }
    for (const IconRendering& rendering :
         LauncherIconRenderings(stagingFolder, sourceSize, onePicture ? DrawnIcons::All : DrawnIcons::AboveHdpi)) {
        if (!render(source, rendering)) {
            return state.GetLangText("create_book_fail") + ", " + state.GetLangText(std::string("field_") + slots[largest].projectKey) +
                   ": " + state.GetLangText("cause_bad_image") + source;
        }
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
