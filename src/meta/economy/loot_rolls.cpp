/*
 * Opens loot boxes and turns their tables into rewards. An opening is counted in the wallet, then
 * the box's table is looked up, overrides lead to the table that holds for this opening, and an
 * entry is drawn from it. An entry that could give the player nothing is replaced through the
 * table's fallbacks before it becomes a reward. The reward reaches the wallet before the events
 * and the callback run. The draws take their generator as a parameter, and the unseeded methods
 * pass the shared one.
 */
#include <algorithm>

#include "content/data/game_data.h"
#include "content/data/progression_data.h"
#include "foundation/math/random.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/progression_link.h"
#include "meta/economy/rewards_manager.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {
namespace {

/// Overrides may chain; in broken data they may also go round in a circle.
constexpr int MaxOverrideDepth = 16;

QuarnRandom& SharedRandom() { return QuarnRandomContainer::Instance().Random; }

// An unknown set gives an empty list, just like a completed one, so `IsValid` turns down both.
std::vector<std::string> MissingTrophiesOf(std::string_view setId) {
    const auto set = GameDataManager::Instance().TrophySets()->GetDataById(setId);
    return set ? ProgressionLink::Current().GetMissingTrophies(set->Targets) : std::vector<std::string>();
}

/// Both ends are included.
int DrawAmount(const LootTableEntryData& entry, QuarnRandom& random) {
    // `Range` excludes its upper end, hence the added one: 3 to 5 becomes Range(3, 6). INT32_MAX
    // stays as it is, because adding one would overflow.
    return random.Range(entry.Min, entry.Max == INT32_MAX ? entry.Max : entry.Max + 1);
}

}  // namespace

std::string RewardsManager::PeekNextLootBoxInQueue(RewardOrigin lootboxOrigin) const {
    return CurrentProfile().Wallet().PeekNextPendingLootBox(lootboxOrigin);
}

void RewardsManager::OpenQueuedLootbox(
    RewardOrigin lootboxOrigin, const std::function<void(const PendingLootboxItem&, const RewardList&)>& onDone) {
    // The box leaves the queue before it is opened. The lambda may hold `box` and `onDone` by
    // reference only because `OpenLootBox` calls it before returning.
    const std::optional<PendingLootboxItem> box = CurrentProfile().Wallet().DequeueLootBox(lootboxOrigin);
    if (!box) return;
    OpenLootBox(box->LootboxID, [&](const RewardList& rewards) {
        if (onDone) onDone(*box, rewards);
    });
}

void RewardsManager::OpenLootBox(const std::string& lootboxId, const std::function<void(const RewardList&)>& onDone) {
    WalletModel& wallet = CurrentProfile().Wallet();
    // Read before the count goes up, so the index starts at zero: the player's first box of this
    // id asks the table for the override at 0. The opening counts even if the box turns out to
    // have no table.
    const int boxIndex = wallet.GetLootBoxesOpened(lootboxId);
    wallet.AddToOpenedLootBoxes(lootboxId);

    RewardList rewards;
    const auto box = GameDataManager::Instance().LootBoxes()->GetLootBoxData(lootboxId);
    if (!box || !box->LootTable) {
        EngineLog::Error("", "No loot box found with id {}.", lootboxId);
    } else if (RewardPtr reward = GetRewardItemFromLootTable(*box->LootTable, boxIndex)) {
        rewards.push_back(std::move(reward));
    }
    // From here on the list may be empty. The callback still runs then, so a caller that waits for
    // it is not left hanging.
    AddRewardsToWallet(rewards, RewardOrigin::Box);
    RaiseBoxEvents(lootboxId, rewards);
    if (onDone) onDone(rewards);
}

// Boxes other than these two raise nothing. The jackpot looks at the first reward alone, which is
// enough as `OpenLootBox` adds no more than one, and it compares the plain `Value` without the
// multiplier.
void RewardsManager::RaiseBoxEvents(std::string_view lootboxId, const RewardList& rewards) {
    if (lootboxId != MysteryBoxId && lootboxId != SuperMysteryBoxId) return;
    (lootboxId == SuperMysteryBoxId ? SuperMysteryBoxOpened : MysteryBoxOpened).RaiseGuarded();
    const bool isCoins = !rewards.empty() && rewards[0]->GetCurrencyType() == CurrencyType::Coins;
    if (isCoins && rewards[0]->Value >= JackpotThreshold) JackpotAquired.RaiseGuarded();
}

RewardPtr RewardsManager::GetRewardItemFromLootTable(const LootTableData& lootTable, int lootBoxIndex) const {
    return GetSeededRewardItemFromLootTable(lootTable, SharedRandom(), lootBoxIndex);
}

// Entry and reward are drawn from the same generator, one after the other, so the order of the
// draws is part of the result for a given seed. Null when neither the draw nor the fallbacks gave
// an entry.
RewardPtr RewardsManager::GetSeededRewardItemFromLootTable(const LootTableData& lootTable, QuarnRandom& random,
                                                           int lootBoxIndex) const {
    if (const LootEntry entry = GetRewardFromLootTable(lootBoxIndex, lootTable, random)) {
        return GetSeededRewardFromEntry(*entry, random);
    }
    EngineLog::Error("", "{}: Invalid loot table entry was selected and no fallback behaviour could fix it.",
                     lootTable.ID);
    return nullptr;
}

