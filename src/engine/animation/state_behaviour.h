#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/object.h"

namespace Quarn {

class AnimationClip;
class Animator;

/// The name of a parameter or state, as a hash. A name or a hash converts to it by itself.
struct AnimatorId {
    constexpr AnimatorId(int nameHash) : hash(nameHash) {}
    constexpr AnimatorId(std::string_view name) {
        uint32_t fnv = 2166136261u;
        for (const char letter : name) fnv = (fnv ^ static_cast<uint8_t>(letter)) * 16777619u;
        hash = static_cast<int>(fnv);
    }
    constexpr AnimatorId(const char* name) : AnimatorId(std::string_view(name)) {}
    AnimatorId(const std::string& name) : AnimatorId(std::string_view(name)) {}

    int hash = 0;
};

struct AnimatorStateInfo {
    int shortNameHash = 0;        ///< 0 when there is no such state.
    float normalizedTime = 0.0f;  ///< 1 is one pass of the clip. It grows on past the end, loop or not.
    float length = 0.0f;          ///< Seconds of one pass at speed 1.
    float speed = 1.0f;
    bool loop = false;

    bool IsName(AnimatorId name) const { return shortNameHash == name.hash; }
};

struct AnimatorClipInfo {
    Ref<AnimationClip> clip;
    float weight = 0.0f;  ///< Within its layer; exactly 1 for a lone clip that is not being faded.
};

/// Code that runs with a state of a controller; on a group, with every state in it. Each animator gets its own copy of
/// the described fields. It is called whatever the weight of its layer.
class StateBehaviour : public Asset {
    QUARN_OBJECT(StateBehaviour, Asset)

public:
    /// When the fade to the state begins.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
    /// When the fade from the state ends or is cut short.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
    /// When its group is entered, before the group's `entry` transitions choose a state.
    virtual void OnStateMachineEnter(Animator& /*animator*/) {}
};

}  // namespace Quarn
