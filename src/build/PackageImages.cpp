/*
 * Puts the images chosen in the project into the app being built: icons into the resource folders,
 * background and cover into the package folder. Each step does nothing when no image is chosen,
 * and returns a message when a chosen file does not exist. Otherwise it copies the image under a
 * fixed name with its own extension. Background and cover also record that name in the package's
 * config.ini. An empty result means the build may go on, even if a copy did not succeed.
 */
#include "build/PackageImages.h"

#include "shell/AppState.h"
#include "shell/KeyValueList.h"

#include <array>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {
struct IconSlot {
    const char* projectKey;
    const char* densityFolder;
    // Carries its own comma and spaces because it is set between two translated texts in the
    // failure message.
    const char* sizeText;
};

constexpr std::array<IconSlot, 3> kIconSlots{{
    {"bookicon_h", "res/drawable-hdpi", ", 72x72 "},
    {"bookicon_m", "res/drawable-mdpi", ", 48x48 "},
    {"bookicon_l", "res/drawable-ldpi", ", 36x36 "},
}};

bool IsExistingFile(const std::string& path)
{
    // The error_code overload makes an unreadable or missing path count as false instead of
    // throwing.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Copies and deletions never fail a build: the resource compiler or the reader app meets the result.
void CopyOver(const std::string& from, const std::string& to)
{
    std::error_code ignored;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ignored);
}

void RemoveFile(const std::string& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

std::string MissingImageMessage(const AppState& state, const char* detailKey)
{
    return state.GetLangText("create_book_fail") + ", " + state.GetLangText(detailKey);
}

// The package config is optional in the template; keys not set here keep their lines and order.
void EditPackageConfig(const std::string& packageFolder, const std::function<void(KeyValueList&)>& edit)
{
    const std::string path = packageFolder + "/config.ini";
    // Stays empty when the template has no config.ini, so saving then creates one with just the
    // edited keys.
    KeyValueList config;
    std::error_code error;
    if (fs::exists(path, error))
        config.LoadFromFile(path);
    edit(config);
    config.SaveToFile(path);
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

// The extension includes its dot and keeps its case: "/pics/Sea.JPG" gives ".JPG". Only the last
// path component is searched, so "/a.b/cover" gives an empty string.
std::string ImageExtension(std::string_view path)
{
    // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, which takes the whole
    // path as the name.
    std::string_view name = path.substr(path.find_last_of('/') + 1);
    std::size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

StepFailure ApplyIcons(const AppState& state, const std::string& stagingFolder)
{
    for (const IconSlot& slot : kIconSlots) {
        // Icons are replaced only as a full set: a single empty slot leaves the template's icons
        // in place.
        if (state.Project.GetValue(slot.projectKey).empty())
            return std::nullopt;
    }
    for (const IconSlot& slot : kIconSlots) {
        const std::string image = state.Project.GetValue(slot.projectKey);
        if (!IsExistingFile(image))
            return state.GetLangText("create_book_fail") + slot.sizeText + state.GetLangText("no_icon_image_file");
        const std::string target = stagingFolder + "/" + slot.densityFolder + "/tomelet";
        // A PNG left beside, say, a new tomelet.jpg would define the same Android resource twice,
        // which the resource compiler rejects.
        RemoveFile(target + ".png");
        CopyOver(image, target + ImageExtension(image));
    }
    return std::nullopt;
}

StepFailure ApplyBackground(const AppState& state, const std::string& packageFolder)
{
    const std::string image = state.Project.GetValue("bookbg");
    if (image.empty())
        return std::nullopt;
    if (!IsExistingFile(image))
        return MissingImageMessage(state, "no_bg_image_file");
    const std::string fileName = "bg_custom" + ImageExtension(image);
    CopyOver(image, packageFolder + "/" + fileName);
    EditPackageConfig(packageFolder, [&](KeyValueList& config) {
        config.SetValue("bg_custom", fileName);
        // The options are read from keys other than the ones written here, so the order of these
        // calls does not matter. With neither a project choice nor a template value the result is
        // "no" and "black".
        config.SetValue("bg_repeat", ChosenOption(state, config, "repeat_yes") ? "yes" : "no");
        config.SetValue("bg_color", ChosenOption(state, config, "color_white") ? "white" : "black");
    });
    return std::nullopt;
}

StepFailure ApplyCover(const AppState& state, const std::string& packageFolder)
{
    const std::string image = state.Project.GetValue("bookcover");
    if (image.empty())
        return std::nullopt;
    if (!IsExistingFile(image))
        return MissingImageMessage(state, "no_cover_image_file");
    const std::string fileName = "cover" + ImageExtension(image);
    CopyOver(image, packageFolder + "/" + fileName);
    EditPackageConfig(packageFolder, [&](KeyValueList& config) { config.SetValue("cover", fileName); });
    return std::nullopt;
}
