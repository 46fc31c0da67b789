/*
 * Keeps the project's unsaved text in one file in the state folder, and reads it back or deletes
 * it later. Writing, finding and dropping all take the path from RecoveryFilePath, so they agree
 * on the file.
 */
#include "project/ProjectRecovery.h"

#include "foundation/AppState.h"
#include "foundation/AtomicFile.h"

#include <filesystem>
#include <sys/stat.h>

std::string RecoveryFilePath(const AppState& state)
{
    return state.StateFolder() + "unsaved.fvp";
}

void KeepUnsavedEdits(const AppState& state)
{
    std::error_code ignored;
    // The folder may not exist yet; an error is ignored here because the write below needs the
    // same folder.
    std::filesystem::create_directories(state.StateFolder(), ignored);
    WriteFileAtomically(RecoveryFilePath(state), state.Project.ToText(), 0600, true);
}

std::optional<RecoveredEdits> FindUnsavedEdits(const AppState& state)
{
    const std::string path = RecoveryFilePath(state);
    const std::optional<std::string> text = ReadWholeFileOrNothing(path);
    struct stat info {};
    if (!text || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    RecoveredEdits edits;
    edits.project.LoadFromText(*text);
    // Each keep replaces the file, so its modification time tells when the edits were kept.
    edits.kept = info.st_mtime;
    return edits;
}

void DropUnsavedEdits(const AppState& state)
{
    std::error_code ignored;
    std::filesystem::remove(RecoveryFilePath(state), ignored);
}
