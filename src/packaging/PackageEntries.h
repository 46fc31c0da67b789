#pragma once

#include <optional>
#include <set>
#include <string>

// The names of every entry of a ZIP archive (an APK); nothing when it cannot be read as one.
std::optional<std::set<std::string>> PackageEntryNames(const std::string& archive);

// Rewrites the archive so that files whose data is already compressed (pictures, sound, archives)
// and resources.arsc are stored as they are: Android maps them straight from the package instead of
// inflating a copy. False when the archive cannot be read or written.
bool StoreCompressedFormats(const std::string& archive);

// Whether an entry of this name is stored uncompressed in the package.
bool IsStoredUncompressed(const std::string& entryName);
