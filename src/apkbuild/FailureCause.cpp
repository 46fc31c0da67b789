/*
 * Turns a failed tool run, or the state of a folder, into a cause that can be shown.
 * CauseOfToolFailure first goes by how the tool ended and reads its output only if it exited by
 * itself; there the first matching sign wins, so the order of the tests is part of the result.
 * FolderProblem asks the file system instead, and OutputGist cuts a long output down to its last
 * telling lines. The functions keep no state between calls.
 */
#include "apkbuild/FailureCause.h"

#include "apkbuild/ApkBuilderTool.h"
#include "foundation/Text.h"

#include <array>
#include <cerrno>
#include <initializer_list>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
constexpr std::size_t kGistLines = 4;
// Measured in bytes, as std::string counts them: 300 two-byte letters fill it.
constexpr std::size_t kGistCharacters = 600;

// The template's launcher icons live in one density folder per icon field.
const char* IconFieldIn(const std::string& output)
{
    struct Slot { const char* folder; const char* field; };
    static constexpr std::array<Slot, 3> kSlots{{{"drawable-hdpi", "field_bookicon_h"},
                                                 {"drawable-mdpi", "field_bookicon_m"},
                                                 {"drawable-ldpi", "field_bookicon_l"}}};
    // The order of the table decides, not the order in the output: if both hdpi and ldpi folders
    // are named, the hdpi field is returned.
    for (const Slot& slot : kSlots) {
        if (Contains(output, slot.folder))
            return slot.field;
    }
    return nullptr;
}

// The rest of the line after `sign`, when the output holds it.
std::optional<std::string> WordsAfter(const std::string& output, const char* sign)
{
    const std::size_t at = output.find(sign);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t start = at + std::string_view(sign).size();
    // When no line end follows, find_first_of gives npos and the count becomes larger than what is
    // left; substr then stops at the end of the output.
    return output.substr(start, output.find_first_of("\r\n", start) - start);
}

bool MentionsAny(const std::string& output, std::initializer_list<const char*> signs)
{
    for (const char* sign : signs) {
        if (ContainsNoCase(output, sign))
            return true;
    }
    return false;
}
}

FailureCause CauseOfToolFailure(const ToolCommand& command, const ToolResult& result)
{
    // Every ending but Exited returns from here, so output left by a cancelled or killed tool is
    // never searched for signs.
    switch (result.end) {
    case ToolEnd::Cancelled:
        return {BuildCause::Cancelled, {}, {}};
    case ToolEnd::NotStarted:
        if (Contains(command.program, "/bin/java"))
            return {BuildCause::NotAJdk, {"cause_no_java"}, {}};
        return {BuildCause::ToolMissing, {"cause_tool_missing"}, {}};
    case ToolEnd::Signalled:
        return {BuildCause::ToolKilled, {"cause_killed"}, {}};
    case ToolEnd::Lost:
        return {BuildCause::ToolKilled, {"cause_tool_lost"}, {}};
    case ToolEnd::Exited:
        break;
    }
    const std::string& said = result.output;
    if (MentionsAny(said, {"password was incorrect", "wrong password", "failed to decrypt"}))
        return {BuildCause::WrongPassword, {"cause_wrong_password"}, {}};
    // These signs count only while resources are compiled. The second key names the icon field
    // when the output mentions its density folder; otherwise the cause stands without a field.
    if (command.step == BuildStep::CompileResources &&
        MentionsAny(said, {"libpng error", "failure processing png", "unable to open png", "not a png file", "invalid png",
                           "crc error", "error: failure processing", "bad image"})) {
        if (const char* field = IconFieldIn(said))
            return {BuildCause::ImageRefused, {"cause_bad_image", field}, {}};
        return {BuildCause::ImageRefused, {"cause_bad_image"}, {}};
    }
    // The rest of the line after the sign travels along as the detail, so the tool must print it
    // on the same line as the sign.
    if (command.step == BuildStep::Package) {
        if (const auto book = WordsAfter(said, apk_builder_tool::kBookChangedSign))
            return {BuildCause::BookChanged, {"cause_book_changed"}, *book};
        if (const auto index = WordsAfter(said, apk_builder_tool::kIndexUnreadableSign))
            return {BuildCause::ToolFailed, {"cause_book_index_unreadable"}, *index};
    }
    // From here on the signs are general ones that any step may print, so they come after the
    // step's own. Output with both "no space left on device" and "permission denied" counts as a
    // full disk.
    if (MentionsAny(said, {"outofmemoryerror"}))
        return {BuildCause::OutOfMemory, {"cause_out_of_memory"}, {}};
    if (MentionsAny(said, {"no space left on device", "disk quota exceeded"}))
        return {BuildCause::DiskFull, {"cause_disk_full"}, {}};
    if (MentionsAny(said, {"read-only file system", "permission denied", "accessdeniedexception"}))
        return {BuildCause::ReadOnly, {"cause_read_only"}, {}};
    return {BuildCause::ToolFailed, {}, {}};
}

std::optional<BuildCause> FolderProblem(const std::string& folder, long long neededBytes)
{
    // Creating a file in a folder takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return BuildCause::ReadOnly;
    struct statvfs space {};
    // If the file system cannot be asked, no problem is claimed, since nothing is known about its
    // space.
    if (::statvfs(folder.c_str(), &space) != 0)
        return std::nullopt;
    if (space.f_flag & ST_RDONLY)
        return BuildCause::ReadOnly;
    // What this program may still write there: the blocks kept for the superuser count only for it.
    const unsigned long long blocks = ::geteuid() == 0 ? space.f_bfree : space.f_bavail;
    // statvfs counts its blocks in units of f_frsize: 1000 blocks of 4096 bytes are 4,096,000
    // bytes free.
    const unsigned long long freeBytes = blocks * space.f_frsize;
    // Exactly enough space passes. `neededBytes` must not be negative, because the cast would make
    // it a huge number and report a full disk.
    if (freeBytes < static_cast<unsigned long long>(neededBytes))
        return BuildCause::DiskFull;
    return std::nullopt;
}

std::string OutputGist(const std::string& output)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        // A "\r\n" pair yields an empty piece between its two characters; the test for a first
        // visible character drops it along with blank lines.
        std::size_t end = output.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = output.size();
        std::string line = output.substr(start, end - start);
        const auto first = line.find_first_not_of(" \t");
        // Stack frames say where, not why.
        if (first != std::string::npos && line.compare(first, 3, "at ") != 0 && line.compare(first, 4, "... ") != 0)
            lines.push_back(line.substr(first));
        start = end + 1;
    }
    // Keeps the end of the output: of six remaining lines, the first two are dropped and lines
    // three to six stay.
    const std::size_t from = lines.size() > kGistLines ? lines.size() - kGistLines : 0;
    std::string gist;
    for (std::size_t i = from; i < lines.size(); ++i)
        gist += (gist.empty() ? "" : "\n") + lines[i];
    if (gist.size() > kGistCharacters) {
        // Cuts from the front: 700 bytes lose the first 100, or up to three more if byte 100 lies
        // inside a UTF-8 character. The ellipsis is added on top of the limit.
        std::size_t cut = gist.size() - kGistCharacters;
        while (cut < gist.size() && (static_cast<unsigned char>(gist[cut]) & 0xC0) == 0x80)
            ++cut;  // never start inside a UTF-8 sequence
        gist = "…" + gist.substr(cut);
    }
    return gist;
}
