/*
 * Prefixes one space and doubles ampersands: "A&B" becomes " A&&B".
 */
#include "shell/StatusText.h"

#include "shell/Text.h"

std::string StatusPanelText(const std::string& text)
{
    return " " + ReplaceAll(text, "&", "&&");
}
