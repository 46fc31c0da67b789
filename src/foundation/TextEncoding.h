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
