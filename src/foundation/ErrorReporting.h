#pragma once

#include <functional>
#include <string>

// Where errors that end a command go: the error box of the main window, like the message loop's
// own handler. Until a window installs its box, they go to standard error.
void SetErrorReporter(std::function<void(const std::string&)> reporter);
void ReportError(const std::string& message);

// Runs `command`; an exception it throws is reported and the program goes on.
void RunReportingErrors(const std::function<void()>& command);
