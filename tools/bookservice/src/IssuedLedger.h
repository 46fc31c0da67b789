#pragma once

#include <filesystem>
#include <functional>
#include <string>

// A file of every application id a key was made for, one a line, appended and flushed to disk
// before the key is handed out. It lives beside the store but apart from it, so that a store
// lost or replaced by an empty one still says which ids must never get a new key.
class IssuedLedger {
public:
    explicit IssuedLedger(std::filesystem::path file);

    bool Contains(const std::string& appId) const;
    // Whether an id other than appId for which alike holds was recorded.
    bool ContainsOther(const std::string& appId, const std::function<bool(const std::string&)>& alike) const;
    // Throws std::runtime_error when the record cannot be made durable.
    void Record(const std::string& appId);

private:
    bool AnyLine(const std::function<bool(const std::string&)>& matches) const;

    std::filesystem::path file_;
};
