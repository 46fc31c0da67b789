#include "project/ProjectFile.h"

#include "project/ProjectRules.h"
#include "project/RecentProjects.h"
#include "foundation/AppState.h"
#include "foundation/FileTests.h"
#include "foundation/KeyValueList.h"
#include "foundation/Language.h"

std::string OwnProjectPath(const AppState& state)
{
    return state.ProjectFolder() + "/" + state.Project.GetValue("appid") + ".fvp";
}

void EnsureProjectFolder(const AppState& state)
{
    EnsureFolder(state.ProjectFolder(), 0755);
}

void SaveProjectIfChanged(AppState& state)
{
    if (!HasApplicationId(state.Project))
        return;
    const std::string path = OwnProjectPath(state);
    if (IsExistingFile(path) && state.Config.GetValue("RecentProject") == path) {
        KeyValueList saved;
        saved.LoadFromFile(path, LegacyCodePageOf(state.Config.GetValue("AppCharset")));
        if (saved.ToText() == state.Project.ToText())
            return;
    }
    SaveProject(state);
}

void SaveProject(AppState& state)
{
    EnsureProjectFolder(state);
    if (!HasApplicationId(state.Project))
        return;
    const std::string path = OwnProjectPath(state);
    state.Project.SaveToFile(path);
    if (RememberRecentProject(state.Config, path))
        state.SaveConfig();
}
