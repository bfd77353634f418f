/*
 * Holds the parameter values, cloned behaviours and layers of one running controller, and steps
 * them together. Layers read the values through `Allows` and mark the triggers they use with
 * `TakeTriggers`. `Step` drops the marked ones after all layers have chosen their states.
 */
#include "engine/animation/animator_machine.h"

#include <algorithm>

#include "engine/animation/pose.h"
#include "engine/resources/resources.h"

namespace Quarn {
namespace {

bool Holds(const AnimatorGraph::Condition& condition, double value) {
    using enum AnimatorGraph::Condition::Test;
    switch (condition.test) {
        case Equals:
            return value == condition.value;
        case NotEqual:
            return value != condition.value;
        case Less:
            return value < condition.value;
        case LessOrEqual:
            return value <= condition.value;
        case Greater:
            return value > condition.value;
        case GreaterOrEqual:
            return value >= condition.value;
    }
    return false;
}

}  // namespace

// The behaviours are cloned in the graph's order, so its indices fit them, and each machine has
// its own. The layers keep a reference to this machine, so it must stay where it is.
AnimatorMachine::AnimatorMachine(Animator& animator, AnimatorController& controller)
    : animator(animator), graph(controller.Graph()), controller(&controller) {
    ResetParameters();
    for (const StateBehaviour* prototype : graph.behaviours) behaviours.push_back(Resources::Clone(prototype));
    for (size_t index = 0; index < graph.layers.size(); ++index) layers.emplace_back(*this, static_cast<int>(index));
}

// The values stand in the order of the graph's parameters, since conditions refer to them by
// index.
void AnimatorMachine::ResetParameters() {
    _values.clear();
    for (const AnimatorParameter& parameter : graph.parameters) _values.push_back({parameter.defaultValue});
}

bool AnimatorMachine::IsTrigger(const AnimatorGraph::Condition& condition) const {
    return graph.parameters[condition.parameter].type == AnimatorParameterType::Trigger;
}

bool AnimatorMachine::Allows(const AnimatorGraph::Transition& transition, int layer) const {
    return std::ranges::all_of(transition.conditions, [&](const AnimatorGraph::Condition& condition) {
        const Value& value = _values[condition.parameter];
        // A trigger reads as 0 just for the layer that took it, so another layer can still react
        // to it in the same step. If two layers take it, the mark of the later one stands.
        return Holds(condition, value.takenByLayer == layer ? 0.0 : value.value);
    });
}

bool AnimatorMachine::NeedsTrigger(const AnimatorGraph::Transition& transition) const {
    return std::ranges::any_of(transition.conditions, [this](const auto& condition) { return IsTrigger(condition); });
}

void AnimatorMachine::TakeTriggers(const AnimatorGraph::Transition& transition, int layer) {
    for (const AnimatorGraph::Condition& condition : transition.conditions) {
        if (IsTrigger(condition)) _values[condition.parameter].takenByLayer = layer;
    }
}

// Transitions come before time, so that what a script set in this frame shows in this frame.
void AnimatorMachine::Step(float deltaTime, Pose& pose) {
    for (AnimatorLayer& layer : layers) layer.ChangeState();
    // Has to wait until all layers have changed state, or a trigger taken by the first would be
    // gone for the second.
    for (Value& value : _values) {
        if (value.takenByLayer >= 0) value = {};
    }
    for (AnimatorLayer& layer : layers) layer.Advance(deltaTime);
    for (AnimatorLayer& layer : layers) layer.AddTo(pose);
    // The layers gather in the pose first and are written together. Events and hooks follow, so
    // what they do comes after the write.
    pose.Write();
    for (AnimatorLayer& layer : layers) layer.Notify();
}

}  // namespace Quarn
