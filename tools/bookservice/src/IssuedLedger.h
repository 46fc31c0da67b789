#pragma once

#include <filesystem>
#include <string>

// A file of every application id a key was made for, one a line, appended and flushed to disk
// before the key is handed out. It lives beside the store but apart from it, so that a store
// lost or replaced by an empty one still says which ids must never get a new key.
class IssuedLedger {
public:
    explicit IssuedLedger(std::filesystem::path file);

    bool Contains(const std::string& appId) const;
    // Throws std::runtime_error when the record cannot be made durable.
    void Record(const std::string& appId);

private:
    std::filesystem::path file_;
};
