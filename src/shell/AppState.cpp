/*
 * Looks up interface texts and saves the configuration with access for its owner alone.
 */
#include "shell/AppState.h"

#include "shell/Text.h"

std::string AppState::GetLangText(std::string_view key) const
{
    return TrimControls(LangTable.GetValue(key));
}

void AppState::SaveConfig() const
{
    Config.SaveToFile(ConfigPath(), 0600);
}
