#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <sys/types.h>

// Replaces `path` with `bytes` through a temporary file in the same folder and a rename, so a
// crash never leaves half a file. A symbolic link stays and its target is replaced. A new file gets
// `newFileMode`, a replaced one keeps its mode; with `ownerOnly` the file is 0600 either way.
// Fails with "Cannot create file ..." when the file cannot be written.
void WriteFileAtomically(const std::string& path, const std::string& bytes, mode_t newFileMode = 0644,
                         bool ownerOnly = false);

// The largest file that ReadWholeFile takes: key=value files are small, and anything bigger is no
// file of ours.
constexpr std::size_t kMaxReadFileBytes = 64u << 20;

// Reads a whole regular file of at most kMaxReadFileBytes as bytes; fails with "Cannot open file ..."
// when it cannot be opened, is no regular file (a FIFO would block, a device never ends) or is larger.
std::string ReadWholeFile(const std::string& path);
// The same, for a cache: nothing where ReadWholeFile fails, and the caller does without the file.
std::optional<std::string> ReadWholeFileOrNothing(const std::string& path);
// The same for a file only this user's own program wrote: nothing when the path is a symbolic link,
// the file has another owner or another name elsewhere (a hard link), or it cannot be read.
std::optional<std::string> ReadOwnFileOrNothing(const std::string& path);

// Copies `from` to `to` through a temporary file in `to`'s folder (named as TempFilePattern names
// it, so a later start removes it when this process was killed), which takes the final name only
// once it is whole, synced and reads back equal to `from`. Nothing is left under either name on a
// failure. Returns 0, or the errno of what failed (ENOSPC for a full disk).
int CopyFileAtomically(const std::string& from, const std::string& to);
