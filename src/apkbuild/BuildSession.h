#pragma once

#include "apkbuild/BuildObserver.h"
#include "apkbuild/BuildOutcome.h"
#include "apkbuild/BuildTools.h"
#include "foundation/AppState.h"
#include "packaging/LauncherIcons.h"

#include <functional>
#include <memory>
#include <string>

// What a build takes from outside besides its observer: what time of day it is, how icons are
// drawn, and whether the Java steps share one JVM. Tests and the benchmark swap them.
struct BuildDependencies {
    std::function<int()> millisecondsOfDay;  // none: the local clock
    IconRenderer renderIcon;                 // none: the chosen icons serve every screen as they are
    // Whether a Java command runs in a JVM that the build's Java steps share; where it does not,
    // the books are unpacked in one run of the unpack tool instead of a JVM each. None: as the
    // session's tool launcher would run it.
    std::function<bool(const ToolCommand&)> sharesOneJvm;
};

// One build of a project into the book folder + appid + ".apk", with everything it holds while
// it runs: its staging folder and the program file's unpack key, and the tools it shares with the
// other builds of its window or batch (the tool launcher with the tool JVM, the template's dex),
// or tools of its own. It checks the project, unpacks the program file and the books into a private staging
// folder, customises the template and runs aapt, dx, the APK builder (zipalign checks its
// alignment) and the signer, then the package verifier checks the signatures.
// Success is claimed only for a package this build made, that holds every staged book file and
// whose signatures verify; only then does it take the package's final name. Whatever the end, no
// staging folder and no intermediate package stays behind.
//
// The project comes in as a value, with the page's fields already collected; the session reports
// to its observer alone and never saves a file of the user's: the observer keeps the raised version
// code and an accepted password. Errors (FolvaneError) leave it as exceptions, cleaned up after.
class BuildSession {
public:
    // `shared`: the tools of the window or batch, which outlive the session; none: its own.
    explicit BuildSession(BuildObserver& observer, BuildDependencies dependencies = {}, BuildTools* shared = nullptr);
    ~BuildSession();
    BuildSession(const BuildSession&) = delete;
    BuildSession& operator=(const BuildSession&) = delete;

    // Builds the project that `request` holds (AppDir, configuration, language table, project).
    BuildOutcome Build(const AppState& request);

    // For a program that ends now (its window closed, or a termination signal): ends the running
    // build's tools and removes its staging folder.
    static void AbortRunning();

private:
    BuildObserver& observer_;
    BuildDependencies dependencies_;
    std::unique_ptr<BuildTools> own_;
    BuildTools& tools_;
};
