#include "htmlui/CommandWords.h"

#include "htmlui/CommandProtocol.h"
#include "foundation/AppState.h"
#include "foundation/Text.h"

namespace {

// The file chooser offers images for these keys and books for every other one.
bool NamesImage(const std::string& key)
{
    return key == "bookbg" || key == "bookcover" || Contains(key, "bookicon");
}

// The language key of a command, found in the order in which the protocol tells the kinds apart.
std::string CommandWordsKey(const std::string& url)
{
    if (ContainsNoCase(url, "Browser:close"))
        return "hover_close";
    if (ContainsNoCase(url, "Browser:file:")) {
        const std::string suffix = FileCommandSuffix(url);
        if (suffix == "jdk")
            return "hover_choose_jdk";
        return NamesImage("book" + suffix) ? "hover_choose_image" : "hover_choose_book";
    }
    if (ContainsNoCase(url, "Browser:buildbook"))
        return "hover_build";
    if (ContainsNoCase(url, "Browser:startservice"))
        return "unreachable_start";
    if (ContainsNoCase(url, "Browser:encoding:"))
        return "hover_switch_encoding";
    return ContainsNoCase(url, "bookinfo.jsp") ? "hover_book_service" : "hover_page";
}

}

std::string LinkStatusText(const std::string& url, const AppState& state)
{
    if (!ContainsNoCase(url, "Browser:"))
        return url;
    const std::string key = CommandWordsKey(url);
    if (key == "hover_page")
        return state.GetLangText(key) + GetParam("title", url);
    return state.GetLangText(key);
}
