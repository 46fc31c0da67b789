/*
 * Keeps directory trees on disk under one folder, with a list in memory giving their order of use.
 * The list starts empty, so the constructor clears the folder to match. One mutex covers both,
 * held through the copying, so no tree is evicted while being read.
 */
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

bool TemplateCache::CopyTo(const std::string& name, const fs::path& destination)
{
    std::lock_guard lock(mutex_);
    const auto found = std::find(recent_.begin(), recent_.end(), name);
    if (found == recent_.end())
        return false;
    recent_.splice(recent_.begin(), recent_, found);
    fs::copy(folder_ / name, destination, fs::copy_options::recursive);
    return true;
}

void TemplateCache::Keep(const std::string& name, const fs::path& template_)
{
    std::lock_guard lock(mutex_);
    const fs::path cached = folder_ / name;
    fs::remove_all(cached);
    fs::copy(template_, cached, fs::copy_options::recursive);
    // Dropping the old entry first keeps each name listed once. With capacity 2, keeping a, b,
    // then c evicts a.
    recent_.remove(name);
    recent_.push_front(name);
    while (recent_.size() > capacity_) {
        fs::remove_all(folder_ / recent_.back());
        recent_.pop_back();
    }
}
