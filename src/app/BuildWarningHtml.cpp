/*
 * Turns build warnings into HTML and carries the user's answers to them inside the links of its
 * buttons. BuildChoices::Command writes the choices into a command, and BuildChoices::Parse reads
 * them back from such text. OpenWarnings drops the warnings that the choices answer, and
 * PreBuildMessage asks about the remaining ones, encodings before sealed values. No choice is
 * stored here, so a new one has to be added to both Parse and Command, or it is lost between two
 * pages.
 */
#include "app/BuildWarningHtml.h"

#include "foundation/AppState.h"
#include "foundation/KeyValueList.h"
#include "foundation/Text.h"
#include "foundation/TextEncoding.h"

#include <algorithm>

namespace {

std::vector<std::string> Parts(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The comparison includes the end of the text, so "sealed;" gives "sealed" and an empty part,
    // and an empty text gives one empty part. Parse ignores empty parts.
    while (start <= text.size()) {
        const std::size_t end = text.find(';', start);
        parts.push_back(TrimControls(text.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parts;
}

bool IsBookEncoding(const std::string& encoding)
{
    return encoding == kGbkEncoding || encoding == kBig5Encoding || encoding == kUtf8Encoding;
}

// Escapes both href and text, so callers pass them plain; text escaped beforehand would show its
// entities.
std::string Button(const std::string& href, const std::string& text, bool primary)
{
    return "<a class=\"btn" + std::string(primary ? " primary" : "") + "\" href=\"" + EscapeHtml(href) + "\">" + EscapeHtml(text) + "</a>";
}

std::vector<BuildWarning> OfKind(const std::vector<BuildWarning>& warnings, bool (*belongs)(const BuildWarning&))
{
    std::vector<BuildWarning> group;
    std::copy_if(warnings.begin(), warnings.end(), std::back_inserter(group), belongs);
    return group;
}

bool IsEncodingWarning(const BuildWarning& warning)
{
    return warning.kind == WarningKind::BookEncoding;
}

}

BuildChoices BuildChoices::Parse(const std::string& options)
{
    BuildChoices choices;
    for (const std::string& part : Parts(options)) {
        // The prefix "encoding:" is 9 characters long. An unknown encoding is ignored like any
        // other unknown part, and that includes "Browser:buildbook", so the whole text from
        // Command can be parsed.
        if (part.starts_with("encoding:") && IsBookEncoding(part.substr(9)))
            choices.encoding = part.substr(9);
        else if (part == "keep-encoding")
            choices.keepEncoding = true;
        else if (part == "sealed")
            choices.sealedValues = true;
    }
    return choices;
}

std::string BuildChoices::Command() const
{
    // The parts must be spelled as Parse expects them: keepEncoding and sealedValues without an
    // encoding give "Browser:buildbook;keep-encoding;sealed".
    std::string command = "Browser:buildbook";
    if (!encoding.empty())
        command += ";encoding:" + encoding;
    if (keepEncoding)
        command += ";keep-encoding";
    if (sealedValues)
        command += ";sealed";
    return command;
}

std::string WarningHtml(const BuildWarning& warning, const AppState& state)
{
    return EscapeHtml(WarningText(warning, state));
}

std::string WarningListHtml(const std::vector<BuildWarning>& warnings, const AppState& state)
{
    if (warnings.empty())
        return {};
    std::string html = "<ul class=\"warnings\">";
    for (const BuildWarning& warning : warnings)
        html += "<li>" + WarningHtml(warning, state) + "</li>";
    return html + "</ul>";
}

std::vector<BuildWarning> OpenWarnings(const std::vector<BuildWarning>& warnings, const BuildChoices& choices)
{
    std::vector<BuildWarning> open;
    for (const BuildWarning& warning : warnings) {
        // A chosen encoding does not close an encoding warning by itself; keepEncoding does.
        if ((warning.kind == WarningKind::BookEncoding && choices.keepEncoding) || (IsSealedWarning(warning) && choices.sealedValues))
            continue;
        open.push_back(warning);
    }
    return open;
}

std::string CommonBookEncoding(const std::vector<BuildWarning>& encodingWarnings)
{
    std::string common;
    for (const BuildWarning& warning : encodingWarnings) {
        // The fourth argument is read as the encoding the book is written in. A missing or unknown
        // value, or two books that differ, gives an empty result, and callers then offer no
        // switch, since one encoding would not suit all the books.
        const std::string written = warning.arguments.size() > 3 ? warning.arguments[3] : std::string();
        if (!IsBookEncoding(written) || (!common.empty() && written != common))
            return {};
        common = written;
    }
    return common;
}

std::string PreBuildMessage(const std::vector<BuildWarning>& open, const BuildChoices& made, const std::string& requestCommand,
                            const AppState& state)
{
    // Encoding warnings are asked about alone, even when sealed ones are open too; those come up
    // once no encoding warning is left open.
    const std::vector<BuildWarning> encodings = OfKind(open, IsEncodingWarning);
    if (!encodings.empty()) {
        std::string html = "<p><b>" + EscapeHtml(state.GetLangText("prebuild_encoding")) + "</b></p>" + WarningListHtml(encodings, state)
            + "<div class=\"after\">";
        if (const std::string common = CommonBookEncoding(encodings); !common.empty()) {
            // Starts from a copy of the choices made so far, so that an earlier answer such as
            // sealedValues stays in the new link.
            BuildChoices switched = made;
            switched.encoding = common;
            html += Button(switched.Command(), WithArguments(state.GetLangText("prebuild_switch"), {EncodingLabel(common, state)}), true) + " ";
        }
        BuildChoices kept = made;
        kept.keepEncoding = true;
        // The third argument is read as the encoding chosen for the project; the first warning
        // supplies the label for the whole group.
        const std::string chosen = encodings.front().arguments.size() > 2 ? encodings.front().arguments[2] : std::string();
        html += Button(kept.Command(), WithArguments(state.GetLangText("prebuild_keep_encoding"), {EncodingLabel(chosen, state)}), false);
        return html + "</div>";
    }
    const std::vector<BuildWarning> sealed = OfKind(open, IsSealedWarning);
    if (!sealed.empty()) {
        BuildChoices taken = made;
        taken.sealedValues = true;
        std::string html = "<p><b>" + EscapeHtml(state.GetLangText("prebuild_sealed")) + "</b></p>" + WarningListHtml(sealed, state)
            + "<div class=\"after\">";
        // Without a request command, using the sealed values is the one button offered.
        if (!requestCommand.empty())
            html += Button(requestCommand, state.GetLangText("prebuild_request_again"), true) + " ";
        html += Button(taken.Command(), state.GetLangText("prebuild_use_sealed"), false) + "</div><p class=\"hint\">"
            + EscapeHtml(state.GetLangText("prebuild_request_hint")) + "</p>";
        return html;
    }
    // Warnings of other kinds do not hold up the build with a question; empty text means there is
    // nothing to ask.
    return {};
}

std::string BookEncodingNote(const std::vector<BuildWarning>& encodingWarnings, const AppState& state)
{
    if (encodingWarnings.empty())
        return {};
    std::string html = "<b>" + EscapeHtml(state.GetLangText("book_encoding_note")) + "</b>" + WarningListHtml(encodingWarnings, state);
    if (const std::string common = CommonBookEncoding(encodingWarnings); !common.empty()) {
        // This link carries the encoding alone and not a build command, unlike the buttons of
        // PreBuildMessage.
        html += "<div class=\"after\">"
            + Button("Browser:encoding:" + common, WithArguments(state.GetLangText("switch_encoding"), {EncodingLabel(common, state)}), true)
            + "</div>";
    }
    return html;
}

void SetBookEncoding(KeyValueList& project, const std::string& encoding)
{
    // All three flags are written each time so that the former choice does not stay "True" beside
    // the new one. An encoding that is none of the three sets them all to "False".
    project.SetValue("lang_cn", encoding == kGbkEncoding ? "True" : "False");
    project.SetValue("lang_tw", encoding == kBig5Encoding ? "True" : "False");
    project.SetValue("lang_utf8", encoding == kUtf8Encoding ? "True" : "False");
}
