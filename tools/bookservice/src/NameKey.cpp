/*
 * Folds a name with ICU and returns the result as UTF-8, for comparing names rather than showing
 * them. The normalizer is a shared instance owned by ICU and must not be deleted here.
 */
#include "NameKey.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <stdexcept>

std::string NameKey(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* folding = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU has no NFKC_Casefold data: ") + u_errorName(status));
    const icu::UnicodeString folded =
        folding->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))), status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("cannot fold a name: ") + u_errorName(status));
    std::string key;
    folded.toUTF8String(key);
    return key;
}
