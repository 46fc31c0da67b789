#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

// Runs steps from a timer, so they run inside the modal loops of popup windows too. A step's
// action runs once its condition holds. When the deadline passes, `rescue` runs (it closes what
// is open) so the test can report instead of hanging.
class StepDriver : public QObject {
public:
    StepDriver(int deadlineMs, std::function<void()> rescue);

    void Step(std::function<bool()> ready, std::function<void()> action);
    void Start() { timer_.start(20); }
    bool Finished() const { return next_ >= steps_.size() || timedOut_; }
    bool TimedOut() const { return timedOut_; }
    std::size_t StepsDone() const { return next_; }

private:
    void Tick();

    struct Entry { std::function<bool()> ready; std::function<void()> action; };
    std::vector<Entry> steps_;
    std::size_t next_ = 0;
    bool busy_ = false;
    bool timedOut_ = false;
    int deadlineMs_;
    qint64 started_ = 0;
    std::function<void()> rescue_;
    QTimer timer_;
};
