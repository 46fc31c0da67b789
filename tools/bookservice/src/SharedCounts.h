#pragma once

#include "Database.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

// Counts that limit work (password checks, issues) by a key such as a client address or an
// account, kept in the store so that every instance serving it enforces one limit. A slot is
// taken before the work it limits, in a compare-and-swap on the key's row, so requests arriving
// at once cannot all start before any of them is counted; work that ends without being counted
// (it succeeded, or never ran) gives its slot back.
class SharedCounts {
public:
    using Clock = std::chrono::system_clock;

    // A key's row: slots taken, when its current window began (or its last failure), and the
    // earliest time the next slot may be taken.
    struct Count {
        std::int64_t taken = 0;
        Clock::time_point since;
        Clock::time_point notBefore;
    };
    // The row after one more slot, or how long until one can be had.
    using Rule = std::function<std::variant<Count, std::chrono::milliseconds>(const std::optional<Count>&)>;

    explicit SharedCounts(std::shared_ptr<Database> database);

    // Takes a slot under key as rule allows: zero when taken, else the wait. Throws DatabaseError.
    std::chrono::milliseconds Take(const std::string& key, const Rule& rule);
    // One slot fewer under key (work that was not to be counted).
    void GiveBack(const std::string& key);
    // Clears key's count (the account's owner proved who they are).
    void Forget(const std::string& key);

private:
    std::shared_ptr<Database> database_;
    std::atomic<std::int64_t> takesSinceCleanup_ = 0;
};

// At most limit slots in a window that opens with the first of them; then none until it ends.
SharedCounts::Rule WindowLimit(std::int64_t limit, std::chrono::seconds window, SharedCounts::Clock::time_point now);

// free slots at once; each one after waits twice as long as the one before (a second first, at
// most cap). A count whose last slot is older than forget starts again.
SharedCounts::Rule GrowingDelay(std::int64_t free, std::chrono::seconds cap, std::chrono::hours forget,
                                SharedCounts::Clock::time_point now);
