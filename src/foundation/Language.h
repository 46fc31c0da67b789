#pragma once

#include "foundation/Environment.h"
#include "foundation/TextEncoding.h"

#include <string>

struct AppState;

// "CN" for "CHS" and "ZHI", "TW" for "CHT", "ZHH" and "ZHM"; "CN" also for empty text (no locale
// known: the program's own public reads Chinese) and for those codes in other letter case ("chs"
// and "cht" alike, as before English existed); "EN" for every other code ("ENU", "DEU").
std::string LanguageSuffix(const std::string& code);

// Every suffix of an installed page set and language table.
inline constexpr const char* kLanguageSuffixes[] = {"CN", "TW", "EN"};

// The "lang-tag" of the interface language for an HTML page.
std::string HtmlLanguage(const std::string& code);

// The code page in which the desktop programs of the interface language's world write text files:
// GB18030 where the suffix is "CN", Big5 where it is "TW".
LegacyCodePage LegacyCodePageOf(const std::string& code);

// The Windows-style abbreviated language name of the user's locale (LC_ALL, else LC_MESSAGES,
// else LANG): "CHS" for zh_CN, "CHT" for zh_TW and so on; a language without its own code gives
// its name in capitals ("PT" for pt_BR); empty for C, POSIX and an unset locale.
std::string LocaleAbbrev(const Environment& getEnvironment);

// Start-up default: an empty AppCharset takes the locale's code, in memory only.
// The codes the window's language choice keeps, one per page set.
inline constexpr const char* kEnglishCharset = "ENU";
inline constexpr const char* kSimplifiedCharset = "CHS";
inline constexpr const char* kTraditionalCharset = "CHT";

void ApplyDefaultAppCharset(AppState& state, const std::string& localeAbbrev);
