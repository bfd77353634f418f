#pragma once

#include "foundation/events/event_channel.h"
#include "foundation/systems/system_provider.h"
#include "meta/economy/economy_types.h"
#include "meta/events/mission_types.h"

namespace Quarn::Corvane {

class MissionConditionHelper;
class MissionTargetHelper;

/// Connects the run, the shop and the two mission helpers to the `MissionsManager`. Any of its channels may be empty.
class MissionSystem : public ConfigAssetSystem {
    QUARN_OBJECT(MissionSystem, ConfigAssetSystem)

public:
    /// Safe to repeat.
    void Initialize() override;

private:
    void OnTargetUpdate(MissionTarget target, int amount);
    void OnRunStarted();
    void OnPlayerDied();
    void OnPurchaseComplete(const ProductPtr& product);

    Ref<MissionTargetHelper> _missionTargetHelper;
    Ref<MissionConditionHelper> _missionConditionHelper;
    Ref<EventChannel> _runStarted;
    Ref<EventChannel> _playerQuitRun;  ///< Must be raised however a run ends, or exact missions are never settled.
    Ref<EventChannel> _characterDied;

    Scope _subscriptions;
    double _runStartTime = 0.0;  ///< Seconds of game time.
};

}  // namespace Quarn::Corvane
