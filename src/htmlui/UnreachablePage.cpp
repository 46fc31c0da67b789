/*
 * Builds, as one HTML string, the page for an address that could not be loaded. The address
 * decides its shape: if LocalServiceLaunchFor finds a launch for it, the page also gains a command
 * line and a start button, otherwise only the advice and the close button remain. The wording
 * comes from the language table, and both buttons are links of the Browser: scheme.
 */
#include "htmlui/UnreachablePage.h"

#include "htmlui/LocalBookService.h"
#include "foundation/AppState.h"
#include "foundation/Language.h"
#include "foundation/Text.h"

namespace {

// How to start the service installed with the program, and the button that starts it; nothing
// when the address is not that service's.
std::string LocalServiceHelp(const std::string& address, const AppState& state)
{
    const auto launch = LocalServiceLaunchFor(state.AppDir, address);
    if (!launch)
        return {};
    return "<p>" + state.GetLangText("unreachable_how") + "</p>\n"
           "<p><code id=\"command\" style=\"word-break: break-all; user-select: all\">" + EscapeHtml(launch->CommandText())
        + "</code></p>\n<p id=\"startproblem\"></p>\n";
}

}

std::string UnreachablePage(const std::string& address, const AppState& state)
{
    const std::string language = HtmlLanguage(state.Config.GetValue("AppCharset"));
    const std::string title = state.GetLangText("unreachable_title");
    const std::string help = LocalServiceHelp(address, state);
    // The button exists exactly when the help text does, so a start is offered only together with
    // the command behind it. The address is escaped here because it lands inside a quoted
    // attribute.
    const std::string start = help.empty() ? std::string()
        : "<a class=\"btn\" id=\"startservice\" href=\"Browser:startservice;link:" + EscapeHtml(address) + "\">"
            + state.GetLangText("unreachable_start") + "</a>";
    return "<!DOCTYPE html>\n<html lang=\"" + language + "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title
        + "</title>\n<link rel=\"stylesheet\" href=\"folvane.css\">\n</head>\n<body class=\"dialog\">\n"
          "<h1>" + title + "</h1>\n"
          "<p>" + state.GetLangText("unreachable_text") + "</p>\n"
          "<p><code id=\"address\" style=\"word-break: break-all\">" + EscapeHtml(address) + "</code></p>\n"
          "<p>" + state.GetLangText("unreachable_advice") + "</p>\n" + help
        + "<div class=\"actions\">" + start + "<a class=\"btn primary\" href=\"Browser:close\">" + state.GetLangText("unreachable_close")
        + "</a></div>\n</body>\n</html>\n";
}
