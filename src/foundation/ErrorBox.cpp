/*
 * Derives the error box's text and caption by plain string work.
 */
#include "foundation/ErrorBox.h"

#include <cctype>

std::string ErrorBoxText(const std::string& message)
{
    // Compared unsigned, so text ending in a UTF-8 multibyte character also gets the stop; "!" and
    // ")" have codes below "." and do not.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

std::string ErrorBoxCaption(const std::string& executablePath)
{
    std::string name = executablePath.substr(executablePath.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}
