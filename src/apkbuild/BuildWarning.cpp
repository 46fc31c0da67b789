/*
 * Finds what would make the built app differ from the page, and turns each finding into text. The
 * finders read the project, the book files and the program file's sealed values, and store plain
 * strings in the argument order that WarningText later reads by position, so the two sides must
 * change together. ChosenBooks decides for all of them which rows count. WarningsBeforeBuild runs
 * the finders in turn and joins their lists; the interface language comes in only when a warning
 * is worded.
 */
#include "apkbuild/BuildWarning.h"

#include "apkbuild/BuildCommands.h"
#include "foundation/AppState.h"
#include "foundation/FileTests.h"
#include "foundation/KeyValueList.h"
#include "foundation/Text.h"
#include "foundation/TextEncoding.h"
#include "packaging/BookEncoding.h"
#include "packaging/BookStaging.h"
#include "packaging/ProgramFileTemplate.h"
#include "project/ProjectFile.h"
#include "project/ProjectRules.h"

const char* WarningKindName(WarningKind kind)
{
    // With no default branch, a kind that has no case here ends up with the empty name.
    switch (kind) {
    case WarningKind::BookEncoding: return "book_encoding";
    case WarningKind::SealedDiffers: return "sealed_differs";
    case WarningKind::BookUntitled: return "book_untitled";
    case WarningKind::BookLeftOut: return "book_left_out";
    case WarningKind::SmallIcon: return "small_icon";
    case WarningKind::VersionCodePastKept: return "version_code_past_kept";
    }
    return "";
}

bool IsSealedWarning(const BuildWarning& warning)
{
    return warning.kind == WarningKind::SealedDiffers || warning.kind == WarningKind::BookUntitled;
}

std::string EncodingLabel(const std::string& encoding, const AppState& state)
{
    if (encoding == kGbkEncoding)
        return state.GetLangText("encoding_cn");
    if (encoding == kBig5Encoding)
        return state.GetLangText("encoding_tw");
    if (encoding == kUtf8Encoding)
        return state.GetLangText("encoding_en");
    return encoding;
}

std::string WarningText(const BuildWarning& warning, const AppState& state)
{
    // Works on a copy padded with empty strings to four, so that indexes 0 to 3 exist below even
    // for a kind that carries one or two arguments.
    std::vector<std::string> arguments = warning.arguments;
    arguments.resize(4);
    switch (warning.kind) {
    case WarningKind::BookEncoding:
        // The warning stores encoding names as the code compares them; they become labels only
        // here, in the language of `state`.
        return WithArguments(state.GetLangText("warning_book_encoding"),
                             {arguments[0], arguments[1], EncodingLabel(arguments[2], state), EncodingLabel(arguments[3], state)});
    case WarningKind::SealedDiffers:
        // The field name completes a language key: "author" looks up "sealed_author".
        return WithArguments(state.GetLangText("warning_sealed_differs"),
                             {arguments[0], state.GetLangText("sealed_" + arguments[1]), arguments[2], arguments[3]});
    case WarningKind::BookUntitled:
        return WithArguments(state.GetLangText("warning_book_untitled"), {arguments[0], arguments[1]});
    case WarningKind::BookLeftOut:
        return WithArguments(state.GetLangText("warning_book_left_out"), {arguments[0], arguments[1]});
    case WarningKind::SmallIcon:
        // The argument is itself the language key, so the finder has already chosen the note.
        return state.GetLangText(arguments[0]);
    case WarningKind::VersionCodePastKept:
        return WithArguments(state.GetLangText("warning_version_code_past_kept"), {arguments[0], arguments[1]});
    }
    return {};
}

std::vector<std::string> ChosenBooks(const KeyValueList& project)
{
    std::vector<std::string> books;
    // Stops at the first gap instead of skipping it: with rows 1, 2 and 4 filled the result is two
    // books. That keeps index i equal to row i + 1, which the callers rely on for their book
    // numbers.
    for (int number = 1; number <= kMostBooks; ++number) {
        const std::string book = project.GetValue("book" + std::to_string(number));
        if (book.empty())
            break;
        books.push_back(book);
    }
    return books;
}

