/*
 * Holds a text file's lines in order, each as decoded text plus the bytes it was read as. Loading
 * picks one code page for the whole file and starts a fresh list; SetValue then edits lines and
 * logs each real change. Saving replays that log over a newly read copy of the file when it may
 * merge, else writes the list itself. After a successful write the list becomes a parse of what
 * was written, with an empty log.
 */
#include "foundation/KeyValueList.h"

#include "foundation/AtomicFile.h"
#include "foundation/FileTests.h"
#include "foundation/Text.h"

#include <algorithm>

namespace {

// A line that holds a NUL byte is no name=value line: lookups pass over it, and it is written back
// as it was read, like every line that was not changed.
bool NameMatches(std::string_view line, std::string_view name)
{
    if (line.find('\0') != std::string_view::npos)
        return false;
    // Only the first "=" divides the line and nothing is trimmed, so "a =1" does not match the
    // name "a".
    std::size_t eq = line.find('=');
    return eq != std::string_view::npos && EqualsNoCase(line.substr(0, eq), name);
}

// Lines end at CR LF, CR alone or LF alone; a break at the very end makes no empty last line.
std::vector<std::string_view> SplitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        // CR LF is stepped over as one break, while CR CR is two: "a\r\rb" gives "a", an empty
        // line and "b".
        start = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

}

std::vector<KeyValueList::Line>::iterator KeyValueList::FindLine(std::string_view name)
{
    return std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) { return NameMatches(line.text, name); });
}

std::vector<KeyValueList::Line>::const_iterator KeyValueList::FindLine(std::string_view name) const
{
    return std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) { return NameMatches(line.text, name); });
}

std::string KeyValueList::GetValue(std::string_view name) const
{
    auto line = FindLine(name);
    if (line == lines_.end())
        return {};
    return line->text.substr(line->text.find('=') + 1);
}

void KeyValueList::SetValue(std::string_view name, std::string_view value)
{
    auto line = FindLine(name);
    if (value.empty()) {
        if (line == lines_.end())
            return;
        // Only the first match goes; a later line with the same name becomes the one that lookups
        // find.
        lines_.erase(line);
    } else {
        // Without stored bytes the line is encoded afresh on saving. When the text is the same,
        // the old line stays, keeps its bytes and nothing is logged.
        Line set{std::string(name) + "=" + std::string(value), std::nullopt};
        if (line == lines_.end())
            lines_.push_back(std::move(set));
        else if (line->text != set.text)
            *line = std::move(set);
        else
            return;
    }
    changes_.emplace_back(name, value);
}

// Forgets the source file and the log as well, so a later save without mergeAlways writes this
// list alone and merges nothing.
void KeyValueList::Clear()
{
    *this = KeyValueList();
}

void KeyValueList::LoadFromFile(const std::string& path, LegacyCodePage legacy)
{
    LoadFromText(ReadWholeFile(path), legacy);
    // Set last, because LoadFromText resets the whole list, source_ included.
    source_ = path;
}

void KeyValueList::SaveToFile(const std::string& path, const SaveRules& rules)
{
    std::string text;
    if ((rules.mergeAlways || path == source_) && PathExists(path)) {
        KeyValueList onDisk;
        onDisk.LoadFromText(ReadWholeFile(path), legacy_);
        for (const auto& [name, value] : changes_)
            onDisk.SetValue(name, value);
        text = onDisk.ToText();
    } else {
        text = ToText();
    }
    // Parsing the final text again lets the secret check see lines merged in from the disk too,
    // and gives every line its new bytes.
    KeyValueList written;
    written.LoadFromText(text, legacy_);
    bool holdsSecret = false;
    for (const std::string& line : rules.secretKey.empty() ? std::vector<std::string>() : written.Lines()) {
        const std::size_t equals = line.find('=');
        // A prefix comparison: the key "pw" also covers "PW2=x", but a line with nothing after the
        // "=" does not count.
        if (equals != std::string::npos && line.size() >= rules.secretKey.size()
            && EqualsNoCase(std::string_view(line).substr(0, rules.secretKey.size()), rules.secretKey)
            && !TrimControls(std::string_view(line).substr(equals + 1)).empty())
            holdsSecret = true;
    }
    // The list is replaced only after this returns; if writing throws, the changes are still
    // logged for another try.
    WriteFileAtomically(path, text, rules.newFileMode, holdsSecret);
    *this = std::move(written);
    source_ = path;
}

void KeyValueList::LoadFromText(std::string_view bytes, LegacyCodePage legacy)
{
    // Decided once for all lines: valid UTF-8 wins even when a legacy code page was offered.
    const LegacyCodePage codePage = legacy != LegacyCodePage::None && !IsValidUtf8(bytes) ? legacy : LegacyCodePage::None;
    std::vector<Line> lines;
    for (std::string_view bytesOfLine : SplitLines(bytes)) {
        const auto text = DecodeLegacy(bytesOfLine, codePage);
        lines.push_back({text ? *text : std::string(bytesOfLine), std::string(bytesOfLine)});
    }
    *this = KeyValueList();
    lines_ = std::move(lines);
    legacy_ = legacy;
    codePage_ = codePage;
}

bool KeyValueList::EncodeLines(LegacyCodePage codePage, std::string& text) const
{
    text.clear();
    for (const Line& line : lines_) {
        // Stored bytes fit only the code page they were read in; for another one the line must be
        // encoded from its text, or the file would mix encodings.
        if (line.bytes && codePage == codePage_) {
            text += *line.bytes;
        } else if (const auto bytes = EncodeLegacy(line.text, codePage)) {
            text += *bytes;
        } else {
            return false;
        }
        text += "\r\n";
    }
    return true;
}

std::string KeyValueList::ToText() const
{
    std::string text;
    if (!EncodeLines(codePage_, text))
        EncodeLines(LegacyCodePage::None, text);
    return text;
}

std::vector<std::string> KeyValueList::Lines() const
{
    std::vector<std::string> texts;
    for (const Line& line : lines_)
        texts.push_back(line.text);
    return texts;
}
