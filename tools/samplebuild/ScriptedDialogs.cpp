/*
 * Box texts go to stderr and collect in call order for Messages(), while the choosers return fixed
 * answers at once.
 */
#include "ScriptedDialogs.h"

#include <iostream>

void ScriptedDialogs::Information(const std::string& caption, const std::string& text)
{
    std::cerr << caption << ": " << text << '\n';
    messages_.push_back(text);
}

void ScriptedDialogs::Error(const std::string& caption, const std::string& text)
{
    std::cerr << caption << ": " << text << '\n';
    // The caption is not kept, so Messages() cannot tell errors from information.
    messages_.push_back(text);
}

std::optional<std::string> ScriptedDialogs::OpenFile(const OpenFileRequest&)
{
    // Repeated calls return the same path, whatever the request asks for.
    return fileToOpen_;
}

std::optional<std::string> ScriptedDialogs::ChooseFolder(const std::string&, const std::string&)
{
    return std::nullopt;
}

std::optional<std::string> ScriptedDialogs::SaveFile(const std::string&, const std::string&)
{
    return std::nullopt;
}