std::vector<BuildWarning> EncodingWarnings(const KeyValueList& project)
{
    std::vector<BuildWarning> warnings;
    const std::string chosen = EncodingNameOf(project);
    const std::vector<std::string> books = ChosenBooks(project);
    for (std::size_t index = 0; index < books.size(); ++index) {
        // A missing file and a book that yields no encoding both give the empty string, and
        // neither is reported: only a known, different encoding is.
        const std::string written = IsExistingFile(books[index]) ? TextBookEncoding(books[index]) : std::string();
        if (!written.empty() && written != chosen)
            warnings.push_back({WarningKind::BookEncoding, {std::to_string(index + 1), books[index], chosen, written}});
    }
    return warnings;
}

std::vector<SealedDifference> ChosenBooksSealedDifferences(const SealedValues& sealed, const KeyValueList& project)
{
    // Passes the number of chosen books, not the highest filled row: with row 3 empty and row 4
    // filled it is 2.
    return SealedDifferences(sealed, project, static_cast<int>(ChosenBooks(project).size()));
}

std::vector<BuildWarning> SealedWarnings(const SealedValues& sealed, const KeyValueList& project)
{
    std::vector<BuildWarning> warnings;
    // The page's value goes before the sealed one; swapping them would turn the statement in the
    // text around.
    for (const SealedDifference& difference : ChosenBooksSealedDifferences(sealed, project))
        warnings.push_back({WarningKind::SealedDiffers, {std::to_string(difference.book), difference.key, difference.project, difference.sealed}});
    const std::vector<std::string> books = ChosenBooks(project);
    // Only the presence of a sealed title is asked for. If "bookname2" is neither sealed nor
    // filled in on the page, book 2 is reported with its number and file.
    for (std::size_t index = 0; index < books.size(); ++index) {
        const std::string number = std::to_string(index + 1);
        // A title the page has too is named as a difference already.
        if (!sealed.contains("bookname" + number) && project.GetValue("bookname" + number).empty())
            warnings.push_back({WarningKind::BookUntitled, {number, books[index]}});
    }
    return warnings;
}

std::vector<BuildWarning> LeftOutWarnings(const KeyValueList& project)
{
    std::vector<BuildWarning> warnings;
    // Row size + 1 is the empty one that ended the list, so the search starts one further: with
    // two chosen books, row 3 is empty and row 4 is the first that can be left out. With nine or
    // ten chosen the loop does not run.
    for (int number = static_cast<int>(ChosenBooks(project).size()) + 2; number <= kMostBooks; ++number) {
        const std::string book = project.GetValue("book" + std::to_string(number));
        if (!book.empty())
            warnings.push_back({WarningKind::BookLeftOut, {std::to_string(number), book}});
    }
    return warnings;
}

std::optional<SealedValues> SealedValuesOfProgramFile(const AppState& state)
{
    const std::string reference = state.Project.GetValue("sn");
    // The id and a plain file name are required before a path is built from the reference, so a
    // reference that is not a plain name is never opened.
    if (!HasApplicationId(state.Project) || reference.empty() || !IsPlainName(ProgramFileNameOf(reference)))
        return std::nullopt;
    const std::optional<std::string> bookInfo =
        SealedTemplateEntry(ProgramFilePathOf(state, reference), state.Project.GetValue("appid"), kBookInfoEntry);
    // Without the entry there is nothing to parse, and the caller gets no values rather than empty
    // ones, which would make every chosen book without a title on the page look untitled.
    return bookInfo ? ReadSealedBookInfo(*bookInfo) : std::nullopt;
}

std::vector<BuildWarning> WarningsBeforeBuild(const AppState& state)
{
    std::vector<BuildWarning> warnings = EncodingWarnings(state.Project);
    // Without readable sealed values only this group is skipped; the encoding and left-out
    // warnings are still given.
    if (const std::optional<SealedValues> sealed = SealedValuesOfProgramFile(state)) {
        for (BuildWarning& warning : SealedWarnings(*sealed, state.Project))
            warnings.push_back(std::move(warning));
    }
    for (BuildWarning& warning : LeftOutWarnings(state.Project))
        warnings.push_back(std::move(warning));
    return warnings;
}
