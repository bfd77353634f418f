/*
 * Runs the life of a power: a status, the clocks that move it on, and the effects and property
 * values that follow it. `Initialize` must come first, since the other operations read the config
 * that it stores. `Activate` and `Deactivate` switch the active values and notify the effects,
 * while `UpdatePower` advances the clock that fits the status. A pause sets the status aside and
 * puts it back later. `Expire` also destroys the effects and withdraws the passive values.
 */
#include "runner/session/powers/power.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

namespace {

void RaiseAll(const std::vector<Ref<EventChannel>>& channels) {
    for (const Ref<EventChannel>& channel : channels) channel->Raise();
}

// The list itself serves as the owner of its values, so `RemoveAllFromOwner` with the same list
// takes back just these. That is how the active values can go while the passive ones stay.
void AddAll(PropertyValues& properties, const std::vector<PropertyValue>& values) {
    for (const PropertyValue& value : values) properties.AddValue(values, value);
}

}  // namespace

QUARN_DESCRIBE(PowerEffect) {}

void PowerEffect::Initialize(Power* owner) {
    _owner = owner;
    OnInitialized();
}

QUARN_DESCRIBE(Power) { QUARN_FIELD(EffectSourceTransform); }

void Power::Initialize(PowerConfig* config, PropertyValues* parent) {
    _propertyValues.Parent = parent;
    _config = config;
    for (const Ref<PowerEffect>& effectTemplate : config->EffectTemplates) {
        _effects.emplace_back(Instantiate(effectTemplate, GetNode()))->Initialize(this);
    }
    _status = StatusType::Inactive;
    AddAll(_propertyValues, config->PassivePropertyValues);
}

const std::string& Power::PowerId() const { return _config->PowerId; }
const std::vector<Ref<PowerConfig>>& Power::PausedBy() const { return _config->PausedBy; }
bool Power::CanBePaused() const { return !PausedBy().empty() || !_config->PausedByGroupName.empty(); }
bool Power::IsRandomBoardConfig() const { return _config->IsRandomBoard; }
bool Power::IsRegularBoardConfig() const { return _config->IsRegularBoard; }
float Power::TimeLeft() const { return _config->BaseDuration - _elapsedTime; }

bool Power::HasCooldown() const {
    return _config->DurationType == DurationType::Permanent && _config->ActivationType != ActivationType::Passive;
}

float Power::ActiveDurationRatio() const {
    // The limits are swapped so that the share falls: with 4 of 10 seconds gone, (4 - 10) / (0 -
    // 10) gives 0.6.
    return IsActiveOrPaused() ? Math::InverseLerp(_config->BaseDuration, 0.0f, _elapsedTime) : 0.0f;
}

float Power::CooldownRatio() const { return Math::InverseLerp(0.0f, _config->BaseCooldown, _cooldownTimer); }

void Power::TellEffects(void (PowerEffect::*notice)()) {
    for (PowerEffect* effect : _effects) {
        if (effect) (effect->*notice)();
    }
}

void Power::Activate() {
    _timeRatio = 1.0f;
    if (_status != StatusType::Inactive) {
        EngineLog::Error("Run", "Cannot activate a non-inactive ({}) power", _status);
        return;
    }
    // The active values and the status are in place before the effects hear of the activation, so
    // `OnActivated` can rely on both.
    AddAll(_propertyValues, _config->ActivePropertyValues);
    _elapsedTime = 0.0f;
    _status = StatusType::Active;
    TellEffects(&PowerEffect::OnActivated);
    RaiseAll(_config->OnActivated);
}

// Does not ask for an active power: an inactive one stays inactive, but its effects are still
// notified and its channels raised.
void Power::Deactivate() {
    TellEffects(&PowerEffect::OnDeactivated);
    _propertyValues.RemoveAllFromOwner(_config->ActivePropertyValues);
    _currentlyPausedBy.clear();
    if (HasCooldown() && _status != StatusType::Inactive) {
        _cooldownTimer = 0.0f;
        _status = StatusType::OnCooldown;
    } else {
        _status = StatusType::Inactive;
    }
    RaiseAll(_config->OnDeactivated);
}

void Power::Expire() {
    if (_status == StatusType::Expired) return;
    // A permanent power may pass through its cooldown status here, which the next step overwrites.
    if (IsActiveOrPaused()) Deactivate();
    _status = StatusType::Expired;
    RaiseAll(_config->OnExpired);
    for (PowerEffect* effect : _effects) {
        if (!effect) continue;
        effect->OnDestroyed();
        Destroy(effect->GetNode());
    }
    _propertyValues.RemoveAllFromOwner(_config->PassivePropertyValues);
}

void Power::Reset() {
    Deactivate();
    // Drops the cooldown that `Deactivate` may just have started.
    _status = StatusType::Inactive;
}

void Power::UpdateElapsedTime(float elapsedTime) {
    if (_status != StatusType::Paused) _elapsedTime = elapsedTime;
}

