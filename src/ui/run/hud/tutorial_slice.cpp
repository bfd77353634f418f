/*
 * Puts tutorial prompts over the HUD and keeps parts of the HUD hidden until the tutorial is done.
 * `TutorialSlice` listens to event channels while it is enabled: two show a timed line, one starts
 * the double tap hint and one ends it. The hint ends either by that event or by a routine timed to
 * its clip, and both go through `HideDoubleTapAnimation`. `HiddenDuringTutorial` works on its own,
 * from the tutorial system's state at the moment it is created.
 */
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "engine/animation/animation.h"
#include "engine/canvas/canvas.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "localization/localization_manager.h"
#include "runner/session/tutorial/tutorial_system.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/widgets/text_widgets.h"

namespace Quarn::Corvane {

/// Lies over the HUD during the tutorial, and shows its lines and the double tap when its track asks for them.
class TutorialSlice : public Slice {
    QUARN_OBJECT(TutorialSlice, Slice)

public:
    static constexpr std::string_view FreshMovesKey = "ui.tutorial.freshMoves";
    static constexpr std::string_view DoubleTapForHoverboardKey = "ui.tutorial.doubleTapForHoverboard";
    static constexpr std::string_view YouRockKey = "ui.tutorial.youRock";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowFreshMovesText() { ShowTimedText(FreshMovesKey); }
    void ShowYouRockText() { ShowTimedText(YouRockKey); }
    void ShowTimedText(std::string_view key);
    void ShowDoubleTapAnimation();
    void HideDoubleTapAnimation();
    void HandleHoverboardEnabled();
    Routine FinishHoverboardShown(float delay);

    Ref<FadingText> _text;
    float _displayTime = 2.0f;
    float _fadeTime = 1.0f;
    Ref<EventChannel> _freshMovesEvent;
    Ref<EventChannel> _doubleTapForHoverboardEvent;
    Ref<EventChannel> _youRockEvent;
    Ref<BoolVariable> _showingHoverboardUI;
    Ref<Animation> _hoverboardAnimation;  ///< The hint lasts as long as its clip.
    Ref<EventChannel> _hoverboardEnabled;

    RoutineHandle _hideHoverboardRoutine;
    bool _forceHoverboardInteraction = false;
};

QUARN_DESCRIBE(TutorialSlice) {
    QUARN_FIELD(_text, Required);
    QUARN_FIELD(_displayTime);
    QUARN_FIELD(_fadeTime);
    QUARN_FIELD(_freshMovesEvent, Required);
    QUARN_FIELD(_doubleTapForHoverboardEvent, Required);
    QUARN_FIELD(_youRockEvent, Required);
    QUARN_FIELD(_showingHoverboardUI, Required);
    QUARN_FIELD(_hoverboardAnimation, Required);
    QUARN_FIELD(_hoverboardEnabled, Required);
}

void TutorialSlice::OnEnable() {
    const auto general = GameDataManager::Instance().General();
    // Without general data the flag is false, and enabling the hoverboard then does not call
    // `HideText`.
    _forceHoverboardInteraction = general && general->ForceTutorialHoverboardInteraction;
    _freshMovesEvent->AddListener(this, &TutorialSlice::ShowFreshMovesText);
    _doubleTapForHoverboardEvent->AddListener(this, &TutorialSlice::ShowDoubleTapAnimation);
    _youRockEvent->AddListener(this, &TutorialSlice::ShowYouRockText);
    _hoverboardEnabled->AddListener(this, &TutorialSlice::HandleHoverboardEnabled);
    _hoverboardAnimation->GetNode()->SetActive(false);
}

// Undoes `OnEnable`, which adds the listeners anew each time. The hint's routine is stopped as
// well, so that it cannot change the text or the shared variable once the slice is off.
void TutorialSlice::OnDisable() {
    for (EventChannel* channel : {_freshMovesEvent, _doubleTapForHoverboardEvent, _youRockEvent, _hoverboardEnabled}) {
        channel->RemoveListeners(this);
    }
    _hideHoverboardRoutine.Stop();
}

void TutorialSlice::ShowTimedText(std::string_view key) {
    _text->ShowText(AppManagers::Localization().GetString(key), _displayTime, _fadeTime);
}

// Starts the clip and a routine of the same length that takes the hint down, so a clip of 3
// seconds gives a hint of 3 seconds. The line gets no display time of its own, unlike those of
// `ShowTimedText`, and relies on `HideDoubleTapAnimation` to replace it.
void TutorialSlice::ShowDoubleTapAnimation() {
    _showingHoverboardUI->SetValue(true);
    _hoverboardAnimation->GetNode()->SetActive(true);
    _hoverboardAnimation->Play();
    // A second request restarts the time. Otherwise the first routine would take the new hint down
    // too early.
    _hideHoverboardRoutine.Stop();
    _hideHoverboardRoutine = StartRoutine(FinishHoverboardShown(_hoverboardAnimation->Clip()->Length()));
    _text->HideText();  // Ends the fade of the line before.
    _text->ShowText(AppManagers::Localization().GetString(DoubleTapForHoverboardKey));
}

void TutorialSlice::HideDoubleTapAnimation() {
    // A hint that the player has cut short must not wipe a later line when its time is up.
    _hideHoverboardRoutine.Stop();
    _hoverboardAnimation->GetNode()->SetActive(false);
    _showingHoverboardUI->SetValue(false);
    _text->ShowText("");
}

void TutorialSlice::HandleHoverboardEnabled() {
    HideDoubleTapAnimation();
    if (_forceHoverboardInteraction) _text->HideText();
}

// `HideDoubleTapAnimation` stops this very routine through its handle, so code added after that
// call might not run.
Routine TutorialSlice::FinishHoverboardShown(float delay) {
    co_await RealSeconds(delay);
    HideDoubleTapAnimation();
}

/// A part of the HUD that would only distract a new player. It fades in when the tutorial is completed.
class HiddenDuringTutorial : public Component {
    QUARN_OBJECT(HiddenDuringTutorial, Component)
    static constexpr float FadeTime = 0.5f;

    void OnCreate() override {
        // The system is dereferenced unchecked, so it has to exist before this component is
        // created.
        TutorialSystem& tutorial = *SystemProvider::GetSystem<TutorialSystem>();
        // Outside the tutorial the group keeps the alpha it has, and no listener is added.
        if (!tutorial.IsRunTutorialActive()) return;
        _group->SetAlpha(0.0f);
        tutorial.TutorialCompleted.AddListener(this, [this] { Tweens::Fade(_group, 1.0f, FadeTime); });
    }

    Ref<CanvasGroup> _group;
};

QUARN_DESCRIBE(HiddenDuringTutorial) { QUARN_FIELD(_group, Required); }

}  // namespace Quarn::Corvane
