/*
 * Runs issues on a fixed set of worker threads and lets equal requests share one run. Submit
 * answers from a finished entry in known_, joins an unfinished one, or adds a new one to waiting_,
 * from which Work takes the oldest. Both containers, the entries' outcomes and the held counts are
 * guarded by mutex_. The callbacks run outside that lock, because the wrapped ones take it again
 * in Answered.
 */
#include "IssueQueue.h"

#include <cmath>

using Clock = std::chrono::steady_clock;

namespace {

// Finished issues remembered for repeats, at most.
constexpr std::size_t kRememberedIssues = 256;

}

IssueQueue::IssueQueue(Issue issue, const IssueQueueLimits& limits)
    : issue_(std::move(issue)),
      capacity_(limits.capacity),
      perClient_(std::max<std::size_t>(1, limits.perClient)),
      workerCount_(std::max(1u, limits.workers)),
      repeatWindow_(limits.repeatWindow)
{
    for (std::size_t i = 0; i < workerCount_; ++i)
        workers_.emplace_back([this] { Work(); });
}

IssueQueue::~IssueQueue()
{
    Stop();
}

IssueQueue::Admission IssueQueue::Submit(const std::string& client, const IssueRequest& request, Done done)
{
    std::unique_lock lock(mutex_);
    ForgetOldIssues(Clock::now());
    const auto found = known_.find(request);
    // An entry with an outcome is a success, since Work removes failed ones. The outcome is copied
    // under the lock, and this answer takes no place in the held counts.
    if (found != known_.end() && found->second->outcome) {
        const IssueOutcome outcome = *found->second->outcome;
        lock.unlock();
        done(outcome);
        return Admission::Joined;
    }
    // A request joining a running issue holds a connection as long as a new one: both count.
    if (stopping_ || held_ >= capacity_ + workerCount_)
        return Admission::Busy;
    const auto clientHeld = heldByClient_.find(client);
    if (clientHeld != heldByClient_.end() && clientHeld->second >= perClient_)
        return Admission::ClientBusy;
    const bool joining = found != known_.end();
    if (!joining && waiting_.size() >= capacity_)
        return Admission::Busy;
    ++heldByClient_[client];
    ++held_;
    // The client's place is given back only after done has returned, so the counts cover the
    // answering too.
    Done answer = [this, client, done = std::move(done)](const IssueOutcome& outcome) {
        done(outcome);
        Answered(client);
    };
    if (joining) {
        found->second->waiting.push_back(std::move(answer));
        return Admission::Joined;
    }
    auto entry = std::make_shared<Entry>();
    entry->request = request;
    entry->waiting.push_back(std::move(answer));
    known_.emplace(request, entry);
    waiting_.push_back(entry);
    wake_.notify_one();
    return Admission::Queued;
}

void IssueQueue::Answered(const std::string& client)
{
    std::lock_guard lock(mutex_);
    --held_;
    const auto found = heldByClient_.find(client);
    // Removing clients at zero keeps the map from growing with every client ever seen.
    if (found != heldByClient_.end() && --found->second == 0)
        heldByClient_.erase(found);
}

std::chrono::seconds IssueQueue::RetryAfter() const
{
    std::lock_guard lock(mutex_);
    // With 6 waiting, 2 workers and an average of 1.5 seconds, this is 6 / 2 + 1 = 4 rounds, so 6
    // seconds.
    const double rounds = static_cast<double>(waiting_.size()) / static_cast<double>(workerCount_) + 1;
    return std::chrono::seconds(std::max<long>(1, std::lround(std::ceil(rounds * averageSeconds_))));
}

void IssueQueue::Stop()
{
    std::deque<std::shared_ptr<Entry>> abandoned;
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        stopping_ = true;
        // Taking the queue away leaves the workers only the issues they have begun; those finish
        // and are answered before the joins below return.
        abandoned.swap(waiting_);
        for (const auto& entry : abandoned)
            known_.erase(entry->request);
    }
    wake_.notify_all();
    const IssueOutcome stopped{std::nullopt, std::make_exception_ptr(Stopping())};
    for (const auto& entry : abandoned) {
        for (const Done& done : entry->waiting)
            done(stopped);
    }
    for (std::thread& worker : workers_)
        worker.join();
}

void IssueQueue::Work()
{
    for (;;) {
        std::shared_ptr<Entry> entry;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            // The wait ended with nothing queued, which happens only when stopping.
            if (waiting_.empty())
                return;
            entry = waiting_.front();
            waiting_.pop_front();
        }
        const auto started = Clock::now();
        IssueOutcome outcome;
        try {
            outcome.issued = issue_(entry->request);
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        std::vector<Done> waiting;
        {
            std::lock_guard lock(mutex_);
            const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
            // A moving average that leans on the past: 10 seconds before and 20 now give 7 + 6 =
            // 13.
            averageSeconds_ = 0.7 * averageSeconds_ + 0.3 * seconds;
            entry->outcome = outcome;
            entry->finishedAt = Clock::now();
            // Done under the same lock as setting the outcome, so an equal request either joined
            // in time to be in this list or finds the outcome in Submit.
            waiting.swap(entry->waiting);
            // A failed issue may succeed when tried again: only programs are shared.
            if (outcome.failure)
                known_.erase(entry->request);
        }
        for (const Done& done : waiting)
            done(outcome);
    }
}

void IssueQueue::ForgetOldIssues(Clock::time_point now)
{
    std::size_t finished = 0;
    for (auto it = known_.begin(); it != known_.end();) {
        const bool done = it->second->outcome.has_value();
        finished += done;
        // Unfinished entries stay whatever their age, as later requests must still be able to join
        // them.
        if (done && (now - it->second->finishedAt > repeatWindow_ || finished > kRememberedIssues)) {
            it = known_.erase(it);
            continue;
        }
        ++it;
    }
}
