/*
 * Ties the profile to the game data and the managers around it. It gives a new profile its first
 * items, hands over the gifts gone that a merge left behind, passes on consent, and gathers the
 * identifiers and limits that a merge is given. TakeMergeSnapshot builds these from
 * KnownItems::FromGameData, TakeTimedEventLimits and SummedAchievementTypes, after it has made
 * sure that a season hunt is set. The snapshot's sources in the game data are checked for null,
 * and an absent one leaves its part empty. Several methods use _current unchecked, so a profile
 * must be active before they are called.
 */
#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "ads/ad_manager.h"
#include "analytics/analytics_manager.h"
#include "analytics/attribution/app_user_attribution.h"
#include "analytics/events/app_events.h"
#include "app/app_core.h"
#include "content/data/ads_data.h"
#include "content/data/challenge_data.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "content/data/item_data.h"
#include "content/data/live_event_data.h"
#include "content/data/loot_data.h"
#include "content/data/product_data.h"
#include "content/data/progression_data.h"
#include "content/data/promotion_data.h"
#include "content/data/reward_data.h"
#include "content/data/shop_data.h"
#include "engine/reflection/enum.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/achievements/achievements_manager.h"
#include "meta/events/hunts/season_hunt.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/hunts/word_hunt_manager.h"
#include "online/auth/auth_manager.h"
#include "online/social/social_integration.h"
#include "profile/merging/model_mergers.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {

// Reads the general and board data unchecked, so the game data must be loaded by now.
// ConfigureAsNewProfile calls it first and then sets _hasStarterItems, without which CanSave
// refuses to store a new account.
void ProfileManager::GiveStarterItems() {
    const GameDataManager& data = GameDataManager::Instance();
    AppManagers::Rewards().AddRewardsToWallet(data.General()->NewProfileRewards, RewardOrigin::Default);

    const std::vector<std::string>& startingBoards = data.Boards()->DefaultBoards->StartingBoardIDs;
    _current->Boards().AddStartingBoards(startingBoards);
    // The first entry decides the selected board, so the data must list at least one: at(0) throws
    // on an empty list.
    _current->Boards().SelectedBoard = BoardUpgradeIdentifier::FromID(startingBoards.at(0)).Board;

    CharactersInventoryModel& characters = _current->Characters();
    characters.SelectedCharacter = CharacterOutfitIdentifier::DefaultFromCharacter(characters.StarterCharacter);
    // A character owned already keeps the starter from being added, but the selection above is set
    // in either case.
    if (characters.OwnedCharacters.empty()) characters.AddCharacter(characters.SelectedCharacter);
}

// Listeners of the identity are notified only when AddFormerUserId returns true, while
// JoinsAccountOf is set in both cases. CurrentProfile throws if there is no profile yet.
void ProfileManager::KeepFormerAccount(std::string_view userId) {
    IdentityModel& identity = CurrentProfile().Identity();
    if (identity.AddFormerUserId(userId)) identity.NotifyChanges();
    CurrentProfile().CloudSync().JoinsAccountOf = userId;
}

// Empties GiftsGone as it reads it, so a second call returns nothing until the list is filled
// again. Without a profile the result is empty. TryToMerge raises OnGiftsGone when a merge leaves
// entries here.
std::vector<std::pair<CurrencyType, int>> ProfileManager::TakeGiftsGone() {
    std::vector<std::pair<CurrencyType, int>> gone;
    if (!_current) return gone;
    for (const auto& [name, amount] : std::exchange(_current->CloudSync().GiftsGone, {})) {
        const std::optional<CurrencyType> type = ParseEnum<CurrencyType>(name, false);
        // Names that do not parse as a currency and amounts of zero or less are dropped. The
        // amount is cut to the int range before the cast: 3,000,000,000 becomes 2,147,483,647
        // instead of wrapping to a negative number.
        if (type && amount > 0) gone.emplace_back(*type, static_cast<int>(std::min<int64_t>(amount, INT_MAX)));
    }
    // Pairs sort by currency and then by amount, so the result does not depend on the order in
    // which GiftsGone held them.
    std::ranges::sort(gone);
    return gone;
}

