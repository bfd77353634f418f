/*
 * Feeds frame time to the machine of the current controller and lets it act on the nodes through a
 * pose. Each graph gets a machine on first use, while `_running` is the one whose states are
 * entered; it changes only in `Step`, so a new controller takes effect at the next update. `Tick`
 * leads to `Update`, which runs `Step` and then `Restart`. Calls that arrive during an update only
 * leave flags or time behind, which `Update` works off between steps.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/animation/animator_machine.h"
#include "engine/animation/pose.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/scene/application.h"

namespace Quarn {
namespace {

/// Bounds the updates that behaviours can ask for from inside one.
constexpr int MaxFollowUps = 4;

// Parameters are matched by the hash of their name, not by type, as all values are doubles. One
// that only `to` has keeps its value.
void CarryOverParameters(const AnimatorMachine& from, AnimatorMachine& to) {
    for (size_t index = 0; index < to.graph.parameters.size(); ++index) {
        const int source = from.graph.FindParameter(to.graph.parameters[index].nameHash);
        if (source >= 0) to.Set(static_cast<int>(index), from.Get(source));
    }
}

}  // namespace

QUARN_DESCRIBE(Animator) {
    QUARN_FIELD(_controller);
    QUARN_FIELD(_speed);
    QUARN_FIELD(_unscaledTime);
    QUARN_FIELD(_keepStateOnDisable);
    // These take the name as a string, so an animation event can call "SetTrigger" or "Play" with
    // its argument as the name.
    type.Method("SetTrigger", &Animator::SetTriggerByName);
    type.Method("Play", &Animator::PlayByName);
    QUARN_METHOD(SetSpeed);
}

// Defined here because the header only declares `AnimatorMachine` and `Pose`, and a `unique_ptr`
// needs the full type to delete them.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::OnEnable() { Application::Current().Phase(FramePhase::Animation).AddListener(this, &Animator::Tick); }

void Animator::OnDisable() {
    Application::Current().Phase(FramePhase::Animation).RemoveListener(this, &Animator::Tick);
    // If the node is still active, only the component was switched off, and the state is kept.
    if (GetNode()->ActiveInHierarchy() || _keepStateOnDisable) return;
    _mustRestart = true;
    // Done at once even during an update, when `Restart` has to wait. Parameters set after this
    // point thus survive until the animator runs again.
    for (const auto& machine : _machines) {
        machine->ResetParameters();
        for (AnimatorLayer& layer : machine->layers) layer.CancelRequest();
    }
    if (!_isUpdating) Restart();
}

void Animator::OnDestroy() {
    // Machines of earlier controllers are still in the list, so their behaviours are destroyed
    // too.
    for (const auto& machine : _machines) {
        for (StateBehaviour* behaviour : machine->behaviours) Destroy(behaviour);
    }
}

AnimatorMachine* Animator::Machine() const {
    if (!_controller) return nullptr;
    const AnimatorGraph& graph = _controller->Graph();
    // Matched by graph and not by controller, so controllers that share a graph share states and
    // parameters. The list holds pointers, so `_running` stays valid when it grows.
    for (const auto& machine : _machines) {
        if (&machine->graph == &graph) return machine.get();
    }
    // Made on first use, so that parameters and behaviours can be reached before the node is ever active.
    return _machines.emplace_back(std::make_unique<AnimatorMachine>(const_cast<Animator&>(*this), *_controller)).get();
}

AnimatorLayer* Animator::FindLayer(int index) const {
    // Without a controller the layer count is 0, so `Machine()` is not null whenever an index
    // passes.
    return index >= 0 && index < LayerCount() ? &Machine()->layers[index] : nullptr;
}

void Animator::SetController(AnimatorController* controller) {
    // Has to come before the assignment, since `Machine()` goes by the current controller.
    const AnimatorMachine* previous = Machine();
    _controller = controller;
    AnimatorMachine* machine = Machine();
    if (!machine) return;
    machine->controller = controller;
    // The graph is the same, so states and parameters stay; `Step` notices the new controller and
    // binds its clips.
    if (machine == previous) return;
    // The machine may have been used before and hold old values. They are reset first, then
    // overwritten where the previous one has the same name.
    machine->ResetParameters();
    if (previous) CarryOverParameters(*previous, *machine);
}

std::span<const AnimatorParameter> Animator::Parameters() const {
    return _controller ? std::span(_controller->Graph().parameters) : std::span<const AnimatorParameter>();
}

const AnimatorParameter* Animator::FindParameter(AnimatorId name) const {
    const int index = _controller ? _controller->Graph().FindParameter(name) : -1;
    return index >= 0 ? &Parameters()[index] : nullptr;
}

void Animator::Set(AnimatorId name, double value) {
    const int index = _controller ? _controller->Graph().FindParameter(name) : -1;
    if (index >= 0) Machine()->Set(index, value);
}

double Animator::Get(AnimatorId name) const {
    const int index = _controller ? _controller->Graph().FindParameter(name) : -1;
    return index >= 0 ? Machine()->Get(index) : 0.0;
}

int Animator::LayerCount() const { return _controller ? static_cast<int>(_controller->Graph().layers.size()) : 0; }

int Animator::GetLayerIndex(std::string_view name) const {
    for (int index = 0; index < LayerCount(); ++index) {
        if (_controller->Graph().layers[index].name == name) return index;
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    const AnimatorLayer* found = FindLayer(layer);
    return found ? found->Weight() : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (AnimatorLayer* found = FindLayer(layer)) found->SetWeight(weight);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    const AnimatorLayer* found = FindLayer(layer);
    return found ? found->CurrentInfo() : AnimatorStateInfo();
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    const AnimatorLayer* found = FindLayer(layer);
    return found ? found->NextInfo() : AnimatorStateInfo();
}

bool Animator::IsInTransition(int layer) const {
    const AnimatorLayer* found = FindLayer(layer);
    return found && found->IsFading();
}

void Animator::GetCurrentClipInfo(int layer, std::vector<AnimatorClipInfo>& clips) const {
    clips.clear();
    if (const AnimatorLayer* found = FindLayer(layer)) found->CurrentClips(clips);
}

bool Animator::HasState(int layer, AnimatorId state) const {
    // `FindLayer` comes first because it checks the index used after it.
    return FindLayer(layer) && _controller->Graph().layers[layer].FindState(state) >= 0;
}

std::span<const Ref<StateBehaviour>> Animator::Behaviours() const {
    return _controller ? std::span(Machine()->behaviours) : std::span<Ref<StateBehaviour>>();
}

void Animator::Play(AnimatorId state, int layer, std::optional<float> normalizedTime) {
    for (int index = 0; index < LayerCount(); ++index) {
        // Stops at the first layer that accepts the request. An index beyond the last layer
        // matches nothing.
        if ((layer < 0 || layer == index) && FindLayer(index)->RequestState(state, normalizedTime)) return;
    }
}

void Animator::Rebind() {
    _mustRestart = _mustRebind = true;
    if (AnimatorMachine* machine = Machine()) machine->ResetParameters();
    // During an update the machine is still working with `_pose`, which `Restart` would destroy;
    // `Update` calls it after the step.
    if (!_isUpdating) Restart();
}

void Animator::Restart() {
    if (std::exchange(_mustRestart, false) && _running) {
        for (AnimatorLayer& layer : _running->layers) layer.Forget();
    }
    if (std::exchange(_mustRebind, false) && _pose) {
        // Makes the next `Step` bind the clips again, to the new pose that it creates.
        _boundController = nullptr;
        // The old pose is already detached when it writes, and is destroyed at the end of this
        // statement.
        std::exchange(_pose, nullptr)->Write();
    }
}

void Animator::Tick() {
    if (IsActiveAndEnabled()) Update(_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::Update(float deltaTime) {
    // Time from calls during one step adds up: 0.1 and 0.2 make one follow-up of 0.3. A call with
    // 0 still counts, since the optional then has a value.
    _followUpTime = _followUpTime.value_or(0.0f) + deltaTime;
    if (std::exchange(_isUpdating, true)) return;
    // Allows the first step and up to four follow-ups. Time left after that stays for the next
    // `Update`.
    for (int count = 0; _followUpTime && count <= MaxFollowUps; ++count) {
        // Emptied before the step, so that what is found afterwards was asked for during it.
        const float step = *std::exchange(_followUpTime, std::nullopt);
        // The speed is applied here and not when time is added, so a change made in one step
        // already affects the follow-up.
        Guarded([&] { Step(step * _speed); });
        Restart();
    }
    _isUpdating = false;
}

void Animator::Step(float deltaTime) {
    // The controller now has another graph, or there is none; the old states are left before any
    // new one runs.
    if (_running && _running != Machine()) {
        for (AnimatorLayer& layer : std::exchange(_running, nullptr)->layers) layer.Leave();
    }
    _running = Machine();
    if (!_running) return;

    if (!_pose) _pose = std::make_unique<Pose>(*GetNode(), Pose::Release::Restore);
    // Also true for another controller with the same graph, and after `Rebind`. Clips are added to
    // the existing pose, which outlives a change of controller.
    if (_boundController != _controller) {
        _running->controller = _boundController = _controller;
        for (const AnimationClip* clip : _controller->AnimationClips()) _pose->Bind(*clip);
    }
    _running->Step(deltaTime, *_pose);
}

}  // namespace Quarn
