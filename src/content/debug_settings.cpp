#include "content/debug_settings.h"

#include "serialization/settings/settings.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(DebugInGameSettings) {
    type.Attribute(SettingsAttribute("debug_game_settings"));
    QUARN_FIELD(GameDataType);
    QUARN_FIELD(DisablePauseOnFocusLoss);
}

}  // namespace Quarn::Corvane
