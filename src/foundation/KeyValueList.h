#pragma once

#include "foundation/TextEncoding.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

// How SaveToFile treats the file it replaces.
struct SaveRules {
    mode_t newFileMode = 0644;
    // The file has other writers (a user's editor, another copy of the program): apply this list's
    // changes to whatever the file holds, even when the list was not read from it.
    bool mergeAlways = false;
    // A file that holds a value for this key, or for a key that starts with it, gets mode 0600,
    // whatever mode it had.
    std::string_view secretKey;
};

// Ordered list of name=value text lines: config.ini, the language tables, project files and the
// package config all use it. Names compare without regard to ASCII case; the first matching line
// wins; an empty value is never stored. Lines read from a file keep their bytes: a line that the
// program did not change is written back exactly as it was read.
class KeyValueList {
public:
    std::string GetValue(std::string_view name) const;
    void SetValue(std::string_view name, std::string_view value);
    void Clear();

    // Replaces the content with the file's lines; on failure the list keeps what it had. A file that
    // is not valid UTF-8 is read in `legacy`; lines that even that cannot read stay bytes.
    void LoadFromFile(const std::string& path, LegacyCodePage legacy = LegacyCodePage::None);
    // Writes every line followed by CR LF, replacing the file atomically. Saving to the file the list
    // was read from (or any file, with mergeAlways) reads it again first and applies only the changes
    // made here since, so lines that another writer added or changed survive. Afterwards the list
    // holds what was written.
    void SaveToFile(const std::string& path, const SaveRules& rules = {});

    void LoadFromText(std::string_view bytes, LegacyCodePage legacy = LegacyCodePage::None);
    // The file form: lines as read in the file's code page; changed lines in the same code page, or,
    // when it cannot hold them, every line in UTF-8.
    std::string ToText() const;

    // The lines as text (UTF-8 when the file was in a legacy code page).
    std::vector<std::string> Lines() const;

private:
    struct Line {
        std::string text;
        std::optional<std::string> bytes;   // as read; none for a line set here
    };

    std::vector<Line>::iterator FindLine(std::string_view name);
    std::vector<Line>::const_iterator FindLine(std::string_view name) const;
    bool EncodeLines(LegacyCodePage codePage, std::string& text) const;

    std::vector<Line> lines_;
    LegacyCodePage legacy_ = LegacyCodePage::None;    // what to read non-UTF-8 text as
    LegacyCodePage codePage_ = LegacyCodePage::None;  // what the lines were read in
    std::string source_;                              // the file last read or written
    std::vector<std::pair<std::string, std::string>> changes_;  // SetValue calls since then
};
