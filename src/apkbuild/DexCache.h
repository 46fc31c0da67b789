#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

// The dex file that the class-to-dex converter made from a set of class files, kept for the later
// builds of one window or command-line batch, and as a file for later windows: the converter's
// output depends on its input classes alone, so the same template with the same book list
// converts once. The key is the SHA-256 of the classes themselves, paths and bytes, with the
// path, size and time of the converter jar and of each library its manifest names, so any changed
// input converts anew. The window keeps its last conversion in memory (one window builds one
// project at a time); the folder keeps the last few, each file named by its key and led by that
// key and the SHA-256 of its dex, so that a file cut short, changed, or copied from another key's
// place is no conversion. Links and other owners' files there are never read.
class DexCache {
public:
    // The most conversions the folder keeps; the least recently used goes first.
    static constexpr std::size_t kKeptFiles = 8;

    DexCache() = default;  // keeps its conversions in memory only
    explicit DexCache(std::string keptFolder);

    // The key of what the converter would read: the ".class" files below `folder`; nothing when
    // one cannot be read.
    static std::optional<std::string> KeyOf(const std::string& converterJar, const std::string& folder);

    // Writes the dex file made from the inputs of this key to `dexFile`, when this window or the
    // folder keeps it; false when neither does, or it could not be written (the converter then
    // runs and names the cause).
    bool WriteKept(const std::string& key, const std::string& dexFile);
    // Keeps what the converter made of the inputs of this key, also in the folder (made
    // owner-only when missing) as far as it can be written there; a dex file that cannot be read
    // is not kept.
    void Keep(const std::string& key, const std::string& dexFile);

private:
    void KeepInFolder(const std::string& key, const std::string& dex) const;

    std::string keptFolder_;
    std::optional<std::pair<std::string, std::string>> last_;  // key, dex
};
