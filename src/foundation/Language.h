#pragma once

#include "foundation/Environment.h"
#include "foundation/TextEncoding.h"

#include <string>

struct AppState;

// "CN" for "CHS" and "ZHI", "TW" for "CHT", "ZHH" and "ZHM", "CN" for everything else.
// The comparison is exact: "chs" and "cht" both give "CN".
std::string LanguageSuffix(const std::string& code);

// The code page in which the desktop programs of the interface language's world write text files:
// GB18030 where the suffix is "CN", Big5 where it is "TW".
LegacyCodePage LegacyCodePageOf(const std::string& code);

// The Windows-style abbreviated language name of the user's locale (LC_ALL, else LC_MESSAGES,
// else LANG): "CHS" for zh_CN, "CHT" for zh_TW and so on; empty when the locale is unknown.
std::string LocaleAbbrev(const Environment& getEnvironment);

// Start-up default: an empty AppCharset takes the locale's code, in memory only.
void ApplyDefaultAppCharset(AppState& state, const std::string& localeAbbrev);
