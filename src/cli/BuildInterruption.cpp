/*
 * Handles three signals while a BuildInterruption exists, and restores their default action
 * afterwards.
 */
#include "cli/BuildInterruption.h"

#include "toolrun/ToolProcess.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t arrivedSignal = 0;

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int signal)
{
    // Stored before the tools are ended, so that whoever sees a tool die already finds the signal
    // here.
    arrivedSignal = signal;
    EndRunningToolsNow();
}

void Handle(void (*handler)(int), int flags)
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

}

BuildInterruption::BuildInterruption()
{
    // SA_RESETHAND resets each signal separately: after one TERM a second TERM ends the program,
    // while a first INT is still handled.
    Handle(OnSignal, SA_RESTART | SA_RESETHAND);
}

BuildInterruption::~BuildInterruption()
{
    Handle(SIG_DFL, 0);
}

int BuildInterruption::Signal()
{
    return arrivedSignal;
}
