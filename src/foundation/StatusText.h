#pragma once

#include <string>

// Status panel text: one blank, then the text with every "&" written as "&&".
std::string StatusPanelText(const std::string& text);
