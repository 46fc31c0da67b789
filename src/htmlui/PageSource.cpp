/*
 * Finds the book service links in the text of pages and decides which project keys a page may
 * exchange. Links are cut out by plain text search, without parsing the HTML, and BookServiceLinks
 * is the one place that says what counts as such a link. The other two link functions build on it,
 * one to recover the whole popup command, one to gather the links of the installed language pages.
 */
#include "htmlui/PageSource.h"

#include "foundation/Language.h"
#include "foundation/Text.h"

#include <fstream>
#include <iterator>
#include <string_view>

namespace {

// What the book service is meant to answer. Keys that name local files (the books, the images,
// java_home) are not among them: a page from the network must not choose what the build reads.
bool IsServiceAnswerKey(const std::string& key)
{
    for (const char* fixed : {"appid", "appname", "lang_cn", "lang_tw", "lang_utf8", "sn"}) {
        if (EqualsNoCase(key, fixed))
            return true;
    }
    for (const std::string_view perBook : {"bookname", "author", "pubdate"}) {
        // The key must be longer than the prefix: a bare "author" has no book number and is
        // refused.
        if (key.size() <= perBook.size() || !EqualsNoCase(std::string_view(key).substr(0, perBook.size()), perBook))
            continue;
        const std::string_view number = std::string_view(key).substr(perBook.size());
        for (int n = 1; n <= 10; ++n) {
            // Comparing as text admits "author1" to "author10" but not "author01", "author11" or
            // "author1x".
            if (number == std::to_string(n))
                return true;
        }
    }
    return false;
}

}

std::vector<std::string> BookServiceLinks(const std::string& pageText)
{
    std::vector<std::string> links;
    const std::string marker = "link:";
    // Links come out in page order, and one that occurs twice is listed twice.
    for (std::size_t found = pageText.find(marker); found != std::string::npos; found = pageText.find(marker, found + 1)) {
        const std::size_t start = found + marker.size();
        const std::size_t end = pageText.find_first_of(";\"'<> \t\r\n", start);
        const std::string link = pageText.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The scheme must be in lower case here, while "bookinfo.jsp" matches in any case.
        if (link.starts_with("http://") && ContainsNoCase(link, "bookinfo.jsp"))
            links.push_back(link);
    }
    return links;
}

std::string BookServiceCommand(const std::string& pageText)
{
    const std::vector<std::string> links = BookServiceLinks(pageText);
    if (links.empty())
        return {};
    const std::size_t link = pageText.find("link:" + links.front());
    // Searches backwards from the link for the start of its command, then forwards to the quote or
    // angle bracket that ends the attribute. Semicolons and blanks do not end it, so a title after
    // the link is kept.
    const std::size_t start = pageText.rfind("Browser:", link);
    const std::size_t end = pageText.find_first_of("\"'<>", link);
    if (start == std::string::npos || end == std::string::npos)
        return {};
    return pageText.substr(start, end - start);
}

std::vector<std::string> InstalledBookServiceLinks(const std::string& appDir)
{
    std::vector<std::string> links;
    for (const char* suffix : kLanguageSuffixes) {
        // appDir must end with a slash. A language page that cannot be opened reads as empty text
        // and adds no links.
        std::ifstream file(appDir + "lang/folvanedesk_" + suffix + ".html", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        for (std::string& link : BookServiceLinks(text))
            links.push_back(std::move(link));
    }
    return links;
}

bool ExchangesKey(PageSource source, const std::string& key)
{
    switch (source) {
    case PageSource::Application: return true;
    case PageSource::BookService: return IsServiceAnswerKey(key);
    case PageSource::Elsewhere: return false;
    }
    // Reached only by a value outside the enumeration, which is refused like a foreign page.
    return false;
}
