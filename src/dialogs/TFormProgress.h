#pragma once

#include "apkbuild/BuildCommands.h"
#include "toolrun/ToolLauncher.h"
#include "toolrun/ToolProcess.h"

#include <QDialog>
#include <QElapsedTimer>

#include <functional>

struct AppState;
class QLabel;
class QPushButton;
class QTimer;

// The build's progress window: modal over the main window while the build runs, it names the
// running step, counts the time and offers Cancel. While a tool runs, the program keeps painting
// and answering timers; input reaches only this window.
class TFormProgress : public QDialog {
    Q_OBJECT
public:
    TFormProgress(QWidget* owner, const AppState& state);
    ~TFormProgress() override;

    // Runs the tool until it ends or the user cancels it; the window shows itself for the run.
    // The Java steps of the build share one tool host, which ends with this window.
    ToolResult Run(const ToolCommand& command);
    // Whether the command would run in the tool host that the build's Java steps share.
    bool SharesOneJvm(const ToolCommand& command) const { return launcher_.WouldHost(command); }
    // Runs `work` on a worker thread and serves the event loop until it is done; an exception it
    // throws comes out here. Cancel waits for it, since files are half written meanwhile.
    void RunWork(const std::function<void()>& work);

    QString StepText() const;
    QPushButton* CancelButton() const { return btnCancel_; }

signals:
    // Emitted from the worker thread when the work of RunWork has ended, so the wait ends at once.
    void WorkEnded();

protected:
    // Escape and the window's close button cancel, as the Cancel button does.
    void reject() override;

private:
    // Paints and answers timers, taking input only for this window, until `done` holds.
    // While `wakeFd` names a descriptor, its turning readable checks `done` at once rather than at
    // the next poll.
    void ServeEventsUntil(const std::function<bool()>& done, const std::function<int()>& wakeFd = {});
    void CancelClick();
    void ShowElapsed();

    const AppState& state_;
    QLabel* lblStep_;
    QLabel* lblElapsed_;
    QPushButton* btnCancel_;
    QTimer* clock_;
    QElapsedTimer sinceStart_;
    ToolLauncher launcher_;
    RunningTool* runningTool_ = nullptr;
    bool cancelled_ = false;
};
