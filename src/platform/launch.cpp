#include "platform/launch.h"

#include "engine/scene/scenes.h"
#include "platform/standins/game_server.h"

namespace Quarn {

Launch::Launch(PlatformOptions platform, ApplicationOptions options) : _application(options) {
    const bool usesStandIn = platform.serverUrl.empty() && !platform.offline;
    ProvideService(std::make_unique<Platform>(std::move(platform)));
    if (usesStandIn) GameServer::InstallInProcess();
}

void Launch::Boot(std::string_view scene) { Scenes::Load(scene, LoadSceneMode::Single); }

void Launch::Quit() {
    _application.SetFocus(false);
    _application.SetPaused(true);
    _application.Quit();
    FinishWorkerJobs();
    Platform::Current().KeyValues().Save();
}

}  // namespace Quarn
