#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"
#include "foundation/systems/singletons.h"

namespace Quarn::Corvane {

/// The game's side of an on-device debug console: a panel of log output and typed commands. No console is attached
/// behind it yet, so it is never visible and the commands offered to it go nowhere.
class DebugConsoleBridge : public Singleton<DebugConsoleBridge> {
public:
    using GameInfo = std::vector<std::pair<std::string, std::string>>;

    /// Facts about the game for the console's information page; empty until someone sets it.
    static std::function<GameInfo()> GameInfoProvider;
    /// Asks nothing of the bridge, so it makes none.
    static bool IsConsoleVisible() { return false; }
};

namespace DebugConsoleConstants {

constexpr const char* ConsoleName = "DebugConsole";
constexpr const char* ConsoleTemplateResourcePath = "GeneratedBuildResources/DebugConsole";
constexpr const char* ConsoleTemplatePackagePath = "debug_console/DebugConsole";

}  // namespace DebugConsoleConstants

QUARN_ENUM(SelectedTouchDetector, NONE, TWO_FINGER_SWIPE_DOWN, THREE_FINGERS_HELD, SINGLE_FINGER_HELD);

/// What the console reads of itself, under the settings id "debug_console_settings".
struct DebugConsoleSettings : Record {
    QUARN_RECORD(DebugConsoleSettings, Record)

    bool AutoSetGameVersion = true;
    bool EnableInEditor = true;
    std::string GameVersion;
    /// Each character is a key that opens and closes the console.
    std::string OpenAndCloseKeys = "~\\`|\u00a7\u00b1";
    bool ShowOnException = true;
    SelectedTouchDetector TouchDetector = SelectedTouchDetector::THREE_FINGERS_HELD;
};

/// Marks a member as a console command.
struct CommandHandlerAttribute : Attribute {
    std::string Name;
    std::string Description;
};

/// Names the method that proposes completions for a command's argument.
struct AutocompleteAttribute : Attribute {
    AutocompleteAttribute(const TypeInfo*, std::string) {}
    const MethodInfo* MethodInfo = nullptr;
};

/// One parameter of a command.
struct ParamInfo {};

/// Where game code offers commands to the console. With no console attached every registration is accepted, null
/// arguments included, and has no effect.
namespace CommandHandlers {

template <class... Arguments>
void RegisterCommandHandlers(Arguments&&...) {}
template <class... Types, class... Arguments>
void RegisterCommandHandler(Arguments&&...) {}

}  // namespace CommandHandlers

/// Makes the bridge when its scene starts; later scenes find it made.
class DebugConsoleInitializer : public Component {
    QUARN_OBJECT(DebugConsoleInitializer, Component)

protected:
    void OnCreate() override { DebugConsoleBridge::Instance(); }
};

}  // namespace Quarn::Corvane
