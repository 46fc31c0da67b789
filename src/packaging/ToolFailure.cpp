/*
 * Turns a failed tool run into something a user can act on. RecognisedFailureCause maps the start
 * error or telling phrases in the output to a cause key, and adds the icon's form field when a
 * broken image can be placed. OutputGist works independently of that and cuts the raw output down
 * to its last useful lines.
 */
#include "packaging/ToolFailure.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cctype>

namespace {
constexpr std::size_t kGistLines = 4;
constexpr std::size_t kGistCharacters = 600;

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Works byte by byte; the unsigned char parameter keeps bytes above 127 from reaching tolower as
// negative values. Phrases searched for in the result must be lower case themselves.
std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The template's launcher icons live in one density folder per icon field.
const char* IconFieldIn(const std::string& output)
{
    struct Slot { const char* folder; const char* field; };
    static constexpr std::array<Slot, 3> kSlots{{{"drawable-hdpi", "field_bookicon_h"},
                                                 {"drawable-mdpi", "field_bookicon_m"},
                                                 {"drawable-ldpi", "field_bookicon_l"}}};
    // The first folder in table order wins, so output naming both hdpi and ldpi gives
    // field_bookicon_h.
    for (const Slot& slot : kSlots) {
        if (Contains(output, slot.folder))
            return slot.field;
    }
    return nullptr;
}

bool MentionsBrokenImage(const std::string& lower)
{
    for (const char* sign : {"libpng error", "failure processing png", "unable to open png", "not a png file",
                             "invalid png", "crc error", "error: failure processing", "bad image"}) {
        if (Contains(lower, sign))
            return true;
    }
    return false;
}
}

// The first match decides, so the order matters: output with both "wrong password" and "permission
// denied" reports the password. An empty result means that no known cause was found.
std::vector<std::string> RecognisedFailureCause(const ToolCommand& command, const ToolResult& result)
{
    if (result.startError == ENOENT || result.startError == EACCES || result.startError == ENOEXEC) {
        const bool isJava = Contains(command.program, "/bin/java") || Contains(command.program, "/bin/jarsigner");
        return {isJava ? "cause_no_java" : "cause_tool_missing"};
    }
    const std::string lower = LowerCase(result.output);
    if (Contains(lower, "password was incorrect") || Contains(lower, "wrong password") ||
        Contains(lower, "keystore password was incorrect") || Contains(lower, "failed to decrypt"))
        return {"cause_wrong_password"};
    if (Contains(lower, "no space left on device") || Contains(lower, "disk quota exceeded"))
        return {"cause_disk_full"};
    if (Contains(lower, "read-only file system") || Contains(lower, "permission denied") ||
        Contains(lower, "accessdeniedexception"))
        return {"cause_read_only"};
    // Image phrases count in the resource step alone. The folder is looked up in the output as
    // printed, because IconFieldIn matches case.
    if (command.step == BuildStep::CompileResources && MentionsBrokenImage(lower)) {
        if (const char* field = IconFieldIn(result.output))
            return {"cause_bad_image", field};
        return {"cause_bad_image"};
    }
    if (Contains(lower, "outofmemoryerror"))
        return {"cause_out_of_memory"};
    return {};
}

std::string OutputGist(const std::string& output)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        // A "\r\n" pair ends two lines, the second of them empty, and empty lines are dropped
        // below.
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
    const std::size_t from = lines.size() > kGistLines ? lines.size() - kGistLines : 0;
    std::string gist;
    for (std::size_t i = from; i < lines.size(); ++i)
        gist += (gist.empty() ? "" : "\n") + lines[i];
    // The limit counts bytes: a gist of 650 bytes is cut at 50, or slightly later to reach the
    // start of a character. The ellipsis comes on top of the limit.
    if (gist.size() > kGistCharacters) {
        std::size_t cut = gist.size() - kGistCharacters;
        while (cut < gist.size() && (static_cast<unsigned char>(gist[cut]) & 0xC0) == 0x80)
            ++cut;  // never start inside a UTF-8 sequence
        gist = "…" + gist.substr(cut);
    }
    return gist;
}
