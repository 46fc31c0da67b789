// folvane-sample-build APPDIR PROJECT [BUILDS]
// Starts the main window on APPDIR, opens PROJECT with the Project menu, follows the main page's
// build link and prints the finished package's path (and on standard error the build's time and
// the longest time the window's event loop went without serving a 10 ms timer). With BUILDS, the
// same window builds that many times ("build N: ... ms" for the later ones); with 0 it only opens
// the project, which times the window's own start for benchmarks to leave out of a build's cost.
// Exit code 0 when the package exists (or, with 0 builds, when the project opened).

#include "ScriptedDialogs.h"

#include "htmlui/TMyWebBrowser.h"
#include "app/FolvaneApplication.h"
#include "app/TFormMain.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWebEnginePage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

namespace {

bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    // The timer wakes the loop to look again: waiting for events instead of polling them keeps this
    // tool's own CPU time out of the build's, which benchmarks measure over the whole process tree.
    QTimer poll;
    poll.start(10);
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}

int main(int argc, char* argv[])
{
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: folvane-sample-build APPDIR PROJECT [BUILDS]\n";
        return 2;
    }
    const int builds = argc == 4 ? std::max(0, std::atoi(argv[3])) : 1;
    const std::string appDir = std::filesystem::absolute(argv[1]).lexically_normal().string() + "/";
    const std::string project = std::filesystem::absolute(argv[2]).string();

    TMyWebBrowser::RegisterUrlScheme();
    FolvaneApplication application(argc, argv);
    ScriptedDialogs dialogs(project);
    TFormMain form(appDir, &dialogs);
    form.show();

    bool mainPageLoaded = false;
    QObject::connect(&form.MainBrowser(), &TMyWebBrowser::DocumentCompleted,
                     [&](const QString& url) { mainPageLoaded = mainPageLoaded || url.contains(QLatin1String("folvanedesk")); });
    if (!WaitFor([&] { return mainPageLoaded; }, 60000)) {
        std::cerr << "the main page did not load\n";
        return 1;
    }
    form.mnuOpenClick();
    if (builds == 0) {
        // Opening fills the shown page's fields in place; a second lets that and any late painting end.
        QElapsedTimer settling;
        settling.start();
        WaitFor([&] { return settling.elapsed() >= 1000; }, 2000);
        return 0;
    }
    const std::string apk = appDir + "book/" + form.State().Project.GetValue("appid") + ".apk";
    for (int build = 1; build <= builds; ++build) {
        std::filesystem::remove(apk);
        QElapsedTimer buildClock;
        buildClock.start();
        // A window that answers timers also answers input and paints: the longest gap is the longest freeze.
        qint64 lastTick = 0;
        qint64 longestGap = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, buildClock.elapsed() - lastTick);
            lastTick = buildClock.elapsed();
        });
        ticker.start(10);
        // The build starts from the page's own link, as a click would, and ends with the package or a message.
        form.MainBrowser().page()->runJavaScript(
            QStringLiteral("document.querySelector('a[href=\"Browser:buildbook\"]').click()"));
        // Where the page stops the build before it begins (a book's encoding, the program file's
        // book details), the driver builds all the same, as a user who read the offer would.
        const QString buildAllTheSame = QStringLiteral(
            "(function(){var a=document.querySelector('a[href*=\"buildbook;\"][href*=\"sealed\"]')"
            "||document.querySelector('a[href*=\"buildbook;\"][href*=\"keep-encoding\"]');"
            "if(a&&!a.dataset.driven){a.dataset.driven='1';a.click();}})()");
        QTimer offers;
        QObject::connect(&offers, &QTimer::timeout, [&] {
            if (!form.State().BuildRunning)
                form.MainBrowser().page()->runJavaScript(buildAllTheSame);
        });
        offers.start(500);
        const bool ended = WaitFor(
            [&] { return (std::filesystem::exists(apk) || !dialogs.Messages().empty()) && !form.State().BuildRunning; },
            30 * 60 * 1000);
        offers.stop();
        std::cerr << (build == 1 ? std::string("build") : "build " + std::to_string(build)) << ": " << buildClock.elapsed()
                  << " ms\n";
        std::cerr << "longest gap: " << longestGap << " ms\n";
        if (!ended || !dialogs.Messages().empty()) {
            std::cerr << "the build did not finish\n";
            return 1;
        }
    }
    std::cout << apk << '\n';
    return 0;
}
