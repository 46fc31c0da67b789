#pragma once

#include <optional>
#include <string>
#include <string_view>

// The code pages in which the Chinese Windows world writes its text files; None means the bytes
// are taken as they are (UTF-8 on this system).
enum class LegacyCodePage { None, Gb18030, Big5 };

bool IsValidUtf8(std::string_view bytes);

// Legacy bytes to UTF-8; nullopt when the bytes are not valid in that code page.
std::optional<std::string> DecodeLegacy(std::string_view bytes, LegacyCodePage codePage);

// UTF-8 to legacy bytes; nullopt when the code page has no form for some character.
std::optional<std::string> EncodeLegacy(std::string_view utf8, LegacyCodePage codePage);

// The encodings of a text book as the project names them (the book encoding radio buttons).
inline constexpr const char* kGbkEncoding = "GBK";
inline constexpr const char* kBig5Encoding = "BIG5";
inline constexpr const char* kUtf8Encoding = "UTF-8";

// What a text's bytes are written in: "UTF-8" for a UTF-8 byte-order mark or valid UTF-8
// ("UTF-16" for its marks); else "GBK" or "BIG5" as the statistical detector of uchardet reads
// them (GB18030 and GB2312 count as GBK), checked by decoding; else the name the detector gives
// another encoding. Empty when the bytes are ASCII alone (every book encoding reads them) or no
// encoding fits. `cut`: the bytes are the start of a longer text, so a character cut off at
// their end is no fault.
std::string DetectTextEncoding(std::string_view bytes, bool cut = false);
