#pragma once

#include <string_view>
#include <vector>

#include "assets/item_visuals.h"
#include "foundation/systems/system_provider.h"

namespace Quarn::Corvane {

class BundleRewardVisuals;
enum class LootTableEntryType : int32_t;
enum class RewardType : int32_t;

/// Where screens find the icon and the menu model of an item (data/config/item_visuals.yaml). Every lookup gives null
/// when nothing matches.
class UIItemVisualsSystem : public ConfigAssetSystem {
    QUARN_OBJECT(UIItemVisualsSystem, ConfigAssetSystem)

public:
    /// Loads the visuals that change with the season, now and whenever game data has been processed.
    void Initialize() override;
    void Cleanup() override;

    BaseCurrencyVisuals* GetCurrencyVisuals(CurrencyType type) const;
    Sprite* GetCurrencyIcon(CurrencyType type) const;
    Sprite* GetCurrencyPackIcon(CurrencyType type, int amount) const;
    Node* GetCurrencyPackMenuModel(CurrencyType type, int amount) const;

    LootboxVisuals* GetLootboxVisuals(std::string_view id) const;
    Sprite* GetLootBoxIcon(std::string_view id) const;
    Node* GetLootBoxMenuModel(std::string_view id) const;
    Sprite* GetTrophyIcon(std::string_view trophyTarget) const;
    Node* GetTrophyModel(std::string_view id) const;

    Sprite* GetScoreMultiplierIcon(ScoreMultiplierType type) const;
    Node* GetScoreMultiplierMenuModel(ScoreMultiplierType type) const;
    Node* GetScoreMultiplierMenuModel(std::string_view id) const;

    Node* GetSeasonTokenMenuModel() const { return _seasonTokenRewardContainer; }
    /// Null until they have loaded for the first time.
    Sprite* GetRewardIcon(RewardType type) const;
    Node* GetRewardModel(RewardType type) const;

    /// By the sprite's name in lower case.
    Sprite* GetBackground(std::string_view name) const;
    /// A tier beyond the last icon gets the last.
    Sprite* GetAchievementTierIcon(int tier) const;
    /// For "any trophy" or "any token" in a loot table.
    Sprite* GetGenericLootableEntry(LootTableEntryType type) const;

    Event<CurrencyType> OnCurrencyVisualsRefreshed;
    Event<RewardType> OnRewardVisualsRefreshed;

private:
    void OnGameDataProcessed();
    const BaseCurrencyPackVisuals* FindPack(CurrencyType type, int amount) const;
    const IItemVisualSet* FindRewardVisuals(RewardType type) const;

    std::vector<Ref<LootboxVisuals>> _lootBoxVisuals;
    std::vector<Ref<BaseCurrencyVisuals>> _currencyVisuals;
    std::vector<Ref<Sprite>> _achievementTierIcons;
    std::vector<Ref<TrophyVisuals>> _trophyVisuals;
    std::vector<ScoreMultiplierItemVisual> _scoreMultiplierVisuals;
    std::vector<Ref<Sprite>> _backgrounds;
    Ref<Node> _seasonTokenRewardContainer;
    std::vector<Ref<BundleRewardVisuals>> _rewardVisuals;
    Ref<Sprite> _defaultTokensIcon;
    Ref<Sprite> _defaultTrophiesIcon;
};

}  // namespace Quarn::Corvane
