#pragma once

struct AppState;
class MainWindowServices;

// Tells the user why the unpack tool failed: the "error" text, ":" and what the tool left in
// AppDir + "error.log" (shown unchanged), or the exit code when that file is missing or empty.
void ReportToolError(const AppState& state, MainWindowServices& window, int exitCode);
