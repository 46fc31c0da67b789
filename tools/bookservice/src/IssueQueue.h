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

// Issues on a pool of worker threads, off the threads that answer requests. At most capacity
// issues wait; the same fields submitted again while an issue of them waits, runs or finished
// within the repeat window share that issue instead of making another.
class IssueQueue {
public:
    using Issue = std::function<IssuedProgram(const FormFields&)>;
    using Done = std::function<void(const IssueOutcome&)>;
    enum class Admission { Queued, Joined, Busy };
    // The failure of an issue still waiting when the queue stops.
    class Stopping : public std::runtime_error {
    public:
        Stopping() : std::runtime_error("the service is stopping") {}
    };

    IssueQueue(Issue issue, unsigned workers, std::size_t capacity, std::chrono::seconds repeatWindow);
    ~IssueQueue();
    IssueQueue(const IssueQueue&) = delete;
    IssueQueue& operator=(const IssueQueue&) = delete;

    // done runs once, on a worker thread, or at once for a finished issue; never for Busy.
    Admission Submit(const FormFields& fields, Done done);
    // When a full queue is likely to have room again, from the issue times seen so far.
    std::chrono::seconds RetryAfter() const;
    // Waiting issues end with a failure; running ones are finished.
    void Stop();

private:
    struct Entry {
        FormFields fields;
        std::vector<Done> waiting;
        std::optional<IssueOutcome> outcome;
        std::chrono::steady_clock::time_point finishedAt;
    };
    void Work();
    void ForgetOldIssues(std::chrono::steady_clock::time_point now);

    Issue issue_;
    std::size_t capacity_;
    std::size_t workerCount_;
    std::chrono::seconds repeatWindow_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Entry>> waiting_;
    std::map<FormFields, std::shared_ptr<Entry>> known_;
    double averageSeconds_ = 10;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};
