/*
 * Drives IssueQueue with a fake issue function that blocks until the test lets go, which puts the
 * test in control of when an issue runs, waits or ends. Submit returns an admission at once, while
 * the outcome comes through a Done callback that Answer turns into a future. Where timing matters
 * the order is Submit, AwaitStarted to be sure that the issue is running, further Submits, then
 * Release. The first three limits of a queue show here as issues running at once, further requests
 * held, and requests per client.
 */
#include "IssueQueue.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>

namespace {

using namespace std::chrono_literals;

// An issue function that holds every issue until released, and counts them.
class HeldIssues {
public:
    // Blocks the calling queue thread until Release, then throws for a form with a fail field or
    // returns a program. The name uses started_ as it stands after the wait: a alone gives a_1,
    // but issues begun meanwhile raise the number.
    IssuedProgram Issue(const IssueRequest& request)
    {
        const FormFields& fields = request.fields;
        std::unique_lock lock(mutex_);
        ++started_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
        if (fields.count("fail"))
            throw IssueFailed("tool failed");
        return {fields.at("appid"), fields.at("appid") + "_" + std::to_string(started_), "password", false};
    }
    // Opens the gate for good: released_ is not reset, so later issues pass straight through.
    void Release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // Waits for a count, not an event, so it returns at once when the issues began before the
    // call.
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
    // Must stay ahead of future, whose initializer uses it; members are built in the order they
    // are declared.
    std::promise<IssueOutcome> promise;
    std::future<IssueOutcome> future = promise.get_future();
    // The callback keeps a pointer to this Answer, which must stay in place until the outcome
    // arrives. A second call would throw, since a promise takes one value.
    IssueQueue::Done Done()
    {
        return [this](const IssueOutcome& outcome) { promise.set_value(outcome); };
    }
};

IssueRequest RequestFor(const std::string& appId, const std::string& owner = "alice")
{
    return {owner, false, {{"appid", appId}, {"appname", "App " + appId}}};
}

// Refers to the fake without owning it, so the tests declare it before the queue and it is
// destroyed later.
IssueQueue::Issue HeldBy(HeldIssues& held)
{
    return [&held](const IssueRequest& request) { return held.Issue(request); };
}

TEST(IssueQueue, EveryHeldRequestCountsAndOnlyTheSameAskerSharesAnIssue)
{
    using Admission = IssueQueue::Admission;
    HeldIssues held;
    // One running and three more make four held requests, and a client may hold two. Client x has
    // its two with running and repeat, so its request for c is refused while the queue still has
    // room.
    IssueQueue queue(HeldBy(held), {1, 3, 2, 600s});
    Answer running, waiting, repeat, overShare, joined, turnedAway, otherOwner;
    EXPECT_EQ(queue.Submit("x", RequestFor("a"), running.Done()), Admission::Queued);
    held.AwaitStarted(1);
    EXPECT_EQ(queue.Submit("y", RequestFor("b"), waiting.Done()), Admission::Queued);
    EXPECT_EQ(queue.Submit("x", RequestFor("a"), repeat.Done()), Admission::Joined);
    EXPECT_EQ(queue.Submit("x", RequestFor("c"), overShare.Done()), Admission::ClientBusy) << "x holds its share";
    EXPECT_EQ(queue.Submit("z", RequestFor("a"), joined.Done()), Admission::Joined);
    // A request joining an issue holds a connection like any other: four held fill the queue.
    EXPECT_EQ(queue.Submit("w", RequestFor("a"), turnedAway.Done()), Admission::Busy);
    EXPECT_EQ(queue.Submit("w", RequestFor("a", "bob"), otherOwner.Done()), Admission::Busy);
    EXPECT_GE(queue.RetryAfter(), 1s);

    held.Release();
    const IssueOutcome first = running.future.get();
    ASSERT_TRUE(first.issued);
    EXPECT_EQ(repeat.future.get().issued->programName, first.issued->programName);
    EXPECT_EQ(joined.future.get().issued->programName, first.issued->programName);
    EXPECT_TRUE(waiting.future.get().issued);

    // A repeat after the issue ended is answered at once with the same program; the same form
    // from another publisher is an issue of its own.
    Answer late, bobs;
    EXPECT_EQ(queue.Submit("z", RequestFor("a"), late.Done()), Admission::Joined);
    // A wait of zero shows that Done was called before Submit returned.
    EXPECT_EQ(late.future.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(late.future.get().issued->programName, first.issued->programName);
    EXPECT_EQ(queue.Submit("z", RequestFor("a", "bob"), bobs.Done()), Admission::Queued);
    EXPECT_NE(bobs.future.get().issued->programName, first.issued->programName);
    // The three are alice's a, b and bob's a; the joined requests started none.
    EXPECT_EQ(held.Started(), 3);
}

TEST(IssueQueue, FailuresAreNotSharedWithLaterRepeats)
{
    HeldIssues held;
    held.Release();
    IssueQueue queue(HeldBy(held), {2, 4, 8, 600s});
    IssueRequest failing = RequestFor("a");
    // The fail field makes the fake throw, and the exception comes back as the outcome's failure.
    // The identical second form is queued as new, so two issues start.
    failing.fields["fail"] = "yes";
    for (int attempt = 1; attempt <= 2; ++attempt) {
        Answer answer;
        EXPECT_EQ(queue.Submit("client", failing, answer.Done()), IssueQueue::Admission::Queued) << attempt;
        EXPECT_TRUE(answer.future.get().failure) << attempt;
    }
    EXPECT_EQ(held.Started(), 2);
}

TEST(IssueQueue, StoppingEndsWaitingIssuesAndFinishesRunningOnes)
{
    HeldIssues held;
    IssueQueue queue(HeldBy(held), {1, 4, 8, 600s});
    Answer running, waiting;
    queue.Submit("client", RequestFor("a"), running.Done());
    // Without this wait, a might still be queued when Stop comes, and would be ended instead of
    // finished.
    held.AwaitStarted(1);
    queue.Submit("client", RequestFor("b"), waiting.Done());
    // The release comes from another thread, because a Stop that waits for the running issue would
    // keep this one from getting to it. The 50 ms give Stop time to begin first.
    std::thread releaser([&] {
        std::this_thread::sleep_for(50ms);
        held.Release();
    });
    queue.Stop();
    releaser.join();
    EXPECT_THROW(std::rethrow_exception(waiting.future.get().failure), IssueQueue::Stopping);
    EXPECT_TRUE(running.future.get().issued);
    Answer afterwards;
    EXPECT_EQ(queue.Submit("client", RequestFor("c"), afterwards.Done()), IssueQueue::Admission::Busy);
}

}
