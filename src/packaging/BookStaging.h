#pragma once

#include <string>
#include <vector>

// The books of a build are the folders book1 ... book10 of the package folder.
inline constexpr int kMostBooks = 10;

// Moves every book folder of `fromPackageFolder` into `toPackageFolder` (created when missing).
void MoveBooks(const std::string& fromPackageFolder, const std::string& toPackageFolder);

// The full paths of every file in the book folders, hidden ones included, links left out.
std::vector<std::string> BookFilesBelow(const std::string& packageFolder);

// The bytes of all regular files below `folder`; links are not followed.
long long BytesBelow(const std::string& folder);
