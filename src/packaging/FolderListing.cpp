/*
 * Reads folders for the build. ListEntries takes a sorted snapshot of one level, while
 * ForEachRegularFileBelow visits files throughout a tree as it finds them. Both report a folder
 * they cannot read through their return value.
 */
#include "packaging/FolderListing.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class FolderHandle {
public:
    explicit FolderHandle(DIR* folder) : folder_(folder) {}
    ~FolderHandle() { if (folder_) ::closedir(folder_); }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    DIR* get() const { return folder_; }

private:
    DIR* folder_;
};

// O_NOFOLLOW refuses a link only as the last part of the path; links in earlier parts are still
// followed. After fdopendir succeeds, closedir closes the descriptor too, so it is closed by hand
// only on failure.
DIR* OpenFolderNoFollow(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    DIR* handle = ::fdopendir(fd);
    if (!handle)
        ::close(fd);
    return handle;
}
}

std::optional<std::vector<FolderEntry>> ListEntries(const std::string& folder, HiddenEntries hidden)
{
    FolderHandle handle(OpenFolderNoFollow(folder));
    if (!handle.get())
        return std::nullopt;
    std::vector<FolderEntry> entries;
    while (const dirent* entry = ::readdir(handle.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || (name[0] == '.' && hidden == HiddenEntries::Skip))
            continue;
        struct stat info {};
        // Looks the name up relative to the open folder, without following links. An entry that
        // vanished since readdir is left out.
        if (::fstatat(::dirfd(handle.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        entries.push_back({entry->d_name, S_ISDIR(info.st_mode), S_ISREG(info.st_mode)});
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

bool ForEachRegularFileBelow(const std::string& folder,
                             const std::function<void(const std::filesystem::directory_entry&)>& visit)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Kept apart from `error`, so one file with an unreadable status is skipped without ending
        // the walk.
        std::error_code statusError;
        if (it->is_regular_file(statusError) && !it->is_symlink(statusError))
            visit(*it);
    }
    return !error;
}
