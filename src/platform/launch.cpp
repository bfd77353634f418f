#include "platform/launch.h"

#include <malloc.h>

#include "engine/scene/scenes.h"
#include "platform/standins/content_host.h"
#include "platform/standins/game_server.h"

namespace Quarn {
namespace {

/// Left alone, the GNU C library stops giving large blocks back to the system once the first has been freed, and so
/// every picture that comes and goes would stay resident.
void ReturnLargeBlocksToSystem() {
#ifdef __GLIBC__
    constexpr int Large = 1'000'000;
    mallopt(M_MMAP_THRESHOLD, Large);
    mallopt(M_TRIM_THRESHOLD, 2 * Large);
#endif
}

}  // namespace

Launch::Launch(PlatformOptions platform, ApplicationOptions options) : _application(options) {
    ReturnLargeBlocksToSystem();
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
    Platform::Current().KeyValues().Save();
}

}  // namespace Quarn
