/*
 * Opens the main window with the folder of the running executable, links resolved and a slash
 * appended, then runs the event loop until it ends.
 */
#include "htmlui/TMyWebBrowser.h"
#include "app/FolvaneApplication.h"
#include "app/TFormMain.h"

#include <QDir>
#include <QFileInfo>

int main(int argc, char* argv[])
{
    TMyWebBrowser::RegisterUrlScheme();
    FolvaneApplication application(argc, argv);
    const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    TFormMain formMain(QFileInfo(folder).absolutePath().toStdString() + "/");
    formMain.show();
    return application.exec();
}
