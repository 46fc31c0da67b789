// The installed language tables and pages, as the source tree holds them: every language must
// offer what the others offer, or a user of that language meets an empty text or a dead link.
#include "foundation/KeyValueList.h"
#include "foundation/Language.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

const std::string kLangDir = FOLVANE_LANG_DIR;

std::string ReadSource(const std::string& name)
{
    std::ifstream file(kLangDir + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Each key with the %N placeholders its text uses.
std::map<std::string, std::set<std::string>> TableKeys(const std::string& suffix)
{
    KeyValueList table;
    table.LoadFromFile(kLangDir + "/strings_" + suffix + ".lng");
    std::map<std::string, std::set<std::string>> keys;
    static const std::regex placeholder("%[0-9]");
    for (const std::string& line : table.Lines()) {
        const std::size_t equals = line.find('=');
        EXPECT_NE(equals, std::string::npos) << suffix << ": " << line;
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        EXPECT_FALSE(keys.contains(key)) << suffix << " holds " << key << " twice";
        EXPECT_FALSE(table.GetValue(key).empty()) << suffix << ": " << key << " has no text";
        auto& marks = keys[key];
        const std::string value = line.substr(equals + 1);
        for (std::sregex_iterator it(value.begin(), value.end(), placeholder), end; it != end; ++it)
            marks.insert(it->str());
    }
    return keys;
}

// What the program relies on in a page: element ids and command links (titles are translated).
std::multiset<std::string> PageContract(const std::string& page)
{
    static const std::regex anchor(R"re((id|href)="([^"]*)")re");
    static const std::regex title("title:[^;\"]*;?");
    std::multiset<std::string> contract;
    for (std::sregex_iterator it(page.begin(), page.end(), anchor), end; it != end; ++it)
        contract.insert((*it)[1].str() + "=" + std::regex_replace((*it)[2].str(), title, ""));
    return contract;
}

bool HoldsHan(const std::string& text)
{
    // U+4E00..U+9FFF take the lead bytes E4..E9 in UTF-8.
    for (const unsigned char c : text) {
        if (c >= 0xE4 && c <= 0xE9)
            return true;
    }
    return false;
}

}

TEST(LanguageTables, EveryTableHoldsTheSameKeysWithTheSamePlaceholders)
{
    const auto reference = TableKeys("CN");
    ASSERT_GT(reference.size(), 100u);
    for (const char* suffix : kLanguageSuffixes) {
        const auto keys = TableKeys(suffix);
        for (const auto& [key, marks] : reference) {
            const auto found = keys.find(key);
            if (found == keys.end())
                ADD_FAILURE() << "strings_" << suffix << ".lng lacks " << key;
            else
                EXPECT_EQ(found->second, marks) << suffix << ": placeholders of " << key;
        }
        for (const auto& [key, marks] : keys)
            EXPECT_TRUE(reference.contains(key)) << "strings_" << suffix << ".lng has " << key << ", strings_CN.lng lacks it";
    }
}

TEST(LanguageTables, EveryPageSetOffersTheSameFieldsAndCommands)
{
    for (const char* page : {"folvanedesk_", "bookspec_"}) {
        const auto reference = PageContract(ReadSource(std::string(page) + "CN.html"));
        for (const char* suffix : kLanguageSuffixes)
            EXPECT_EQ(PageContract(ReadSource(page + std::string(suffix) + ".html")), reference) << page << suffix;
    }
}

TEST(LanguageTables, TheEnglishSetIsEnglish)
{
    EXPECT_FALSE(HoldsHan(ReadSource("folvanedesk_EN.html")));
    EXPECT_FALSE(HoldsHan(ReadSource("bookspec_EN.html")));
    // The language menu names each language in its own words; nothing else is Chinese.
    for (const std::string& line : [] { KeyValueList t; t.LoadFromFile(kLangDir + "/strings_EN.lng"); return t.Lines(); }())
        EXPECT_FALSE(HoldsHan(line)) << line;
}

TEST(LanguageTables, LocaleAndCodeChooseTheLanguage)
{
    const struct { const char* locale; const char* code; const char* suffix; } cases[] = {
        {"zh_CN.UTF-8", "CHS", "CN"}, {"zh_SG", "ZHI", "CN"}, {"zh_TW.Big5", "CHT", "TW"}, {"zh_HK", "ZHH", "TW"},
        {"zh_MO", "ZHM", "TW"}, {"zh", "CHS", "CN"}, {"en_US.UTF-8", "ENU", "EN"}, {"en_AU.UTF-8", "EN", "EN"},
        {"pt_BR", "PT", "EN"}, {"de_DE@euro", "DEU", "EN"}, {"C.UTF-8", "", "CN"}, {"POSIX", "", "CN"}, {"", "", "CN"},
    };
    for (const auto& c : cases) {
        const std::string code = LocaleAbbrev([&](const char* name) -> const char* {
            return std::string(name) == "LANG" && *c.locale ? c.locale : nullptr;
        });
        EXPECT_EQ(code, c.code) << c.locale;
        EXPECT_EQ(LanguageSuffix(code), c.suffix) << c.locale;
    }
    // Hand-written codes: the Chinese ones in other letter case stay simplified Chinese.
    for (const auto& [code, suffix] : std::map<std::string, std::string>{{"chs", "CN"}, {"cht", "CN"}, {"Zhh", "CN"}, {"enu", "EN"}, {"FRA", "EN"}})
        EXPECT_EQ(LanguageSuffix(code), suffix) << code;
}
