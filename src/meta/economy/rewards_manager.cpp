/*
 * Turns reward items into changes of the profile and tells which of them would still be of use to
 * the player. `KeepGrantable` filters a list that is to be both granted and shown;
 * `AddRewardToWallet` makes the same checks again for whoever calls it, then hands the reward to
 * the wallet, the characters, the boards, the upgrades or, for trophies and season tokens, to
 * `ProgressionLink`. The availability methods change nothing and serve the choice of a reward; a
 * grant does not consult them.
 */
#include "meta/economy/rewards_manager.h"

#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "content/data/game_data.h"
#include "content/data/item_data.h"
#include "content/data/loot_data.h"
#include "content/data/product_data.h"
#include "content/data/progression_data.h"
#include "content/data/run_data.h"
#include "content/data/shop_data.h"
#include "engine/core/services.h"
#include "meta/economy/economy_screens.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/progression_link.h"
#include "meta/economy/upgrades.h"
#include "online/auth/auth_records.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {

RewardsManager& AppManagers::Rewards() { return AppManager<RewardsManager>(); }

ProgressionLink& ProgressionLink::Current() {
    ProgressionLink* link = FindService<ProgressionLink>();
    // The game's link is made by the first call that finds none. A test that provides its own
    // beforehand keeps the game's from being created.
    return link ? *link : ProvideService(CreateForGame());
}

QUARN_DESCRIBE(BoxOpenedEventChannel) {}

namespace {

void LogRefusal(const RewardItemData& reward, RewardOrigin origin) {
    EngineLog::Error("", "Refused a reward of {} {} with the value {}, from {}.", reward.Type, reward.ID, reward.Value,
                     origin);
}

}  // namespace

bool RewardsManager::NamesSomethingOfTheGame(const RewardItemData& reward) {
    const GameDataManager& data = GameDataManager::Instance();
    // A section of the game data that is not there counts as not holding the reward, so the reward
    // is refused and no null is dereferenced.
    const auto has = [](const auto& section, const auto& find) { return section && find(*section); };
    switch (reward.Type) {
        case RewardType::LootBox:
            return has(data.LootBoxes(), [&](const auto& boxes) { return boxes.GetLootBoxData(reward.ID) != nullptr; });
        case RewardType::Currency: {
            const CurrencyType type = reward.GetCurrencyType();
            return type != CurrencyType::None && type != CurrencyType::IAP;
        }
        case RewardType::Character:
            return has(data.Characters(), [&](const CharacterDataCollection& characters) {
                const CharacterOutfitIdentifier id = reward.GetCharacterOutfitId();
                const auto character = characters.GetCharacter(id.Character);
                // An empty outfit means that the character alone is named. An outfit that is named
                // must exist too, or the whole reward is refused.
                return character && (id.Outfit.empty() || character->GetOutfit(id.Outfit));
            });
        case RewardType::Hoverboard:
            return has(data.Boards(), [&](const BoardDataCollection& boards) {
                const BoardUpgradeIdentifier id = reward.GetBoardUpgradeId();
                const auto board = boards.GetBoard(id.Board);
                return board && (id.IsDefault() || board->GetUpgrade(id.Upgrade));
            });
        case RewardType::Trophy:
            return has(data.TrophySets(), [&](const TrophyDataCollection& trophies) {
                // Trophies are looked up by their id among the targets of the sets; null sets are
                // skipped.
                return std::ranges::any_of(trophies.Sets, [&](const auto& set) {
                    return set && std::ranges::find(set->Targets, reward.ID) != set->Targets.end();
                });
            });
        case RewardType::City:
            return has(data.Cities(), [&](const auto& cities) { return cities.GetById(reward.ID) != nullptr; });
        case RewardType::Upgrade:
        case RewardType::ScoreMultiplier:
            return has(data.Products(), [&](const auto& products) { return products.Modifiers.contains(reward.ID); });
        case RewardType::Powerup:
            // The one type whose value has an upper bound here: a value equal to
            // `MaxPowerupUpgradeLevel` passes, one above it is refused even though the id exists.
            return has(data.Shop(), [&](const ShopData& shop) {
                return shop.Boosts && shop.Boosts->Upgrades.contains(reward.ID) &&
                       reward.Value <= UpgradesModel::MaxPowerupUpgradeLevel;
            });
        // The id is not looked at, since a season token is just an amount.
        case RewardType::SeasonHuntToken:
            return true;
        default:
            return false;
    }
}

