#pragma once

#include <filesystem>
#include <list>
#include <mutex>
#include <string>

// Reader templates renamed for an application id, without their BookInfo class and keystore,
// under a name that the issuer makes of the id and the sources: two issues for one id differ
// only in those two files. Holds at most capacity templates, dropping the least recently used;
// the folder is its own and goes with it.
class TemplateCache {
public:
    TemplateCache(std::filesystem::path folder, std::size_t capacity);
    ~TemplateCache();
    TemplateCache(const TemplateCache&) = delete;
    TemplateCache& operator=(const TemplateCache&) = delete;

    // Copies the template cached as name to destination (which must not exist); false if none.
    bool CopyTo(const std::string& name, const std::filesystem::path& destination);
    // Keeps a copy of template as name.
    void Keep(const std::string& name, const std::filesystem::path& template_);
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::size_t capacity_;
    std::mutex mutex_;
    std::list<std::string> recent_;  // most recently used first
};
