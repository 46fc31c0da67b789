#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

// The names of every entry of a ZIP archive (an APK); nothing when it cannot be read as one.
std::optional<std::set<std::string>> PackageEntryNames(const std::string& archive);
