/*
 * Moves, lists and measures the book folders of a package. MoveBooks and BookFilesBelow both walk
 * the numbers 1 to kMostBooks through BookFolder, so they agree on the folder names, while
 * BytesBelow takes whatever folder it is given.
 */
#include "packaging/BookStaging.h"

#include "packaging/FolderListing.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {
std::string BookFolder(const std::string& packageFolder, int number)
{
    return packageFolder + "/book" + std::to_string(number);
}

}

void MoveBooks(const std::string& fromPackageFolder, const std::string& toPackageFolder)
{
    std::error_code ignored;
    fs::create_directories(toPackageFolder, ignored);
    for (int number = 1; number <= kMostBooks; ++number) {
        const std::string from = BookFolder(fromPackageFolder, number);
        // symlink_status does not follow links, so a link to a folder stays where it is, and a
        // number without a folder is skipped. A rename that fails leaves its folder at the source,
        // and the loop goes on.
        if (fs::is_directory(fs::symlink_status(from, ignored)))
            fs::rename(from, BookFolder(toPackageFolder, number), ignored);
    }
}

std::vector<std::string> BookFilesBelow(const std::string& packageFolder)
{
    std::vector<std::string> files;
    for (int number = 1; number <= kMostBooks; ++number) {
        ForEachRegularFileBelow(BookFolder(packageFolder, number),
                           [&](const fs::directory_entry& entry) { files.push_back(entry.path().string()); });
    }
    return files;
}

long long BytesBelow(const std::string& folder)
{
    long long total = 0;
    ForEachRegularFileBelow(folder, [&](const fs::directory_entry& entry) {
        std::error_code ignored;
        total += static_cast<long long>(entry.file_size(ignored));
    });
    return total;
}
