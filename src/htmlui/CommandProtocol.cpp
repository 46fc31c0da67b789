#include "htmlui/CommandProtocol.h"

#include "htmlui/CommandTarget.h"
#include "htmlui/LocalBookService.h"
#include "project/ProgramFileExchange.h"
#include "project/ProjectFile.h"
#include "project/ProjectRules.h"
#include "foundation/Language.h"
#include "foundation/AppState.h"
#include "foundation/Errors.h"
#include "foundation/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

const std::string kFileCommand = "Browser:file:";

// The URL's text after the first `command` in it (no regard to case).
std::string TextAfter(const std::string& url, std::string_view command)
{
    std::string lower = url;
    std::string lowerCommand(command);
    for (std::string* text : {&lower, &lowerCommand})
        std::transform(text->begin(), text->end(), text->begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::size_t found = lower.find(lowerCommand);
    return found == std::string::npos ? std::string() : url.substr(found + command.size());
}

}

std::string GetParam(const std::string& name, const std::string& url)
{
    const std::size_t found = url.find(name + ":");
    if (found == std::string::npos)
        return {};
    std::string value = url.substr(found + name.size() + 1);
    value = value.substr(0, value.find(';'));
    return TrimControls(value);
}

std::string FileCommandSuffix(const std::string& url)
{
    return url.size() > kFileCommand.size() ? url.substr(kFileCommand.size()) : std::string();
}

int ToInteger(const std::string& text)
{
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw FolvaneError("'" + text + "' is not a valid integer value");
    return value;
}

void CommandProtocol::HandleBeforeNavigate(BrowserControl& control, const std::string& url, PageSource from)
{
    if (!ContainsNoCase(url, "Browser:")) {
        // A page from elsewhere gives the project nothing; the control takes from the service's
        // pages only what the service answers.
        if (ContainsNoCase(url, "perform.jsp") && from != PageSource::Elsewhere) {
            control.CollectFields();
            // Submitting is the user's command: what they typed is kept even if the service refuses it.
            SaveProjectIfChanged(state_);
            state_.PopupStatus = state_.GetLangText("submitting");
            target_.PostPageStatus();
        }
        return;
    }
    if (ContainsNoCase(url, "Browser:close")) {
        control.CloseHostWindow();
        if (ContainsNoCase(url, "perform.jsp") || ContainsNoCase(url, "bookinfo.jsp"))
            target_.ShowProjectInfo();
    } else if (from == PageSource::Application) {
        // Files, builds and further pages are the program's own pages' business only.
        RunCommand(control, url);
    }
}

void CommandProtocol::RunCommand(BrowserControl& control, const std::string& url)
{
    if (ContainsNoCase(url, kFileCommand)) {
        const std::string suffix = FileCommandSuffix(url);
        if (suffix == "jdk")
            target_.ChooseJdkHome();
        else
            target_.ChooseFileFor("book" + suffix);
    } else if (ContainsNoCase(url, "Browser:buildbook")) {
        target_.BuildBook(TextAfter(url, "Browser:buildbook"));
    } else if (ContainsNoCase(url, "Browser:encoding:")) {
        target_.SwitchEncoding(TextAfter(url, "Browser:encoding:"));
    } else if (ContainsNoCase(url, "Browser:openfolder")) {
        target_.OpenBookFolder();
    } else if (ContainsNoCase(url, "Browser:phone")) {
        target_.InstallOnPhone();
    } else if (ContainsNoCase(url, "Browser:startservice")) {
        StartService(control, url);
    } else {
        OpenPopupPage(control, url);
    }
}

void CommandProtocol::OpenPopupPage(BrowserControl& control, const std::string& url)
{
    PopupRequest request;
    std::string link = GetParam("link", url);
    if (Contains(link, "http://")) {
        if (ContainsNoCase(url, "bookinfo.jsp")) {
            // Everything typed on the page goes with the id, so the service's form opens filled
            // with it and the page and the project say the same after the exchange.
            control.CollectFields();
            link += "?ver=" + state_.AppVersion + "&enc=" + state_.Config.GetValue("AppCharset");
        }
    } else {
        link = "file://" + state_.AppDir + link;
    }
    request.title = GetParam("title", url);
    const std::string width = GetParam("width", url);
    const std::string height = GetParam("height", url);
    request.width = ToInteger(width.empty() ? "640" : width);
    request.height = ToInteger(height.empty() ? "480" : height);

    if (ContainsNoCase(url, "dialog:")) {
        if (ContainsNoCase(url, "bookspec.html")) {
            // Only "CHT" reads the traditional page here, as the installed pages have always been chosen.
            const std::string code = state_.Config.GetValue("AppCharset");
            const std::string suffix = code == "CHT" ? "TW" : LanguageSuffix(code) == "EN" ? "EN" : "CN";
            const std::string page = "lang/bookspec_" + suffix + ".html";
            link = ReplaceAll(link, "bookspec.html", page);
        }
        request.kind = PopupKind::Dialog;
    } else {
        request.kind = PopupKind::Page;
        request.connecting = ContainsNoCase(url, "bookinfo.jsp");
    }
    request.link = link;
    // The installed local service comes up on demand; when it cannot, the page says what to do.
    if (request.connecting && starter_)
        starter_->EnsureAnswers(link);
    target_.OpenPopup(request);
}

// The "cannot be reached" page's button: the page tries the address again once the service answers.
void CommandProtocol::StartService(BrowserControl& control, const std::string& url)
{
    const std::string link = GetParam("link", url);
    if (!starter_ || !link.starts_with("http://"))
        return;
    if (const std::string problem = starter_->EnsureAnswers(link); !problem.empty())
        control.SetElementHtml("startproblem", EscapeHtml(state_.GetLangText("service_start_failed") + " " + problem));
    else
        control.Navigate(link);
}

void CommandProtocol::HandleDocumentComplete(BrowserControl& control, const std::string& url, PageSource source)
{
    if (ContainsNoCase(url, "folvanedesk") && ContainsNoCase(url, ".html")) {
        target_.MainPageShown();
        target_.CheckJdkHome();
        return;
    }
    // The exchange runs only with the service the installed pages name, checked on the address
    // the page really came from, so a page reached by a redirect or a link elsewhere takes no part.
    if (source != PageSource::Elsewhere) {
        if (ContainsNoCase(url, "perform.jsp"))
            TakeProgramFileReference(state_, control.GetFieldValue("sn"));
        else if (ContainsNoCase(url, "bookinfo.jsp"))
            control.FillFields();
    }
    // An answer has come: a status posted for the request, even one still on its way, is over.
    state_.PopupStatus.clear();
    if (control.InPopupWindow())
        control.SetHostStatus("");
}