// ConfigureAsNewProfile calls this last, once the starter items are given and the models are
// marked dirty.
void ProfileManager::ReportNewProfile() const {
    AppManagers::Analytics().LogEvent(NewProfileCreatedDataEvent().Configure(_current->Identity().ProfileID));
}

// Both times are compared with each other, so they must share a unit, unix milliseconds. An
// expiration of zero or less means that no end is known for the event coins.
KnownItems KnownItems::FromGameData(int64_t now, int64_t eventCoinsExpiration) {
    const GameDataManager& data = GameDataManager::Instance();
    KnownItems known{.EventCoinsExpiration = eventCoinsExpiration};
    if (const auto characters = data.Characters()) {
        for (const auto& [id, character] : characters->Characters) {
            // The index operator creates the entry even when the character has no outfits, so its
            // ID is known with an empty set. The boards below work the same way.
            auto& outfits = known.Outfits[id];
            for (const auto& outfit : character->Outfits) outfits.insert(outfit->ID);
        }
    }
    if (const auto boards = data.Boards()) {
        for (const auto& [id, board] : boards->Boards) {
            auto& upgrades = known.Upgrades[id];
            for (const auto& upgrade : board->Upgrades) upgrades.insert(upgrade->ID);
        }
    }
    for (const CurrencyType type : EnumValues<CurrencyType>()) {
        if (type != CurrencyType::None && type != CurrencyType::IAP) known.Currencies.insert(type);
    }
    if (const auto shop = data.Shop(); shop && shop->Boosts) {
        for (const auto& [id, levels] : shop->Boosts->Upgrades) known.Powerups.insert(id);
    }
    if (const auto products = data.Products()) {
        for (const auto& [id, product] : products->Products) known.Products.insert(id);
        for (const auto& [id, product] : products->Modifiers) {
            const ModifierExpirationStrategy strategy = product->ExpirationStrategy;
            // The widening to 64 bits comes before the multiplication: 2,592,000 seconds, or 30
            // days, makes 2,592,000,000 milliseconds, which an int cannot hold. A negative
            // duration counts as zero.
            const int64_t span = int64_t{std::max(product->Duration, 0)} * 1000;
            // A modifier bound to the season ends with the event coins, but not before now: with
            // now at 1,000,000 and an expiration of 900,000 the end is 1,000,000. If the
            // expiration is unknown, the product's own duration decides.
            const int64_t end = strategy == ModifierExpirationStrategy::CurrentSeason && eventCoinsExpiration > 0
                                    ? std::max(eventCoinsExpiration, now)
                                    : now + span;
            for (const auto& entry : product->Modifiers) {
                // Several products can carry the same modifier. The first one sets its types, and
                // each later one can only widen the limits. A value of 2 for 60 seconds and a
                // value of 1.5 for 600 seconds give a value of 2 that ends 600,000 milliseconds
                // from now, a bound that no single product need reach. One product without an
                // expiration strategy is enough to allow a permanent one.
                auto [found, isNew] =
                    known.Modifiers.try_emplace(entry->ID, entry->ModifierType, entry->ModifierSubType);
                Modifier& modifier = found->second;
                modifier.Value = std::max(modifier.Value, entry->Value);
                modifier.CanBePermanent |= strategy == ModifierExpirationStrategy::None;
                modifier.LatestEnd = std::max(modifier.LatestEnd, end);
            }
        }
    }
    if (const auto popups = data.RewardedPopups()) {
        for (const auto& loan : popups->TryItemPopups) {
            if (!loan) continue;
            const int64_t length = std::max<int64_t>(loan->ItemExpirationValue, 0);
            if (loan->ItemExpirationType == ExpirationType::Runs) {
                // The limit is shared by all popups, not kept for each item: loans of 3 and 5 runs
                // give 5.
                known.LongestLoanRuns = std::max(known.LongestLoanRuns, length);
            } else if (loan->ItemExpirationType == ExpirationType::Time) {
                known.LatestLoanEnd = std::max(known.LatestLoanEnd, length);
            }
        }
    }
    if (const auto boxes = data.LootBoxes()) {
        for (const auto& [id, box] : boxes->LootBoxes) known.LootBoxes.insert(id);
    }
    return known;
}

