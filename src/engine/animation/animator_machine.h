#pragma once

#include <optional>
#include <vector>

#include "engine/animation/animator_layer.h"

namespace Quarn {

/// One animator's run of one graph: the values of its parameters, its copies of the behaviours, and its layers.
class AnimatorMachine {
public:
    AnimatorMachine(Animator& animator, AnimatorController& controller);
    AnimatorMachine(const AnimatorMachine&) = delete;

    double Get(int parameter) const { return _values[parameter].value; }
    void Set(int parameter, double value) { _values[parameter] = {value}; }
    void ResetParameters();

    /// Whether the conditions hold. A layer can take each trigger only once.
    bool Allows(const AnimatorGraph::Transition& transition, int layer) const;
    bool NeedsTrigger(const AnimatorGraph::Transition& transition) const;
    void TakeTriggers(const AnimatorGraph::Transition& transition, int layer);

    void Step(float deltaTime, Pose& pose);

    Animator& animator;
    const AnimatorGraph& graph;
    Ref<AnimatorController> controller;  ///< The graph's own, or an override of it.
    std::vector<Ref<StateBehaviour>> behaviours;
    std::vector<AnimatorLayer> layers;

private:
    struct Value {
        double value = 0.0;
        int takenByLayer = -1;
    };

    bool IsTrigger(const AnimatorGraph::Condition& condition) const;

    std::vector<Value> _values;
};

}  // namespace Quarn
