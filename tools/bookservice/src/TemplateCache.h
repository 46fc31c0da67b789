#pragma once

#include <filesystem>
#include <list>
#include <mutex>
#include <string>

// Assembled reader templates by application id, without their BookInfo class and keystore:
// compiling the template is most of an issue's cost, and two issues for one id differ only in
// those two files. Holds at most capacity templates, dropping the least recently used; the
// folder is its own and goes with it.
class TemplateCache {
public:
    TemplateCache(std::filesystem::path folder, std::size_t capacity);
    ~TemplateCache();
    TemplateCache(const TemplateCache&) = delete;
    TemplateCache& operator=(const TemplateCache&) = delete;

    // Copies the cached template of appId to destination (which must not exist); false if none.
    bool CopyTo(const std::string& appId, const std::filesystem::path& destination);
    // Keeps a copy of template as appId's.
    void Keep(const std::string& appId, const std::filesystem::path& template_);

private:
    std::filesystem::path folder_;
    std::size_t capacity_;
    std::mutex mutex_;
    std::list<std::string> recent_;  // most recently used first
};
