/*
 * Brings up the installed book service when a link needs it and nothing accepts connections there.
 * EnsureAnswers probes the port, tries systemd, falls back to a child process, then probes again
 * until the service answers, the child ends or time runs out. It blocks its caller meanwhile. The
 * child and the tail of its output live in the object, so a later call can find the child still
 * running.
 */
#include "htmlui/LocalServiceStarter.h"

#include "foundation/QtText.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>

namespace {

// The service listens within a second of its start; a slow disk or a first start may take longer.
constexpr int kStartMilliseconds = 30000;
constexpr qsizetype kKeptOutput = 4096;

// An accepted connection is enough; no request is sent. The brackets of "[::1]" are link syntax,
// so the socket gets "::1". One probe can block for half a second.
bool Answers(const LocalServiceLaunch& launch)
{
    QString host = ToQt(launch.host);
    if (host.startsWith(QLatin1Char('[')))
        host = host.mid(1, host.size() - 2);
    QTcpSocket socket;
    socket.connectToHost(host, static_cast<quint16>(launch.port));
    return socket.waitForConnected(500);
}

}

LocalServiceStarter::LocalServiceStarter(std::string appDir) : appDir_(std::move(appDir)) {}

LocalServiceStarter::~LocalServiceStarter()
{
    if (!process_ || process_->state() == QProcess::NotRunning)
        return;
    // The service gets five seconds to end by itself before it is killed. One that systemd started
    // is not held in process_ and keeps running.
    process_->terminate();
    if (!process_->waitForFinished(5000))
        process_->kill();
    process_->waitForFinished(1000);
}

bool LocalServiceStarter::StartedBySystemd(const LocalServiceLaunch& launch)
{
    if (launch.systemdUnit.empty())
        return false;
    QProcess systemctl;
    systemctl.start(QStringLiteral("systemctl"), {QStringLiteral("--user"), QStringLiteral("start"), ToQt(launch.systemdUnit)});
    // A systemctl that is missing, too slow or unsuccessful gives false, and the caller then
    // starts its own process.
    return systemctl.waitForFinished(15000) && systemctl.exitStatus() == QProcess::NormalExit && systemctl.exitCode() == 0;
}

std::string LocalServiceStarter::StartOwnProcess(const LocalServiceLaunch& launch)
{
    // A child from an earlier call may still be coming up; replacing its QProcess would kill it.
    if (process_ && process_->state() != QProcess::NotRunning)
        return {};
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // The service ends with the window's program even when that is killed.
    process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    QObject::connect(process_.get(), &QProcess::readyRead, [this] {
        said_ += process_->readAll();
        // Only the last 4096 bytes stay, since the reason for a failure tends to come at the end.
        if (said_.size() > kKeptOutput)
            said_ = said_.right(kKeptOutput);
    });
    said_.clear();
    QStringList arguments;
    for (const std::string& argument : launch.arguments)
        arguments << ToQt(argument);
    process_->start(ToQt(launch.program), arguments);
    // An empty result means the process exists, not that it listens yet; EnsureAnswers waits for
    // that.
    if (!process_->waitForStarted(10000))
        return ToStd(process_->errorString());
    return {};
}

std::string LocalServiceStarter::EnsureAnswers(const std::string& link)
{
    const auto launch = LocalServiceLaunchFor(appDir_, link);
    if (!launch || Answers(*launch))
        return {};
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on each of the returns below.
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    const bool bySystemd = StartedBySystemd(*launch);
    if (!bySystemd) {
        if (const std::string problem = StartOwnProcess(*launch); !problem.empty())
            return launch->program + ": " + problem;
    }
    // The window keeps painting while the service comes up.
    const QDeadlineTimer deadline(kStartMilliseconds);
    while (!deadline.hasExpired()) {
        if (Answers(*launch))
            return {};
        // process_ may be null when systemd did the start, so bySystemd has to be tested first.
        if (!bySystemd && process_->state() == QProcess::NotRunning) {
            // Picks up output that readyRead has not delivered yet, so the message has the child's
            // last words.
            said_ += process_->readAll();
            return launch->CommandText() + "\n" + ToStd(QString::fromUtf8(said_).trimmed());
        }
        // User input is held back, so a click cannot start a second call while this one waits.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 100);
        QThread::msleep(100);
    }
    // A child that is merely slow is left running, and the next call can find it answering.
    return launch->CommandText() + "\n" + ToStd(QString::fromUtf8(said_).trimmed());
}
