#pragma once

// folvane --build: builds each project as the main page's build link would, without a window or a
// display. Progress lines go to standard error, the path of each finished package (or, with
// --json, one result line per project) to standard output.
// Exit code: 0 when every package was built, 1 when a project was not, 2 for a wrong command line,
// 128 + the signal's number when a signal ended the run.
int RunCommandLineBuild(int argc, char* argv[]);

enum class InformationRequest;
struct AppState;

// The settings and language table that the program's folder gives a command line: config.ini
// beside the executable, and the language it names or the locale's.
void LoadCommandLineSettings(AppState& state);

// folvane --help or --version: prints the usage in the interface language, or the version, to
// standard output without a display and returns 0.
int PrintInformation(InformationRequest request);
