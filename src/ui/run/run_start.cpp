#include "ui/run/run_start.h"

#include "foundation/events/event_channel.h"
#include "presentation/character/character_graphics_controller.h"
#include "runner/character/character_info.h"
#include "runner/session/main_character_system.h"
#include "ui/framework/widgets/busy_guard.h"

namespace Quarn::Corvane {

void StartRunWhenRunnerIsLoaded(EventChannel& startRunEvent) {
    CharacterGraphicsController& graphics =
        *SystemProvider::GetSystem<MainCharacterSystem>()->MainCharacter()->Graphics();
    if (graphics.LoadingStatus() != AssetLoadingStatus::Loading) return startRunEvent.Raise();

    // The busy layer goes with the listener, also when the runner goes before it has loaded.
    auto busy = std::make_shared<BusyGuard>(BusyGuard::Layer());
    graphics.OnLoadingDone.AddListener(&startRunEvent, [&graphics, &startRunEvent, busy] {
        busy->Release();
        graphics.OnLoadingDone.RemoveListeners(&startRunEvent);
        startRunEvent.Raise();
    });
}

}  // namespace Quarn::Corvane
