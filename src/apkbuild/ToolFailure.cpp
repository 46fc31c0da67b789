/*
 * Recognises known causes in a failed tool's start error and output, and shortens such output for
 * display. RecognisedFailureCause runs its checks from top to bottom and returns at the first
 * match, so their order ranks the causes when output shows several. It gives language keys, not
 * text. OutputGist works apart from it, and both depend on their arguments alone.
 */
#include "apkbuild/ToolFailure.h"

#include "foundation/Text.h"

#include <array>
#include <cerrno>
#include <initializer_list>

namespace {
constexpr std::size_t kGistLines = 4;
// Compared with std::string::size, so it counts bytes; a Chinese character in UTF-8 usually takes
// three of them.
constexpr std::size_t kGistCharacters = 600;

// The template's launcher icons live in one density folder per icon field.
const char* IconFieldIn(const std::string& output)
{
    struct Slot { const char* folder; const char* field; };
    static constexpr std::array<Slot, 3> kSlots{{{"drawable-hdpi", "field_bookicon_h"},
                                                 {"drawable-mdpi", "field_bookicon_m"},
                                                 {"drawable-ldpi", "field_bookicon_l"}}};
    // Output that names several density folders yields the field of the first slot found, in the
    // order hdpi, mdpi, ldpi.
    for (const Slot& slot : kSlots) {
        if (Contains(output, slot.folder))
            return slot.field;
    }
    return nullptr;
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

std::vector<std::string> RecognisedFailureCause(const ToolCommand& command, const ToolResult& result)
{
    // Checked before the output, since a tool that could not be started has no words of its own to
    // search.
    if (result.startError == ENOENT || result.startError == EACCES || result.startError == ENOEXEC) {
        const bool isJava = Contains(command.program, "/bin/java");
        return {isJava ? "cause_no_java" : "cause_tool_missing"};
    }
    const std::string& said = result.output;
    if (MentionsAny(said, {"password was incorrect", "wrong password", "failed to decrypt"}))
        return {"cause_wrong_password"};
    if (MentionsAny(said, {"no space left on device", "disk quota exceeded"}))
        return {"cause_disk_full"};
    if (MentionsAny(said, {"read-only file system", "permission denied", "accessdeniedexception"}))
        return {"cause_read_only"};
    // These signs count only while resources are compiled, as phrases like "crc error" could mean
    // something else in another step. "libpng error" beside "res/drawable-mdpi/icon.png" gives
    // "cause_bad_image" followed by "field_bookicon_m"; without a known folder the cause stands
    // alone.
    if (command.step == BuildStep::CompileResources &&
        MentionsAny(said, {"libpng error", "failure processing png", "unable to open png", "not a png file", "invalid png",
                           "crc error", "error: failure processing", "bad image"})) {
        if (const char* field = IconFieldIn(said))
            return {"cause_bad_image", field};
        return {"cause_bad_image"};
    }
    if (MentionsAny(said, {"outofmemoryerror"}))
        return {"cause_out_of_memory"};
    return {};
}

std::string OutputGist(const std::string& output)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        // Either character ends a line, so CRLF produces an extra empty line, which the check
        // below drops along with blank ones.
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
    // With seven lines kept, from is 3 and the last four, 3 to 6, are joined.
    const std::size_t from = lines.size() > kGistLines ? lines.size() - kGistLines : 0;
    std::string gist;
    for (std::size_t i = from; i < lines.size(); ++i)
        gist += (gist.empty() ? "" : "\n") + lines[i];
    if (gist.size() > kGistCharacters) {
        // The front is cut so that the end of the output survives: 650 bytes give a cut at 50,
        // moved forward past continuation bytes (binary 10xxxxxx). The ellipsis is added
        // afterwards and comes on top of the limit.
        std::size_t cut = gist.size() - kGistCharacters;
        while (cut < gist.size() && (static_cast<unsigned char>(gist[cut]) & 0xC0) == 0x80)
            ++cut;  // never start inside a UTF-8 sequence
        gist = "…" + gist.substr(cut);
    }
    return gist;
}
