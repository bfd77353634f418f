/*
 * Keeps the player's badges in step with the game by asking the other managers what is new, free
 * or unclaimed and writing the answers into the current profile's model. `Initialize` subscribes
 * to events: a loaded or merged profile and new game data lead to the broad rebuild in
 * `GatherNotifications`, while mail, achievements, the multiplier, challenges and calendars
 * refresh their own groups. A source either drops its category and adds what still holds, or
 * switches single badges on and off by path. Apart from mail, additions look for an existing badge
 * first, so running a source again makes no duplicates.
 */
#include <set>

#include "app/app_core.h"
#include "content/data/game_data.h"
#include "content/data/item_data.h"
#include "content/data/promotion_data.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/top_run/top_run_model.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/achievements/achievements_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/calendars/calendar_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/live_events_manager.h"
#include "meta/events/mail/mail_box_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "online/auth/auth_manager.h"
#include "profile/profile_manager.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/framework/popups/ui_seen_model.h"

// The half of `InGameNotificationsManager` that derives badges from the state of the other managers.

namespace Quarn::Corvane {
namespace {

using namespace InGameNotificationsHelper;
using Badges = InGameNotificationsManager;

// The seen marks go with the badges, so one that is added again afterwards starts unseen. Callers
// must therefore drop the category before they add to it, and only where showing the badges anew
// is acceptable.
void RemoveCategory(bool (*isInCategory)(std::string_view path)) {
    CurrentProfile().InGameNotifications().RemoveAll(
        [isInCategory](const InGameNotificationInstance& badge) { return isInCategory(badge.Path); });
}

// A skin without a product counts as not free, so it gets no gift badge.
bool IsFreeSkin(const AvailableItem& item, std::string_view skinId) {
    const ProductPtr product = item.GetProduct(skinId);
    return product && product->IsFree();
}

}  // namespace

void Badges::Initialize() {
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &Badges::OnProfileLoaded);
    // A merge needs the same rebuild as a load, because merging the models does not add badges
    // that only the other profile held.
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &Badges::OnProfileLoaded);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &Badges::GatherNotifications);
    AppManagers::MailBox().MailUpdated.AddListener(this, &Badges::HandleOnMailUpdated);
    AppManagers::Achievements().AchievementsStateSaved.AddListener(this, &Badges::AddAchievementNotifications);
    AppManagers::ScoreMultiplier().OnScoreMultiplierUpdated.AddListener(this, &Badges::UpdateMultiplierNotifications);
    AppManagers::Challenges().OnChallengeUpdated.AddListener(this, &Badges::AddChallengesNotifications);
    AppManagers::Calendars().OnCalendarUpdate.AddListener(this, &Badges::AddOrUpdateCalendarNotifications);
}

void Badges::OnProfileLoaded() {
    GatherNotifications();
    // The event belongs to the profile's own model, so the listener must be attached to the
    // profile that is current now. Removing it first keeps a single registration: a load and then
    // a merge on the same model would otherwise run the handler twice for each change.
    auto& topRunChanged = CurrentProfile().TopRun().OnChanged;
    topRunChanged.RemoveListener(this, &Badges::RefreshTopRunNotification);
    topRunChanged.AddListener(this, &Badges::RefreshTopRunNotification);
}

void Badges::GatherNotifications() {
    // New game data can trigger this too, and the sources below read the current profile without
    // checking for it themselves.
    if (!AppManagers::Profiles().Current()) return;
    CurrentProfile().InGameNotifications().RemoveExpired(AppCore::Time().ClientTime());
    // Must run before the sources. The lootbox and promotion sources only add, so a store badge
    // whose reason has gone would otherwise stay.
    RemoveCategory(IsStoreNotificationPath);

    AddMissionsNotifications();
    AddAchievementNotifications();
    AddCharacterNotifications();
    AddBoardNotifications();
    AddFreeLootboxNotifications();
    AddSeasonHuntNotifications();
    RefreshTopRunNotification();
    AddChallengesNotifications();
    AddPromotionNotifications();
}

// Progress

