#pragma once

#include <string>

// File tests and changes of the build that never fail it: what is missing, or cannot be copied,
// moved or removed, is passed over silently, and the next tool or the reader app meets the result.

bool IsExistingFile(const std::string& path);   // a regular file, or a link to one
bool IsExistingFolder(const std::string& path); // a folder, or a link to one
bool PathExists(const std::string& path);

void RemoveFileQuietly(const std::string& path);
void CopyFileOver(const std::string& from, const std::string& to);
void MoveFileOver(const std::string& from, const std::string& to);
