#pragma once

#include "engine/scene/bound_event.h"
#include "foundation/scene/cache_behavior.h"

namespace Quarn::Corvane {

class EventChannel;

/// Something that a city shows around the runner rather than on the track. The runner's effects controller makes one of
/// each template that the city lists, and destroys it when the city changes.
class ThemeEffect : public CacheBehavior {
    QUARN_OBJECT(ThemeEffect, CacheBehavior)

public:
    virtual void Initialize(Node* root) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    /// Each frame.
    virtual void UpdateEffect() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    Scope _whileEnabled;  ///< Owns the listeners that end when it is disabled.

private:
    bool _runOnly = true;      ///< Plays when a run starts and stops when it ends.
    bool _toggleable = false;  ///< Also obeys the two channels.
    Ref<EventChannel> _disableEvent;
    Ref<EventChannel> _enableEvent;
};

/// Travels with the runner.
class ThemeEffectFollowPlayer : public ThemeEffect {
    QUARN_OBJECT(ThemeEffectFollowPlayer, ThemeEffect)

public:
    void Initialize(Node* root) override;
    void Play() override { _playEffect.Raise(); }
    void Stop() override { _stopEffect.Raise(); }
    void UpdateEffect() override;

protected:
    /// The point that the offset counts from.
    virtual Vector3 Anchor(Vector3 bodyCenter) const { return bodyCenter; }

private:
    void OnWorldRepositioned(float amount);

    Vector3 _offset{0.0f};
    BoundEvent<> _playEffect;
    BoundEvent<> _stopEffect;
};

/// Travels along the track with the runner, but keeps its own x and y.
class ThemeEffectFollowPlayerZOnly : public ThemeEffectFollowPlayer {
    QUARN_OBJECT(ThemeEffectFollowPlayerZOnly, ThemeEffectFollowPlayer)

public:
    void Initialize(Node* root) override;

protected:
    Vector3 Anchor(Vector3 bodyCenter) const override {
        return {_originalPosition.x, _originalPosition.y, bodyCenter.z};
    }

private:
    Vector3 _originalPosition{0.0f};
};

}  // namespace Quarn::Corvane
