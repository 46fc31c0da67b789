#include "htmlui/CommandProtocol.h"

#include "htmlui/CommandTarget.h"
#include "project/ProjectFile.h"
#include "project/ProjectRules.h"
#include "foundation/AppState.h"
#include "foundation/Errors.h"
#include "foundation/FileTests.h"
#include "foundation/Text.h"

#include <charconv>
#include <cstdio>

namespace {

const std::string kFileCommand = "Browser:file:";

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

void CommandProtocol::HandleBeforeNavigate(BrowserControl& control, const std::string& url)
{
    if (!ContainsNoCase(url, "Browser:")) {
        if (ContainsNoCase(url, "perform.jsp")) {
            control.CollectFields();
            state_.PopupStatus = state_.GetLangText("submitting");
            target_.PostPageStatus();
        }
        return;
    }
    if (ContainsNoCase(url, "Browser:close")) {
        control.CloseHostWindow();
        if (ContainsNoCase(url, "perform.jsp") || ContainsNoCase(url, "bookinfo.jsp"))
            target_.ShowProjectInfo();
    } else if (ContainsNoCase(url, kFileCommand)) {
        const std::string suffix = url.size() > kFileCommand.size() ? url.substr(kFileCommand.size()) : std::string();
        if (suffix == "jdk")
            target_.ChooseJdkHome();
        else
            target_.ChooseFileFor("book" + suffix);
    } else if (ContainsNoCase(url, "Browser:buildbook")) {
        target_.BuildBook();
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
            state_.Project.SetValue("appid", control.GetFieldValue("appid"));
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
            const std::string page = state_.Config.GetValue("AppCharset") == "CHT" ? "lang/bookspec_TW.html" : "lang/bookspec_CN.html";
            link = ReplaceAll(link, "bookspec.html", page);
        }
        request.kind = PopupKind::Dialog;
    } else {
        request.kind = PopupKind::Page;
        request.connecting = ContainsNoCase(url, "bookinfo.jsp");
    }
    request.link = link;
    target_.OpenPopup(request);
}

void CommandProtocol::HandleDocumentComplete(BrowserControl& control, const std::string& url)
{
    if (ContainsNoCase(url, "folvanedesk") && ContainsNoCase(url, ".html")) {
        target_.CheckJdkHome();
        return;
    }
    if (ContainsNoCase(url, "perform.jsp"))
        StoreProgramFileReference(control);
    else if (ContainsNoCase(url, "bookinfo.jsp"))
        control.FillFields();
    if (control.InPopupWindow())
        control.SetHostStatus("");
}

void CommandProtocol::StoreProgramFileReference(BrowserControl& control)
{
    const std::string reference = control.GetFieldValue("sn");
    if (reference.empty())
        return;
    const std::string old = state_.Project.GetValue("sn");
    if (!old.empty() && old != reference) {
        const std::string oldName = ProgramFileNameOf(old);
        const std::string oldPath = state_.ProjectFolder() + "/" + oldName + ".fvm";
        const std::string newPath = state_.ProjectFolder() + "/" + ProgramFileNameOf(reference) + ".fvm";
        if (IsPlainName(oldName) && IsExistingFile(oldPath) && oldPath != newPath)
            std::remove(oldPath.c_str());
    }
    state_.Project.SetValue("sn", reference);
    SaveProject(state_);
}