void Badges::AddMissionsNotifications() {
    if (AppManagers::ScoreMultiplier().ShowNewMissionSetMultiplier()) AddGeneric(NewMissionSetNotification());
}

void Badges::UpdateMultiplierNotifications() {
    // The challenge rebuild reads the current profile unchecked, so this check has to come first.
    if (!AppManagers::Profiles().Current()) return;
    AddChallengesNotifications();
    AddMissionsNotifications();
}

void Badges::AddAchievementNotifications() {
    RemoveCategory(IsAchievementNotificationPath);
    // Walks a copy of the list: adding a badge can raise `OnChange`, and a listener that led to a
    // rebuild of the achievements would invalidate iterators into the original.
    for (const AchievementPtr& achievement : std::vector(AppManagers::Achievements().AllAchievements())) {
        // The current tier is complete but not yet collected: with a goal of 10, progress 10 gives
        // a badge and 9 gives none. A completed achievement that was read back has no goal, so the
        // comparison alone cannot rule it out.
        if (achievement->Progress >= achievement->Goal && !achievement->IsAchievementCompleted()) {
            AddGeneric(achievement->NotificationPath());
        }
    }
}

void Badges::AddSeasonHuntNotifications() {
    RemoveCategory(IsSeasonHuntNotificationPath);
    // Has to precede the reading of the current hunt. Without a hunt the method ends with the
    // category already emptied.
    AppManagers::SeasonHunt().InitializeIfNotSet();
    const auto hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    if (!hunt || !hunt->Data()) return;

    for (const SeasonTierPtr& tier : hunt->Tiers()) {
        // Relies on the tiers being in ascending order of `TierIndex`. With current tier 2, tiers
        // up to 2 are looked at and tier 3 ends the loop.
        if (tier->TierIndex > hunt->CurrentTierIndex()) break;
        if (tier->IsUnlocked() && !tier->IsMainRewardClaimed()) {
            // Cannot be marked as seen, so looking at it does not hide it; it goes when a rebuild
            // finds the reward claimed.
            AddGeneric(SeasonHuntRewardNotification(tier->TierIndex), false);
        }
    }
}

void Badges::AddOrUpdateCalendarNotifications() {
    const CalendarPtr calendar = AppManagers::Calendars().GetActiveCalendar();
    if (!calendar) return;
    // The two calendar badges are switched one by one instead of dropping their category, so a
    // badge that is still due keeps its seen mark.
    RefreshPermanentNotification(CalendarDailyGiftUnclaimed(), UINotificationType::Generic,
                                 !CalendarManager::IsDailyGiftCollected(*calendar), true);
    RefreshPermanentNotification(CalendarMegaRewardUnclaimed(), UINotificationType::Generic,
                                 CalendarManager::IsMegaRewardUnclaimed(*calendar), true);
}

void Badges::HandleOnMailUpdated() {
    // Emptying the category is a precondition of `AddMailNotifications`, which appends without
    // looking for duplicates. When unread mail falls from 5 to 3, badges 0 to 4 go and 0 to 2 are
    // created.
    RemoveCategory(IsMailNotificationPath);
    AddMailNotifications(AppManagers::MailBox().GetUnreadCount());
}

// Competitions

void Badges::RefreshTopRunNotification() {
    RefreshPermanentNotification(TopRunUnclaimedReward(), UINotificationType::Generic,
                                 CurrentProfile().TopRun().HasUnclaimedReward, true);
}

