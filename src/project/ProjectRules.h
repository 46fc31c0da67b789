#pragma once

#include <string>
#include <string_view>

class KeyValueList;

// A value usable as one file-name component: not empty, no backslash, slash or colon, not "." or "..".
bool IsPlainName(std::string_view name);

// The project has an application id when `appid` is a plain name.
bool HasApplicationId(const KeyValueList& project);

// Whether two projects say the same: keys without regard to case, the first line of a key wins,
// and a box's "False" counts as absent (an older file lacks the boxes that a page adds as False).
bool SameProjectContent(const KeyValueList& a, const KeyValueList& b);

// The program file named by a reference `sn`: the text after its first "/", or all of it.
std::string ProgramFileNameOf(std::string_view reference);
