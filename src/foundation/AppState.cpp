/*
 * Gives interface texts from the language table, passed through TrimControls, and saves the
 * configuration with fixed options.
 */
#include "foundation/AppState.h"

#include "foundation/Text.h"

std::string AppState::GetLangText(std::string_view key) const
{
    return TrimControls(LangTable.GetValue(key));
}

void AppState::SaveConfig()
{
    Config.SaveToFile(ConfigPath(), {.newFileMode = 0600, .mergeAlways = true, .secretKey = "keystore_password"});
}
