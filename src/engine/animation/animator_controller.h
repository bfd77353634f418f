#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/state_behaviour.h"

namespace Quarn {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    double defaultValue = 0.0;
};

/// The state machines of a controller. Parameters, states and behaviours are referred to by index; -1 is none.
struct AnimatorGraph {
    struct Condition {
        enum class Test { Equals, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

        int parameter = -1;
        Test test = Test::NotEqual;
        double value = 0.0;
    };

    struct Transition {
        int target = -1;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;  ///< Normalized.
        float fade = 0.0f;              ///< Seconds.
        float offset = 0.0f;            ///< The normalized time at which the target starts.
    };

    /// A state, or a group of states. The first state of a group follows it directly.
    struct State {
        std::string name;
        int nameHash = 0;
        int group = -1;
        bool isGroup = false;
        std::vector<Ref<AnimationClip>> clips;
        std::vector<float> thresholds;  ///< Per clip, rising: the value of the blend parameter that shows it alone.
        int blendParameter = -1;
        float speed = 1.0f;
        int speedParameter = -1;
        float emptyLength = 1.0f;  ///< Seconds of one pass when it has no clip.
        std::vector<Transition> transitions;
        std::vector<Transition> entries;
        std::vector<int> behaviours;
    };

    struct Layer {
        /// Whether `state` is `group` or lies in it.
        bool IsWithin(int state, int group) const;
        int FindState(AnimatorId name) const;

        std::string name;
        float weight = 1.0f;
        std::vector<std::string> mask;
        std::vector<State> states;  ///< The first is the group of them all; its transitions lead from any state.
    };

    int FindParameter(AnimatorId name) const;

    std::vector<AnimatorParameter> parameters;
    std::vector<Layer> layers;
    std::vector<Ref<StateBehaviour>> behaviours;
};

/// Layered state machines for an `Animator` (docs/animation.md).
class AnimatorController : public Asset {
    QUARN_OBJECT(AnimatorController, Asset)

public:
    virtual const AnimatorGraph& Graph() const { return _graph; }
    /// The clip that plays where the graph names this one.
    virtual AnimationClip* Substitute(AnimationClip* clip) const { return clip; }
    /// Every clip that it can play, each once.
    std::vector<AnimationClip*> AnimationClips() const;

protected:
    /// Reads a clip's id, the name of one in the model, or a clip written in place, which is given `name`.
    AnimationClip* ReadClip(const Yaml& clip, ContentReader& reader, const std::string& name) const;

private:
    friend class AnimatorLayerReader;

    std::string _model;
    AnimatorGraph _graph;
};

/// Another controller with some clips replaced. Swapping between the two keeps the animator's whole state.
class AnimatorOverrideController : public AnimatorController {
    QUARN_OBJECT(AnimatorOverrideController, AnimatorController)

public:
    const AnimatorGraph& Graph() const override { return _controller->Graph(); }
    AnimationClip* Substitute(AnimationClip* clip) const override;

protected:
    void OnLoaded() override;

private:
    struct Replacement {
        std::string clipName;
        Ref<AnimationClip> clip;
        std::string location;
    };

    Ref<AnimatorController> _controller;
    std::vector<Replacement> _replacements;
};

}  // namespace Quarn
