/*
 * Turns a failed run's report file, or its exit code when no text comes from that file, into one
 * message for the main window.
 */
#include "apkbuild/ToolErrorReport.h"

#include "packaging/StagingFiles.h"
#include "foundation/AppState.h"
#include "foundation/MainWindowServices.h"

#include <string>

void ReportToolError(const AppState& state, MainWindowServices& window, int exitCode)
{
    std::string reason = ReadTextFile(state.AppDir + "error.log");
    if (reason.empty())
        reason = std::to_string(exitCode);
    window.ShowInfo(state.GetLangText("error") + ":" + reason);
}