void Power::SetOffCooldown() {
    if (_status == StatusType::OnCooldown) _status = StatusType::Inactive;
}

void Power::AdjustDuration(float seconds) {
    // Changes the speed of the clock, not the duration: with 10 seconds left and 5 wanted, the
    // ratio is 2 and the time runs out twice as fast; with 20 wanted it is 0.5. The next
    // `Activate` sets it back to 1.
    if (seconds != 0.0f) _timeRatio = TimeLeft() / seconds;
}

void Power::UpdatePower() {
    switch (_status) {
        case StatusType::Active:
            UpdateActive();
            break;
        case StatusType::Paused:
            UpdatePaused();
            break;
        case StatusType::OnCooldown:
            _cooldownTimer += Time::DeltaTime();
            if (_cooldownTimer > _config->BaseCooldown) SetOffCooldown();
            break;
        case StatusType::Inactive:
        case StatusType::Expired:
            break;
    }
}

void Power::UpdateActive() {
    _elapsedTime += Time::DeltaTime() * _timeRatio;
    TellEffects(&PowerEffect::OnUpdated);
    if (_elapsedTime <= _config->BaseDuration) return;
    // A passive permanent power fits neither branch, so it stays active past its duration.
    if (HasCooldown()) {
        Deactivate();
    } else if (_config->DurationType == DurationType::ExpireAfterDuration) {
        Expire();
    }
}

void Power::UpdatePaused() {
    const auto hasEnded = [](const Power* pauser) { return !pauser || !pauser->IsActiveOrPaused(); };
    // An empty list alone does not end the pause; a pauser must also have gone in this call. A
    // head start's pause has no pausers, so it waits for `RestartedOnHeadstartEnd`.
    if (std::erase_if(_currentlyPausedBy, hasEnded) > 0 && _currentlyPausedBy.empty()) _status = _statusPriorPause;
}

// Callers check for an existing pause first. Otherwise `Paused` itself would be saved as the
// status to return to, and the power could not resume.
void Power::Pause() { _statusPriorPause = std::exchange(_status, StatusType::Paused); }

void Power::PauseIfNeeded(Power* other) {
    if (_status == StatusType::Paused) return;
    if (std::ranges::count(PausedBy(), other->Config()) == 0 && !ShouldBePausedByGroup(*other->Config())) return;
    Pause();
    _currentlyPausedBy.emplace_back(other);
}

bool Power::ShouldBePausedByGroup(const PowerConfig& other) const {
    // Two empty names are equal, so without the first test powers that have no groups would pause
    // each other.
    return !other.PauseGroupName.empty() && other.PauseGroupName == _config->PausedByGroupName;
}

void Power::PauseByHeadstartIfNeeded() {
    if (_config->PausedByHeadstart && _status != StatusType::Paused) Pause();
}

void Power::RestartedOnHeadstartEnd() {
    // Only a paused power may get its saved status back; one that expired in the meantime must not
    // be revived by it.
    if (!_config->PausedByHeadstart || _status != StatusType::Paused) return;
    _status = _statusPriorPause;
    _currentlyPausedBy.clear();
}

QUARN_DESCRIBE(PowerConfig) {
    QUARN_FIELD(DurationType);
    QUARN_FIELD(ActivationType);
    QUARN_FIELD(BaseDuration);
    QUARN_FIELD(BaseCooldown);
    QUARN_FIELD(PowerId);
    QUARN_FIELD(EffectTemplates);
    QUARN_FIELD(MutexGroupName);
    QUARN_FIELD(PauseGroupName);
    QUARN_FIELD(PausedByGroupName);
    QUARN_FIELD(PausedBy);
    QUARN_FIELD(PausedByHeadstart);
    QUARN_FIELD(ActivePropertyValues);
    QUARN_FIELD(PassivePropertyValues);
    QUARN_FIELD(OnActivated);
    QUARN_FIELD(OnDeactivated);
    QUARN_FIELD(OnExpired);
    QUARN_FIELD(IsRegularBoard);
    QUARN_FIELD(IsRandomBoard);
    QUARN_FIELD(IsFlightPower);
}

QUARN_DESCRIBE(PowerConfigSet) {
    QUARN_FIELD(_powerLevelVariable);
    QUARN_FIELD(_powerLevels);
}

PowerConfig* PowerConfigSet::GetPowerAtLevel(int level) const {
    // With no levels the upper limit would be -1, below the lower one, which `std::clamp` does not
    // allow. With three levels, level 7 gives the last one and level -1 the first.
    if (_powerLevels.empty()) return nullptr;
    return _powerLevels[std::clamp(level, 0, static_cast<int>(_powerLevels.size()) - 1)];
}

QUARN_DESCRIBE_VALUE(WeightedPowerConfig) {
    QUARN_FIELD(PowerConfig);
    QUARN_FIELD(Weight);
}

}  // namespace Quarn::Corvane
