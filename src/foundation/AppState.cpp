#include "foundation/AppState.h"

#include "foundation/Text.h"

std::string AppState::GetLangText(std::string_view key) const
{
    return TrimControls(LangTable.GetValue(key));
}

void AppState::SaveConfig() const
{
    Config.SaveToFile(ConfigPath(), 0600);
}
