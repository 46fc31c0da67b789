#pragma once

#include "apkbuild/BuildWarning.h"

#include <string>
#include <vector>

struct AppState;

// What the user chose about the warnings before a build, carried by the build link of the offers
// ("Browser:buildbook;encoding:UTF-8;keep-encoding;sealed").
struct BuildChoices {
    std::string encoding;       // switch the project's book encoding to this one first
    bool keepEncoding = false;  // build although a book's text is in another encoding
    bool sealedValues = false;  // the page takes the program file's book details, and the build goes on

    // The choices from the text after "Browser:buildbook".
    static BuildChoices Parse(const std::string& options);
    std::string Command() const;
};

// A warning as the window says it: its line of the language table, escaped for the page.
std::string WarningHtml(const BuildWarning& warning, const AppState& state);

// The warnings of a build as a list for the page's messages; empty for none.
std::string WarningListHtml(const std::vector<BuildWarning>& warnings, const AppState& state);

// The warnings that the choices leave open.
std::vector<BuildWarning> OpenWarnings(const std::vector<BuildWarning>& warnings, const BuildChoices& choices);

// The page's build message when warnings stop a build before it starts: the first group of
// warnings (the books' encodings, then the sealed book details, then the books left out) and what
// can be done about them, each offer a link that builds with the choices made so far and its own.
// `requestCommand` is the page's link to the book service.
std::string PreBuildMessage(const std::vector<BuildWarning>& open, const BuildChoices& made, const std::string& requestCommand,
                            const AppState& state);

// The note under the books when a chosen book's text is not in the project's encoding, with the
// offer to switch; empty when every book fits.
std::string BookEncodingNote(const std::vector<BuildWarning>& encodingWarnings, const AppState& state);

// The one encoding that every book of the warnings is written in, when the page offers it; empty otherwise.
std::string CommonBookEncoding(const std::vector<BuildWarning>& encodingWarnings);

// Sets the project's book encoding boxes (lang_cn, lang_tw, lang_utf8) for GBK, BIG5 or UTF-8.
void SetBookEncoding(KeyValueList& project, const std::string& encoding);
