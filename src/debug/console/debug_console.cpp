/*
 * Defines the provider of game facts and describes the console's settings and initializer for
 * reflection.
 */
#include "debug/console/debug_console.h"

#include "engine/reflection/describe.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane {

// Starts without a target, and calling an empty std::function throws, so test it first.
std::function<DebugConsoleBridge::GameInfo()> DebugConsoleBridge::GameInfoProvider;

QUARN_DESCRIBE(DebugConsoleSettings) {
    type.Attribute(SettingsAttribute("debug_console_settings"));
    QUARN_FIELD(AutoSetGameVersion);
    QUARN_FIELD(EnableInEditor);
    QUARN_FIELD(GameVersion);
    QUARN_FIELD(OpenAndCloseKeys);
    QUARN_FIELD(ShowOnException);
    QUARN_FIELD(TouchDetector);
}

QUARN_DESCRIBE(DebugConsoleInitializer) {}

}  // namespace Quarn::Corvane
