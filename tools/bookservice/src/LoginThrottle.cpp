/*
 * Keeps the times of recent failures for each key, oldest first, and works out from the front one
 * how long the key must pause. Wait counts nothing itself: the caller reports a failed attempt
 * through Failed. Both hold the mutex while Forget trims a list.
 */
#include "LoginThrottle.h"

namespace {

// Keys remembered before the ones without recent failures are dropped.
constexpr std::size_t kKeysBeforeCleanup = 4096;

}

LoginThrottle::LoginThrottle(std::size_t limit, std::chrono::seconds window) : limit_(limit), window_(window)
{
}

std::chrono::seconds LoginThrottle::Wait(const std::string& key, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    const auto found = failures_.find(key);
    if (found == failures_.end())
        return std::chrono::seconds(0);
    Forget(found->second, now);
    if (found->second.size() < limit_)
        return std::chrono::seconds(0);
    const auto left = found->second.front() + window_ - now;
    // Rounded up, so that nobody is told to return too early: 0.5 s left gives 1.
    return std::max(std::chrono::seconds(1), std::chrono::ceil<std::chrono::seconds>(left));
}

void LoginThrottle::Failed(const std::string& key, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    if (failures_.size() >= kKeysBeforeCleanup) {
        for (auto it = failures_.begin(); it != failures_.end();) {
            Forget(it->second, now);
            it = it->second.empty() ? failures_.erase(it) : std::next(it);
        }
    }
    auto& failures = failures_[key];
    Forget(failures, now);
    failures.push_back(now);
    // With a limit of 3, a fourth failure drops the first, and the wait then runs from the second.
    if (failures.size() > limit_)
        failures.pop_front();
}

void LoginThrottle::Forget(std::deque<Clock::time_point>& failures, Clock::time_point now) const
{
    while (!failures.empty() && now - failures.front() >= window_)
        failures.pop_front();
}
