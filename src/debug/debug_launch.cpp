#include "debug/debug_launch.h"

#include "content/debug_settings.h"
#include "debug/content/debug_content_injector.h"
#include "debug/items/debug_items.h"
#include "debug/mocks/mock_services.h"
#include "platform/command_line.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane::DebugLaunch {
namespace {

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
    if (Settings::Fetch<DebugInGameSettings>()->EnableContentTesting) DebugContentInjector::InstallContentTesting();
}

}  // namespace Quarn::Corvane::DebugLaunch
