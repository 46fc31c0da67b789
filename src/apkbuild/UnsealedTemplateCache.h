#pragma once

#include "toolrun/ToolCommand.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The template that unsealing a program file wrote into a staging folder, kept for the later builds
// of one window or command-line batch: unsealing derives its key slowly, and what it writes depends
// on the program file and the unpack command alone (the id, the unpack key, the app's name, the
// encoding, the language). The key is the program file's bytes, compared whole, with the command's
// arguments and environment, so a re-issued program file or a changed value unseals anew; the
// staging folder, which every build names anew, is where it writes and not part of the key. It
// keeps the last template only: one window builds one project at a time.
class UnsealedTemplateCache {
public:
    struct Key {
        std::string programFile;  // its bytes
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        bool operator==(const Key&) const = default;
    };
    // What lies below a staging folder before the unsealing: each file's path, time and size.
    using Listing = std::map<std::string, std::pair<long long, long long>>;

    // Nothing when the program file cannot be read (the unsealing then runs and names the cause).
    static std::optional<Key> KeyOf(const ToolCommand& unseal, const std::string& programFile, const std::string& stagingFolder);
    static Listing ListingOf(const std::string& stagingFolder);

    // Writes the template kept for exactly this key into the staging folder; false when none is
    // kept for it, or it could not be written whole (the unsealing then runs and writes it again).
    bool WriteKept(const Key& key, const std::string& stagingFolder) const;
    // Keeps what the unsealing wrote: the files below the staging folder that are new or newer than
    // in `before`. A file that cannot be read keeps nothing.
    void Keep(Key key, const std::string& stagingFolder, const Listing& before);

private:
    std::optional<std::pair<Key, std::vector<std::pair<std::string, std::string>>>> last_;  // path below, bytes
};
