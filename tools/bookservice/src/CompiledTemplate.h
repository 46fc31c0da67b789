#pragma once

#include <filesystem>
#include <functional>
#include <shared_mutex>
#include <string>
#include <vector>

// The reader template compiled once for its placeholder package, which each issue renames for its
// own application id. Kept under the digest of what it was compiled from: when the sources
// change, the next issue compiles them again. The folder is its own: cleared of an earlier run's
// template (it may come from other sources) at the start and removed at the end.
class CompiledTemplate {
public:
    using FolderTask = std::function<void(const std::filesystem::path&)>;

    explicit CompiledTemplate(std::filesystem::path folder);
    ~CompiledTemplate();
    CompiledTemplate(const CompiledTemplate&) = delete;
    CompiledTemplate& operator=(const CompiledTemplate&) = delete;

    // Runs use on the template compiled from the sources of digest, after compile has made it
    // in the folder given (which does not exist yet) unless an earlier call did. The template
    // stays in place while use runs; a compile that throws leaves nothing and is tried again
    // at the next call.
    void Use(const std::string& digest, const FolderTask& compile, const FolderTask& use);

private:
    std::filesystem::path folder_;
    std::shared_mutex mutex_;
    std::string digest_;  // of the template in folder_ / digest_; empty while there is none
};

// The digest of what a template is compiled from: every file below sources (names and bytes),
// and the name, size and time of each of the others (the compiler and its class library).
std::string SourcesDigest(const std::filesystem::path& sources, const std::vector<std::filesystem::path>& others);
