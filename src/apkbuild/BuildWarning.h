#pragma once

#include "packaging/SealedBookInfo.h"

#include <optional>
#include <string>
#include <vector>

struct AppState;
class KeyValueList;

// What a build, or the check before one, finds that makes the app other than the page says,
// although a package can be made: one closed set of kinds, each with its arguments in a fixed
// order. The build only finds them; each front end says them in its own way (the window in its
// page, the command line in its lines and JSON).
enum class WarningKind {
    BookEncoding,   // book number, book file, the project's encoding, the encoding its text is written in
    SealedDiffers,  // book number, field ("bookname", "author", "pubdate"), the page's value, the program file's
    BookUntitled,   // book number, book file: the program file seals no title for a chosen book
    BookLeftOut,    // book number, book file: a book after the first empty row, not packed
    SmallIcon,      // the language key of the note on the chosen icon
    VersionCodePastKept,  // the project's code, the code built: kept builds held the codes between
};

struct BuildWarning {
    WarningKind kind = WarningKind::BookEncoding;
    std::vector<std::string> arguments;

    bool operator==(const BuildWarning&) const = default;
};

// The stable name of a kind for scripts ("book_encoding", ...).
const char* WarningKindName(WarningKind kind);

// Whether the warning is about the book details the program file seals.
bool IsSealedWarning(const BuildWarning& warning);

// The warning in the interface language as one line of plain text.
std::string WarningText(const BuildWarning& warning, const AppState& state);

// An encoding as the page names it ("Simplified Chinese (GBK)"); another encoding by its own name.
std::string EncodingLabel(const std::string& encoding, const AppState& state);

// The chosen books: rows 1 up to the first empty one, ten at most.
std::vector<std::string> ChosenBooks(const KeyValueList& project);

// Each chosen ZIP book whose text is written in another encoding than the project's (read again
// from the book at every call).
std::vector<BuildWarning> EncodingWarnings(const KeyValueList& project);

// Where the sealed titles, authors and dates of the chosen books differ from the project's, and
// each chosen book the program file has no title for.
std::vector<BuildWarning> SealedWarnings(const SealedValues& sealed, const KeyValueList& project);
// The project's differences from the sealed values of its chosen books, for taking them over.
std::vector<SealedDifference> ChosenBooksSealedDifferences(const SealedValues& sealed, const KeyValueList& project);

// The books after the first empty row, which are not packed.
std::vector<BuildWarning> LeftOutWarnings(const KeyValueList& project);

// The titles, authors and dates that the project's program file seals, read from the file itself
// before any build; nothing when the project has no readable program file of its id.
std::optional<SealedValues> SealedValuesOfProgramFile(const AppState& state);

// Everything a build of the project would warn of that can be known before it: the books'
// encodings, the sealed book details and the books left out.
std::vector<BuildWarning> WarningsBeforeBuild(const AppState& state);
