#pragma once

#include <string_view>

// An application id names the reader app's Java package (com.marrowfen.mobile.quirel.<id>) and
// the package folder on the user's disk: a Java identifier of ASCII letters, digits and
// underscores, not starting with a digit, not a Java keyword or literal, at most 64 characters.
// Such a name is also a plain file-name component.
inline constexpr std::size_t kMaxAppIdLength = 64;

bool IsAppId(std::string_view text);
