#include "cli/BuildResultLine.h"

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
    } else {
        line["error"] = outcome.error;
    }
    line["seconds"] = std::round(outcome.seconds * 10) / 10;
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
