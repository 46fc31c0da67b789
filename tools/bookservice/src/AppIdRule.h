#pragma once

#include <optional>
#include <string_view>

// An application id names the reader app's Java package (com.marrowfen.mobile.quirel.<id>) and
// the package folder on the user's disk and in the APK: a Java identifier of ASCII letters,
// digits and underscores that starts with a letter (a package segment starting with "_" is
// dropped by the APK builder, as are the version-control folders CVS and SCCS in any case), not a
// Java keyword or literal, at most 64 characters. Such a name is also a plain file-name component.
inline constexpr std::size_t kMaxAppIdLength = 64;

// Why a text is no usable application id, in the order they are checked.
enum class AppIdProblem { Empty, TooLong, BadCharacter, LeadingDigit, LeadingUnderscore, JavaKeyword, DroppedFolderName };
inline constexpr std::size_t kAppIdProblemCount = 7;

std::optional<AppIdProblem> AppIdProblemOf(std::string_view text);
inline bool IsAppId(std::string_view text)
{
    return !AppIdProblemOf(text);
}
