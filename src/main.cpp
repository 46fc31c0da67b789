/*
 * Chooses between printing information, building from the command line and opening the main
 * window, testing for them in that order and returning from the first that applies. Only the
 * window path reaches the display check.
 */
#include "htmlui/TMyWebBrowser.h"
#include "cli/BuildArguments.h"
#include "cli/CommandLineBuild.h"
#include "cli/WindowArguments.h"
#include "app/FolvaneApplication.h"
#include "app/TFormMain.h"
#include "app/TerminationSignals.h"

#include <QDir>
#include <QFileInfo>

int main(int argc, char* argv[])
{
    // Decided before any application object exists: neither these answers nor the build from the
    // command line need a display.
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (const InformationRequest request = AsksForInformation(words); request != InformationRequest::None)
        return PrintInformation(request);
    if (AsksForCommandLineBuild(words))
        return RunCommandLineBuild(argc, argv);
    const WindowArguments window = ParseWindowArguments(words);
    if (window.unknownOption)
        return RefuseWindowCommandLine("cli_unknown_option", *window.unknownOption);
    if (!HasDisplay())
        return RefuseWindowCommandLine("cli_no_display", "");
    TMyWebBrowser::RegisterUrlScheme();
    FolvaneApplication application(argc, argv);
    // The link is resolved to the real executable, so a start through a symlink still gives the
    // folder of the program itself: /opt/app/prog yields /opt/app/.
    const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    TFormMain formMain(QFileInfo(folder).absolutePath().toStdString() + "/");
    // Declared after the form its handler refers to, so it is destroyed first.
    TerminationSignals endOnSignal([&formMain](int signal) { formMain.EndOnSignal(signal); });
    formMain.show();
    if (!window.project.empty())
        formMain.OpenProjectFile(window.project);
    return application.exec();
}
