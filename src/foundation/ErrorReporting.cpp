/*
 * Sends the text of a failed command to one process-wide handler, or to standard error while none
 * is set.
 */
#include "foundation/ErrorReporting.h"

#include <exception>
#include <iostream>

namespace {
std::function<void(const std::string&)>& Reporter()
{
    static std::function<void(const std::string&)> reporter;
    return reporter;
}
}

void SetErrorReporter(std::function<void(const std::string&)> reporter)
{
    Reporter() = std::move(reporter);
}

void ReportError(const std::string& message)
{
    if (Reporter())
        Reporter()(message);
    else
        std::cerr << message << '\n';
}

void RunReportingErrors(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        // Only exceptions derived from std::exception end here; anything else thrown passes on to
        // the caller.
        ReportError(error.what());
    }
}
