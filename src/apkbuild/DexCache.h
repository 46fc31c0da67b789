#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The dex file that the class-to-dex converter made from a set of class files, kept for the later
// builds of one window or command-line batch, and as a file for later windows: the converter's
// output depends on its input classes alone, so the same template with the same book list
// converts once. The key is the classes themselves, paths and bytes, with the converter jar's
// path, size and time, so any changed input converts anew. The window keeps its last conversion
// in memory (one window builds one project at a time); the folder keeps the last few, each file
// named by the SHA-256 of its inputs and led by the SHA-256 of its dex, so that a file cut short
// or changed is no conversion.
class DexCache {
public:
    struct Inputs {
        std::string converter;                                  // the converter jar's path, size and time
        std::vector<std::pair<std::string, std::string>> classes;  // path below the folder, bytes; by path
        bool operator==(const Inputs&) const = default;
    };

    // The most conversions the folder keeps; the least recently used goes first.
    static constexpr std::size_t kKeptFiles = 8;

    DexCache() = default;  // keeps its conversions in memory only
    explicit DexCache(std::string keptFolder);

    // What the converter would read: the ".class" files below `folder`; nothing when one cannot be read.
    static std::optional<Inputs> InputsOf(const std::string& converterJar, const std::string& folder);

    // Writes the dex file made from exactly these inputs to `dexFile`, when this window or the
    // folder keeps it; false when neither does, or it could not be written (the converter then
    // runs and names the cause).
    bool WriteKept(const Inputs& inputs, const std::string& dexFile);
    // Keeps what the converter made of these inputs, also in the folder (made owner-only when
    // missing) as far as it can be written there; a dex file that cannot be read is not kept.
    void Keep(Inputs inputs, const std::string& dexFile);

private:
    void KeepInFolder(const Inputs& inputs, const std::string& dex) const;

    std::string keptFolder_;
    std::optional<std::pair<Inputs, std::string>> last_;
};