// The order is kept, and the entries are the same objects, not copies. From a null, 500 coins and
// a reward of value 0, only the coins remain, and one refusal is logged.
RewardList RewardsManager::KeepGrantable(const RewardList& rewards, RewardOrigin origin) {
    RewardList kept;
    for (const RewardPtr& reward : rewards) {
        if (!reward) continue;
        // A city is reached, and never given.
        if (IsGrantable(*reward) && NamesSomethingOfTheGame(*reward) && reward->Type != RewardType::City) {
            kept.push_back(reward);
        } else {
            LogRefusal(*reward, origin);
        }
    }
    return kept;
}

// The checks come before the profile is touched, so a refused reward leaves no trace in it. True
// means that the reward was handed on, not that it was new to the player: no case asks what is
// already owned.
bool RewardsManager::AddRewardToWallet(const RewardPtr& reward, RewardOrigin origin, bool forceQueue) {
    if (!reward) return false;
    if (!IsGrantable(*reward) || !NamesSomethingOfTheGame(*reward)) {
        LogRefusal(*reward, origin);
        return false;
    }
    WalletModel& wallet = CurrentProfile().Wallet();
    switch (reward->Type) {
        case RewardType::LootBox:
            // The last argument asks for the box to be opened next. It is true for a box from
            // `Shop` and false for one from `Pickup`; `forceQueue` makes it false for every
            // origin.
            wallet.AddPendingLootBox(reward->ID, origin, !forceQueue && !ShouldQueueLootboxFrom(origin));
            return true;
        case RewardType::Currency: {
            const CurrencyType type = reward->GetCurrencyType();
            if (type == CurrencyType::None) return false;  // Its id names no currency, which has been logged.
            wallet.AddCurrency(type, reward->Value, origin, GetCurrencyExpiration(type));
            return true;
        }
        case RewardType::Character:
            AppManagers::Characters().AddCharacter(reward->GetCharacterOutfitId(), origin);
            // Raised after the character has been added, so that listeners can already find it. An
            // outfit raises it as well.
            OnNonConsumableAdded.RaiseGuarded();
            return true;
        case RewardType::Hoverboard:
            AppManagers::Boards().AddBoardOrUpgrade(reward->GetBoardUpgradeId(), origin);
            OnNonConsumableAdded.RaiseGuarded();
            return true;
        case RewardType::Trophy:
            ProgressionLink::Current().AddTrophy(reward->ID);
            return true;
        case RewardType::SeasonHuntToken:
            ProgressionLink::Current().AddSeasonTokens(reward->Value);
            return true;
        case RewardType::Upgrade:
        case RewardType::ScoreMultiplier:
            UpgradesMetaHelper::HandleModifierPurchased(*reward);
            return true;
        case RewardType::Powerup:
            CurrentProfile().Upgrades().UpgradePowerupLevel(reward->ID, reward->Value, origin);
            return true;
        // A city the game knows passes the checks above, so it is turned down here without a log
        // entry.
        case RewardType::City:
            return false;
        default:
            EngineLog::Warning("", "{} received as a reward! This shouldn't be happening yet!", reward->Type);
            return false;
    }
}

// A refused reward does not stop those after it, and the caller is not told of it.
void RewardsManager::AddRewardsToWallet(const RewardList& rewards, RewardOrigin origin) {
    // A copy, since a grant may lead to a change of the caller's list.
    for (const RewardPtr& reward : RewardList(rewards)) AddRewardToWallet(reward, origin);
}

void RewardsManager::GiveSocialProviderRewards(std::string_view providerId) {
    if (providerId != AuthProvider::Facebook.ID || !CurrentProfile().AllowsSocialRewards()) return;
    const CharactersManager& characters = AppManagers::Characters();
    const CharacterOutfitIdentifier prize =
        characters.GetSpecialCharacterIdentifier(SpecialCharacterType::FacebookLogin);
    // Owning the prize is the only mark that these rewards were given, so nothing is granted again
    // once the player has it. Without a configured prize the additional rewards are not given
    // either.
    if (prize.Character.empty() || characters.IsOwned(prize.Character, prize.Outfit)) return;

    // A copy, because the prize is appended: added to the game data's own list, it would pile up
    // there.
    RewardList rewards = GameDataManager::Instance().Shop()->FreeStuff->AdditionalFacebookConnectRewards;
    rewards.push_back(std::make_shared<RewardItemData>(RewardType::Character, prize.ToString()));
    AddRewardsToWallet(rewards, RewardOrigin::SocialUnlock);
    EconomyScreens::ShowRewards(rewards);
}

// An origin not named here has its boxes opened next, and so will one that is added to the enum,
// unless it is listed too.
bool RewardsManager::ShouldQueueLootboxFrom(RewardOrigin origin) {
    using enum RewardOrigin;
    return origin == Default || origin == Pickup || origin == WordHunt || origin == GlyphyWeekend;
}

