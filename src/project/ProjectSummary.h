#pragma once

#include <string>

struct AppState;

// The summary shown in the main page's element baseinfo: program file, app name, encoding and
// the book lines. Language texts stay markup; project values are HTML-escaped.
std::string ProjectSummaryHtml(const AppState& state);

// "Folvane - " followed by the project's own path.
std::string ProjectCaption(const AppState& state);
