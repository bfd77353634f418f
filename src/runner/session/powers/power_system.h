#pragma once

#include "foundation/systems/system_provider.h"
#include "runner/session/powers/power.h"

namespace Quarn::Corvane {

/// Holds the runner's powers: starts them, lets them displace and pause each other, and times them.
class PowerSystem : public ConfigAssetSystem {
    QUARN_OBJECT(PowerSystem, ConfigAssetSystem)

public:
    /// Activates it too, unless it waits for a double tap. The callback comes before that.
    Power* AddPower(PowerConfig* config, const std::function<void(Power*)>& onAdded = {});
    /// Each frame of play. Nothing else advances a power's time.
    void UpdatePowers();

    /// The first with that id, in any status, or null.
    Power* GetPower(std::string_view powerId) const;
    /// In the order in which they were added.
    const std::vector<Ref<Power>>& Powers() const { return _activePowers; }
    bool IsRandomBoardActive() const { return IsAnyActive(&PowerConfig::IsRandomBoard); }
    bool IsRegularBoardActive() const { return IsAnyActive(&PowerConfig::IsRegularBoard); }
    bool IsFlightPowerActive() const { return IsAnyActive(&PowerConfig::IsFlightPower); }
    bool IsJetpackPowerActive() const { return GetPower("Jetpack") != nullptr; }

    /// Some double-tap power is ready, and no random board is active.
    bool CanActivateDoubleTap() const;
    /// Every double-tap power is ready.
    bool CanTriggerDoubleTap() const;
    void TriggerDoubleTap();
    void SetPowerOffCooldown(const PowerConfig* config);

    /// An empty name is no group.
    void ExpireMutexGroup(const std::string& group);
    void DeactivateMutexGroup(const std::string& group);
    void ClearExpired();
    void RemoveAllNonPermanentPowers();
    void RemoveAllPowers();
    /// Permanent powers stay, ready for use.
    void DeactivateAndRemoveAllPowers();

    Event<Power*> OnPowerActivated;

protected:
    void OnLoaded() override;

private:
    bool IsAnyActive(bool PowerConfig::* flag) const;
    /// Both walk a copy of the list, since a power's effects and channels may add and remove others.
    template <class Visit>
    void ForEachPower(Visit visit);
    template <class Visit>
    void ForEachPowerFromLast(Visit visit);

    Ref<EventChannel> _onPowerActivated;  ///< For double taps only.
    Ref<EventChannel> _onGameEndedRun;
    Ref<EventChannel> _onHeadstartStart;
    Ref<EventChannel> _onHeadstartEnd;
    Ref<Power> _powerTemplate;

    std::vector<Ref<Power>> _activePowers;
    std::vector<Ref<Power>> _updating;  ///< The copy for `UpdatePowers`, kept so that a frame does not allocate.
    PropertyValues _propertyValues;
};

}  // namespace Quarn::Corvane
