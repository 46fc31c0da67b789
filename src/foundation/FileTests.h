#pragma once

#include <string>
#include <sys/types.h>

// File-system tests that never fail: a path that cannot be examined counts as absent.
bool IsExistingFile(const std::string& path);   // a regular file, or a link to one
bool IsExistingFolder(const std::string& path); // a folder, or a link to one
bool PathExists(const std::string& path);

// Creates `folder` (one level, not its parents) unless it exists; fails with "Cannot create <folder>".
void EnsureFolder(const std::string& folder, mode_t mode);