void Badges::AddChallengesNotifications() {
    const ChallengeManager& manager = AppManagers::Challenges();
    // A tier's badge comes after the update that asks for this rebuild, so the badges of tiers still to claim stay:
    // otherwise a run that unlocks two tiers would keep the badge of the last only.
    std::set<std::string, std::less<>> unclaimedTiers;
    for (const ChallengePtr& challenge : manager.GetAllChallenges()) {
        for (const int tier : challenge->GetUnclaimedTierIndex())
            unclaimedTiers.insert(ChallengeRewardNotification(challenge->ChallengeID, tier));
    }
    // Drops the access and reward badges so that the loop below can derive them afresh. If tiers 1
    // and 2 of a challenge are unclaimed, the existing badges at those two paths survive with
    // their seen marks; that of a claimed tier goes.
    CurrentProfile().InGameNotifications().RemoveAll([&](const InGameNotificationInstance& badge) {
        return IsChallengeNotificationPath(badge.Path) && !unclaimedTiers.contains(badge.Path);
    });
    const LiveEventPtr dailyEvent = AppManagers::LiveEvents().GetActiveDailyEvent();
    // Comparing ids lets a different event show a badge again, while the event last seen adds
    // none.
    if (dailyEvent && dailyEvent->EventId != CurrentProfile().UISeen().LastSeenDailyEvent) {
        AddGeneric(NewDailyEventNotification());
    }

    for (const ChallengePtr& challenge : manager.GetAllChallenges()) {
        const std::string& id = challenge->ChallengeID;
        const ChallengePtr parent = manager.GetParentChallenge(id);
        const bool isOpen = manager.Access.DoesPlayerQualify(*challenge) && manager.IsRunning(*challenge);
        // Only a challenge without a parent announces that it has opened, and only until it is
        // marked as seen.
        if (isOpen && !parent && !challenge->MarkAsSeen) AddGeneric(NewChallengeAccessNotification(id));
        // A child adds no badge of its own while its parent has an unclaimed reward. Once the
        // parent has none, the child's reward gets its badge.
        if (challenge->HasNonAdsUnclaimedReward() && !(parent && parent->HasUnclaimedReward())) {
            AddGeneric(ChallengeAnyUnclaimedRewardNotification(id), false);
        }
    }
}

// Items

void Badges::AddCharacterNotifications() {
    for (const auto& character : std::vector(AppManagers::Characters().GetAvailableCharacters())) {
        RefreshNotifications(*character);
    }
}

void Badges::AddBoardNotifications() {
    for (const auto& board : std::vector(AppManagers::Boards().GetAvailableBoards())) RefreshNotifications(*board);
}

// Handles two separate things: a gift badge for each free outfit, then at most one event badge for
// the character itself. The season hunt takes precedence over a live event, and that over a
// challenge.
void Badges::RefreshNotifications(const AvailableCharacter& character) {
    const std::string id = character.ID();
    for (int i = 0; i < character.SkinCount(); ++i) {
        const std::string outfitId = character.GetSkinId(i);
        if (!IsFreeSkin(character, outfitId)) continue;
        // The type is part of the badge's identity, so removing the gift badge of an owned outfit
        // leaves a badge of another type at the same path alone.
        RefreshPermanentNotification(OutfitNotification(id, outfitId), UINotificationType::Gift,
                                     !character.IsOutfitOwned(outfitId), false);
    }

    const std::string path = CharacterNotification(id);
    std::string eventId;
    if (AppManagers::Characters().IsSeasonHuntRewardCharacter(id)) {
        AddSeasonRewardBadge(path);
    } else if (AppManagers::LiveEvents().IsEventCharacter(*character.Data, eventId)) {
        // `eventId` starts empty and is filled by the condition above, so it is meaningful only in
        // this branch.
        AddLiveEventBadge(path, eventId, character.IsOwned());
    } else {
        AddChallengeItemBadge(path, character);
    }
}

void Badges::RefreshNotifications(const AvailableBoard& board) {
    const std::string id = board.ID();
    for (int i = 0; i < board.SkinCount(); ++i) {
        // The skin "default" stands for the board itself.
        const std::string upgradeId = board.GetSkinId(i);
        if (!IsFreeSkin(board, upgradeId)) continue;
        RefreshPermanentNotification(BoardUpgradeNotification(id, upgradeId), UINotificationType::Gift,
                                     !board.IsSkinOwned(upgradeId), false);
    }

    const std::string path = BoardNotification(id);
    std::string eventId;
    // The same precedence as for characters: the first source that claims the board decides the
    // badge and its expiry.
    if (AppManagers::Boards().IsSeasonHuntRewardBoard(id)) {
        AddSeasonRewardBadge(path);
    } else if (AppManagers::LiveEvents().IsEventBoard(*board.Data, eventId)) {
        AddLiveEventBadge(path, eventId, board.IsOwned());
    } else {
        AddChallengeItemBadge(path, board);
    }
}

