#include "foundation/TextEncoding.h"

#include <cerrno>
#include <iconv.h>
#include <memory>

namespace {

const char* IconvName(LegacyCodePage codePage)
{
    return codePage == LegacyCodePage::Big5 ? "BIG5" : "GB18030";
}

// glibc's iconv: strict, so any byte sequence it cannot map fails the whole conversion.
std::optional<std::string> Convert(std::string_view bytes, const char* to, const char* from)
{
    iconv_t handle = ::iconv_open(to, from);
    if (handle == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::unique_ptr<void, int (*)(iconv_t)> closer(handle, ::iconv_close);

    std::string result;
    char buffer[4096];
    const auto take = [&](char* end) { result.append(buffer, static_cast<std::size_t>(end - buffer)); };
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = ::iconv(handle, &in, &inLeft, &out, &outLeft);
        take(out);
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG)
            return std::nullopt;
    }
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    if (::iconv(handle, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1))
        return std::nullopt;
    take(out);
    return result;
}

}

bool IsValidUtf8(std::string_view bytes)
{
    return Convert(bytes, "UTF-8", "UTF-8").has_value();
}

std::optional<std::string> DecodeLegacy(std::string_view bytes, LegacyCodePage codePage)
{
    if (codePage == LegacyCodePage::None)
        return std::string(bytes);
    return Convert(bytes, "UTF-8", IconvName(codePage));
}

std::optional<std::string> EncodeLegacy(std::string_view utf8, LegacyCodePage codePage)
{
    if (codePage == LegacyCodePage::None)
        return std::string(utf8);
    return Convert(utf8, IconvName(codePage), "UTF-8");
}
