#include "platform/launch.h"

#include "engine/scene/scenes.h"
#include "platform/memory.h"
#include "platform/standins/content_host.h"
#include "platform/standins/game_server.h"

namespace Quarn {

Launch::Launch(PlatformOptions platform, ApplicationOptions options) : _application(options) {
    ReturnLargeBlocksToSystem();
    // Both choices are made before `platform` is moved from. Online with a server URL, only the
    // content host is installed.
    const bool usesStandIn = platform.serverUrl.empty() && !platform.offline;
    // Another game server leaves the content service as it is.
    const bool usesContentHost = !platform.offline;
    ProvideService(std::make_unique<Platform>(std::move(platform)));
    if (usesStandIn) GameServer::InstallInProcess();
    if (usesContentHost) ContentHost::InstallInProcess();
}

void Launch::Boot(std::string_view scene) { Scenes::Load(scene, LoadSceneMode::Single); }

void Launch::Quit() {
    _application.SetFocus(false);
    _application.SetPaused(true);
    _application.Quit();
    FinishWorkerJobs();
    // Comes last, so that values set during the steps above still reach the file.
    Platform::Current().KeyValues().Save();
}

}  // namespace Quarn
