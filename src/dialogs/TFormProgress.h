#pragma once

#include "toolrun/ToolCommand.h"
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

    // Names the step whose tool starts now; the window shows itself for the build.
    void ShowStep(BuildStep step);
    // Serves the event loop until the tool ends or the user cancels it (a tool that starts after
    // Cancel is ended at once).
    void WaitFor(RunningTool& tool);
    bool CancelRequested() const { return cancelled_; }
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
    RunningTool* runningTool_ = nullptr;
    bool cancelled_ = false;
};
