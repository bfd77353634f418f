#pragma once

#include <optional>

#include "content/data/reward_data.h"
#include "content/data/run_data.h"
#include "engine/core/math.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "foundation/systems/system_provider.h"

namespace Quarn::Corvane {

class CorvaneEntity;
class EntityType;
class MainCharacterSystem;
class MilestoneProvider;
class MovingTrain;

/// What a revive by video brings besides the new life.
class BaseActiveReviveBonus {
public:
    explicit BaseActiveReviveBonus(std::shared_ptr<ReviveData> reviveData) : _reviveData(std::move(reviveData)) {}
    virtual ~BaseActiveReviveBonus() = default;

    virtual bool HasBonus() const = 0;
    virtual bool HasMultipleRewards() const = 0;
    /// The ids of the rewards that the player has earned, in order.
    virtual std::vector<std::string> EarnedIds() const = 0;

    float ReviveTimeoutOverride() const { return _reviveData ? _reviveData->ReviveTimeoutOverride : 0.0f; }
    float ReviveDelayBeforeInputOverride() const {
        return _reviveData ? _reviveData->ReviveDelayBeforeInputOverride : 0.0f;
    }

private:
    std::shared_ptr<ReviveData> _reviveData;
};

class ActiveSingleReviveBonus : public BaseActiveReviveBonus {
public:
    using BaseActiveReviveBonus::BaseActiveReviveBonus;

    bool HasBonus() const override { return BonusData != nullptr; }
    bool HasMultipleRewards() const override { return false; }
    std::vector<std::string> EarnedIds() const override;
    std::string ReviveBonus() const { return BonusData ? BonusData->ID : ""; }

    std::shared_ptr<RewardItemData> BonusData;
};

/// Several rewards, of which each video unlocks one.
class ActiveMultipleReviveBonus : public BaseActiveReviveBonus {
public:
    using BaseActiveReviveBonus::BaseActiveReviveBonus;

    bool HasBonus() const override { return !BonusDatas.empty(); }
    bool HasMultipleRewards() const override { return true; }
    std::vector<std::string> EarnedIds() const override;
    /// Ignores an index that is out of range.
    void UnlockBonus(int index);

    std::vector<std::shared_ptr<RewardItemData>> BonusDatas;
    std::vector<std::shared_ptr<RewardItemData>> UnlockedBonusDatas;
};

/// Knows what a revive costs and brings, and makes room for the revived runner.
class ReviveSystem : public ConfigAssetSystem {
    QUARN_OBJECT(ReviveSystem, ConfigAssetSystem)

public:
    /// In keys.
    int ReviveCost() const { return _currentReviveCost->Value(); }
    bool HasRevived() const { return _hasRevived; }
    /// Null outside an offer.
    const std::shared_ptr<BaseActiveReviveBonus>& ActiveBonus() const { return _activeBonus; }
    /// The goal that the revive screen holds out, or null.
    const std::shared_ptr<MilestoneProvider>& CurrentMilestoneProvider() const { return _currentMilestoneProvider; }
    bool HasMilestoneHint() const { return _currentMilestoneProvider != nullptr; }

    /// Between runs.
    void Reset();
    /// Raises the price and drops the bonus. The caller spends the keys.
    void OnRevivedWithCurrency();
    void OnRevivedWithAd();
    /// `increment` counts it as a revive by video.
    void OnRevived(bool increment);

    void SelectReviveHint();
    std::shared_ptr<BaseActiveReviveBonus> CreateActiveBonus();
    /// Removes the obstacles ahead of that position, further at a higher speed, and those in its lane up to `behind`
    /// units back. Gives the space that each took.
    std::vector<Bounds> ClearArea(Vector3 position, float behind = 0.0f);
    /// Raises the channel of each reward that was earned.
    void ActivateReviveBonus();

private:
    std::shared_ptr<BaseActiveReviveBonus> CreateSingleBonus(const RunConfigurationData& config) const;
    std::shared_ptr<BaseActiveReviveBonus> CreateMultipleBonus(const RunConfigurationData& config) const;
    bool ShouldSpareGates(Vector3 position) const;
    /// The space of that entity and of each piece of the track that disabling it takes along.
    static void AddSpaces(const CorvaneEntity& entity, std::vector<Bounds>& spaces);
    static Bounds SpaceOf(const CorvaneEntity& entity);
    static std::optional<Bounds> DrawnSpaceOf(const MovingTrain& train);

    int _cleanupDistance = 250;  ///< At the starting speed.
    Ref<MainCharacterSystem> _mainCharacterSystem;
    Ref<IntVariable> _currentReviveCost;
    Ref<IntVariable> _reviveWithAdsCount;
    Ref<EntityType> _gateEntityType;
    StringsToEventChannels _bonusIdsToEventChannels;

    int _adRevivesThisRun = 0;
    std::shared_ptr<BaseActiveReviveBonus> _activeBonus;
    std::shared_ptr<MilestoneProvider> _currentMilestoneProvider;
    bool _hasRevived = false;
};

}  // namespace Quarn::Corvane
