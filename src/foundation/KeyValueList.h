#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// Ordered list of name=value text lines: config.ini, the language tables, project files and the
// package config all use it. Bytes are kept unchanged; names compare without regard to ASCII case;
// the first matching line wins; an empty value is never stored.
class KeyValueList {
public:
    std::string GetValue(std::string_view name) const;
    void SetValue(std::string_view name, std::string_view value);
    void Clear();

    // Replaces the content with the file's lines; on failure the list keeps what it had.
    void LoadFromFile(const std::string& path);
    // Writes every line followed by CR LF, replacing the file atomically.
    void SaveToFile(const std::string& path, mode_t newFileMode = 0644) const;

    void LoadFromText(std::string_view bytes);
    std::string ToText() const;

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string>::iterator FindLine(std::string_view name);
    std::vector<std::string>::const_iterator FindLine(std::string_view name) const;

    std::vector<std::string> lines_;
};