int64_t RewardsManager::GetCurrencyExpiration(CurrencyType type) const {
    return IsExpirableCurrency(type) ? ProgressionLink::Current().GetSeason().eventCoinsExpiration : 0;
}

int64_t RewardsManager::GetProductExpiration(const ProductModifier& modifier) const {
    using enum ModifierExpirationStrategy;
    const int64_t now = AppCore::Time().ClientUnixTime();
    // `Duration` is in seconds. It is widened before the multiplication because 30 days, 2,592,000
    // seconds, make 2,592,000,000 milliseconds, more than 32 signed bits hold.
    const int64_t duration = int64_t{modifier.Duration} * 1000;
    if (modifier.ExpirationStrategy == None) return now;
    if (modifier.ExpirationStrategy == Time) return now + duration;

    const std::optional<DateTime> seasonEnd = ProgressionLink::Current().GetSeason().end;
    // Without a current hunt the season strategies fall back on the plain duration.
    if (!seasonEnd) return now + duration;
    const int64_t seasonLeft = (*seasonEnd - AppCore::Time().ClientTime()).Ticks() / TimeSpan::TicksPerMillisecond;
    // `CurrentSeason` ignores the duration, while the remaining strategy takes whichever ends
    // first: with a duration of 7200 and one hour left in the season, the product lasts 3,600,000
    // milliseconds. After the season's end `seasonLeft` is negative, and the result lies before
    // now.
    return now + (modifier.ExpirationStrategy == CurrentSeason ? seasonLeft : std::min(duration, seasonLeft));
}

ProductList RewardsManager::GetPurchasablePowerupUpgrades() const {
    return UpgradesMetaHelper::GetProductsForPowerupUpgrade();
}

RewardList RewardsManager::ResolveFallbacks(const std::vector<std::shared_ptr<RewardWithFallback>>& rewards) const {
    RewardList resolved;
    for (const auto& entry : rewards) {
        const bool isAvailable = entry->Reward && IsRewardAvailable(*entry->Reward);
        // The fallback is taken as it is, without asking whether it is available. A pair that
        // yields neither adds nothing, so the result can be shorter than the input and must not be
        // matched to it by index.
        if (const RewardPtr& reward = isAvailable ? entry->Reward : entry->FallbackReward) resolved.push_back(reward);
    }
    return resolved;
}

// Judges only the use to the player. Whether the game knows the reward at all is for
// `NamesSomethingOfTheGame` to say, so an unknown type gives true here.
bool RewardsManager::IsRewardAvailable(const RewardItemData& reward) const {
    switch (reward.Type) {
        case RewardType::Currency:
            return CanReceiveCurrency(reward.GetCurrencyType());
        case RewardType::Character:
            return !AppManagers::Characters().IsOwnedForGood(reward.GetCharacterOutfitId());
        case RewardType::Hoverboard:
            return !AppManagers::Boards().IsOwned(reward.ID);
        case RewardType::City:
            return !ProgressionLink::Current().OwnsCity(reward.ID);
        case RewardType::SeasonHuntToken: {
            const ProgressionLink::Season season = ProgressionLink::Current().GetSeason();
            // A completed hunt takes no more tokens, while event coins, judged by
            // `CanReceiveCurrency`, are still accepted until it expires.
            return season.isRunning && season.end && !season.isComplete;
        }
        default:
            return true;
    }
}

bool RewardsManager::CanReceiveCurrency(CurrencyType type) const {
    if (Currency::IsTokenType(type)) return AppManagers::Characters().GetRemainingRequiredTokens(type) > 0;
    if (type != CurrencyType::EventCoins) return true;
    const ProgressionLink::Season season = ProgressionLink::Current().GetSeason();
    return season.end && !season.hasExpired;
}

// Stricter than `CanReceiveCurrency`: if the unowned outfits still cost 30 tokens and the wallet
// holds 30, that one says true and this one false, since the player can already pay for them all.
bool RewardsManager::HasTokensToReceive(CurrencyType tokenType) const {
    return CurrentProfile().Wallet().GetCurrency(tokenType) <
           AppManagers::Characters().GetRemainingRequiredTokens(tokenType);
}

std::vector<WeightedToken> RewardsManager::GetAvailableTokens() const {
    std::vector<WeightedToken> tokens = GameDataManager::Instance().LootTables()->GetWeightedTokens();
    // Erases from a local list, so the loot tables stay whole. The list may end up empty, which
    // callers must expect once the player has tokens enough of each type.
    std::erase_if(tokens, [this](const WeightedToken& token) { return !HasTokensToReceive(token.ID); });
    return tokens;
}

}  // namespace Quarn::Corvane
