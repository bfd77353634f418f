/*
 * Answers lookups of icons and menu models from the lists of visuals in the config asset. Lookups
 * of packs, loot boxes and trophies run through one chain: FindBy finds the entry, SetOf takes its
 * visual set, and IconOf or ModelOf takes the sprite or node, with null passing through each step.
 * Processed game data makes the currency and reward visuals preload, and the two events tell
 * listeners when a type has finished, so that they can ask again.
 */
#include "assets/item_visuals_system.h"

#include "assets/bundle_visuals.h"
#include "content/data/game_data.h"
#include "content/data/loot_data.h"
#include "engine/reflection/describe.h"
#include "engine/text/locale.h"

namespace Quarn::Corvane {
namespace {

/// The first asset whose `key` is the wanted one, or null.
template <class T, class Key, class Wanted>
T* FindBy(const std::vector<Ref<T>>& assets, Key key, const Wanted& wanted) {
    // Empty references in the list are skipped, since the key needs an object to read. Of several
    // matches the first in the list wins.
    for (T* asset : assets) {
        if (asset && std::invoke(key, *asset) == wanted) return asset;
    }
    return nullptr;
}

// Score multipliers are stored by value, so the result points into the vector and holds only while
// that vector is unchanged.
template <class Key, class Wanted>
const IItemVisualSet* FindBy(const std::vector<ScoreMultiplierItemVisual>& entries, Key key, const Wanted& wanted) {
    const auto found = std::ranges::find(entries, wanted, key);
    return found == entries.end() ? nullptr : &found->VisualSet;
}

// Turns a found asset into its set, and a failed search into null, so that callers can chain the
// steps without a check of their own.
template <class Visuals>
const IItemVisualSet* SetOf(const Visuals* visuals) {
    return visuals ? &visuals->ItemVisualSet() : nullptr;
}

Sprite* IconOf(const IItemVisualSet* set) { return set ? set->Icon() : nullptr; }

Node* ModelOf(const IItemVisualSet* set) { return set ? set->MenuModel() : nullptr; }

}  // namespace

QUARN_DESCRIBE(UIItemVisualsSystem) {
    QUARN_FIELD(_lootBoxVisuals);
    QUARN_FIELD(_currencyVisuals);
    QUARN_FIELD(_achievementTierIcons);
    QUARN_FIELD(_trophyVisuals);
    QUARN_FIELD(_scoreMultiplierVisuals);
    QUARN_FIELD(_backgrounds);
    QUARN_FIELD(_seasonTokenRewardContainer);
    QUARN_FIELD(_rewardVisuals);
    QUARN_FIELD(_defaultTokensIcon);
    QUARN_FIELD(_defaultTrophiesIcon);
}

void UIItemVisualsSystem::Initialize() {
    // The first preload runs at once, since game data may have been processed before the listener
    // is added.
    OnGameDataProcessed();
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &UIItemVisualsSystem::OnGameDataProcessed);
}

void UIItemVisualsSystem::Cleanup() {
    // The listener goes first, so that no later processing of game data preloads again what the
    // loops below clean up.
    GameDataManager::Instance().OnGameDataProcessed.RemoveListeners(this);
    for (const auto& visuals : _currencyVisuals) visuals->CleanupAssets();
    for (const auto& visuals : _rewardVisuals) visuals->CleanupAssets();
}

void UIItemVisualsSystem::OnGameDataProcessed() {
    for (const auto& visuals : _currencyVisuals) {
        // This runs again after each processing of game data, so whoever listens to the events
        // must expect the same type more than once.
        visuals->PreloadAssets({this, [this](CurrencyType type) { OnCurrencyVisualsRefreshed.Raise(type); }});
    }
    for (const auto& visuals : _rewardVisuals) {
        visuals->PreloadAssets({this, [this](RewardType type) { OnRewardVisualsRefreshed.Raise(type); }});
    }
}

BaseCurrencyVisuals* UIItemVisualsSystem::GetCurrencyVisuals(CurrencyType type) const {
    return FindBy(_currencyVisuals, &BaseCurrencyVisuals::Type, type);
}

Sprite* UIItemVisualsSystem::GetCurrencyIcon(CurrencyType type) const {
    const BaseCurrencyVisuals* visuals = GetCurrencyVisuals(type);
    return visuals ? visuals->Icon() : nullptr;
}

Sprite* UIItemVisualsSystem::GetCurrencyPackIcon(CurrencyType type, int amount) const {
    return IconOf(SetOf(FindPack(type, amount)));
}

