#pragma once

#include <optional>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "foundation/systems/system_provider.h"

namespace Quarn {
class Animator;
}  // namespace Quarn

namespace Quarn::Corvane {

class CameraConfig;
class CharacterInputController;
class MainCharacterSystem;
struct DeathCause;

/// Shows which way to swipe.
class TutorialArrow : public Component {
    QUARN_OBJECT(TutorialArrow, Component)

public:
    /// In degrees; 0 points up.
    void ShowArrow(float rotation);

private:
    Ref<Animator> _animator;
};

/// Guides a new player's first run, in which a crash carries the runner back to the last checkpoint. The move that the
/// crash missed is played again there: its arrow comes with deeper slow motion, and the move, made shortly before the
/// arrow shows, waits for it rather than come too early.
class TutorialSystem : public ConfigAssetSystem {
    QUARN_OBJECT(TutorialSystem, ConfigAssetSystem)

public:
    bool IsRunTutorialActive() const;
    bool ShouldShowFinalHoverboardNudge() const;
    bool ShowTutorialUI() const { return IsRunTutorialActive() || ShouldShowFinalHoverboardNudge(); }
    bool HoverboardAllowed() const;
    bool IsShowingHoverboardTutorialUI() const { return _showingHoverboardUI->Value(); }

    // The tutorial's track calls these.
    void StartedRunTutorial();
    void AllowHoverboard();
    void CompleteRunTutorial();
    void PlayerReachedCheckpoint(Node* checkpoint);
    /// In degrees; 0 points up.
    void ShowArrow(float rotation);

    /// The crash that the next rewind shows.
    void SetDeathCause(const DeathCause& cause);
    void RewindToLastCheckpoint();
    /// Each frame of a rewind.
    void UpdateRewind();
    void RewindDone();

    Event<> TutorialCompleted;
    Event<> PlayerRewindTriggered;

protected:
    void OnLoaded() override;

private:
    void HandleHoverboardEnabled();
    void Trace(const std::string& message) const;
    CharacterInputController& Input() const;

    Ref<EventChannel> _playerMovedEvent;
    Ref<EventChannel> _playerMovedEndEvent;
    Ref<MainCharacterSystem> _mainCharacterSystem;
    float _rewindTime = 2.0f;       ///< Seconds of the carry.
    float _fakeReviveDelay = 1.0f;  ///< Seconds from the crash to the carry.
    float _fakeFallTime = 0.2f;
    float _fallHeightTarget = 0.2f;
    Ref<TutorialArrow> _arrowTemplate;
    Ref<EventChannel> _arrowUpEvent;
    Ref<EventChannel> _arrowDownEvent;
    Ref<EventChannel> _arrowLeftEvent;
    Ref<EventChannel> _arrowRightEvent;
    Ref<EventChannel> _hoverboardEnabled;
    Ref<BoolVariable> _showingHoverboardUI;
    Ref<CameraConfig> _rewindCameraConfig;
    AnimationCurve
        _replaySlowMotion;  ///< The time scale over 0 to 1 of its time, as a missed move's arrow shows again.
    float _replaySlowMotionTime = 3.0f;  ///< Seconds of real time.
    float _replayHoldTime = 4.0f;        ///< Real seconds from the end of a rewind that the missed move waits at most.
    bool _debug = false;

    Ref<Node> _lastCheckpoint;
    Ref<TutorialArrow> _arrow;
    std::optional<float> _lastArrow;      ///< The rotation of the arrow shown since the last checkpoint.
    std::optional<float> _replayedArrow;  ///< That of the arrow the last rewind missed, until it shows again.
    bool _rewinding = false;
    std::shared_ptr<const DeathCause> _lastDeathCause;
    float _time = 0.0f;  ///< Seconds since the crash.
    Vector3 _stumbleGroundPos{0.0f};
    Vector3 _fallVelocity{0.0f};
};

/// A safe place on the tutorial's track. Its trigger calls `OnPlayerEntered`.
class TutorialCheckpoint : public Component {
    QUARN_OBJECT(TutorialCheckpoint, Component)

public:
    void OnPlayerEntered() { _tutorialSystem->PlayerReachedCheckpoint(GetNode()); }

protected:
    void OnEnable() override;

private:
    Ref<TutorialSystem> _tutorialSystem;
    bool _isInitialPoint = false;  ///< Counts as reached from the moment it appears.
};

}  // namespace Quarn::Corvane
