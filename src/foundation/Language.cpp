/*
 * Turns the user's locale into a language code, and a code into the page suffix, HTML language tag
 * and legacy code page. The tag and the code page both follow from LanguageSuffix, so a change
 * there alters them too. The AppCharset default is filled in only while that setting is empty.
 */
#include "foundation/Language.h"

#include "foundation/AppState.h"

#include <array>
#include <cctype>
#include <utility>

namespace {
std::string Upper(const std::string& text)
{
    std::string upper;
    // toupper is undefined for negative values, so bytes above 0x7F must go in as unsigned.
    for (const char c : text)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool IsChineseCode(const std::string& code)
{
    for (const char* chinese : {"CHS", "ZHI", "CHT", "ZHH", "ZHM"}) {
        if (code == chinese)
            return true;
    }
    return false;
}
}

std::string LanguageSuffix(const std::string& code)
{
    if (code == "CHS" || code == "ZHI")
        return "CN";
    if (code == "CHT" || code == "ZHH" || code == "ZHM")
        return "TW";
    return code.empty() || IsChineseCode(Upper(code)) ? "CN" : "EN";
}

std::string HtmlLanguage(const std::string& code)
{
    const std::string suffix = LanguageSuffix(code);
    return suffix == "TW" ? "zh-TW" : suffix == "EN" ? "en" : "zh-CN";
}

LegacyCodePage LegacyCodePageOf(const std::string& code)
{
    // Codes with the suffix "EN" get GB18030 too.
    return LanguageSuffix(code) == "TW" ? LegacyCodePage::Big5 : LegacyCodePage::Gb18030;
}

std::string LocaleAbbrev(const Environment& getEnvironment)
{
    std::string locale = FirstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"}, getEnvironment);
    // Drops encoding and modifier: "zh_TW.UTF-8" becomes "zh_TW", the form the table below is
    // compared with.
    locale = locale.substr(0, locale.find_first_of(".@"));

    static const std::array<std::pair<const char*, const char*>, 12> codes{{
        {"zh_CN", "CHS"}, {"zh_SG", "ZHI"}, {"zh_TW", "CHT"}, {"zh_HK", "ZHH"}, {"zh_MO", "ZHM"},
        {"en_US", "ENU"}, {"en_GB", "ENG"}, {"de_DE", "DEU"}, {"fr_FR", "FRA"}, {"ja_JP", "JPN"},
        {"ko_KR", "KOR"}, {"es_ES", "ESN"},
    }};
    for (const auto& [name, code] : codes) {
        if (locale == name)
            return code;
    }
    // Reached when language and region together are not in the table: "de_AT" gives "DE" although
    // "de_DE" gives "DEU", and Chinese of any other region counts as "CHS".
    const std::string language = locale.substr(0, locale.find('_'));
    if (language == "zh")
        return "CHS";
    if (language.empty() || language == "C" || language == "POSIX")
        return {};
    return Upper(language);
}

void ApplyDefaultAppCharset(AppState& state, const std::string& localeAbbrev)
{
    if (state.Config.GetValue("AppCharset").empty())
        state.Config.SetValue("AppCharset", localeAbbrev);
}