RewardsManager::LootEntry RewardsManager::GetRewardFromLootTable(int lootBoxIndex, const LootTableData& lootTable,
                                                                 QuarnRandom& random) const {
    const LootTableData* table = &lootTable;
    // Each replacement is asked again with the same index. A chain normally ends at the table
    // without an override; a circle ends after 16 steps, and the draw uses whichever table was
    // reached.
    for (int depth = 0; depth < MaxOverrideDepth; ++depth) {
        const auto replacement = table->GetRewardOverrideAt(lootBoxIndex);
        if (!replacement || !replacement->LootTable) break;
        table = replacement->LootTable.get();
    }
    LootEntry entry = random.WeightedElement(table->Entries);
    // The fallbacks are those of the table that the overrides led to, not those of the table
    // passed in.
    return IsValid(entry) ? entry : GetFallbackRewardFromLootTable(*table, random);
}

// Tries the behaviours in order from `fallbackIndex`, where a negative index counts as 0. A reward
// that the player cannot use passes the turn to the next behaviour: with a completed trophy set
// first and receivable coins second, the coins are given. A reroll or an unknown behaviour ends
// the search at once, whatever follows it.
RewardsManager::LootEntry RewardsManager::GetFallbackRewardFromLootTable(const LootTableData& lootTable,
                                                                         QuarnRandom& random, int fallbackIndex) const {
    for (int index = std::max(fallbackIndex, 0); index < std::ssize(lootTable.FallbackBehaviours); ++index) {
        const RollFallbackData& fallback = *lootTable.FallbackBehaviours[index];
        if (fallback.Behaviour == RollFallbackBehaviour::Reroll) return Reroll(lootTable, random);
        if (fallback.Behaviour != RollFallbackBehaviour::Reward) {
            EngineLog::Error("", "{}: Invalid fallback behaviour for loot table.", lootTable.ID);
            return nullptr;
        }
        if (!fallback.Reward) {
            EngineLog::Error("", "Null reward for fallback behaviour of type `Reward`. Please fix. Loot table: {}",
                             lootTable.ID);
        }
        // A null reward is not valid either, so after the log the loop goes on to the next
        // behaviour.
        if (IsValid(fallback.Reward)) return fallback.Reward;
    }
    return nullptr;
}

// One draw among the valid entries has the odds of drawing until a valid one comes, and always ends.
RewardsManager::LootEntry RewardsManager::Reroll(const LootTableData& lootTable, QuarnRandom& random) const {
    // A copy, since the table is shared game data. Of entries weighing 5, 3 and 0, where the first
    // is not valid, just the one weighing 3 stays in the draw.
    std::vector<LootEntry> candidates = lootTable.Entries;
    std::erase_if(candidates, [this](const LootEntry& entry) { return !IsValid(entry) || entry->Weight <= 0; });
    return random.WeightedElement(candidates);
}

// Whether the entry could give the player something now. It depends on the player's progress, so
// the same entry may pass today and fail once a set is complete. Types without a case here always
// pass.
bool RewardsManager::IsValid(const LootEntry& entry) const {
    if (!entry) return false;
    switch (entry->Type) {
        case LootTableEntryType::Trophy:
            return !MissingTrophiesOf(entry->ID).empty();
        case LootTableEntryType::Token:
            // An empty id stands for any token that is available; `GetSeededRewardFromEntry` picks
            // which one.
            return entry->ID.empty() ? !GetAvailableTokens().empty() : HasTokensToReceive(entry->ID);
        case LootTableEntryType::SeasonHuntToken:
            return ProgressionLink::Current().GetSeason().allowsLootTableTokens;
        case LootTableEntryType::Currency:
            return CanReceiveCurrency(Currency::ToCurrency(entry->ID));
        default:
            return true;
    }
}

RewardPtr RewardsManager::GetRewardFromEntry(const LootTableEntryData& entry) const {
    return GetSeededRewardFromEntry(entry, SharedRandom());
}

// Does not test the entry with `IsValid`; the table path has done so before, while
// `GetRewardFromEntry` passes its entry straight on.
RewardPtr RewardsManager::GetSeededRewardFromEntry(const LootTableEntryData& entry, QuarnRandom& random) const {
    const auto reward = [&entry](RewardType type, std::string id, int value) {
        auto item = std::make_shared<RewardItemData>(type, std::move(id), value);
        item->Multiplier = entry.Multiplier;
        return item;
    };
    switch (entry.Type) {
        case LootTableEntryType::Currency:
            return reward(RewardType::Currency, entry.ID, DrawAmount(entry, random));
        case LootTableEntryType::Token: {
            // The token is drawn before the amount. Swapping the two would change what a given
            // seed yields.
            const std::string token = entry.ID.empty() ? random.WeightedElement(GetAvailableTokens()).ID : entry.ID;
            return reward(RewardType::Currency, token, DrawAmount(entry, random));
        }
        case LootTableEntryType::Trophy: {
            const std::vector<std::string> missing = MissingTrophiesOf(entry.ID);
            // A trophy is drawn from the missing ones alone, so it is never a duplicate, and its
            // amount is 1 whatever the entry says. An entry that skipped `IsValid` may find none
            // missing and gives null.
            return missing.empty() ? nullptr : reward(RewardType::Trophy, random.RandomElement(missing), 1);
        }
        case LootTableEntryType::LootBox:
            return reward(RewardType::LootBox, entry.ID, DrawAmount(entry, random));
        case LootTableEntryType::Powerup:
            return reward(RewardType::Powerup, entry.ID, DrawAmount(entry, random));
        case LootTableEntryType::SeasonHuntToken:
            // For these the tables count `Max` as excluded.
            return reward(RewardType::SeasonHuntToken, entry.ID, random.Range(entry.Min, entry.Max));
        default:
            EngineLog::Warning("", "Unrecognized LootTableEntryType : {}", entry.Type);
            return reward(RewardType::Default, {}, 1);
    }
}

}  // namespace Quarn::Corvane
