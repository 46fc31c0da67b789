/*
 * Builds the HTML shown after a successful build: the package with its warnings, two action links,
 * and a table of other kept builds if there are any. The helpers each format one value, and
 * BuildSuccessMessage joins the pieces in page order. Paths are escaped here, while language texts
 * go in as they are.
 */
#include "app/BuildSuccessMessage.h"

#include "apkbuild/BuildOutcome.h"
#include "app/BuildWarningHtml.h"
#include "foundation/AppState.h"
#include "foundation/Text.h"

#include <cstdio>
#include <ctime>

namespace {

std::string Megabytes(long long bytes)
{
    char text[32];
    // One MB is 1024 * 1024 bytes here: 5500000 bytes read "5.2 MB".
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

std::string LocalTime(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// Inserts html unchanged, so the caller has to escape plain text first, as is done for the path.
std::string Cell(const std::string& tag, const std::string& html)
{
    return "<" + tag + ">" + html + "</" + tag + ">";
}

}

std::string BuildSuccessMessage(const BuildOutcome& outcome, const std::vector<KeptBuild>& kept, const AppState& state)
{
    // A package with warnings is never plainly done.
    std::string html = state.GetLangText(outcome.warnings.empty() ? "create_apk_success" : "create_apk_warned") + EscapeHtml(outcome.package)
        + WarningListHtml(outcome.warnings, state);
    html += "<div class=\"after\"><a class=\"btn\" href=\"Browser:openfolder\">" + state.GetLangText("open_folder")
        + "</a> <a class=\"btn\" href=\"Browser:phone\">" + state.GetLangText("install_on_phone") + "</a></div>"
          "<div id=\"phonemsg\"></div>";
    std::string rows;
    for (const KeptBuild& build : kept) {
        // The version code identifies the build just made: with outcome 7 and kept builds 7, 6 and
        // 5, rows appear for 6 and 5.
        if (build.versionCode == outcome.versionCode)
            continue;
        rows += "<tr>" + Cell("td", std::to_string(build.versionCode)) + Cell("td", LocalTime(build.modified))
            + Cell("td", Megabytes(build.size)) + Cell("td", EscapeHtml(build.path)) + "</tr>";
    }
    // The rows are collected first so that heading and table are left out when no other build
    // remains.
    if (!rows.empty()) {
        html += "<p>" + state.GetLangText("earlier_builds") + "</p><table class=\"builds\"><tr>"
            + Cell("th", state.GetLangText("build_version")) + Cell("th", state.GetLangText("build_date"))
            + Cell("th", state.GetLangText("build_size")) + Cell("th", state.GetLangText("build_path")) + "</tr>" + rows + "</table>";
    }
    return html;
}
