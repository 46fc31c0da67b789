#pragma once

#include <string>
#include <sys/types.h>

// Replaces `path` with `bytes` through a temporary file in the same folder and a rename,
// so a crash never leaves half a file. A new file gets `newFileMode`; a replaced file keeps its mode.
// Fails with "Cannot create file ..." when the file cannot be written.
void WriteFileAtomically(const std::string& path, const std::string& bytes, mode_t newFileMode = 0644);

// Reads a whole file as bytes; fails with "Cannot open file ..." when it cannot be opened.
std::string ReadWholeFile(const std::string& path);
