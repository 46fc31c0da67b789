#pragma once

#include <string>
#include <string_view>

// The form in which two account names or two application ids are compared: Unicode NFKC with
// case folding (ICU's NFKC_Casefold), so that "Victim", "VICTIM" and "ｖｉｃｔｉｍ" are one name.
// The store keeps it beside each name and allows each key once. Bytes that are not UTF-8 are
// folded as U+FFFD.
std::string NameKey(std::string_view text);
