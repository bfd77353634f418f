#include "profile/merging/model_mergers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "ads/ad_placements_model.h"
#include "meta/competitions/challenges/challenge_model.h"
#include "meta/competitions/top_run/top_run_model.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/rewarded_popup_model.h"
#include "meta/economy/models/shop_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/achievements/achievement_models.h"
#include "meta/events/badges/in_game_notifications_model.h"
#include "meta/events/calendars/calendar_model.h"
#include "meta/events/hunts/letter_hunt_models.h"
#include "meta/events/hunts/season_hunt_model.h"
#include "meta/events/merge_times.h"
#include "meta/events/missions/missions_model.h"
#include "profile/merging/shared_counts.h"
#include "profile/merging/waiting_boxes.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/models/rate_app_model.h"
#include "profile/models/settings_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "serialization/json/json_api.h"
#include "ui/framework/popups/ui_seen_model.h"

namespace Quarn::Corvane {
namespace {

template <class T>
void KeepHighest(T& value, const T& other) {
    if (value < other) value = other;
}

/// Adds the entries that are missing, and lets `join` settle those on both sides.
template <class K, class V, class Join>
void MergeMaps(OrderedMap<K, V>& map, const OrderedMap<K, V>& others, Join join) {
    for (const auto& [key, other] : others) {
        const auto [entry, isNew] = map.try_emplace(key, other);
        if (!isNew) join(entry->second, other);
    }
}

template <class K, class V>
void MergeOrKeepHighest(OrderedMap<K, V>& map, const OrderedMap<K, V>& others) {
    MergeMaps(map, others, KeepHighest<V>);
}

/// Whether an id is one of `ids`, for the lists that keep only what the game data knows.
auto IsOneOf(const std::unordered_set<std::string>& ids) {
    return [&ids](const std::string& id) { return ids.contains(id); };
}

template <class K, class IsKnown>
void MergeOrKeepTrue(OrderedMap<K, bool>& map, const OrderedMap<K, bool>& others, IsKnown isKnown) {
    for (const auto& [key, other] : others) {
        if (other && isKnown(key)) map[key] = true;
    }
}

/// What a balance holds at `now` (unix milliseconds): nothing once it has expired, and never less than nothing.
int LiveAmount(const ExpirableValue<int>& amount, int64_t now) {
    return amount.IsExpired(now) ? 0 : std::max(amount.Value, 0);
}

/// A copy from the server cannot take a balance below zero, nor swap a larger amount for a smaller one that lasts
/// longer: the larger amount that still counts holds, with its own period, and of two equal ones the longer period.
/// Nothing lasts longer than the game gives event coins now, and those always expire; a currency of another version is
/// left out.
void MergeBalances(OrderedMap<CurrencyType, ExpirableValue<int>>& balances,
                   const OrderedMap<CurrencyType, ExpirableValue<int>>& others, const KnownItems& known, int64_t now) {
    for (auto balance = balances.begin(); balance != balances.end();) {
        balance = known.Currencies.contains(balance->first) ? std::next(balance) : balances.erase(balance);
    }
    for (const auto& [type, theirs] : others) {
        if (!known.Currencies.contains(type)) continue;
        ExpirableValue<int> other = theirs;
        other.Value = std::max(other.Value, 0);
        if (other.ExpirationType == ExpirationType::Time) {
            other.ExpirationValue = std::min(other.ExpirationValue, known.EventCoinsExpiration);
        } else if (type == CurrencyType::EventCoins) {
            other.ExpirationType = ExpirationType::Time;
            other.ExpirationValue = known.EventCoinsExpiration;
        }
        const auto [entry, isNew] = balances.try_emplace(type, other);
        ExpirableValue<int>& amount = entry->second;
        if (isNew || amount.ExpirationType == ExpirationType::Runs) continue;
        const int own = LiveAmount(amount, now);
        const int their = LiveAmount(other, now);
        if (amount.IsPermanent()) {
            amount.Value = std::max(own, their);
        } else if (their > own) {
            amount = other;
        } else {
            amount.Value = std::max(amount.Value, 0);
            if (their == own) amount.ExpirationValue = std::max(amount.ExpirationValue, other.ExpirationValue);
        }
    }
}

/// A count that play can still raise.
bool IsCount(int count) { return count >= 0 && count < std::numeric_limits<int>::max(); }

/// Only the boxes of the game, in the queues that the wallet has, and no more in a queue than play can leave waiting
/// there.
PendingLootboxes KnownBoxes(const PendingLootboxes& queues, const KnownItems& known) {
    PendingLootboxes kept;
    for (const auto& [origin, boxes] : queues.UnopenedLootBoxes) {
        if (PendingLootboxes::GetOriginQueue(origin) != origin) continue;
        std::vector<PendingLootboxItem>& queue = kept.UnopenedLootBoxes[origin];
        for (const PendingLootboxItem& box : boxes) {
            if (queue.size() == KnownItems::MaxQueuedLootBoxes) break;
            if (known.LootBoxes.contains(box.LootboxID) && box.Origin == origin) queue.push_back(box);
        }
    }
    return kept;
}

/// Adds the ids that are missing and that `isKnown`, each once.
template <class IsKnown>
void AddMissing(std::vector<std::string>& ids, const std::vector<std::string>& others, IsKnown isKnown) {
    std::unordered_set<std::string> held(ids.begin(), ids.end());
    for (const std::string& id : others) {
        if (isKnown(id) && held.insert(id).second) ids.push_back(id);
    }
}

/// The first-time popups and the tooltips are named by the screens and the prompts: a few dozen short names. A copy
/// with more, or with longer ones, came from no play, and would cost every later start to read.
constexpr size_t MostScreenNames = 64;

bool IsScreenName(std::string_view id) {
    constexpr size_t longest = 64;
    return !id.empty() && id.size() <= longest && std::ranges::all_of(id, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

/// In one pass, so that a copy with a great many ids costs no more than reading it.
void AddScreenNames(std::vector<std::string>& ids, const std::vector<std::string>& others) {
    std::unordered_set<std::string> held(ids.begin(), ids.end());
    for (const std::string& id : others) {
        if (ids.size() >= MostScreenNames) break;
        if (IsScreenName(id) && held.insert(id).second) ids.push_back(id);
    }
}

/// Whether the game gives that modifier as it is: its kind, no more than its value, and for no longer. A period beyond
/// the longest is cut to it.
bool IsGivable(ExpirableValue<ActiveModifierEntry>& modifier, const std::string& id, const KnownItems& known) {
    const auto found = known.Modifiers.find(id);
    if (found == known.Modifiers.end() || modifier.Value.Id != id) return false;
    const KnownItems::Modifier& given = found->second;
    if (modifier.Value.Type != given.Type || modifier.Value.SubType != given.SubType ||
        !(modifier.Value.Value > 0 && modifier.Value.Value <= given.Value)) {
        return false;
    }
    if (modifier.IsPermanent()) return given.CanBePermanent;
    if (modifier.ExpirationType != ExpirationType::Time) return false;
    modifier.ExpirationValue = std::min(modifier.ExpirationValue, given.LatestEnd);
    return true;
}

void KeepLongestModifier(ExpirableValue<ActiveModifierEntry>& modifier,
                         const ExpirableValue<ActiveModifierEntry>& other) {
    if (other.Value.Value > modifier.Value.Value) modifier.Value = other.Value;
    if (modifier.IsPermanent() || other.IsPermanent()) {
        modifier.MakePermanent();
    } else if (modifier.ExpirationValue < other.ExpirationValue) {
        modifier.ExpirationType = other.ExpirationType;
        modifier.ExpirationValue = other.ExpirationValue;
    }
}

/// Whether the period is one that the game knows; a loan is cut to the longest that the game gives.
template <class T>
bool IsKnownPeriod(ExpirableValue<T>& entry, const KnownItems& known) {
    if (entry.ExpirationType == ExpirationType::Runs) {
        entry.ExpirationValue = std::min(entry.ExpirationValue, known.LongestLoanRuns);
    } else if (entry.ExpirationType == ExpirationType::Time) {
        entry.ExpirationValue = std::min(entry.ExpirationValue, known.LatestLoanEnd);
    }
    return entry.IsPermanent() || entry.ExpirationType == ExpirationType::Runs ||
           entry.ExpirationType == ExpirationType::Time;
}

/// A copy of the other's character with only the outfits of the game, each once, and the first of them among them.
std::shared_ptr<OwnedCharacterState> KnownPart(const OwnedCharacterState& character, const KnownItems& known) {
    const auto outfits = known.Outfits.find(character.ID);
    if (outfits == known.Outfits.end() || outfits->second.empty()) return nullptr;
    auto kept = std::make_shared<OwnedCharacterState>();
    kept->ID = character.ID;
    std::unordered_set<std::string> held;
    for (ExpirableValue<std::string> outfit : character.OwnedOutfits) {
        if (outfits->second.contains(outfit.Value) && IsKnownPeriod(outfit, known) &&
            held.insert(outfit.Value).second) {
            kept->OwnedOutfits.push_back(std::move(outfit));
        }
    }
    if (kept->OwnedOutfits.empty()) return nullptr;
    if (outfits->second.contains(character.LastSelectedOutfit)) kept->LastSelectedOutfit = character.LastSelectedOutfit;
    return kept;
}

/// A copy of the other's board with only the upgrades of the game.
std::shared_ptr<OwnedBoardEntry> KnownPart(const OwnedBoardEntry& board, const KnownItems& known) {
    const auto upgrades = known.Upgrades.find(board.ID);
    if (upgrades == known.Upgrades.end()) return nullptr;
    auto kept = std::make_shared<OwnedBoardEntry>();
    kept->ID = board.ID;
    for (auto [id, upgrade] : board.OwnedUpgrades) {
        if (upgrades->second.contains(id) && IsKnownPeriod(upgrade, known)) kept->OwnedUpgrades[id] = upgrade;
    }
    return kept;
}

/// Characters or boards. What the other side owns for good is no longer on loan. What the game lacks is left out.
template <class Inventory>
void MergeOwnedItems(Inventory& items, const Inventory& others, const KnownItems& known) {
    for (const auto& [key, entry] : others) {
        auto other = entry;
        if (!other.Value || other.Value->ID != key || !IsKnownPeriod(other, known)) continue;
        const auto theirs = KnownPart(*other.Value, known);
        if (!theirs) continue;
        auto* own = items.TryGet(key);
        if (!own || !own->Value) {
            items[key] = ExpirableFactory::From(theirs, other.ExpirationType, other.ExpirationValue);
            continue;
        }
        own->Value->Merge(*theirs);
        if (other.IsPermanent()) own->MakePermanent();
    }
}

void Merge(WalletModel& source, const WalletModel& other, const KnownItems& known, int64_t now) {
    MergeBalances(source.Currencies, other.Currencies, known, now);
    for (const auto& [type, isAllowed] : other.CurrencyAllowedInRun) {
        if (isAllowed && known.Currencies.contains(type)) source.CurrencyAllowedInRun[type] = true;
    }
    for (const auto& [id, count] : other.LootBoxesOpened) {
        if (known.LootBoxes.contains(id) && IsCount(count)) KeepHighest(source.LootBoxesOpened[id], count);
    }
    AddMissing(source.OwnedOnlyBuyOnceProducts, other.OwnedOnlyBuyOnceProducts,
               [&](const std::string& id) { return known.Products.contains(id); });
}

/// The boxes of two numbered copies join by their numbers; a copy of a build that did not number them gives, of each
/// kind, as many as it holds beyond this device's, once: the device numbers them as its own.
void MergeWaitingBoxes(ProfileModel& source, const ProfileModel& other, const KnownItems& known) {
    const CloudSyncModel& sync = other.CloudSync();
    if (!sync.Boxes.IsOn) {
        source.Wallet().LootboxQueue.Merge(KnownBoxes(other.Wallet().LootboxQueue, known),
                                           KnownItems::MaxQueuedLootBoxes);
        return;
    }
    // Those that the other device has not numbered yet are numbered as it would.
    PendingLootboxes theirs = other.Wallet().LootboxQueue;
    BoxNumbers theirNumbers = sync.Boxes;
    WaitingBoxes::Number(theirs, theirNumbers, sync.DeviceId);
    WaitingBoxes::Join(source.Wallet().LootboxQueue, source.CloudSync().Boxes, source.CloudSync().DeviceId,
                       KnownBoxes(theirs, known), theirNumbers, SharedCounts::ForkLaunch(source.CloudSync(), sync));
}

/// Only the modifiers and power-ups of the game, at the levels and for the periods that it gives.
void Merge(UpgradesModel& source, const UpgradesModel& other, const KnownItems& known) {
    for (const auto& [id, theirs] : other.ActiveModifiers) {
        ExpirableValue<ActiveModifierEntry> modifier = theirs;
        if (!IsGivable(modifier, id, known)) continue;
        const auto [entry, isNew] = source.ActiveModifiers.try_emplace(id, modifier);
        if (!isNew) KeepLongestModifier(entry->second, modifier);
    }
    for (const auto& [id, level] : other.PowerupLevels) {
        if (known.Powerups.contains(id) && level >= 0 && level <= UpgradesModel::MaxPowerupUpgradeLevel) {
            KeepHighest(source.PowerupLevels[id], level);
        }
    }
}

/// A weekly gift is counted by the occurrence of its time slot: one that has not come yet was never collected. Of
/// the links followed, only those that the shop rewards are kept.
void Merge(ShopModel& source, const ShopModel& other, const MergeGameSnapshot& snapshot) {
    const DateTime now = snapshot.DateTime;
    AddMissing(source.SocialMediaRewardsClaimed, other.SocialMediaRewardsClaimed,
               [](const std::string& id) { return std::ranges::count(ShopManager::SocialMediaRewards, id) > 0; });
    KeepLatestUpTo(source.LastCollectedFreeLootboxTime, other.LastCollectedFreeLootboxTime, now);
    if (other.LastWeekFacebookGiftWasCollected <= snapshot.WeeklyGiftOccurrence) {
        KeepHighest(source.LastWeekFacebookGiftWasCollected, other.LastWeekFacebookGiftWasCollected);
    }
    source.FreeTokenBoxClaimed |= other.FreeTokenBoxClaimed;
    for (auto& [id, promotion] : source.ResolvedPromotions) promotion.OfferTime = HeldTo(promotion.OfferTime, now);
    for (const auto& [id, offered] : other.ResolvedPromotions) {
        if (!snapshot.PromotionIds.contains(id)) continue;
        ResolvedPromotionInstance theirs = offered;
        theirs.OfferTime = HeldTo(theirs.OfferTime, now);
        const auto [promotion, isNew] = source.ResolvedPromotions.try_emplace(id, theirs);
        if (isNew) continue;
        // Of two offers made at once by the clock, one stands whichever device merges first.
        ResolvedPromotionInstance& own = promotion->second;
        if (own.OfferTime < theirs.OfferTime ||
            (own.OfferTime == theirs.OfferTime && JsonApi::Serialize(own) < JsonApi::Serialize(theirs))) {
            own = theirs;
        }
    }
}

/// A showing after the clock counts as one now. A promotion's cooldown is kept no
/// longer than its record lives after a showing, so a later end cannot hold it back for good. Mails, challenge rules
/// and promotions that the game data lacks are left out; first-time popups and tooltips are named by the screens and
/// the prompts, not the data, so those are only taken once each, and as the screens name them.
void Merge(UISeenModel& source, const UISeenModel& other, const MergeGameSnapshot& snapshot) {
    const DateTime now = snapshot.DateTime;
    KeepLatestUpTo(source.UpdateAppViewLastSeen, other.UpdateAppViewLastSeen, now.ToUniversalTime());
    source.HasSeenFirstTimeWelcome |= other.HasSeenFirstTimeWelcome;
    KeepLatestUpTo(source.LastSeenPopupTime, other.LastSeenPopupTime, now);
    AddScreenNames(source.FTUEPopupsSeen, other.FTUEPopupsSeen);
    AddMissing(source.ChallengesSeen, other.ChallengesSeen, IsOneOf(snapshot.ChallengeRuleSets));
    MergeOrKeepTrue(source.LocalMailsSeen, other.LocalMailsSeen, IsOneOf(snapshot.LocalMailIds));
    for (const auto& [type, shown] : other.PopupSeenInfo) {
        if (!IsEnumMember(type) || shown.TotalTimesSeen < 0 || shown.DailyTimesSeen < 0) continue;
        PopupSeenInfo theirs = shown;
        theirs.LastSeenTime = HeldTo(theirs.LastSeenTime, now);
        const auto [entry, isNew] = source.PopupSeenInfo.try_emplace(type, theirs);
        PopupSeenInfo& seen = entry->second;
        if (isNew) {
            seen.SessionTimesSeen = 0;
            continue;
        }
        KeepHighest(seen.DailyTimesSeen, theirs.DailyTimesSeen);
        KeepHighest(seen.TotalTimesSeen, theirs.TotalTimesSeen);
        KeepLatestUpTo(seen.LastSeenTime, theirs.LastSeenTime, now);
    }
    const DateTime lastRemoval = now.AddDays(UISeenModel::PromotionRecordDays);
    for (const auto& [id, theirs] : other.PromotionsSeenInfo) {
        if (theirs.RemoveAtTime > lastRemoval || !snapshot.PromotionIds.contains(id)) continue;
        const auto [entry, isNew] = source.PromotionsSeenInfo.try_emplace(id, theirs);
        if (isNew) continue;
        KeepHighest(entry->second.NextShowTime, theirs.NextShowTime);
        KeepHighest(entry->second.RemoveAtTime, theirs.RemoveAtTime);
    }
    for (const auto& [id, theirs] : other.LastSeenTooltipIds) {
        if (!IsScreenName(id)) continue;
        DateTime* seen = source.LastSeenTooltipIds.TryGet(id);
        if (seen) {
            KeepLatestUpTo(*seen, theirs, now);
        } else if (source.LastSeenTooltipIds.size() < MostScreenNames) {
            source.LastSeenTooltipIds.emplace(id, HeldTo(theirs, now));
        }
    }
}

/// A day of views that has not begun yet, or negative counts, came from no play and are not taken. Of two days the
/// later holds, the earlier being over; two copies of one day keep the views of both, so that no video of the day
/// pays again. Views count only under the placements that the game data names: a copy's other names would be read
/// and written at every launch of the day.
void Merge(AdPlacementsModel& source, const AdPlacementsModel& other, DateTime now,
           const std::unordered_set<std::string>& placements) {
    source.MultipleReviveTimestamp = HeldTo(source.MultipleReviveTimestamp, now);
    const DateTime revived = HeldTo(other.MultipleReviveTimestamp, now);
    const bool areRevivesPlausible = IsCount(other.MultipleReviveCount);
    if (areRevivesPlausible && source.MultipleReviveTimestamp < revived) {
        source.MultipleReviveTimestamp = revived;
        source.MultipleReviveCount = other.MultipleReviveCount;
    } else if (areRevivesPlausible && source.MultipleReviveTimestamp == revived) {
        KeepHighest(source.MultipleReviveCount, other.MultipleReviveCount);
    }

    AdPlacementsViews& views = source.AdPlacementsDailyViews;
    const AdPlacementsViews& copy = other.AdPlacementsDailyViews;
    const bool isPlausible =
        copy.LastCapReset <= now && IsCount(other.TotalDailyCount) && IsCount(other.DailyVideoRewardIndex) &&
        std::ranges::all_of(copy.AdsShown, [](const auto& shown) { return IsCount(shown.second); });
    if (!isPlausible || copy.LastCapReset.Date() < views.LastCapReset.Date()) return;
    AdPlacementsViews theirs;
    theirs.LastCapReset = copy.LastCapReset;
    theirs.LastTimeShown = HeldTo(copy.LastTimeShown, now);
    for (const auto& [placement, shown] : copy.AdsShown) {
        if (placements.contains(placement)) theirs.AdsShown.emplace(placement, shown);
    }
    if (theirs.LastCapReset.Date() > views.LastCapReset.Date()) {
        source.TotalDailyCount = other.TotalDailyCount;
        source.DailyVideoRewardIndex = other.DailyVideoRewardIndex;
        source.AdPlacementsDailyViews = std::move(theirs);
        source.DailyVideoRewardsSeed = other.DailyVideoRewardsSeed;
        return;
    }
    // The day's videos follow one seed and one place in their rewards: those of the copy that has watched more.
    const auto watched = [](const AdPlacementsModel& model) {
        return std::tuple(model.TotalDailyCount, model.DailyVideoRewardIndex, model.DailyVideoRewardsSeed);
    };
    if (watched(source) < watched(other)) {
        source.TotalDailyCount = other.TotalDailyCount;
        source.DailyVideoRewardIndex = other.DailyVideoRewardIndex;
        source.DailyVideoRewardsSeed = other.DailyVideoRewardsSeed;
    }
    MergeOrKeepHighest(views.AdsShown, theirs.AdsShown);
    views.LastCapReset = std::min(views.LastCapReset, theirs.LastCapReset);
    KeepLatestUpTo(views.LastTimeShown, theirs.LastTimeShown, now);
}

void Merge(RewardedPopupModel& source, const RewardedPopupModel& other, DateTime now) {
    KeepLatestUpTo(source.LastTryItemReset, other.LastTryItemReset, now);
    KeepLatestUpTo(source.LastTimeOfflineEarningsGiven, other.LastTimeOfflineEarningsGiven, now);
}

/// Of each setting, the later change holds: a change is stamped after every one that its device knew of, so one made
/// after another wins however the clocks stand. Of two made at once, or never, a switch that is off stays off. A tune
/// that the game does not offer would leave the menus silent. A time far ahead of the server's, this device's own too,
/// is held to the furthest ahead that a clock may be, so that the next change made on any device comes after it.
void Merge(SettingsModel& source, const SettingsModel& other, const std::unordered_set<std::string>& music,
           DateTime serverTime) {
    const int64_t furthest = std::min(serverTime.ToUniversalTime().ToUnixMilliseconds() + SettingsModel::FurthestAhead,
                                      SettingsModel::LatestChangeTime);
    for (auto& [setting, time] : source.ChangeTimes) time = std::min(time, furthest);
    const auto theirTime = [&](std::string_view setting) {
        const int64_t* time = other.ChangeTimes.TryGet(setting);
        return time && *time > 0 && *time <= SettingsModel::LatestChangeTime ? std::min(*time, furthest) : int64_t{0};
    };
    const auto ownTime = [&](std::string_view setting) {
        const int64_t* time = source.ChangeTimes.TryGet(setting);
        return time ? *time : int64_t{0};
    };
    // Says whether theirs wins, and takes their time when it does.
    const auto isTheirs = [&](std::string_view setting, bool isTie) {
        const int64_t theirs = theirTime(setting);
        const int64_t own = ownTime(setting);
        if (theirs < own || (theirs == own && !isTie)) return false;
        if (theirs > 0) source.ChangeTimes[std::string(setting)] = theirs;
        return true;
    };
    const auto join = [&](bool& value, bool theirs, std::string_view setting) {
        if (value != theirs && isTheirs(setting, !theirs)) value = theirs;
    };
    join(source.RemindersEnabled, other.RemindersEnabled, SettingsModel::Reminders);
    join(source.TopRunFriendsVisible, other.TopRunFriendsVisible, SettingsModel::FriendsVisible);
    join(source.MusicEnabled, other.MusicEnabled, SettingsModel::Music);
    join(source.SoundEnabled, other.SoundEnabled, SettingsModel::Sound);
    const std::string& tune = other.SelectedMusic.value_or("");
    if (other.SelectedMusic != source.SelectedMusic && (tune.empty() || music.contains(tune)) &&
        isTheirs(SettingsModel::Tune, !tune.empty() && tune > source.SelectedMusic.value_or(""))) {
        source.SelectedMusic = other.SelectedMusic;
    }
}

void Merge(RateAppModel& source, const RateAppModel& other) {
    source.HasRated |= other.HasRated;
    source.NeverAskForRating |= other.NeverAskForRating;
}

/// The older account's identity wins, and of two made at one moment the one whose id sorts first.
void Merge(IdentityModel& source, const IdentityModel& other) {
    if (!other.ProfileID.empty() && (source.ProfileID.empty() || std::tie(other.CreationDate, other.ProfileID) <
                                                                     std::tie(source.CreationDate, source.ProfileID))) {
        source.CreationDate = other.CreationDate;
        source.ProfileID = other.ProfileID;
    }
    for (const std::string& id : other.FormerUserIds) source.AddFormerUserId(id);
    source.IsNewAccount = false;
    source.HasBeenMigratedFromBrantel = false;
}

/// The age that was declared first holds, and of two declared on one day the younger, but a refusal on either device
/// stands.
void Merge(DataConsentModel& source, const DataConsentModel& other) {
    const bool isRefused = source.Consent == ConsentStatus::Refused || other.Consent == ConsentStatus::Refused;
    const bool isDeclarable = other.Age > 0 && other.Age <= DataConsentModel::HighestAge &&
                              IsEnumMember(other.Consent) && IsEnumMember(other.ATTAuthorizationStatus);
    const bool isFirst = source.Age <= 0 ||
                         std::pair(other.RegistrationDate, other.Age) < std::pair(source.RegistrationDate, source.Age);
    if (isDeclarable && other.RegistrationDate != DateTime::MinValue() && isFirst) {
        source.Age = other.Age;
        source.Consent = other.Consent;
        source.RegistrationDate = other.RegistrationDate;
        if (other.ATTAuthorizationStatus != ATTrackingManagerAuthorizationStatus::NotDetermined) {
            source.ATTAuthorizationStatus = other.ATTAuthorizationStatus;
        }
    }
    if (isRefused) source.Consent = ConsentStatus::Refused;
}

/// A record beyond what a run can score came from no run, and would make every run fall short of it.
void Merge(UserStatsModel& source, const UserStatsModel& other, DateTime now) {
    KeepHighest(source.TotalRuns, other.TotalRuns);
    KeepHighest(source.TotalIAPs, other.TotalIAPs);
    if (std::isfinite(other.TotalTimeInRuns)) KeepHighest(source.TotalTimeInRuns, other.TotalTimeInRuns);
    KeepHighest(source.NumSessions, other.NumSessions);
    KeepLatestUpTo(source.LastStoredDailyLogin, other.LastStoredDailyLogin, now);
    if (other.Highscore <= UserStatsModel::HighestRecord) source.SetHighscore(other.Highscore);
}

/// Whoever has a copy on the server has played before, and is spared the tutorial.
/// The earlier completion counts only from a copy that completed it: an unfinished one holds no time.
void Merge(TutorialModel& source, const TutorialModel& other, DateTime now) {
    if (source.RunTutorialCompleted) {
        if (other.RunTutorialCompleted && other.TutorialCompletionTime <= now) {
            source.TutorialCompletionTime = std::min(other.TutorialCompletionTime, source.TutorialCompletionTime);
        }
        return;
    }
    source.RunTutorialCompleted = true;
    source.HoverboardAllowed = true;
    source.FinalHoverboardNudgeShown = true;
    // Completed when the other device completed it, as that device's own merge keeps it.
    const bool isOtherDone = other.RunTutorialCompleted && other.TutorialCompletionTime <= now;
    source.TutorialCompletionTime = isOtherDone ? other.TutorialCompletionTime : now;
}

}  // namespace

bool MergeProfiles(ProfileModel& source, const ProfileModel& other, const MergeGameSnapshot& snapshot, const Log& log) {
    if (const std::string madeUp = SharedCounts::WhyMadeUp(other.CloudSync()); !madeUp.empty()) {
        log.ErrorFormat("The server's copy is refused, as no player's devices could have written it: {}.", madeUp);
        return false;
    }
    const DateTime now = snapshot.DateTime;
    SharedCounts::Keep(source, snapshot.SummedAchievementTypes);
    Merge(source.Wallet(), other.Wallet(), snapshot.Items, now.ToUniversalTime().ToUnixMilliseconds());
    MergeWaitingBoxes(source, other, snapshot.Items);
    Merge(source.DataConsent(), other.DataConsent());
    Merge(source.Settings(), other.Settings(), snapshot.MusicKeys, snapshot.ServerTime);
    Merge(source.Stats(), other.Stats(), now);
    Merge(source.Identity(), other.Identity());
    MergeOwnedItems(source.Boards().OwnedBoards, other.Boards().OwnedBoards, snapshot.Items);
    MergeOwnedItems(source.Characters().OwnedCharacters, other.Characters().OwnedCharacters, snapshot.Items);
    const TimedEventLimits& limits = snapshot.TimedEvents;
    source.Missions().MergeFrom(other.Missions(), now, limits);
    if (const int dropped = source.Achievements().MergeFrom(other.Achievements(), snapshot.AchievementTypes)) {
        log.WarningFormat("The server's copy holds {} achievements that the game does not have; they are left out.",
                          dropped);
    }
    if (const int dropped = source.Trophies().MergeFrom(other.Trophies(), snapshot.TrophyIds)) {
        log.WarningFormat("The server's copy holds {} trophies that the game does not have; they are left out.",
                          dropped);
    }
    source.TopRun().MergeFrom(other.TopRun(), now, limits);
    source.Challenge().MergeFrom(other.Challenge(), now, limits);
    source.SeasonHunt().MergeFrom(other.SeasonHunt(), snapshot.CurrentSeasonHuntId.value_or(""), limits);
    source.WordHunt().MergeFrom(other.WordHunt(), now, limits);
    source.CharacterHunt().MergeFrom(other.CharacterHunt(), now, limits);
    Merge(source.Tutorial(), other.Tutorial(), now);
    source.InGameNotifications().MergeFrom(other.InGameNotifications());
    Merge(source.RateApp(), other.RateApp());
    Merge(source.AdPlacement(), other.AdPlacement(), now, snapshot.AdPlacementIds);
    Merge(source.RewardedPopups(), other.RewardedPopups(), now);
    Merge(source.UISeen(), other.UISeen(), snapshot);
    Merge(source.Shop(), other.Shop(), snapshot);
    Merge(source.Upgrades(), other.Upgrades(), snapshot.Items);
    source.Calendar().MergeFrom(other.Calendar(), now, limits);
    // The counts that both devices raise are sums, whatever the rules above took.
    SharedCounts::Join(source, other, snapshot.SummedAchievementTypes, limits.SeasonTokens);
    // Last, so that a merge that fails half way is tried again. A stamp is a hash in hexadecimal digits or a short
    // name; a longer text is none, and would go with every copy from here on.
    constexpr size_t longestStamp = 64;
    const std::string& stamp = other.CloudSync().LastSync;
    if (stamp.size() <= longestStamp) source.CloudSync().LastSync = stamp;
    return true;
}

}  // namespace Quarn::Corvane
