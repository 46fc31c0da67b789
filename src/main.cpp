#include "htmlui/TMyWebBrowser.h"
#include "cli/BuildArguments.h"
#include "cli/CommandLineBuild.h"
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
    TMyWebBrowser::RegisterUrlScheme();
    FolvaneApplication application(argc, argv);
    const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    TFormMain formMain(QFileInfo(folder).absolutePath().toStdString() + "/");
    TerminationSignals endOnSignal([&formMain](int signal) { formMain.EndOnSignal(signal); });
    formMain.show();
    return application.exec();
}
