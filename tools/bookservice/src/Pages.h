#pragma once

#include "ProgramIssuer.h"

#include <string>
#include <string_view>

// The service's pages, in simplified or traditional Chinese. Every value from outside is
// HTML-escaped. Input elements with an id are bound to the desktop program's project, so only
// project keys carry ids; buttons and hidden fields have none.
enum class PageLanguage { Simplified, Traditional };

// The desktop program passes its locale code as "enc": CHT, ZHH and ZHM read traditional Chinese.
PageLanguage LanguageOfCharset(std::string_view enc);
std::string_view CharsetOfLanguage(PageLanguage language);

// bookinfo.jsp: the form that posts the project's fields to perform.jsp.
std::string InfoPage(PageLanguage language, std::string_view programVersion);

// perform.jsp after success: field sn, the download link and the application's keystore password
// (the same at every issue, which the page says from the second issue on).
std::string ResultPage(PageLanguage language, const IssuedProgram& issued);

// Why a request was refused or failed; errorPage says it in the page's language.
enum class PageError {
    MissingField, BadAppId, NotUtf8, TooLong, ToolFailed, TooLarge, HeadTooLarge, LengthRequired, UnsupportedType,
    BadFileName, NoSuchFile, NoSuchPage, WrongMethod, ForeignOrigin, HostNotServed, Busy, Stopping
};
inline constexpr std::size_t kPageErrorCount = 17;
std::string ErrorPage(PageLanguage language, PageError error, std::string_view detail);
