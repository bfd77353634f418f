#pragma once

#include "engine/core/curve.h"
#include "engine/tween/tween.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

class EventChannel;
class MenuCharacter;

struct NewHighScoreStateInfo : StateInfo {
    std::function<void()> CloseCallback;  ///< Taken out when it is called.
};

/// Celebrates a new high score until the player taps. It does not navigate: what its callback opens replaces it.
class NewHighscoreSlice : public Slice {
    QUARN_OBJECT(NewHighscoreSlice, Slice)

public:
    void PrepareShow() override;
    void PrepareHide() override;

    /// Counts once, after the prompt has appeared.
    void HandleTapToContinue();

private:
    void ShowCharacter();
    void OnCharacterLoaded();
    Routine ShowTapToContinueDelayed();

    Ref<Text> _highscoreValueText;
    Ref<Text> _tapToContinueText;
    float _tapToContinueDelay = 3.0f;  ///< Real seconds.
    Ref<Node> _rotatingTransform;
    Vector3 _targetAngle{0.0f};
    Ref<MenuCharacter> _menuCharacter;
    float _startZ = -25.0f;
    AnimationCurve _moveEase;
    float _moveTime = 2.0f;  ///< Seconds of game time.
    Ref<Node> _characterTranslationRoot;
    float _animationSpeedStartValue = 3.0f;
    float _animationSpeedEndValue = 1.0f;
    AnimationCurve _animationSpeedEase;
    float _animationSpeedTime = 2.0f;  ///< Real seconds.
    Ref<EventChannel> _backHandlingEvent;
    Ref<EventChannel> _playHighscoreAudio;

    Tween _localMoveTween;
    bool _allowTapToContinue = false;
    std::shared_ptr<NewHighScoreStateInfo> _stateInfo;
};

}  // namespace Quarn::Corvane
