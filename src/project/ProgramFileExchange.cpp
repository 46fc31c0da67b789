/*
 * Moves the project from one program-file reference to the next without losing a file that works.
 * TakeProgramFileReference switches at once or parks the reference in state.AwaitedReference, and
 * AdoptSavedProgramFile completes the switch when the saved download is that very file. Both
 * switch through SwitchReference, which also saves the project.
 */
#include "project/ProgramFileExchange.h"

#include "project/ProjectFile.h"
#include "project/ProjectRules.h"
#include "foundation/AppState.h"
#include "foundation/FileTests.h"

#include <cstdio>
#include <filesystem>

namespace {

// By value: the reference may be the awaited one, which this clears.
void SwitchReference(AppState& state, const std::string reference)
{
    const std::string old = state.Project.GetValue("sn");
    // A reference that is no plain file name must not lead to a removal, and a file that the new
    // reference also uses is kept.
    if (!old.empty() && IsPlainName(ProgramFileNameOf(old))) {
        const std::string oldPath = ProgramFilePathOf(state, old);
        if (oldPath != ProgramFilePathOf(state, reference) && IsExistingFile(oldPath))
            std::remove(oldPath.c_str());
    }
    state.AwaitedReference.clear();
    state.Project.SetValue("sn", reference);
    SaveProject(state);
}

}

void TakeProgramFileReference(AppState& state, const std::string& reference)
{
    if (reference.empty())
        return;
    const std::string old = state.Project.GetValue("sn");
    const bool oldFileWorks = !old.empty() && IsPlainName(ProgramFileNameOf(old)) && IsExistingFile(ProgramFilePathOf(state, old));
    const bool sameFile = IsPlainName(ProgramFileNameOf(reference)) && ProgramFilePathOf(state, old) == ProgramFilePathOf(state, reference);
    // There is nothing to wait for when no working file would be lost, both references name the
    // same file, or the new file is already there.
    if (!oldFileWorks || sameFile || IsExistingFile(ProgramFilePathOf(state, reference))) {
        SwitchReference(state, reference);
        return;
    }
    state.AwaitedReference = reference;
}

bool AdoptSavedProgramFile(AppState& state, const std::string& path)
{
    if (state.AwaitedReference.empty() || !IsPlainName(ProgramFileNameOf(state.AwaitedReference)))
        return false;
    std::error_code error;
    // Compares the files themselves, so differently spelled paths match; an error, such as a
    // missing file, counts as no match.
    if (!std::filesystem::equivalent(path, ProgramFilePathOf(state, state.AwaitedReference), error))
        return false;
    SwitchReference(state, state.AwaitedReference);
    return true;
}

bool ProgramFileAwaited(const AppState& state)
{
    return !state.AwaitedReference.empty();
}