namespace {

// Measures bytes, so a letter stored in several bytes counts as several, and the result is an
// upper limit for the number of letters. An empty list gives 0.
int Longest(const std::vector<std::string>& texts) {
    size_t longest = 0;
    for (const std::string& text : texts) longest = std::max(longest, text.size());
    return static_cast<int>(longest);
}

/// What a draw from the table, or from those that replace it for some days, can pay.
void AddPayables(TimedEventLimits& limits, const LootTableData* table, const std::vector<WeightedToken>& tokens,
                 int depth = 0) {
    // Tables can name each other; a draw follows sixteen at most.
    if (!table || depth > 16) return;
    // Turns one entry into the reward it can pay at most. Entry types without a case add nothing
    // to the limits.
    const auto add = [&](const LootTableEntryData& entry) {
        switch (entry.Type) {
            case LootTableEntryType::Currency:
                return limits.AddPayable(RewardType::Currency, entry.ID, entry.Max, entry.Multiplier);
            case LootTableEntryType::Token:
                // An entry with an ID pays that token alone. Without one, any weighted token may
                // be drawn, so each is added with the entry's full maximum.
                if (!entry.ID.empty())
                    return limits.AddPayable(RewardType::Currency, entry.ID, entry.Max, entry.Multiplier);
                for (const WeightedToken& token : tokens)
                    limits.AddPayable(RewardType::Currency, token.ID, entry.Max, entry.Multiplier);
                return;
            case LootTableEntryType::Trophy:
                // A trophy is entered without an ID and with an amount of one; the entry's own ID
                // and maximum play no part.
                return limits.AddPayable(RewardType::Trophy, {}, 1, entry.Multiplier);
            case LootTableEntryType::LootBox:
                return limits.AddPayable(RewardType::LootBox, entry.ID, entry.Max, entry.Multiplier);
            case LootTableEntryType::Powerup:
                return limits.AddPayable(RewardType::Powerup, entry.ID, entry.Max, entry.Multiplier);
            case LootTableEntryType::SeasonHuntToken:
                return limits.AddPayable(RewardType::SeasonHuntToken, entry.ID, entry.Max, entry.Multiplier);
            default:
                return;
        }
    };
    for (const auto& entry : table->Entries) {
        if (entry) add(*entry);
    }
    // Fallback rewards go through the same mapping, so that a reward which only a fallback offers
    // is within the limits too.
    for (const auto& fallback : table->FallbackBehaviours) {
        if (fallback && fallback->Reward) add(*fallback->Reward);
    }
    for (const auto& replacement : table->RewardOverrides) {
        // The raised depth is what ends the recursion when two tables replace each other. A
        // replacement without a table is a null pointer, which the call returns on at once.
        if (replacement) AddPayables(limits, replacement->LootTable.get(), tokens, depth + 1);
    }
}

/// What the game data lets a copy of the timed events and competitions hold.
TimedEventLimits TakeTimedEventLimits() {
    const GameDataManager& data = GameDataManager::Instance();
    TimedEventLimits limits;
    // Can be null. TakeMergeSnapshot calls InitializeIfNotSet before it comes here, as the token
    // and tier limits below depend on the current hunt.
    const auto hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    // Payable rewards come from every season in the data, whereas the tokens and tiers further
    // down come from the current hunt alone.
    if (const auto hunts = data.Hunts()) {
        for (const auto& season : hunts->SeasonHunts) {
            for (const auto& part : season->SeasonParts) {
                for (const auto& tier : part->Rewards) {
                    for (const auto* rewards : {&tier->TierRewards, &tier->FallbackRewards}) {
                        for (const auto& reward : *rewards) {
                            if (reward) limits.AddPayable(*reward);
                        }
                    }
                }
            }
        }
    }
    if (hunt && hunt->Data()) {
        for (const auto& part : hunt->Data()->SeasonParts) {
            // Holds the largest single figure, not a sum: a part with 500 tokens in total and
            // tiers at 200 and 600 gives 600.
            limits.SeasonTokens = std::max(limits.SeasonTokens, part->TotalTokens);
            for (const auto& tier : part->Rewards) {
                // The two lists run in parallel, one element for each tier through all parts in
                // order, so the same index must mean the same tier in both. Fallback rewards are
                // not in the count.
                limits.SeasonTierRewards.push_back(static_cast<int>(tier->TierRewards.size()));
                limits.SeasonTierTokens.push_back(tier->TokensRequired);
                limits.SeasonTokens = std::max(limits.SeasonTokens, tier->TokensRequired);
            }
        }
    }
    if (const auto missions = data.Missions()) {
        limits.StoryMissionSets = static_cast<int>(missions->StorySets.size());
        // Story sets must come first: with 3 story sets and 2 repeatable ones, indexes 0 to 2 are
        // story sets and 3 to 4 repeatable, and StoryMissionSets marks the border.
        for (const auto* sets : {&missions->StorySets, &missions->RepeatableSets}) {
            for (const auto& set : *sets) limits.MissionSetSizes.push_back(static_cast<int>(set->Missions.size()));
        }
    }
    if (const auto hunts = data.Hunts()) {
        if (hunts->WordHunt) {
            // The index counts from zero, so index 4 means five days. An index of -1 gives none.
            limits.WordHuntDays = std::max(AppManagers::WordHunt().GetCurrentWordIndex() + 1, 0);
            limits.WordLetters = Longest(hunts->WordHunt->Words);
        }
        if (const auto& characterHunt = hunts->CharacterHunt) {
            for (const auto& set : characterHunt->Sets) {
                limits.HuntCharacters = std::max(limits.HuntCharacters, static_cast<int>(set->Characters.size()));
                limits.CharacterLetters = std::max(limits.CharacterLetters, Longest(set->Characters));
            }
            // The filler set raises only the letter limit; HuntCharacters stays at the size of the
            // largest regular set.
            if (characterHunt->FillerSet) {
                limits.CharacterLetters =
                    std::max(limits.CharacterLetters, Longest(characterHunt->FillerSet->Characters));
            }
        }
    }
    if (const auto challenges = data.Challenges()) {
        for (const auto& challenge : challenges->Challenges) {
            // The index operator enters the challenge even if it has no rounds at all, with zero
            // tiers. The references taken here and below point into separate maps and are filled
            // by the lambda.
            int& tiers = limits.ChallengeTiers[challenge->Id];
            // A round's goals are the data's, scaled by one of the challenge's multipliers and rounded.
            float scale = 1;
            int rounding = 0;
            for (const auto& mapping : challenge->MultiplierMapping) {
                // The smallest multiplier and the largest rounding may come from different
                // mappings, which makes the floor for the goals lower than one mapping alone
                // would. Starting from 1 keeps multipliers above 1 from raising it.
                scale = std::min(scale, mapping->RequirementsMultiplier);
                rounding = std::max(rounding, mapping->MultiplierRounding);
            }
            std::vector<int>& goals = limits.ChallengeTierGoals[challenge->Id];
            // How the game scales a player's goals: by a mapping, or by none below the lowest multiplier it maps.
            std::vector<std::pair<float, int>> scalings = {{1.0f, 0}};
            for (const auto& mapping : challenge->MultiplierMapping) {
                scalings.emplace_back(mapping->RequirementsMultiplier, mapping->MultiplierRounding);
            }
            std::vector<int>& claimGoals = limits.ChallengeClaimGoals[challenge->Id];
            std::vector<int>& hours = limits.ChallengeRoundHours[challenge->Id];
            // Runs for every season and fallback round of the challenge. Limits are kept by tier
            // position, so a goal at index 2 is the lowest third-tier goal of all these rounds.
            const auto count = [&](const ChallengeSetEntry& entry) {
                tiers = std::max(tiers, static_cast<int>(entry.RewardTiers.size()));
                // Lists each duration once instead of keeping the longest: rounds of 24, 48 and 24
                // hours leave 24 and 48.
                if (std::ranges::find(hours, entry.DurationHours) == hours.end()) hours.push_back(entry.DurationHours);
                for (size_t index = 0; index < entry.RewardTiers.size(); ++index) {
                    const auto& tier = entry.RewardTiers[index];
                    limits.OptionalMultiplier = std::max(limits.OptionalMultiplier, tier->OptionalMultiplier);
                    limits.AddPayable(tier->Rewards);
                    // With multipliers of 0.5 and 0.8 and roundings of 10 and 50, a required score
                    // of 1000 gives 1000 * 0.5 - 50 = 450. A rounding larger than the scaled score
                    // gives 0, not a negative goal.
                    const int lowest =
                        std::max(static_cast<int>(static_cast<float>(tier->RequiredScore) * scale) - rounding, 0);
                    // The index rises by one at a time, so one push is enough to make the slot
                    // exist. It starts with this tier's goal, because a slot starting at zero
                    // would win every minimum.
                    if (index >= goals.size()) goals.push_back(lowest);
                    goals[index] = std::min(goals[index], lowest);
                    for (const auto& [multiplier, step] : scalings) {
                        // Here each multiplier stays with its own rounding and ScaledGoal does the
                        // arithmetic, unlike the floor above that mixes them. The unscaled pair in
                        // front means that a challenge without mappings still gets its claim
                        // goals.
                        const int goal = ChallengeData::ScaledGoal(tier->RequiredScore, multiplier, step);
                        if (index >= claimGoals.size()) claimGoals.push_back(goal);
                        claimGoals[index] = std::min(claimGoals[index], goal);
                    }
                }
            };
            for (const auto& set : challenge->SeasonChallengeSets) {
                for (const auto& entry : set->Challenges) count(*entry);
            }
            for (const auto& entry : challenge->FallbackChallenges) count(*entry);
        }
    }
    if (const auto topRun = data.TopRun()) limits.TopRunCountries = topRun->Countries;
    if (const auto calendars = data.Calendars()) {
        for (const auto& calendar : calendars->Calendars) {
            // The larger of the two covers data in which they differ: a duration of 28 days with
            // 30 rewards gives 30.
            limits.CalendarDays[calendar->ID] =
                std::max(calendar->DurationDays, static_cast<int>(calendar->Rewards.size()));
            for (const auto& day : calendar->Rewards) limits.AddPayable(day);
            if (const auto& mega = calendar->MegaReward) {
                for (const auto& reward : mega->MainRewardPool) {
                    if (reward) limits.AddPayable(*reward);
                }
                if (mega->FallbackReward) limits.AddPayable(*mega->FallbackReward);
            }
            // The table's pointer is a temporary that lives until the call returns, so the raw
            // pointer taken from it must not be kept. AddPayables copes with a null table.
            if (!calendar->LootTableId.empty() && data.LootTables()) {
                AddPayables(limits, data.LootTables()->GetLootTableData(calendar->LootTableId).get(),
                            data.LootTables()->GetWeightedTokens());
            }
        }
    }
    return limits;
}

}  // namespace

