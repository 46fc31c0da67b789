#pragma once

#include "packaging/BuildCommands.h"

#include <functional>
#include <string>

struct AppState;
class MainWindowServices;
class FormPage;

// What a build takes from outside: how a tool runs and what time of day it is.
// The defaults run the real program and read the local clock; tests and the benchmark swap them.
struct BuildDependencies {
    std::function<int(const ToolCommand&)> runTool;
    std::function<int()> millisecondsOfDay;
};

BuildDependencies RealBuildDependencies();

// Puts `html` into the main page's element "buildmsg" and lets waiting window messages be
// handled, so the page shows it before the build goes on.
void ShowBuildMessage(MainWindowServices& window, FormPage& mainPage, const std::string& html);

// Turns the current project into AppDir + "book/" + appid + ".apk": checks the project, unpacks
// the program file and the books into a private staging folder, customises the template and runs
// aapt, dx, ApkBuilderMain, jarsigner and zipalign. Expected failures end in an information box;
// errors (FolvaneError) end it and reach the error box. A request while a build runs is refused.
void BuildBook(AppState& state, MainWindowServices& window, FormPage& mainPage,
               const BuildDependencies& dependencies = RealBuildDependencies());
