/*
 * Names temporary files after the process that writes them, and deletes those whose writer no
 * longer runs. TempFilePattern and WriterOf are two halves of one format: the first appends
 * marker, process id, dash and six X's to the target, the second parses these pieces back from a
 * file name. A change to one needs the same change to the other, or leftovers stay unrecognised.
 */
#include "foundation/TempFiles.h"

#include "foundation/AppState.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>
#include <signal.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarker = ".folvane-";
constexpr std::size_t kRandomLength = 6;   // the "XXXXXX" that mkstemp fills in

// The writing process of a temporary file named <target>.folvane-<pid>-XXXXXX; nothing for other names.
std::optional<pid_t> WriterOf(std::string_view name)
{
    // The last marker counts, as the target's own name may contain one too;
    // "a.ini.folvane-412-aB3xYz" gives 412.
    const std::size_t marker = name.rfind(kMarker);
    if (marker == std::string_view::npos || marker == 0)
        return std::nullopt;
    const std::string_view rest = name.substr(marker + kMarker.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || rest.size() - dash - 1 != kRandomLength)
        return std::nullopt;
    const std::string_view random = rest.substr(dash + 1);
    if (!std::all_of(random.begin(), random.end(), [](unsigned char c) { return std::isalnum(c); }))
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    // The digits must reach right up to the dash. Zero and negative ids are refused because kill()
    // would take them for process groups.
    if (error != std::errc() || end != rest.data() + dash || pid <= 0)
        return std::nullopt;
    return pid;
}

bool IsRunning(pid_t pid)
{
    // Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but
    // belongs to another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}

void RemoveStaleTempFilesIn(const std::string& folder)
{
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const auto writer = WriterOf(entry->path().filename().native());
        std::error_code ignored;
        // is_regular_file follows links, so links need their own test.
        if (writer && entry->is_regular_file(ignored) && !entry->is_symlink(ignored) && !IsRunning(*writer))
            ::unlink(entry->path().c_str());
    }
}

std::string TempFilePattern(const std::string& target)
{
    return target + std::string(kMarker) + std::to_string(::getpid()) + "-" + std::string(kRandomLength, 'X');
}

void RemoveStaleTempFiles(const AppState& state)
{
    RemoveStaleTempFilesIn(state.ConfigFolder());
    RemoveStaleTempFilesIn(state.ProjectFolder());
    RemoveStaleTempFilesIn(state.BookFolder());
}