// KeepSharedCounts and TakeMergeSnapshot both take their types from here, so the tallies and the
// merge agree on which achievements are summed. Without achievement data nothing is summed.
SharedCounts::SummedAchievements ProfileManager::SummedAchievementTypes() {
    // Set again from what is owned or from a streak, or cleared within a run.
    static const std::unordered_set<std::string_view> states = {
        AchievementData::OwnCharacters,
        AchievementData::OwnOutfits,
        AchievementData::OwnBoards,
        AchievementData::CompleteDailyInRow,
        AchievementData::ScoreNoCoinsSingleRun,
        AchievementData::ScoreNoDodgeSingleRun,
        AchievementData::ScoreSingleLane,
        AchievementData::GlyphysCompleteSingleEvent,
    };
    SharedCounts::SummedAchievements summed;
    if (const auto achievements = GameDataManager::Instance().Achievements()) {
        for (const auto& achievement : achievements->Achievements) {
            // Any one of these conditions rules an achievement out: a sum over devices suits only
            // progress that adds up over many runs.
            if (!achievement->IsSingleRun() && !achievement->IsTrackedExactly() && !achievement->IsTrophy() &&
                !states.contains(achievement->Type)) {
                // The value is true for an achievement that does not keep its progress between
                // tiers. If a type occurs twice, the first entry holds, as emplace does not
                // overwrite.
                summed.emplace(achievement->Type, !achievement->KeepsProgressBetweenTiers());
            }
        }
    }
    return summed;
}

