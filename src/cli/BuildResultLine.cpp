#include "cli/BuildResultLine.h"

#include "cli/ConsoleBuildPorts.h"
#include "foundation/Text.h"

#include <nlohmann/json.hpp>

#include <cmath>

std::string JsonResultLine(const ProjectOutcome& outcome)
{
    nlohmann::ordered_json line;
    line["project"] = outcome.project;
    line["ok"] = outcome.error.empty();
    if (outcome.error.empty()) {
        line["package"] = outcome.package;
        line["versionCode"] = outcome.versionCode;
        line["size"] = outcome.size;
        line["warnings"] = nlohmann::ordered_json::array();
        for (const std::string& warning : outcome.warnings)
            line["warnings"].push_back(TrimControls(PlainTextOfHtml(warning)));
    } else {
        line["error"] = outcome.error;
        line["cause"] = outcome.cause;
    }
    line["seconds"] = std::round(outcome.seconds * 10) / 10;
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
