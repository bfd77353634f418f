/*
 * Keeps the runner's powers in one list and decides when they start, pause and go. `AddPower`
 * starts a power at once or leaves it for `TriggerDoubleTap`, and `UpdatePowers` then moves its
 * clocks. Removal takes two steps: `Power::Expire` ends a power but leaves it on the list, and
 * `ClearExpired` takes it off and destroys its node. The powers' own property values share
 * `_propertyValues` as their parent.
 */
#include "runner/session/powers/power_system.h"

#include "engine/reflection/describe.h"
#include "engine/scene/scenes.h"

namespace Quarn::Corvane {

namespace {

using Status = Power::StatusType;

bool IsDoubleTap(const Power& power) { return power.Config()->ActivationType == Power::ActivationType::DoubleTap; }
bool IsPermanent(const Power& power) { return power.Config()->DurationType == Power::DurationType::Permanent; }
bool AwaitsDoubleTap(const Power* power) { return IsDoubleTap(*power) && power->Status() == Status::Inactive; }

bool IsInMutexGroup(const Power& power, const std::string& group) {
    return !group.empty() && power.Config()->MutexGroupName == group;
}

}  // namespace

QUARN_DESCRIBE(PowerSystem) {
    QUARN_FIELD(_onPowerActivated);
    QUARN_FIELD(_onGameEndedRun, Required);
    QUARN_FIELD(_onHeadstartStart, Required);
    QUARN_FIELD(_onHeadstartEnd, Required);
    QUARN_FIELD(_powerTemplate, Required);
}

template <class Visit>
void PowerSystem::ForEachPower(Visit visit) {
    for (Power* power : std::vector(_activePowers)) visit(*power);
}

template <class Visit>
void PowerSystem::ForEachPowerFromLast(Visit visit) {
    // The parentheses matter: braces would make a list of two iterators instead of a reversed
    // copy.
    for (Power* power : std::vector(_activePowers.rbegin(), _activePowers.rend())) visit(*power);
}

void PowerSystem::OnLoaded() {
    _onGameEndedRun->AddListener(this, &PowerSystem::RemoveAllNonPermanentPowers);
    _onHeadstartStart->AddListener(this, [this] { ForEachPower(std::mem_fn(&Power::PauseByHeadstartIfNeeded)); });
    _onHeadstartEnd->AddListener(this, [this] { ForEachPower(std::mem_fn(&Power::RestartedOnHeadstartEnd)); });
}

Power* PowerSystem::AddPower(PowerConfig* config, const std::function<void(Power*)>& onAdded) {
    // Comes before the new power joins the list, since that one belongs to the same group and
    // would expire too.
    ExpireMutexGroup(config->MutexGroupName);

    Power* power = Instantiate(_powerTemplate);
    power->GetNode()->SetName(config->Name());
    Scenes::KeepAcrossScenes(power->GetNode());
    power->Initialize(config, &_propertyValues);
    _activePowers.emplace_back(power);
    if (onAdded) onAdded(power);
    if (IsDoubleTap(*power)) return power;

    // The newcomer pauses others before they can pause it. If two powers name each other, the
    // older is paused here, is no longer active in the second pass below, and so leaves the newer
    // one running.
    ForEachPower([power](Power& other) {
        if (other.Status() == Status::Active) other.PauseIfNeeded(power);
    });
    power->Activate();
    OnPowerActivated.Raise(power);
    ForEachPower([power](Power& other) {
        if (other.Status() == Status::Active) power->PauseIfNeeded(&other);
    });
    return power;
}

void PowerSystem::TriggerDoubleTap() {
    // Collected before the first activation, so a power that becomes ready through one of these
    // activations waits for the next double tap.
    std::vector<Power*> ready;
    std::ranges::copy_if(_activePowers, std::back_inserter(ready), AwaitsDoubleTap);
    for (Power* power : ready) {
        ForEachPower([power](Power& other) { other.PauseIfNeeded(power); });
        power->Activate();
        OnPowerActivated.Raise(power);
        if (_onPowerActivated) _onPowerActivated->Raise();
    }
}

void PowerSystem::UpdatePowers() {
    // Newest first, so a pauser that was added later ends before the older power checks its pause.
    // That power then resumes in the same frame, and its clock moves again in the next.
    _updating.assign(_activePowers.rbegin(), _activePowers.rend());
    for (const Ref<Power>& power : _updating) power->UpdatePower();
    ClearExpired();
}

Power* PowerSystem::GetPower(std::string_view powerId) const {
    const auto found = std::ranges::find(_activePowers, powerId, &Power::PowerId);
    return found == _activePowers.end() ? nullptr : found->Get();
}

bool PowerSystem::IsAnyActive(bool PowerConfig::* flag) const {
    return std::ranges::any_of(_activePowers, [flag](const Power* power) {
        // A paused power does not count, so a paused random board does not block
        // `CanActivateDoubleTap`.
        return power->Status() == Status::Active && power->Config()->*flag;
    });
}

bool PowerSystem::CanActivateDoubleTap() const {
    return !IsRandomBoardActive() && std::ranges::any_of(_activePowers, AwaitsDoubleTap);
}

bool PowerSystem::CanTriggerDoubleTap() const {
    // Also true when there is no double-tap power. With one ready and another on cooldown this is
    // false, while `CanActivateDoubleTap` can still be true.
    return std::ranges::all_of(_activePowers,
                               [](const Power* power) { return !IsDoubleTap(*power) || AwaitsDoubleTap(power); });
}

void PowerSystem::SetPowerOffCooldown(const PowerConfig* config) {
    const auto found = std::ranges::find(_activePowers, config, &Power::Config);
    if (found != _activePowers.end()) (*found)->SetOffCooldown();
}

void PowerSystem::ExpireMutexGroup(const std::string& group) {
    ForEachPower([&group](Power& power) {
        if (IsInMutexGroup(power, group)) power.Expire();
    });
    ClearExpired();
}

void PowerSystem::DeactivateMutexGroup(const std::string& group) {
    ForEachPower([&group](Power& power) {
        if (IsInMutexGroup(power, group)) power.Deactivate();
    });
}

void PowerSystem::ClearExpired() {
    std::erase_if(_activePowers, [](const Power* power) {
        if (power->Status() != Status::Expired) return false;
        Destroy(power->GetNode());
        return true;
    });
}

void PowerSystem::RemoveAllNonPermanentPowers() {
    ForEachPowerFromLast([](Power& power) {
        // Permanent powers are left as they are, even in the middle of their active time.
        if (!IsPermanent(power)) power.Expire();
    });
    ClearExpired();
}

void PowerSystem::RemoveAllPowers() {
    ForEachPower(std::mem_fn(&Power::Expire));
    ClearExpired();
}

void PowerSystem::DeactivateAndRemoveAllPowers() {
    // `Reset` rather than `Deactivate`, because the latter could leave a permanent power on
    // cooldown.
    ForEachPowerFromLast([](Power& power) { IsPermanent(power) ? power.Reset() : power.Expire(); });
    ClearExpired();
}

}  // namespace Quarn::Corvane