MergeGameSnapshot ProfileManager::TakeMergeSnapshot() {
    // Must come before the hunt's ID is read and before TakeTimedEventLimits, which both ask for
    // the current season hunt.
    AppManagers::SeasonHunt().InitializeIfNotSet();
    MergeGameSnapshot snapshot{.DateTime = AppCore::Time().ClientTime(), .ServerTime = AppCore::Time().ServerTime()};
    if (const auto hunt = AppManagers::SeasonHunt().CurrentSeasonHunt()) snapshot.CurrentSeasonHuntId = hunt->ID();
    // The item limits count from the client's time, converted to universal time, and not from the
    // server's time that is stored beside it.
    snapshot.Items = KnownItems::FromGameData(snapshot.DateTime.ToUniversalTime().ToUnixMilliseconds(),
                                              AppManagers::Rewards().GetCurrencyExpiration(CurrencyType::EventCoins));
    snapshot.TimedEvents = TakeTimedEventLimits();
    const GameDataManager& data = GameDataManager::Instance();
    if (const auto achievements = data.Achievements()) {
        for (const auto& achievement : achievements->Achievements) snapshot.AchievementTypes.insert(achievement->Type);
    }
    snapshot.SummedAchievementTypes = SummedAchievementTypes();
    for (const std::string& trophy : AppManagers::Achievements().GetAllTrophyTargets())
        snapshot.TrophyIds.insert(trophy);
    if (const auto mails = data.MailBox()) {
        for (const auto& [key, mail] : mails->Entries) snapshot.LocalMailIds.insert(mail->ID);
    }
    if (const auto challenges = data.Challenges()) {
        // Accepts any list whose elements have a RuleSetId, which lets the definitions, the season
        // rounds and the fallback rounds share it.
        const auto addRules = [&](const auto& entries) {
            for (const auto& entry : entries) snapshot.ChallengeRuleSets.insert(entry->RuleSetId);
        };
        addRules(challenges->ChallengeDefinitions);
        for (const auto& challenge : challenges->Challenges) {
            for (const auto& set : challenge->SeasonChallengeSets) addRules(set->Challenges);
            addRules(challenge->FallbackChallenges);
        }
    }
    if (const auto promotions = data.Promotions()) {
        for (const auto& promotion : promotions->Promotions) snapshot.PromotionIds.insert(promotion->ID);
        for (const auto& scheduled : promotions->AdHocPromotions) snapshot.PromotionIds.insert(scheduled->ID);
        for (const auto& scheduled : promotions->UserCateredPromotions) snapshot.PromotionIds.insert(scheduled->ID);
    }
    if (const auto ads = data.AdPlacements()) {
        // The null check sits in the lambda because the daily placement is passed to it directly,
        // like the elements of the lists.
        const auto addPlacement = [&](const auto& placement) {
            if (placement) snapshot.AdPlacementIds.insert(placement->AdPlacementID);
        };
        std::ranges::for_each(ads->AdPlacements, addPlacement);
        addPlacement(ads->DailyVideoPlacement);
        if (ads->InterstitialsData) std::ranges::for_each(ads->InterstitialsData->InterstitialPlacements, addPlacement);
    }
    snapshot.WeeklyGiftOccurrence = AppManagers::Shop().WeeklyGiftOccurrence();
    if (const auto general = data.General()) {
        for (const auto& music : general->AvailableMusic) {
            // Inactive music is left out, so its key is missing from the snapshot although the
            // data still lists it.
            if (music->Active) snapshot.MusicKeys.insert(music->Key);
        }
    }
    return snapshot;
}

// NotifyProfileLoaded registers this as a listener, after CurrentProfile has confirmed that there
// is a profile, so _current is set by then. Attribution and the social integration receive the
// consent on every change.
void ProfileManager::OnConsentChanged() const {
    const bool consent = _current->DataConsent().IsConsentGiven();
    // Until then the ads' start-up step has yet to read the consent itself.
    if (AdManager::Instance().IsInitialized()) AdManager::Instance().SetUserConsent(consent);
    AppCore::UserAttribution().SetUserConsent(consent);
    AppManagers::Auth().SocialIntegration().SetUserConsent(consent);
}

}  // namespace Quarn::Corvane
