/*
 * Hands jobs from a bounded queue to a fixed set of threads. Submit adds under the mutex and wakes
 * one thread, Work takes jobs in order of arrival, and Stop lets the threads empty the queue
 * before it joins them.
 */
#include "BackgroundWork.h"

BackgroundWork::BackgroundWork(unsigned threads, std::size_t capacity) : capacity_(capacity)
{
    for (unsigned i = 0; i < std::max(1u, threads); ++i)
        threads_.emplace_back([this] { Work(); });
}

BackgroundWork::~BackgroundWork()
{
    Stop();
}

bool BackgroundWork::Submit(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || jobs_.size() >= capacity_)
            return false;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void BackgroundWork::Stop()
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void BackgroundWork::Work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so others can submit meanwhile. A job must catch its own
        // exceptions: one that escapes a thread ends the process.
        job();
    }
}
