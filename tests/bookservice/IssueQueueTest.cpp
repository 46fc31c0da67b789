#include "IssueQueue.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>

namespace {

using namespace std::chrono_literals;

// An issue function that holds every issue until released, and counts them.
class HeldIssues {
public:
    IssuedProgram Issue(const FormFields& fields)
    {
        std::unique_lock lock(mutex_);
        ++started_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
        if (fields.count("fail"))
            throw IssueFailed("tool failed");
        return {fields.at("appid"), fields.at("appid") + "_" + std::to_string(started_), "password", false};
    }
    void Release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    void AwaitStarted(int count)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_ >= count; });
    }
    int Started()
    {
        std::lock_guard lock(mutex_);
        return started_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0;
    bool released_ = false;
};

struct Answer {
    std::promise<IssueOutcome> promise;
    std::future<IssueOutcome> future = promise.get_future();
    IssueQueue::Done Done()
    {
        return [this](const IssueOutcome& outcome) { promise.set_value(outcome); };
    }
};

FormFields FieldsFor(const std::string& appId)
{
    return {{"appid", appId}, {"appname", "App " + appId}};
}

TEST(IssueQueue, AFullQueueTurnsAwayAtOnceAndRepeatsShareOneIssue)
{
    HeldIssues held;
    IssueQueue queue([&](const FormFields& fields) { return held.Issue(fields); }, 1, 1, 600s);
    Answer running, waiting, repeat, turnedAway;
    EXPECT_EQ(queue.Submit(FieldsFor("a"), running.Done()), IssueQueue::Admission::Queued);
    held.AwaitStarted(1);
    EXPECT_EQ(queue.Submit(FieldsFor("b"), waiting.Done()), IssueQueue::Admission::Queued);
    EXPECT_EQ(queue.Submit(FieldsFor("a"), repeat.Done()), IssueQueue::Admission::Joined);
    EXPECT_EQ(queue.Submit(FieldsFor("c"), turnedAway.Done()), IssueQueue::Admission::Busy);
    EXPECT_GE(queue.RetryAfter(), 1s);

    held.Release();
    const IssueOutcome first = running.future.get();
    ASSERT_TRUE(first.issued);
    EXPECT_EQ(repeat.future.get().issued->programName, first.issued->programName);
    EXPECT_TRUE(waiting.future.get().issued);

    // A repeat after the issue ended is answered at once with the same program.
    Answer late;
    EXPECT_EQ(queue.Submit(FieldsFor("a"), late.Done()), IssueQueue::Admission::Joined);
    EXPECT_EQ(late.future.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(late.future.get().issued->programName, first.issued->programName);
    EXPECT_EQ(held.Started(), 2);
}

TEST(IssueQueue, FailuresAreNotSharedWithLaterRepeats)
{
    HeldIssues held;
    held.Release();
    IssueQueue queue([&](const FormFields& fields) { return held.Issue(fields); }, 2, 4, 600s);
    FormFields failing = FieldsFor("a");
    failing["fail"] = "yes";
    for (int attempt = 1; attempt <= 2; ++attempt) {
        Answer answer;
        EXPECT_EQ(queue.Submit(failing, answer.Done()), IssueQueue::Admission::Queued) << attempt;
        EXPECT_TRUE(answer.future.get().failure) << attempt;
    }
    EXPECT_EQ(held.Started(), 2);
}

TEST(IssueQueue, StoppingEndsWaitingIssuesAndFinishesRunningOnes)
{
    HeldIssues held;
    IssueQueue queue([&](const FormFields& fields) { return held.Issue(fields); }, 1, 4, 600s);
    Answer running, waiting;
    queue.Submit(FieldsFor("a"), running.Done());
    held.AwaitStarted(1);
    queue.Submit(FieldsFor("b"), waiting.Done());
    std::thread releaser([&] {
        std::this_thread::sleep_for(50ms);
        held.Release();
    });
    queue.Stop();
    releaser.join();
    EXPECT_THROW(std::rethrow_exception(waiting.future.get().failure), IssueQueue::Stopping);
    EXPECT_TRUE(running.future.get().issued);
    Answer afterwards;
    EXPECT_EQ(queue.Submit(FieldsFor("c"), afterwards.Done()), IssueQueue::Admission::Busy);
}

}
