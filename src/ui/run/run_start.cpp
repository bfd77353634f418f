#include "ui/run/run_start.h"

#include "foundation/events/event_channel.h"
#include "presentation/character/character_graphics_controller.h"
#include "runner/character/character_info.h"
#include "runner/session/main_character_system.h"
#include "ui/framework/widgets/thinking_overlay.h"

namespace Quarn::Corvane {

void StartRunWhenRunnerIsLoaded(EventChannel& startRunEvent) {
    CharacterGraphicsController& graphics =
        *SystemProvider::GetSystem<MainCharacterSystem>()->MainCharacter()->Graphics();
    if (graphics.LoadingStatus() != AssetLoadingStatus::Loading) return startRunEvent.Raise();

    ThinkingOverlay::Show();
    graphics.OnLoadingDone.AddListener(&startRunEvent, [&graphics, &startRunEvent] {
        graphics.OnLoadingDone.RemoveListeners(&startRunEvent);
        ThinkingOverlay::Hide();
        startRunEvent.Raise();
    });
}

}  // namespace Quarn::Corvane
