#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The names of every entry of a ZIP archive (an APK); nothing when it cannot be read as one.
std::optional<std::set<std::string>> PackageEntryNames(const std::string& archive);

// The bytes of one entry of a ZIP archive (a jar), when it has one of at most `most` bytes;
// nothing when it has none, it is larger, or the archive cannot be read as one.
std::optional<std::string> PackageEntryBytes(const std::string& archive, const std::string& name, std::size_t most);
