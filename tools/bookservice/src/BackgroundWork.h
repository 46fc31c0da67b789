#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads for slow work that must not hold the server's polling threads (password hashes,
// key exports), with a bounded number of jobs waiting.
class BackgroundWork {
public:
    BackgroundWork(unsigned threads, std::size_t capacity);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // False, without running job, when capacity jobs are waiting already or work has stopped.
    bool Submit(std::function<void()> job);
    // Runs the jobs still waiting, then ends the threads.
    void Stop();

private:
    void Work();

    std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
