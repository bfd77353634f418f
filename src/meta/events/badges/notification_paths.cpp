/*
 * Builds the dotted text that identifies a badge by joining a category from the header with nodes,
 * ids or numbers. The named functions end in BuildNotificationPath, directly or through one
 * another, so the separator is applied in one place. A longer path extends a shorter one, and that
 * puts a badge below its parent in the tree. Nothing is stored here: equal arguments give equal
 * text, so two callers agree on a badge by calling the same function.
 */
#include "meta/events/badges/notification_paths.h"

#include <fmt/ranges.h>

#include "foundation/text/strings.h"
#include "meta/economy/item_identifiers.h"

namespace Quarn::Corvane::InGameNotificationsHelper {
namespace {

// Gives an outfit or upgrade without a skin a node of its own, so that its path does not end in a
// bare dot.
std::string_view SkinOrDefault(const IItemSkinIdentifier& identifier) {
    if (identifier.SkinId().empty()) return "default";
    return identifier.SkinId();
}

}  // namespace

// Elements are joined as they are, so one may itself hold several levels: "me.characters" and "a1"
// give "me.characters.a1". An empty element still gets its dot.
std::string BuildNotificationPath(std::initializer_list<std::string_view> elements) {
    return fmt::to_string(fmt::join(elements, std::string(1, Separator)));
}

// With the node "shop.store", "shop.store.freeLootbox" becomes "freeLootbox". A path equal to the
// node has no dot after it and comes back whole.
std::string GetRelativePath(std::string_view fullPath, std::string_view nodePath) {
    return StringUtility::ReplaceAll(std::string(fullPath), std::string(nodePath) + Separator, "");
}

std::string CharacterNotification(std::string_view characterId) {
    return BuildNotificationPath({CategoryCharacters, characterId});
}

std::string OutfitNotification(std::string_view characterId, std::string_view outfitId) {
    return BuildNotificationPath({CategoryCharacters, characterId, outfitId});
}

std::string OutfitNotification(const CharacterOutfitIdentifier& identifier) {
    return OutfitNotification(identifier.Character, SkinOrDefault(identifier));
}

std::string BoardNotification(std::string_view boardId) { return BuildNotificationPath({CategoryBoards, boardId}); }

std::string BoardUpgradeNotification(std::string_view boardId, std::string_view upgradeId) {
    return BuildNotificationPath({CategoryBoards, boardId, upgradeId});
}

std::string BoardUpgradeNotification(const BoardUpgradeIdentifier& identifier) {
    return BoardUpgradeNotification(identifier.Board, SkinOrDefault(identifier));
}

std::string OffersFreeNonConsumable(std::string_view productId) {
    return BuildNotificationPath({CategoryOffers, productId});
}

std::string ShopNotification(std::string_view elementId) { return BuildNotificationPath({CategoryShop, elementId}); }
std::string StoreLimitedTimeProducts(std::string_view elementId) { return ShopNotification(elementId); }
std::string FreeLootboxNotification() { return ShopNotification(NodeFreeLootbox); }
std::string FreeTokenBoxGift() { return ShopNotification(NodeFreeTokenboxGift); }
// Uses the same node as FreeTokenBoxGift under another category, so the two are separate badges.
std::string FreeTokenBoxMain() { return BuildNotificationPath({CategoryMain, NodeFreeTokenboxGift}); }
std::string WeeklyFacebookGift() { return ShopNotification(NodeFreeWeeklyFacebookGift); }
std::string CoinOrKeySaleNotification() { return ShopNotification(NodeCoinOrKeySale); }

std::string NewMissionSetNotification() {
    return BuildNotificationPath({CategoryMissions, NodeNewMissionSetMultiplier});
}

std::string AchievementNotification(std::string_view id) { return BuildNotificationPath({CategoryAchievements, id}); }

// Tier 2 gives "hunts.season.reward.2", which IsSeasonHuntNotificationPath recognises.
std::string SeasonHuntRewardNotification(int tier) {
    return BuildNotificationPath({CategoryHunts, NodeSeasonHunt, NodeUnclaimedReward, std::to_string(tier)});
}

std::string CalendarDailyGiftUnclaimed() { return BuildNotificationPath({CategoryCalendar, NodeUnclaimedReward}); }
std::string CalendarMegaRewardUnclaimed() { return BuildNotificationPath({CategoryCalendar, NodeUnclaimedMegaReward}); }

// The number joins the node's name without a separator: 3 gives "inbox.mail3", a direct child of
// the inbox.
std::string MailNotificationPath(int count) {
    return BuildNotificationPath({CategoryInbox, NodeMail + std::to_string(count)});
}

// The hint becomes a child of the path passed in, so an element at that path shows it too.
std::string NotificationFTUE(std::string_view notificationPath) {
    return BuildNotificationPath({notificationPath, NodeFTUE});
}

std::string ChallengeRewardPath(std::string_view challengeId) {
    return BuildNotificationPath({CategoryChallenge, NodeUnclaimedReward, challengeId});
}

// Without a tier, this path lies above those of ChallengeRewardNotification, so an element placed
// here shows the badge of whichever tier is waiting.
std::string ChallengeAnyUnclaimedRewardNotification(std::string_view challengeId) {
    return ChallengeRewardPath(challengeId);
}

// The inner path goes in as one element. Its temporary string lives until the outer call has
// returned, so the view on it stays valid.
std::string ChallengeRewardNotification(std::string_view challengeId, int tier) {
    return BuildNotificationPath({ChallengeRewardPath(challengeId), std::to_string(tier)});
}

std::string NewDailyEventNotification() { return BuildNotificationPath({CategoryChallenge, NodeNewDailyEvent}); }
std::string NewChallengeNotification() { return BuildNotificationPath({CategoryChallenge, NodeNewChallenge}); }
std::string NewChallengeAccessPath() { return BuildNotificationPath({CategoryChallenge, NodeNewChallengeAccess}); }

std::string NewChallengeAccessNotification(std::string_view challengeId) {
    return BuildNotificationPath({NewChallengeAccessPath(), challengeId});
}

std::string EndRunLeaderboardsNotification() { return BuildNotificationPath({CategoryEndRun, NodeLeaderboards}); }
std::string TopRunUnclaimedReward() { return BuildNotificationPath({CategoryTopRun, NodeUnclaimedReward}); }

}  // namespace Quarn::Corvane::InGameNotificationsHelper
