#include "foundation/KeyValueList.h"

#include "foundation/AtomicFile.h"
#include "foundation/Text.h"

#include <algorithm>

namespace {
bool NameMatches(std::string_view line, std::string_view name)
{
    std::size_t eq = line.find('=');
    return eq != std::string_view::npos && EqualsNoCase(line.substr(0, eq), name);
}
}

std::vector<std::string>::iterator KeyValueList::FindLine(std::string_view name)
{
    return std::find_if(lines_.begin(), lines_.end(), [&](const std::string& line) { return NameMatches(line, name); });
}

std::vector<std::string>::const_iterator KeyValueList::FindLine(std::string_view name) const
{
    return std::find_if(lines_.begin(), lines_.end(), [&](const std::string& line) { return NameMatches(line, name); });
}

std::string KeyValueList::GetValue(std::string_view name) const
{
    auto line = FindLine(name);
    if (line == lines_.end())
        return {};
    return line->substr(line->find('=') + 1);
}

void KeyValueList::SetValue(std::string_view name, std::string_view value)
{
    auto line = FindLine(name);
    if (value.empty()) {
        if (line != lines_.end())
            lines_.erase(line);
        return;
    }
    std::string text = std::string(name) + "=" + std::string(value);
    if (line != lines_.end())
        *line = std::move(text);
    else
        lines_.push_back(std::move(text));
}

void KeyValueList::Clear()
{
    lines_.clear();
}

void KeyValueList::LoadFromFile(const std::string& path)
{
    LoadFromText(ReadWholeFile(path));
}

void KeyValueList::SaveToFile(const std::string& path, mode_t newFileMode) const
{
    WriteFileAtomically(path, ToText(), newFileMode);
}

void KeyValueList::LoadFromText(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
    }
    lines_ = std::move(lines);
}

std::string KeyValueList::ToText() const
{
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}
