/*
 * Converts text between UTF-8 and two legacy code pages, and works out which encoding unknown
 * bytes are in. Conversions run through Convert, which gives the whole result or nothing, and
 * detection uses that strictness as a test. DetectTextEncoding goes from firm evidence to weak:
 * byte-order marks, pure ASCII, the structure of UTF-8, and last a trial decoding in both code
 * pages weighed against uchardet's guess.
 */
#include "foundation/TextEncoding.h"

#include <uchardet/uchardet.h>

#include <algorithm>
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
    // iconv_open reports failure as -1 cast to the handle type, not as null.
    if (handle == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::unique_ptr<void, int (*)(iconv_t)> closer(handle, ::iconv_close);

    std::string result;
    char buffer[4096];
    const auto take = [&](char* end) { result.append(buffer, static_cast<std::size_t>(end - buffer)); };
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    // Each round fills the buffer at most once; iconv moves `in` and `inLeft` forward, so the next
    // round resumes where this one stopped.
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = ::iconv(handle, &in, &inLeft, &out, &outLeft);
        take(out);
        // E2BIG only means that the buffer is full, so the loop continues. Other errors, such as
        // an invalid sequence or one the input's end cuts short, discard everything converted so
        // far.
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG)
            return std::nullopt;
    }
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    // A call without input makes iconv write out what it may still hold back; leaving it out could
    // lose the end of the text.
    if (::iconv(handle, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1))
        return std::nullopt;
    take(out);
    return result;
}

}

bool IsValidUtf8(std::string_view bytes)
{
    // With the same encoding on both sides the conversion serves purely as a check, and its output
    // is dropped.
    return Convert(bytes, "UTF-8", "UTF-8").has_value();
}

std::optional<std::string> DecodeLegacy(std::string_view bytes, LegacyCodePage codePage)
{
    // None passes the bytes through unchecked, so this branch cannot fail.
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

namespace {

// The length of the valid UTF-8 at the start of the bytes; with `cut`, a sequence that the end
// cuts short counts as valid.
std::size_t ValidUtf8Prefix(std::string_view bytes, bool cut)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        // The lead byte's high bits give the sequence length: 0xE4 shifted right by 4 is 0xE, so 3
        // bytes. A continuation byte in this place gets 0 and ends the prefix.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // 0xC0 and 0xC1 could only start overlong forms of ASCII, and leads above 0xF4 lie beyond
        // U+10FFFF.
        if (length == 0 || (length == 2 && lead < 0xC2) || (length == 4 && lead > 0xF4))
            return at;
        for (std::size_t k = 1; k < length; ++k) {
            // For the two bytes E4 B8 alone, the result is 2 with `cut` and 0 without.
            if (at + k >= bytes.size())
                return cut ? bytes.size() : at;
            const auto next = static_cast<unsigned char>(bytes[at + k]);
            if ((next & 0xC0) != 0x80)
                return at;
            // No overlong forms, no surrogates, nothing beyond U+10FFFF.
            if (k == 1 && ((lead == 0xE0 && next < 0xA0) || (lead == 0xED && next > 0x9F) || (lead == 0xF0 && next < 0x90)
                           || (lead == 0xF4 && next > 0x8F)))
                return at;
        }
        at += length;
    }
    return at;
}

std::string UpperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// What uchardet names the bytes' encoding; empty when it cannot tell.
std::string DetectorGuess(std::string_view bytes)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(uchardet_new(), uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0)
        return {};
    // The detector settles its result only once it is told that the data has ended, so this must
    // precede the charset query.
    uchardet_data_end(detector.get());
    const char* name = uchardet_get_charset(detector.get());
    // The name belongs to the detector and is copied into a string before the detector is deleted
    // on return.
    return name ? UpperCase(name) : std::string();
}

}

std::string DetectTextEncoding(std::string_view bytes, bool cut)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return kUtf8Encoding;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return "UTF-16";
    // ASCII is valid UTF-8 as well, so this test must come before the next one. Empty input also
    // ends here.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return {};
    if (ValidUtf8Prefix(bytes, cut) == bytes.size())
        return kUtf8Encoding;
    // A double-byte character that the end cuts in two is no fault of the text.
    std::string_view whole = bytes;
    // Cutting after the last newline is sound because 0x0A is never the second byte of a character
    // in either code page.
    if (cut && whole.find_last_of('\n') != std::string_view::npos)
        whole = whole.substr(0, whole.find_last_of('\n') + 1);
    const bool gbk = DecodeLegacy(whole, LegacyCodePage::Gb18030).has_value();
    const bool big5 = DecodeLegacy(whole, LegacyCodePage::Big5).has_value();
    const std::string guess = DetectorGuess(bytes);
    // The guess alone is not enough: the bytes must also decode in the code page it names.
    if ((guess == "GB18030" || guess == "GB2312" || guess == "GBK" || guess == "HZ-GB-2312") && gbk)
        return kGbkEncoding;
    if ((guess == "BIG5" || guess == "BIG5-HKSCS" || guess == "EUC-TW") && big5)
        return kBig5Encoding;
    // The detector took the text for another encoding, or could not tell: the one code page that reads it.
    if (gbk != big5)
        return gbk ? kGbkEncoding : kBig5Encoding;
    return guess == "ASCII" ? std::string() : guess;
}
