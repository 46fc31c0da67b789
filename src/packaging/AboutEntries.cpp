/*
 * Copies two project settings into the config.ini of a package, leaving the file untouched when
 * both are empty.
 */
#include "packaging/AboutEntries.h"

#include "foundation/AppState.h"
#include "foundation/KeyValueList.h"
#include "foundation/FileTests.h"

void ApplyAboutEntries(const AppState& state, const std::string& packageFolder)
{
    const std::string publisher = state.Project.GetValue("publisher");
    const std::string privacy = state.Project.GetValue("privacy_url");
    if (publisher.empty() && privacy.empty())
        return;
    const std::string configPath = packageFolder + "/config.ini";
    // Loading first keeps the other entries, and an empty setting does not overwrite the value
    // already there.
    KeyValueList config;
    if (PathExists(configPath))
        config.LoadFromFile(configPath);
    if (!publisher.empty())
        config.SetValue("publisher", publisher);
    if (!privacy.empty())
        config.SetValue("privacy_url", privacy);
    config.SaveToFile(configPath);
}
