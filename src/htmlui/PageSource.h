#pragma once

#include <string>
#include <vector>

// Where the page of a browser control came from, which decides what it may do: pages from the
// application folder are the program's own; the book service may answer only its own keys and
// close its window; every other page may only close its window.
enum class PageSource { Application, BookService, Elsewhere };

// The book service addresses that a page's popup links name ("link:" up to ";" or the end of
// the attribute), the http:// ones with "bookinfo.jsp" only.
std::vector<std::string> BookServiceLinks(const std::string& pageText);

// The whole command of the page's first link to the book service ("Browser:popup;link:...;title:...");
// empty when it has none.
std::string BookServiceCommand(const std::string& pageText);

// The book service addresses in the installed main pages of the application folder `appDir`.
std::vector<std::string> InstalledBookServiceLinks(const std::string& appDir);

// Whether a page of `source` exchanges the project key `key` with the project, either way.
bool ExchangesKey(PageSource source, const std::string& key);
