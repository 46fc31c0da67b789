#pragma once

#include <string>

#include "foundation/FileTests.h"

// File changes of the build that never fail it: what is missing, or cannot be copied, moved or
// removed, is passed over silently, and the next tool or the reader app meets the result.

void RemoveFileQuietly(const std::string& path);
void CopyFileOver(const std::string& from, const std::string& to);
void MoveFileOver(const std::string& from, const std::string& to);
