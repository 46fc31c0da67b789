#pragma once

#include <optional>
#include <string>

// One file of the template that a program file (.fvm) seals, read as the unpack tool reads it
// (tools/fvmtool ProgramFile.java: the key from the application id and the unpack key in the
// file's first 32 bytes, PBKDF2-HMAC-SHA256, AES-256-GCM over a ZIP), without running a tool:
// what the page can show before a build. Nothing when the file cannot be read, is no program
// file, was issued for another application id, is damaged, or holds no such entry of at most
// `most` bytes.
std::optional<std::string> SealedTemplateEntry(const std::string& programFile, const std::string& appid, const std::string& entry,
                                               std::size_t most = 1 << 20);

// The template's BookInfo class, which holds the books' titles, authors and dates.
inline constexpr const char* kBookInfoEntry = "bin/BookInfo.class";
