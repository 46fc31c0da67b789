/*
 * Builds a single string, so that "A&B" becomes " A&&B".
 */
#include "foundation/StatusText.h"

#include "foundation/Text.h"

std::string StatusPanelText(const std::string& text)
{
    return " " + ReplaceAll(text, "&", "&&");
}
