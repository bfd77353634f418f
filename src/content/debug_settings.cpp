/*
 * Registers the debug settings under the name debug_game_settings and lists the fields that belong
 * to them. It also turns the chosen meta server into the service key that a launch uses.
 */
#include "content/debug_settings.h"

#include "serialization/settings/settings.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(DebugInGameSettings) {
    type.Attribute(SettingsAttribute("debug_game_settings"));
    QUARN_FIELD(MetaServer);
    QUARN_FIELD(EnforcedRegion);
    QUARN_FIELD(GameDataType);
    QUARN_FIELD(DebugAndroidBackButtonInput);
    QUARN_FIELD(TutorialState);
    QUARN_FIELD(DisablePauseOnFocusLoss);
    QUARN_FIELD(EnableRouteTestInEditor);
    QUARN_FIELD(EnableContentTesting);
    QUARN_FIELD(InjectedPromotionCharacters);
    QUARN_FIELD(InjectedPromotionBoards);
}

std::string DebugInGameSettings::GetMetaServerKeyOverride(const std::string& current) const {
    switch (MetaServer) {
        case Corvane::MetaServer::Production:
            return ProdService;
        case Corvane::MetaServer::Staging:
            return StagingService;
        case Corvane::MetaServer::Dev:
            return DevService;
        // External leaves the switch and so returns the key passed in. A new enumerator without a
        // case here would do the same.
        case Corvane::MetaServer::External:
            break;
    }
    return current;
}

}  // namespace Quarn::Corvane
