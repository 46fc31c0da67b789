/*
 * Writes the project held in AppState to disk, whole or one key at a time. SaveProject writes it
 * whole, copies it to SavedProject and updates the recent list. A single-key write loads the
 * target file, replaces one value and saves it back, so other edits in memory stay out of it.
 * Functions that take a given file compare it with the project's own path, so that one file
 * reached by two names is written once.
 */
#include "project/ProjectFile.h"

#include "project/ProjectRules.h"
#include "project/RecentProjects.h"
#include "foundation/AppState.h"
#include "foundation/FileTests.h"
#include "foundation/KeyValueList.h"
#include "foundation/Language.h"

#include <filesystem>

namespace {

void WriteValueInto(const AppState& state, const std::string& path, const std::string& key)
{
    // The file is loaded first so that its other values survive the write; AppCharset chooses the
    // code page handed to the load.
    KeyValueList file;
    file.LoadFromFile(path, LegacyCodePageOf(state.Config.GetValue("AppCharset")));
    file.SetValue(key, state.Project.GetValue(key));
    file.SaveToFile(path);
}

void WriteVersionCodeInto(const AppState& state, const std::string& path)
{
    WriteValueInto(state, path, "versioncode");
}

// Compares the files on disk, not the spelling of their paths, so a link matches its target. A
// path that does not exist yields false through the error code instead of an exception.
bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

}

std::string OwnProjectPath(const AppState& state)
{
    return state.ProjectFolder() + "/" + state.Project.GetValue("appid") + ".fvp";
}

std::string ProgramFilePathOf(const AppState& state, std::string_view reference)
{
    return state.ProjectFolder() + "/" + ProgramFileNameOf(reference) + ".fvm";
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
    // A matching file is not enough to skip the save: when another path is the recent one,
    // SaveProject must still run to update the configuration.
    if (IsExistingFile(path) && state.Config.GetValue("RecentProject") == path) {
        KeyValueList saved;
        saved.LoadFromFile(path, LegacyCodePageOf(state.Config.GetValue("AppCharset")));
        if (saved.ToText() == state.Project.ToText()) {
            state.SavedProject = state.Project;
            return;
        }
    }
    SaveProject(state);
}

void SaveProject(AppState& state)
{
    // Runs before the id check, so even a project without a usable appid gets its folder.
    EnsureProjectFolder(state);
    if (!HasApplicationId(state.Project))
        return;
    const std::string path = OwnProjectPath(state);
    state.Project.SaveToFile(path);
    state.SavedProject = state.Project;
    if (RememberRecentProject(state.Config, path))
        state.SaveConfig();
}

void SaveProjectCopy(AppState& state, const std::string& path)
{
    // SavedProject stays as it was, because the project's own file is not written here.
    state.Project.SaveToFile(path);
    if (RememberRecentProject(state.Config, path))
        state.SaveConfig();
}

void SaveRaisedVersionCode(AppState& state, const std::string& givenFile)
{
    const std::string own = OwnProjectPath(state);
    if (!IsExistingFile(own) || SameFile(givenFile, own))
        SaveProject(state);
    else
        WriteVersionCodeInto(state, own);
    // Compared again because SaveProject may just have created the own file; if givenFile names
    // it, the two match only now.
    if (!SameFile(givenFile, own))
        WriteVersionCodeInto(state, givenFile);
}

void SaveProjectValue(const AppState& state, const std::string& givenFile, const std::string& key)
{
    const std::string own = OwnProjectPath(state);
    if (IsExistingFile(own)) {
        WriteValueInto(state, own, key);
    } else {
        EnsureProjectFolder(state);
        KeyValueList project = state.Project;
        project.SaveToFile(own);
    }
    if (!SameFile(givenFile, own))
        WriteValueInto(state, givenFile, key);
}
