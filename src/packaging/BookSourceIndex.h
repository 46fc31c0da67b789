#pragma once

#include <optional>
#include <string>
#include <vector>

// The book files that the unpack tool indexed instead of writing (the index its -UZ and -UZN runs
// append to when FOLVANE_BOOK_SOURCES names it): the paths they would have had, given below
// `folder` as it is spelt here rather than as its real path. Nothing when the index cannot be read
// whole; an empty list when there is no index.
std::optional<std::vector<std::string>> IndexedBookFilesBelow(const std::string& index, const std::string& folder);
