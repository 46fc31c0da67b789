/*
 * Polls the next step on each timer tick and runs its action once ready. The deadline counts from
 * construction, not from Start().
 */
#include "StepDriver.h"

#include <QDateTime>

StepDriver::StepDriver(int deadlineMs, std::function<void()> rescue) : deadlineMs_(deadlineMs), rescue_(std::move(rescue))
{
    started_ = QDateTime::currentMSecsSinceEpoch();
    connect(&timer_, &QTimer::timeout, this, &StepDriver::Tick);
}

void StepDriver::Step(std::function<bool()> ready, std::function<void()> action)
{
    steps_.push_back({std::move(ready), std::move(action)});
}

void StepDriver::Tick()
{
    if (busy_ || Finished())
        return;
    busy_ = true;
    if (QDateTime::currentMSecsSinceEpoch() - started_ > deadlineMs_) {
        timedOut_ = true;
        timer_.stop();
        rescue_();
    } else if (steps_[next_].ready()) {
        // Advance first: the action may open a modal window whose loop calls us again.
        Entry& entry = steps_[next_++];
        // Cleared before the action, or ticks inside a modal loop it opens would return early and
        // the later steps could never close that window.
        busy_ = false;
        entry.action();
        return;
    }
    busy_ = false;
}
