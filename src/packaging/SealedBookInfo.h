#pragma once

#include "foundation/KeyValueList.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The books' titles, authors and dates that the book service sealed into the program file, as
// the unpacked BookInfo class holds them: "bookname1" .. "pubdate10", UTF-8, empty slots left out.
using SealedValues = std::map<std::string, std::string>;

// Reads the class file's string arrays TITLES, AUTHORS and DATES by following its static
// initializer, which only stores constants into fresh arrays; nothing of the class is run.
// Nothing when the bytes are no class of that shape.
std::optional<SealedValues> ReadSealedBookInfo(std::string_view classFile);

// One book field whose project value differs from the sealed one.
struct SealedDifference {
    int book = 0;
    std::string key;       // "bookname", "author" or "pubdate"
    std::string project;
    std::string sealed;
};

// Where the project's titles, authors and dates ("bookname1" and the like) differ from the sealed
// ones, book by book, in the order title, author, date.
std::vector<SealedDifference> SealedDifferences(const SealedValues& sealed, const KeyValueList& project, int books);

// The project takes the sealed values where they differ, so that it says what the app shows.
void TakeSealedValues(KeyValueList& project, const std::vector<SealedDifference>& differences);
