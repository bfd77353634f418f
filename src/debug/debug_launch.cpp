/*
 * Registers the launch options and later acts on them. Their callbacks only record choices, so
 * Install has to run after the command line is parsed.
 */
#include "debug/debug_launch.h"

#include "content/debug_settings.h"
#include "debug/content/debug_content_injector.h"
#include "debug/items/debug_items.h"
#include "debug/mocks/mock_services.h"
#include "engine/resources/resources.h"
#include "foundation/events/event_channel.h"
#include "platform/command_line.h"
#include "runner/session/run_debug_system.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane::DebugLaunch {
namespace {

// Carries the option from its callback to Install.
bool mockServices = false;

}  // namespace

void AddOptions(CommandLine& commandLine) {
    commandLine.Add("--debug", "", "show the debug menus",
                    [](const std::string&) { DebugBuild::Set(DebugItemVisibility::Enterprise); });
    commandLine.Add("--mock-services", "",
                    "answer the game server's services from the files in data/Test/ServicesMockData, with no server",
                    [](const std::string&) { mockServices = true; });
}

void Install() {
    if (mockServices) MockServicesTransport::Install();
    // The magnet key is bound at every visibility except Store, so it does not depend on the
    // option alone.
    if (DebugBuild::Current() != DebugItemVisibility::Store) {
        // Left Control gives a magnet in a run.
        Resources::Load<RunDebugSystem>("run/systems#RunDebug")
            ->AddBinding({Key::LeftControl, Resources::Load<EventChannel>("channels/run#MagnetPickedUp")});
    }
    // Checked once here: if the setting is off now, turning it on later attaches no listener until
    // Install runs again.
    if (Settings::Fetch<DebugInGameSettings>()->EnableContentTesting) DebugContentInjector::InstallContentTesting();
}

}  // namespace Quarn::Corvane::DebugLaunch
