#pragma once

#include <string>

#include "engine/scene/node.h"

namespace Quarn {
class Animator;
}

namespace Quarn::Corvane {

class CharacterTrigger;

/// Sets an animator's trigger when the runner passes.
class AnimationActivator : public Component {
    QUARN_OBJECT(AnimationActivator, Component)

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    Ref<CharacterTrigger> _triggerOrNull;
    Ref<Animator> _animator;
    std::string _triggerName;
};

/// Shows its children one at a time, round and round: from when the runner passes, or always without a trigger.
class SequenceActivator : public Component {
    QUARN_OBJECT(SequenceActivator, Component)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Run();
    void ShowOnly(int index);

    Ref<CharacterTrigger> _triggerOrNull;
    float _interval = 1.0f;  ///< Seconds for each child.
    bool _hideAllByDefault = false;
    float _timer = 0.0f;  ///< In intervals.
    bool _running = false;
    int _activeIndex = -1;
};

}  // namespace Quarn::Corvane
