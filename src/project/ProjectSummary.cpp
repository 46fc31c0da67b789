/*
 * Turns the project's values into the HTML summary and the window caption. ProjectSummaryHtml
 * joins language texts with escaped values and takes the encoding line and the book list from the
 * two helpers. It reads the state and changes nothing.
 */
#include "project/ProjectSummary.h"

#include "project/ProjectFile.h"
#include "project/ProjectRules.h"
#include "foundation/AppState.h"
#include "foundation/Text.h"

namespace {

std::string EncodingText(const AppState& state)
{
    // The order decides when both flags are set: lang_cn wins over lang_tw. Only the exact text
    // "True" counts, and without either flag the encoding_en text is used.
    if (state.Project.GetValue("lang_cn") == "True")
        return state.GetLangText("encoding_cn");
    if (state.Project.GetValue("lang_tw") == "True")
        return state.GetLangText("encoding_tw");
    return state.GetLangText("encoding_en");
}

std::string BookLines(const AppState& state)
{
    const std::string gap = "&nbsp;&nbsp;";
    std::string lines;
    for (int n = 1; n <= 10; ++n) {
        const std::string number = std::to_string(n);
        const std::string title = state.Project.GetValue("bookname" + number);
        // An empty title drops the whole slot, even if its author or date is set; later slots are
        // still read, so gaps in the numbering are fine.
        if (title.empty())
            continue;
        lines += EscapeHtml(title) + gap;
        for (const char* key : {"author", "pubdate"}) {
            // The key is built from the slot number: for n = 3 this reads "author3", then
            // "pubdate3". Empty values leave no gap behind.
            const std::string value = state.Project.GetValue(key + number);
            if (!value.empty())
                lines += EscapeHtml(value) + gap;
        }
        lines += "<br/>";
    }
    return lines;
}

}

std::string ProjectSummaryHtml(const AppState& state)
{
    const KeyValueList& project = state.Project;
    // Before the first request there is no program file to name, not even ".fvm".
    const std::string programFile = project.GetValue("sn").empty() ? "" : EscapeHtml(ProgramFileNameOf(project.GetValue("sn"))) + ".fvm";
    return "<br/>" + state.GetLangText("program_file") + programFile + "<br/>"
        + state.GetLangText("ebook_name") + EscapeHtml(project.GetValue("appname")) + "<br/>"
        + state.GetLangText("encoding") + EncodingText(state) + "<br/>"
        + "-- " + state.GetLangText("booklist") + " -- <br/>"
        + BookLines(state);
}

std::string ProjectCaption(const AppState& state)
{
    return "Folvane - " + OwnProjectPath(state);
}
