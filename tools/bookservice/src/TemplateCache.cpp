#include "TemplateCache.h"

#include <algorithm>

namespace fs = std::filesystem;

TemplateCache::TemplateCache(fs::path folder, std::size_t capacity) : folder_(std::move(folder)), capacity_(capacity)
{
    // Templates of an earlier run may come from other template sources.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    fs::create_directories(folder_);
}

TemplateCache::~TemplateCache()
{
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

bool TemplateCache::CopyTo(const std::string& appId, const fs::path& destination)
{
    std::lock_guard lock(mutex_);
    const auto found = std::find(recent_.begin(), recent_.end(), appId);
    if (found == recent_.end())
        return false;
    recent_.splice(recent_.begin(), recent_, found);
    fs::copy(folder_ / appId, destination, fs::copy_options::recursive);
    return true;
}

void TemplateCache::Keep(const std::string& appId, const fs::path& template_)
{
    std::lock_guard lock(mutex_);
    const fs::path cached = folder_ / appId;
    fs::remove_all(cached);
    fs::copy(template_, cached, fs::copy_options::recursive);
    recent_.remove(appId);
    recent_.push_front(appId);
    while (recent_.size() > capacity_) {
        fs::remove_all(folder_ / recent_.back());
        recent_.pop_back();
    }
}
