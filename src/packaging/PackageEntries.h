#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

// The names of every entry of a ZIP archive (an APK); nothing when it cannot be read as one.
std::optional<std::set<std::string>> PackageEntryNames(const std::string& archive);

// Moves every file below `folder` whose data is already compressed (pictures, sound, archives)
// into `archive` as a stored entry named by its path below `folder`, and stores the archive's own
// resources.arsc. Android maps stored entries straight from the package instead of inflating a
// copy, and the APK builder copies an archive's stored entries as they are, where it compresses
// every file of a folder at its slowest level. Gives the names of the moved entries; nothing when
// the archive cannot be read or written, and then the folder is as it was.
std::optional<std::vector<std::string>> MoveCompressedFormatsInto(const std::string& archive, const std::string& folder);

// Whether an entry of this name is stored uncompressed in the package.
bool IsStoredUncompressed(const std::string& entryName);
