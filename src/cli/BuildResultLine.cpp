/*
 * Turns the outcome of a build or a request into one line of JSON. An empty error text means
 * success and decides which fields appear. The ordered JSON type keeps the fields in the order
 * they are set, so moving an assignment changes the output.
 */
#include "cli/BuildResultLine.h"

#include "foundation/Text.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

std::string Dump(const nlohmann::ordered_json& line)
{
    // Indent -1 keeps everything on one line. Without the replace handler, dump throws on invalid
    // UTF-8.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

double Tenths(double seconds)
{
    // 12.34 becomes 123.4, rounds to 123 and gives 12.3.
    return std::round(seconds * 10) / 10;
}

}

std::string JsonResultLine(const ProjectOutcome& outcome)
{
    nlohmann::ordered_json line;
    line["project"] = outcome.project;
    line["ok"] = outcome.error.empty();
    if (outcome.error.empty()) {
        line["package"] = outcome.package;
        line["versionCode"] = outcome.versionCode;
        line["size"] = outcome.size;
    } else {
        line["error"] = outcome.error;
        line["cause"] = outcome.cause;
    }
    // Set before the loop so that a project without warnings still gets an empty array.
    line["warnings"] = nlohmann::ordered_json::array();
    for (const ReportedWarning& warning : outcome.warnings) {
        nlohmann::ordered_json entry;
        entry["kind"] = warning.kind;
        entry["arguments"] = warning.arguments;
        entry["message"] = TrimControls(warning.message);
        line["warnings"].push_back(std::move(entry));
    }
    line["seconds"] = Tenths(outcome.seconds);
    return Dump(line);
}

std::string JsonRequestLine(const RequestOutcome& outcome)
{
    nlohmann::ordered_json line;
    line["project"] = outcome.project;
    line["ok"] = outcome.error.empty();
    if (outcome.error.empty()) {
        line["sn"] = outcome.reference;
        line["programFile"] = outcome.programFile;
        line["newKey"] = outcome.newKey;
        // Holds the key's name, not a boolean; it is an empty string when no password was kept.
        line["passwordKept"] = outcome.passwordKey;
    } else {
        line["error"] = outcome.error;
        line["cause"] = outcome.cause;
    }
    line["seconds"] = Tenths(outcome.seconds);
    return Dump(line);
}
