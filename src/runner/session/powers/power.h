#pragma once

#include "engine/scene/component.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "runner/session/powers/property_values.h"

namespace Quarn::Corvane {

class Power;
class PowerConfig;

/// Does the work of a power. Each power has its own instances, from its creation until it expires.
class PowerEffect : public Component {
    QUARN_OBJECT(PowerEffect, Component)

public:
    void Initialize(Power* owner);
    Power* Owner() const { return _owner; }

    virtual void OnInitialized() {}
    virtual void OnDestroyed() {}
    /// Each frame while the power is active and not paused.
    virtual void OnUpdated() {}
    virtual void OnActivated() {}
    /// May come without an activation before it.
    virtual void OnDeactivated() {}

private:
    Ref<Power> _owner;
};

/// A power-up or a board that the runner has: its status and its clocks.
class Power : public Component {
    QUARN_OBJECT(Power, Component)

public:
    QUARN_NESTED_ENUM(StatusType, Inactive, Active, OnCooldown, Expired, Paused);
    /// A permanent power goes on cooldown when its time is up, unless it is passive.
    QUARN_NESTED_ENUM(DurationType, ExpireAfterDuration, Permanent);
    QUARN_NESTED_ENUM(ActivationType, Immediate, DoubleTap, Passive);

    void Initialize(PowerConfig* config, PropertyValues* parent);

    PowerConfig* Config() const { return _config; }
    StatusType Status() const { return _status; }
    const std::string& PowerId() const;
    const std::vector<Ref<PowerConfig>>& PausedBy() const;
    const PropertyValues& Properties() const { return _propertyValues; }
    bool CanBePaused() const;
    bool IsActiveOrPaused() const { return _status == StatusType::Active || _status == StatusType::Paused; }
    bool IsRandomBoardConfig() const;
    bool IsRegularBoardConfig() const;
    /// The share of its time that is left; 0 unless it is active or paused.
    float ActiveDurationRatio() const;
    /// The share of the cooldown that has passed.
    float CooldownRatio() const;
    /// In seconds, before any stretching by `AdjustDuration`.
    float TimeLeft() const;

    /// Only for an inactive power.
    void Activate();
    void Deactivate();
    /// Destroys the effects. The system removes the power later.
    void Expire();
    /// Deactivates without a cooldown.
    void Reset();
    void Refresh() { _elapsedTime = 0.0f; }
    /// Has no effect while paused.
    void UpdateElapsedTime(float elapsedTime);
    void SetOffCooldown();
    /// Stretches what is left to last that many seconds.
    void AdjustDuration(float seconds);
    void UpdatePower();

    /// Pauses until `other` has ended, if the config says so.
    void PauseIfNeeded(Power* other);
    bool ShouldBePausedByGroup(const PowerConfig& other) const;
    void PauseByHeadstartIfNeeded();
    void RestartedOnHeadstartEnd();

    Ref<Node> EffectSourceTransform;

private:
    bool HasCooldown() const;
    void Pause();
    void UpdateActive();
    void UpdatePaused();
    void TellEffects(void (PowerEffect::*notice)());

    Ref<PowerConfig> _config;
    StatusType _status = StatusType::Inactive;
    std::vector<Ref<PowerEffect>> _effects;
    float _elapsedTime = 0.0f;
    float _cooldownTimer = 0.0f;
    float _timeRatio = 1.0f;
    PropertyValues _propertyValues;
    StatusType _statusPriorPause = StatusType::Inactive;
    std::vector<Ref<Power>> _currentlyPausedBy;  ///< Empty during a pause that a head start caused.
};

/// Describes one kind of power at one level.
class PowerConfig : public Asset {
    QUARN_OBJECT(PowerConfig, Asset)

public:
    Power::DurationType DurationType = Power::DurationType::ExpireAfterDuration;
    Power::ActivationType ActivationType = Power::ActivationType::Immediate;
    float BaseDuration = 10.0f;  ///< Seconds, as is the cooldown.
    float BaseCooldown = 10.0f;
    std::string PowerId;
    std::vector<Ref<PowerEffect>> EffectTemplates;
    std::string MutexGroupName;  ///< A new power expires the others of its group.
    std::string PauseGroupName;  ///< It pauses the powers that name this in `PausedByGroupName`.
    std::string PausedByGroupName;
    std::vector<Ref<PowerConfig>> PausedBy;
    bool PausedByHeadstart = false;
    std::vector<PropertyValue> ActivePropertyValues;   ///< Count while it is active,
    std::vector<PropertyValue> PassivePropertyValues;  ///< and these while it exists.
    std::vector<Ref<EventChannel>> OnActivated;
    std::vector<Ref<EventChannel>> OnDeactivated;
    std::vector<Ref<EventChannel>> OnExpired;
    bool IsRegularBoard = false;
    bool IsRandomBoard = false;
    bool IsFlightPower = false;
};

/// The levels of one power, from level 0.
class PowerConfigSet : public Asset {
    QUARN_OBJECT(PowerConfigSet, Asset)

public:
    PowerConfig* GetPower() const { return GetPowerAtLevel(_powerLevelVariable); }
    /// The nearest level that there is; null for an empty set.
    PowerConfig* GetPowerAtLevel(int level) const;

private:
    IntReference _powerLevelVariable;
    std::vector<Ref<PowerConfig>> _powerLevels;
};

struct WeightedPowerConfig {
    QUARN_VALUE(WeightedPowerConfig)

    Ref<Corvane::PowerConfig> PowerConfig;
    int Weight = 0;
};

}  // namespace Quarn::Corvane
