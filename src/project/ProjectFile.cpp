#include "project/ProjectFile.h"

#include "project/ProjectRules.h"
#include "shell/AppState.h"
#include "shell/Errors.h"

#include <sys/stat.h>

std::string OwnProjectPath(const AppState& state)
{
    return state.ProjectFolder() + "/" + state.Project.GetValue("appid") + ".fvp";
}

void EnsureProjectFolder(const AppState& state)
{
    const std::string folder = state.ProjectFolder();
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return;
    if (::mkdir(folder.c_str(), 0755) != 0)
        throw CannotCreateFolder(folder);
}

void SaveProject(AppState& state)
{
    EnsureProjectFolder(state);
    if (!HasApplicationId(state.Project))
        return;
    const std::string path = OwnProjectPath(state);
    state.Project.SaveToFile(path);
    if (state.Config.GetValue("RecentProject") != path) {
        state.Config.SetValue("RecentProject", path);
        state.SaveConfig();
    }
}
