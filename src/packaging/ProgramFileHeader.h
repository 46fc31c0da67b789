#pragma once

#include <cstddef>
#include <string>

// Up to `count` bytes (at most 1024) from `offset` of a file, with leading and trailing bytes of
// code 0 to 32 removed; empty text when nothing could be read. The build reads the unpack key
// from the program file's first 32 bytes. Fails with "Cannot open file ..." when the file cannot be opened.
std::string ReadHeaderField(const std::string& path, std::size_t offset, std::size_t count);
