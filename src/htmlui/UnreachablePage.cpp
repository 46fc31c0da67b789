#include "htmlui/UnreachablePage.h"

#include "foundation/AppState.h"
#include "foundation/Language.h"
#include "foundation/Text.h"

std::string UnreachablePage(const std::string& address, const AppState& state)
{
    const std::string language = HtmlLanguage(state.Config.GetValue("AppCharset"));
    const std::string title = state.GetLangText("unreachable_title");
    return "<!DOCTYPE html>\n<html lang=\"" + language + "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title
        + "</title>\n<link rel=\"stylesheet\" href=\"folvane.css\">\n</head>\n<body class=\"dialog\">\n"
          "<h1>" + title + "</h1>\n"
          "<p>" + state.GetLangText("unreachable_text") + "</p>\n"
          "<p><code id=\"address\" style=\"word-break: break-all\">" + EscapeHtml(address) + "</code></p>\n"
          "<p>" + state.GetLangText("unreachable_advice") + "</p>\n"
          "<div class=\"actions\"><a class=\"btn primary\" href=\"Browser:close\">" + state.GetLangText("unreachable_close")
        + "</a></div>\n</body>\n</html>\n";
}
