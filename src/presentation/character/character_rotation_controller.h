#pragma once

#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Quarn::Corvane {

class CharacterMotor;
class CharacterMotorAbilities;
class CharacterMotorEvents;

/// Turns the model into a lane change and back, the quicker the faster the runner is.
class CharacterRotationController : public Component {
    QUARN_OBJECT(CharacterRotationController, Component)

public:
    static constexpr float DefaultLaneChangeDuration = 0.23f;  ///< Seconds at any speed, when there are no abilities.
    static constexpr float RotationAngle = 45.0f;

protected:
    void OnCreate() override;

private:
    void OnLaneChangeStarted(int laneOffset);
    float TurnDuration() const;
    Node& CharacterRoot();

    Ref<CharacterMotor> _motor;
    Ref<CharacterMotorEvents> _events;
    Ref<CharacterMotorAbilities> _abilities;
    Ease _ease = Ease::OutQuad;
    Ref<Node> _characterRoot;  ///< The model of the graphics controller beside it when empty.

    Tween _tweener;
};

}  // namespace Quarn::Corvane
