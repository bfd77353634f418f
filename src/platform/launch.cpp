#include "platform/launch.h"

#include "engine/core/log.h"
#include "engine/scene/scenes.h"

namespace Quarn {

Launch::Launch(PlatformOptions platform, ApplicationOptions options) : _application(options) {
    ProvideService(std::make_unique<Platform>(std::move(platform)));
}

void Launch::Boot(std::string_view scene) { Scenes::Load(scene, LoadSceneMode::Single); }

void Launch::Quit() {
    _application.SetFocus(false);
    _application.SetPaused(true);
    _application.Quit();
    FinishWorkerJobs();
    Guarded([] { Platform::Current().KeyValues().Save(); });
}

}  // namespace Quarn