// Requires a current season hunt, since it is dereferenced directly. Call it only after the item
// was confirmed as a reward of that hunt.
void Badges::AddSeasonRewardBadge(std::string_view path) {
    const DateTime end = AppManagers::SeasonHunt().CurrentSeasonHunt()->TimeSlot().EndTime;
    AddOrUpdateNotification(path, UINotificationType::Event, end, true);
}

void Badges::AddLiveEventBadge(std::string_view path, const std::string& eventId, bool isOwned) {
    const LiveEventsManager& events = AppManagers::LiveEvents();
    // Owning the item silences only a product event. For another kind of event an owned item still
    // gets its badge, which then shows until the event ends because it cannot be marked as seen.
    if (isOwned && events.IsProductEvent(eventId)) return;
    AddOrUpdateNotification(path, UINotificationType::Event, events.GetTimeStatusForEvent(eventId).EndTime, false);
}

// Concerns items that a challenge requires and the player lacks; the badge expires with the
// challenge.
void Badges::AddChallengeItemBadge(std::string_view path, const AvailableItem& item) {
    const ChallengePtr challenge = AppManagers::Challenges().GetChallengeRequiring(*item.ItemData());
    if (challenge && !item.IsOwned())
        AddOrUpdateNotification(path, UINotificationType::Event, challenge->EndDate, true);
}

// The shop

void Badges::AddFreeLootboxNotifications() {
    const ShopManager& shop = AppManagers::Shop();
    if (shop.IsFreeLootBoxAvailable()) AddGeneric(FreeLootboxNotification());
    // One free token box gives two badges at separate paths, so both have to be added together.
    if (shop.IsFreeTokenBoxOffered()) {
        AddGeneric(FreeTokenBoxGift());
        AddGeneric(FreeTokenBoxMain());
    }
    if (AppManagers::Auth().IsConnectedToProvider(AuthProvider::Facebook) && CurrentProfile().AllowsSocialRewards() &&
        shop.IsFacebookWeeklyGiftAvailable()) {
        AddGeneric(WeeklyFacebookGift());
    }
}

void Badges::AddPromotionNotifications() {
    for (const auto& promotion : AppManagers::Shop().GetActivePromotions()) {
        // The end of the promotion's time slot becomes the expiry for the offers of all its
        // products.
        const DateTime end = AppManagers::Scheduler().GetTimeSlotStatus(promotion->TimeSlotData).EndTime;
        for (const ProductPtr& product : promotion->PromotionData->ProductsData) AddOfferBadges(*product, end);
    }
}

void Badges::AddOfferBadges(const ProductData& product, DateTime end) {
    const ProfileModel& profile = CurrentProfile();
    for (const RewardPtr& item : product.Items) {
        if (!item->IsCharacter() && !item->IsBoard()) continue;
        // Other rewards were skipped above, so false means a board here. The flag then selects the
        // matching path, ownership check and product type.
        const bool isOutfit = item->IsCharacter();
        const std::string path = isOutfit ? OutfitNotification(item->GetCharacterOutfitId())
                                          : BoardUpgradeNotification(item->GetBoardUpgradeId());
        AddOrUpdateNotification(path, UINotificationType::LimitedTimeOffer, end, true);

        const bool isOwned = isOutfit ? profile.Characters().HasOutfit(item->GetCharacterOutfitId())
                                      : profile.Boards().HasBoardUpgrade(item->GetBoardUpgradeId());
        // A free outfit inside a product of another type gets the offer badge above but not the
        // free one. A free product of type `Character` whose outfit is not owned gets both. The
        // free badge is keyed by the product, so a second matching item in it adds no duplicate.
        const bool sellsOnlyThat = product.ProductType == (isOutfit ? ProductType::Character : ProductType::Hoverboard);
        if (sellsOnlyThat && product.IsFree() && !isOwned) AddGeneric(OffersFreeNonConsumable(product.Id));
    }
}

}  // namespace Quarn::Corvane
