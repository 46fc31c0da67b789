#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// TERM, INT and HUP end the program like closing its window: the running tool is ended at once
// (from the signal handler itself), then `onSignal` runs on the event loop with the signal.
class TerminationSignals : public QObject {
public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_;
};
