#pragma once

#include "apkbuild/BuildCommands.h"
#include "packaging/LauncherIcons.h"
#include "toolrun/ToolProcess.h"

#include <functional>
#include <string>

struct AppState;
class MainWindowServices;
class FormPage;

// What a build takes from outside: how a tool runs (and how the caller waits for it) and what time
// of day it is. The defaults run the real tools (the Java steps in one tool host per build),
// waiting without a window, and read the local clock; the main window waits with its progress
// window; tests and the benchmark swap them.
struct BuildDependencies {
    std::function<ToolResult(const ToolCommand&)> runTool;
    std::function<int()> millisecondsOfDay;
    IconRenderer renderIcon;  // none: the chosen icons serve every screen as they are
    // Runs the build's own long file work (rewriting a package of a big book, say); the main
    // window runs it on a worker thread and keeps serving its event loop meanwhile.
    std::function<void(const std::function<void()>&)> runWork = [](const std::function<void()>& work) { work(); };
    // Whether a Java command runs in a JVM that the build's Java steps share; where it does not,
    // the books are unpacked in one run of the unpack tool instead of a JVM each.
    std::function<bool(const ToolCommand&)> sharesOneJvm = [](const ToolCommand&) { return true; };
};

BuildDependencies RealBuildDependencies();

// For a program that ends now (its window closed, or a termination signal): ends the running
// build's tool and removes its staging folder.
void AbortRunningBuild();

// Puts `html` into the main page's element "buildmsg" and lets waiting window messages be
// handled, so the page shows it before the build goes on.
void ShowBuildMessage(MainWindowServices& window, FormPage& mainPage, const std::string& html);

// Turns the current project into AppDir + "book/" + appid + ".apk": checks the project, unpacks
// the program file and the books into a private staging folder, customises the template and runs
// aapt, dx, ApkBuilderMain, zipalign and apksigner. Success is claimed only for a
// package this build made, that holds every staged book file and whose signatures verify.
// Expected failures end in an information box; errors (FolvaneError) end it and reach the error
// box; a cancelled tool ends it with a message. A request while a build runs is refused.
void BuildBook(AppState& state, MainWindowServices& window, FormPage& mainPage,
               const BuildDependencies& dependencies = RealBuildDependencies());