Node* UIItemVisualsSystem::GetCurrencyPackMenuModel(CurrencyType type, int amount) const {
    return ModelOf(SetOf(FindPack(type, amount)));
}

// Null has two causes here: no visuals for the type, or no pack for the amount, such as 0 when the
// ranges start at 0.
const BaseCurrencyPackVisuals* UIItemVisualsSystem::FindPack(CurrencyType type, int amount) const {
    const BaseCurrencyVisuals* visuals = GetCurrencyVisuals(type);
    return visuals ? visuals->GetPackVisuals(amount) : nullptr;
}

LootboxVisuals* UIItemVisualsSystem::GetLootboxVisuals(std::string_view id) const {
    return FindBy(_lootBoxVisuals, &LootboxVisuals::ID, id);
}

Sprite* UIItemVisualsSystem::GetLootBoxIcon(std::string_view id) const { return IconOf(SetOf(GetLootboxVisuals(id))); }

Node* UIItemVisualsSystem::GetLootBoxMenuModel(std::string_view id) const {
    return ModelOf(SetOf(GetLootboxVisuals(id)));
}

Sprite* UIItemVisualsSystem::GetTrophyIcon(std::string_view trophyTarget) const {
    return IconOf(SetOf(FindBy(_trophyVisuals, &TrophyVisuals::ID, trophyTarget)));
}

Node* UIItemVisualsSystem::GetTrophyModel(std::string_view id) const {
    return ModelOf(SetOf(FindBy(_trophyVisuals, &TrophyVisuals::ID, id)));
}

Sprite* UIItemVisualsSystem::GetScoreMultiplierIcon(ScoreMultiplierType type) const {
    return IconOf(FindBy(_scoreMultiplierVisuals, &ScoreMultiplierItemVisual::ScoreMultiplierType, type));
}

Node* UIItemVisualsSystem::GetScoreMultiplierMenuModel(ScoreMultiplierType type) const {
    return ModelOf(FindBy(_scoreMultiplierVisuals, &ScoreMultiplierItemVisual::ScoreMultiplierType, type));
}

Node* UIItemVisualsSystem::GetScoreMultiplierMenuModel(std::string_view id) const {
    return ModelOf(FindBy(_scoreMultiplierVisuals, &ScoreMultiplierItemVisual::Id, id));
}

Sprite* UIItemVisualsSystem::GetRewardIcon(RewardType type) const { return IconOf(FindRewardVisuals(type)); }

Node* UIItemVisualsSystem::GetRewardModel(RewardType type) const { return ModelOf(FindRewardVisuals(type)); }

// Reward visuals give their set through VisualSet() rather than ItemVisualSet(), so SetOf does not
// fit and the null check is made here.
const IItemVisualSet* UIItemVisualsSystem::FindRewardVisuals(RewardType type) const {
    BundleRewardVisuals* visuals = FindBy(_rewardVisuals, &BundleRewardVisuals::RewardType, type);
    return visuals ? &visuals->VisualSet() : nullptr;
}

Sprite* UIItemVisualsSystem::GetBackground(std::string_view name) const {
    // Only the sprite's name is lowered, not the argument: a sprite called "Sky" is found by "sky"
    // but not by "Sky".
    return FindBy(_backgrounds, [](const Sprite& sprite) { return Locale::ToLower(sprite.Name()); }, name);
}

Sprite* UIItemVisualsSystem::GetAchievementTierIcon(int tier) const {
    // std::clamp needs a lower bound no greater than the upper one, and an empty list would give
    // it 0 and -1.
    if (_achievementTierIcons.empty()) return nullptr;
    // With three icons, tier -2 gets the first, tier 1 the second and tier 7 the third.
    return _achievementTierIcons[std::clamp(tier, 0, static_cast<int>(_achievementTierIcons.size()) - 1)];
}

Sprite* UIItemVisualsSystem::GetGenericLootableEntry(LootTableEntryType type) const {
    if (type == LootTableEntryType::Trophy) return _defaultTrophiesIcon;
    // A type other than trophy or token is logged but still gets the token icon, so a result does
    // not show that the type has a picture of its own.
    if (type != LootTableEntryType::Token) {
        EngineLog::Warning("ItemVisuals", " There isn't any generic sprite for the lootableEntryType {0}: ", type);
    }
    return _defaultTokensIcon;
}

}  // namespace Quarn::Corvane
