#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>

// Failed sign-ins counted by key (a client address, an account name): after limit failures
// within the window, attempts under that key wait until the oldest failure leaves the window.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;
    LoginThrottle(std::size_t limit, std::chrono::seconds window);

    // How long attempts under key must wait; zero when they may go ahead.
    std::chrono::seconds Wait(const std::string& key, Clock::time_point now);
    void Failed(const std::string& key, Clock::time_point now);

private:
    void Forget(std::deque<Clock::time_point>& failures, Clock::time_point now) const;

    std::size_t limit_;
    std::chrono::seconds window_;
    std::mutex mutex_;
    std::map<std::string, std::deque<Clock::time_point>> failures_;
};
