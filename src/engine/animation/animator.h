#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/scene/component.h"

namespace Quarn {

class AnimatorLayer;
class AnimatorMachine;
class Pose;

/// Runs a controller on the nodes below it, once a frame after the updates, whether or not anything is drawn.
/// A property that no playing clip drives goes back to the value that it had when the animator first ran.
/// Switching the node off starts the controller afresh, parameters included, unless `keepStateOnDisable` is set.
class Animator : public Component {
    QUARN_OBJECT(Animator, Component)

public:
    static constexpr int StringToHash(std::string_view name) { return AnimatorId(name).hash; }

    Animator();
    ~Animator() override;

    AnimatorController* Controller() const { return _controller; }
    /// Between a controller and its overrides only the clips change. Any other starts in its default states and takes
    /// over the parameters of the same name. Behaviours live as long as the animator, across swaps.
    void SetController(AnimatorController* controller);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    /// Whether it runs on while the game is paused.
    bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
    void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }

    // A parameter that the controller lacks reads as 0 and ignores writes, so one script can serve several controllers.

    std::span<const AnimatorParameter> Parameters() const;
    const AnimatorParameter* FindParameter(AnimatorId name) const;
    /// It stays set until a transition takes it. All layers see it in that update.
    void SetTrigger(AnimatorId name) { Set(name, 1.0); }
    void ResetTrigger(AnimatorId name) { Set(name, 0.0); }
    void SetBool(AnimatorId name, bool value) { Set(name, value); }
    void SetInteger(AnimatorId name, int value) { Set(name, value); }
    void SetFloat(AnimatorId name, float value) { Set(name, value); }
    bool GetBool(AnimatorId name) const { return Get(name) != 0.0; }
    int GetInteger(AnimatorId name) const { return Math::TruncateToInt(Get(name)); }
    float GetFloat(AnimatorId name) const { return static_cast<float>(Get(name)); }

    // So does a layer that it lacks.

    int LayerCount() const;
    /// -1 for an unknown name.
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    /// The first layer always has weight 1.
    void SetLayerWeight(int layer, float weight);

    /// During a fade, the state that is being left.
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    /// Replaces the contents of `clips` with those of the current state.
    void GetCurrentClipInfo(int layer, std::vector<AnimatorClipInfo>& clips) const;
    bool HasState(int layer, AnimatorId state) const;

    /// Cuts to a state at the next update. Layer -1 is the first that has it; a layer without it is left alone. So is
    /// one that is in that state already, unless another time is given.
    void Play(AnimatorId state, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
    /// Runs an update now, even while disabled. From a behaviour or an event, it follows the update under way.
    void Update(float deltaTime);
    /// Puts back what it animated, starts afresh, and looks for its nodes again.
    void Rebind();

    /// The behaviours of the current controller that are a `T`, which may be an interface.
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        for (StateBehaviour* behaviour : Behaviours()) {
            if (auto* match = dynamic_cast<T*>(behaviour)) found.push_back(match);
        }
        return found;
    }
    template <class T>
    T* GetBehaviour() const {
        const std::vector<T*> found = GetBehaviours<T>();
        return found.empty() ? nullptr : found.front();
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Tick();
    void Step(float deltaTime);
    /// Does what `_mustRestart` and `_mustRebind` ask for, which has to wait while an update is under way.
    void Restart();
    void Set(AnimatorId name, double value);
    double Get(AnimatorId name) const;
    void SetTriggerByName(const std::string& name) { SetTrigger(name); }
    void PlayByName(const std::string& name) { Play(name); }
    std::span<const Ref<StateBehaviour>> Behaviours() const;
    AnimatorMachine* Machine() const;
    AnimatorLayer* FindLayer(int index) const;

    Ref<AnimatorController> _controller;
    float _speed = 1.0f;
    bool _unscaledTime = false;
    bool _keepStateOnDisable = false;

    mutable std::vector<std::unique_ptr<AnimatorMachine>> _machines;  ///< One for each graph used so far.
    AnimatorMachine* _running = nullptr;                              ///< The one whose states have been entered.
    std::unique_ptr<Pose> _pose;
    Ref<AnimatorController> _boundController;
    bool _isUpdating = false;
    bool _mustRestart = false;
    bool _mustRebind = false;
    std::optional<float> _followUpTime;
};

}  // namespace Quarn
