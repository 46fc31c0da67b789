#pragma once

#include "ProgramIssuer.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

// How an issue ended: the program, or the exception that stopped it.
struct IssueOutcome {
    std::optional<IssuedProgram> issued;
    std::exception_ptr failure;
};

// How many issues run and wait: every request held for an answer counts, the ones that join an
// issue of the same request too, so that no client holds more than its share of connections.
struct IssueQueueLimits {
    unsigned workers = 2;
    std::size_t capacity = 8;   // requests waiting beyond one running issue per worker
    std::size_t perClient = 2;  // requests one client address may have held at once
    std::chrono::seconds repeatWindow{600};
};

// Issues on a pool of worker threads, off the threads that answer requests. The same request
// (the same fields from the same asker) submitted again while an issue of it waits, runs or
// finished within the repeat window shares that issue instead of making another.
class IssueQueue {
public:
    using Issue = std::function<IssuedProgram(const IssueRequest&)>;
    using Done = std::function<void(const IssueOutcome&)>;
    // ClientBusy: that client has its share held already.
    enum class Admission { Queued, Joined, Busy, ClientBusy };
    // The failure of an issue still waiting when the queue stops.
    class Stopping : public std::runtime_error {
    public:
        Stopping() : std::runtime_error("the service is stopping") {}
    };

    IssueQueue(Issue issue, const IssueQueueLimits& limits);
    ~IssueQueue();
    IssueQueue(const IssueQueue&) = delete;
    IssueQueue& operator=(const IssueQueue&) = delete;

    // done runs once, on a worker thread, or at once for a finished issue; never when refused.
    Admission Submit(const std::string& client, const IssueRequest& request, Done done);
    // When a full queue is likely to have room again, from the issue times seen so far.
    std::chrono::seconds RetryAfter() const;
    // Waiting issues end with a failure; running ones are finished.
    void Stop();

private:
    struct Entry {
        IssueRequest request;
        std::vector<Done> waiting;
        std::optional<IssueOutcome> outcome;
        std::chrono::steady_clock::time_point finishedAt;
    };
    void Work();
    void Answered(const std::string& client);
    void ForgetOldIssues(std::chrono::steady_clock::time_point now);

    Issue issue_;
    std::size_t capacity_;
    std::size_t perClient_;
    std::size_t held_ = 0;
    std::map<std::string, std::size_t> heldByClient_;
    std::size_t workerCount_;
    std::chrono::seconds repeatWindow_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Entry>> waiting_;
    std::map<IssueRequest, std::shared_ptr<Entry>> known_;
    double averageSeconds_ = 10;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};
