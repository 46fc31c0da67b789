/*
 * Keeps a modal progress window alive while a build waits for tools or does its own work. WaitFor
 * and RunWork block their caller in a nested event loop, run by ServeEventsUntil, that ends when a
 * condition holds; the poll timer, the descriptor notifier and WorkEnded only prompt another check
 * of it. Cancelling sets cancelled_, which is not cleared again, and cancels the tool in
 * runningTool_, if there is one.
 */
#include "dialogs/TFormProgress.h"

#include "foundation/AppState.h"
#include "foundation/QtText.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <exception>
#include <thread>

namespace {
constexpr int kPollMs = 15;
constexpr int kClockMs = 250;
}

TFormProgress::TFormProgress(QWidget* owner, const AppState& state) : QDialog(owner), state_(state)
{
    setObjectName(QStringLiteral("FormProgress"));
    setWindowTitle(ToQt(state_.GetLangText("progress_title")));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMinimumWidth(360);

    lblStep_ = new QLabel(this);
    lblStep_->setTextFormat(Qt::PlainText);
    lblElapsed_ = new QLabel(this);
    lblElapsed_->setTextFormat(Qt::PlainText);
    auto* busy = new QProgressBar(this);
    busy->setRange(0, 0);  // a busy indicator: the tools tell nothing of their progress
    busy->setTextVisible(false);
    btnCancel_ = new QPushButton(ToQt(state_.GetLangText("cancel")), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel_, &QPushButton::clicked, this, &TFormProgress::CancelClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStep_);
    layout->addWidget(busy);
    layout->addWidget(lblElapsed_);
    layout->addWidget(btnCancel_, 0, Qt::AlignRight);

    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, this, &TFormProgress::ShowElapsed);
    clock_->start(kClockMs);
    // Started before the first ShowElapsed, which reads it.
    sinceStart_.start();
    ShowElapsed();
}

TFormProgress::~TFormProgress() = default;

void TFormProgress::ShowStep(BuildStep step)
{
    // Shown counting from 1: a step with the enum value 2 reads as 3.
    const int number = static_cast<int>(step) + 1;
    lblStep_->setText(ToQt(state_.GetLangText("progress_step") + " " + std::to_string(number) + "/" +
                           std::to_string(kBuildStepCount) + "  " + state_.GetLangText(BuildStepKey(step))));
    if (!isVisible())
        show();
}

void TFormProgress::WaitFor(RunningTool& tool)
{
    if (cancelled_) {
        tool.Cancel();
        return;
    }
    // Lets CancelClick, called from within the event loop, reach the tool; it clears the pointer,
    // which also ends the wait below.
    runningTool_ = &tool;
    ServeEventsUntil([&] { return !runningTool_ || tool.Poll(0); }, [&] { return tool.WakeFd(); });
    // The tool belongs to the caller, so the pointer must not outlast this call.
    runningTool_ = nullptr;
    // Cancelled while waiting: the tool was ended; take in what it left.
    while (!tool.Poll(0)) {
    }
}

void TFormProgress::RunWork(const std::function<void()>& work)
{
    std::atomic<bool> done = false;
    // Needs no lock: the worker writes it, and it is read only after join.
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception leaving the thread's function would end the program, so it is carried
            // over to the caller's thread.
            failure = std::current_exception();
        }
        // Set before the signal, so that the check the signal queues in the waiting thread already
        // finds it true.
        done = true;
        emit WorkEnded();
    });
    ServeEventsUntil([&] { return done.load(); });
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

void TFormProgress::ServeEventsUntil(const std::function<bool()>& done, const std::function<int()>& wakeFd)
{
    QEventLoop waiting;
    bool finished = false;
    // Events still queued after quit may call this again; `finished` keeps `done` from being asked
    // once it has held.
    const auto check = [&] {
        if (!finished && done()) {
            finished = true;
            waiting.quit();
        }
    };
    QTimer poll;
    connect(&poll, &QTimer::timeout, &waiting, check);
    connect(this, &TFormProgress::WorkEnded, &waiting, check);
    poll.start(kPollMs);
    // A tool's end or answer shows at once on its descriptor; the timer covers the rest, and the
    // notifier stops as soon as the descriptor is closed or replaced.
    const int fd = wakeFd ? wakeFd() : -1;
    std::unique_ptr<QSocketNotifier> news;
    if (fd >= 0) {
        news = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(news.get(), &QSocketNotifier::activated, &waiting, [&] {
            // Off during the check, because `done` may close the descriptor and the notifier would
            // then watch a dead or reused number. If it stays off, the timer alone carries the
            // wait on.
            news->setEnabled(false);
            check();
            news->setEnabled(!finished && wakeFd() == fd);
        });
    }
    // Nothing is checked before the loop starts, so a condition that already holds ends it at the
    // first prompt, normally within one poll interval.
    waiting.exec();
}

QString TFormProgress::StepText() const
{
    return lblStep_->text();
}

void TFormProgress::reject()
{
    // The base reject is not called, so the window stays up while the tool or the work comes to
    // its end.
    CancelClick();
}

void TFormProgress::CancelClick()
{
    cancelled_ = true;
    btnCancel_->setEnabled(false);
    if (runningTool_)
        runningTool_->Cancel();
    runningTool_ = nullptr;
}

void TFormProgress::ShowElapsed()
{
    // Minutes are not split into hours: 125 seconds show as 2:05 and 3725 as 62:05.
    const qint64 seconds = sinceStart_.elapsed() / 1000;
    lblElapsed_->setText(ToQt(state_.GetLangText("progress_elapsed")) + QStringLiteral(" %1:%2")
                                                                             .arg(seconds / 60)
                                                                             .arg(seconds % 60, 2, 10, QLatin1Char('0')));
}
