#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The dex file that the class-to-dex converter made from a set of class files, kept for the later
// builds of one window or command-line batch: the converter's output depends on its input classes
// alone, so the same template with the same book list converts once. The key is the classes
// themselves, paths and bytes compared whole, with the converter jar's size and time, so any
// changed input converts anew. It keeps the last conversion only: one window builds one project
// at a time.
class DexCache {
public:
    struct Inputs {
        std::string converter;                                  // the converter jar's path, size and time
        std::vector<std::pair<std::string, std::string>> classes;  // path below the folder, bytes; by path
        bool operator==(const Inputs&) const = default;
    };

    // What the converter would read: the ".class" files below `folder`; nothing when one cannot be read.
    static std::optional<Inputs> InputsOf(const std::string& converterJar, const std::string& folder);

    // Writes the dex file made from exactly these inputs to `dexFile`, when it is the one kept;
    // false when it is not, or could not be written (the converter then runs and names the cause).
    bool WriteKept(const Inputs& inputs, const std::string& dexFile) const;
    // Keeps what the converter made of these inputs; a file that cannot be read is not kept.
    void Keep(Inputs inputs, const std::string& dexFile);

private:
    std::optional<std::pair<Inputs, std::string>> last_;
};
