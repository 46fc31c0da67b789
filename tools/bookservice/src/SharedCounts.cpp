/*
 * Limits work by key through rows of limit_counts, so that all instances on one database share the
 * counts. WindowLimit and GrowingDelay build rules: pure functions from the row as read to either
 * the next row or a wait. Take reads the row, asks the rule and writes the answer only if the row
 * is still as it was read, starting over otherwise. GiveBack and Forget change the row afterwards,
 * each in a single statement.
 */
#include "SharedCounts.h"

#include "StoreSchema.h"

#include <algorithm>

namespace {

using Clock = SharedCounts::Clock;

// Rows untouched for this long are dropped: longer than any rule's window or forgetting time.
constexpr std::chrono::hours kRowLifetime{48};
constexpr std::int64_t kTakesBetweenCleanups = 256;
// Writers racing for one key each succeed in turn; this many lost races means something is wrong.
constexpr int kAttempts = 1000;

Clock::time_point TimeOf(const std::string& milliseconds)
{
    return Clock::time_point(std::chrono::milliseconds(std::stoll(milliseconds)));
}

SqlValue Milliseconds(Clock::time_point time)
{
    return SqlValue::Integer(StoreMilliseconds(time));
}

std::chrono::milliseconds Until(Clock::time_point time, Clock::time_point now)
{
    return std::max(std::chrono::milliseconds(1), std::chrono::ceil<std::chrono::milliseconds>(time - now));
}

}

SharedCounts::SharedCounts(std::shared_ptr<Database> database) : database_(std::move(database))
{
}

std::chrono::milliseconds SharedCounts::Take(const std::string& key, const Rule& rule)
{
    // The counter is this object's own, across all keys, so the 256th, 512th and so on of its
    // calls clean up. Both times must be old: a row whose not_before lies ahead stays.
    if (++takesSinceCleanup_ % kTakesBetweenCleanups == 0)
        database_->Run("DELETE FROM limit_counts WHERE since < $1 AND not_before < $1",
                       {Milliseconds(Clock::now() - kRowLifetime)});
    // Another instance or thread may change the row between reading and writing it: the write
    // names the row as read and is tried again when it no longer matches.
    for (int attempt = 0;; ++attempt) {
        if (attempt == kAttempts)
            throw DatabaseError("the count of " + key + " changes faster than it can be taken");
        const auto rows = database_->Run("SELECT CAST(taken AS TEXT), CAST(since AS TEXT), CAST(not_before AS TEXT) "
                                         "FROM limit_counts WHERE subject = $1",
                                         {SqlValue::Text(key)});
        std::optional<Count> old;
        if (!rows.empty())
            old = Count{std::stoll(rows[0][0]), TimeOf(rows[0][1]), TimeOf(rows[0][2])};
        // The rule runs again on each attempt with the row just read, so it must have no side
        // effects; its now stays that of the first attempt.
        const auto next = rule(old);
        if (const auto* wait = std::get_if<std::chrono::milliseconds>(&next))
            return *wait;
        const Count& count = std::get<Count>(next);
        std::vector<SqlRow> written;
        if (!old) {
            written = database_->Run("INSERT INTO limit_counts (subject, taken, since, not_before) VALUES ($1, $2, $3, $4) "
                                     "ON CONFLICT (subject) DO NOTHING RETURNING subject",
                                     {SqlValue::Text(key), SqlValue::Integer(count.taken), Milliseconds(count.since), Milliseconds(count.notBefore)});
        } else {
            written = database_->Run("UPDATE limit_counts SET taken = $1, since = $2, not_before = $3 "
                                     "WHERE subject = $4 AND taken = $5 AND since = $6 AND not_before = $7 RETURNING subject",
                                     {SqlValue::Integer(count.taken), Milliseconds(count.since), Milliseconds(count.notBefore), SqlValue::Text(key),
                                      SqlValue::Integer(old->taken), Milliseconds(old->since), Milliseconds(old->notBefore)});
        }
        // No row comes back when the insert met a row added meanwhile, or when one of the three
        // old values no longer matches. Nothing was written then, and the loop reads afresh.
        if (!written.empty())
            return std::chrono::milliseconds(0);
    }
}

void SharedCounts::GiveBack(const std::string& key)
{
    database_->Run("UPDATE limit_counts SET taken = taken - 1 WHERE subject = $1 AND taken > 0", {SqlValue::Text(key)});
}

void SharedCounts::Forget(const std::string& key)
{
    database_->Run("DELETE FROM limit_counts WHERE subject = $1", {SqlValue::Text(key)});
}

SharedCounts::Rule WindowLimit(std::int64_t limit, std::chrono::seconds window, Clock::time_point now)
{
    return [=](const std::optional<SharedCounts::Count>& old) -> std::variant<SharedCounts::Count, std::chrono::milliseconds> {
        // With limit 3 and a 60 s window, slots taken at 0, 10 and 20 s make a request at 30 s
        // wait 30 s; one at 60 s opens a new window with taken at 1. A refusal leaves the row
        // unchanged, so asking again does not lengthen the wait.
        if (!old || now >= old->since + window)
            return SharedCounts::Count{1, now, now};
        if (old->taken >= limit)
            return Until(old->since + window, now);
        return SharedCounts::Count{old->taken + 1, old->since, old->notBefore};
    };
}

SharedCounts::Rule GrowingDelay(std::int64_t free, std::chrono::seconds cap, std::chrono::hours forget, Clock::time_point now)
{
    return [=](const std::optional<SharedCounts::Count>& old) -> std::variant<SharedCounts::Count, std::chrono::milliseconds> {
        const std::int64_t taken = old && now < old->since + forget ? old->taken : 0;
        if (taken >= free && old && now < old->notBefore)
            return Until(old->notBefore, now);
        const std::int64_t beyond = taken + 1 - free;  // this slot's place past the free ones
        std::chrono::seconds delay{0};
        // With free 3, the fourth slot has beyond 1 and puts off the next by 1 s, the fifth by 2
        // s, the sixth by 4 s, until cap. Past 30 the cap is used directly, which keeps the shift
        // within 64 bits.
        if (beyond > 0)
            delay = beyond > 30 ? cap : std::min<std::chrono::seconds>(cap, std::chrono::seconds(std::int64_t(1) << (beyond - 1)));
        return SharedCounts::Count{taken + 1, now, now + delay};
    };
}
