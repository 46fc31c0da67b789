/*
 * Carries a termination signal from the handler to the Qt event loop through a pipe. The handler
 * ends the running tools and writes the signal's number as one byte; the notifier wakes the loop,
 * which reads the byte and calls the callback.
 */
#include "app/TerminationSignals.h"

#include "toolrun/ToolProcess.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// At file scope because a signal handler is given no object to reach them through.
int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int signal)
{
    EndRunningToolsNow();
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
}
}

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal))
{
    ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK);
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        if (::read(signalPipe[0], &number, 1) == 1)
            onSignal_(number);
    });
    // Handlers are installed last, when the pipe and its notifier are already set up.
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}
