/*
 * Holds the vocabulary of badge paths: categories for the upper levels, nodes for the lower ones,
 * functions that join them, and tests that sort a finished path by its category. The functions and
 * the tests share the same constants, so a path built from a category is recognised by the test
 * for it. Changing a constant moves the badges below it, and code that spells out a path by hand
 * would no longer meet them.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Quarn::Corvane {

// Declaring the names is enough for the const references below, so this header need not include
// the item types.
struct BoardUpgradeIdentifier;
struct CharacterOutfitIdentifier;

/// The paths of all badges. They form a tree, and an element of a screen shows every badge at or below its own path.
namespace InGameNotificationsHelper {

// The categories below have this dot written into their text, so a change here has to be made
// there too.
constexpr char Separator = '.';

// A category may span two levels. "me" stands above both characters and boards, so an element at
// "me" covers the badges of both.
constexpr const char* CategoryCharacters = "me.characters";
constexpr const char* CategoryBoards = "me.boards";
// A sibling of "shop.store", not a child: IsStoreNotificationPath is false for offers, while an
// element at "shop" covers both.
constexpr const char* CategoryOffers = "shop.offers";
constexpr const char* CategoryShop = "shop.store";
constexpr const char* CategoryMain = "main";
constexpr const char* CategoryMissions = "quests.missions";
constexpr const char* CategoryAchievements = "quests.achievements";
constexpr const char* CategoryHunts = "hunts";
// Must equal CategoryHunts, the separator and NodeSeasonHunt. SeasonHuntRewardNotification builds
// from those parts, while IsSeasonHuntNotificationPath compares with this text.
constexpr const char* CategorySeasonHunt = "hunts.season";
constexpr const char* CategoryChallenge = "challenge";
constexpr const char* CategoryCalendar = "calendar";
constexpr const char* CategoryEndRun = "endRun";
constexpr const char* CategoryTopRun = "topRun";
constexpr const char* CategoryInbox = "inbox";

constexpr const char* NodeFreeLootbox = "freeLootbox";
constexpr const char* NodeFreeTokenboxGift = "freeTokenboxGift";
constexpr const char* NodeFreeWeeklyFacebookGift = "weeklyFacebookGift";
constexpr const char* NodeCoinOrKeySale = "coinOrKeySale";
constexpr const char* NodeSeasonHunt = "season";
// Shared by hunts, the calendar, challenges and the top run. The category in front keeps their
// badges apart.
constexpr const char* NodeUnclaimedReward = "reward";
constexpr const char* NodeUnclaimedMegaReward = "megaReward";
constexpr const char* NodeLeaderboards = "leaderboards";
// MailNotificationPath adds the number directly to this text, so it is a prefix of a node and not
// a level above the mails.
constexpr const char* NodeMail = "mail";
// This text also begins "newChallengeAccess", though the two are siblings. Tell them apart by the
// whole node, not by the first letters.
constexpr const char* NodeNewChallenge = "newChallenge";
constexpr const char* NodeNewChallengeAccess = "newChallengeAccess";
constexpr const char* NodeNewDailyEvent = "newDailyEvent";
constexpr const char* NodeNewMissionSetMultiplier = "nodeNewMissionSetMultiplier";
constexpr const char* NodeFTUE = "nodeFTUE";

std::string BuildNotificationPath(std::initializer_list<std::string_view> elements);
/// Drops the node's path and the dot after it.
std::string GetRelativePath(std::string_view fullPath, std::string_view nodePath);

// Items. An identifier without a skin stands for "default".
std::string CharacterNotification(std::string_view characterId);
std::string OutfitNotification(std::string_view characterId, std::string_view outfitId);
std::string OutfitNotification(const CharacterOutfitIdentifier& identifier);
std::string BoardNotification(std::string_view boardId);
std::string BoardUpgradeNotification(std::string_view boardId, std::string_view upgradeId);
std::string BoardUpgradeNotification(const BoardUpgradeIdentifier& identifier);

// The shop.
std::string OffersFreeNonConsumable(std::string_view productId);
std::string ShopNotification(std::string_view elementId);
std::string StoreLimitedTimeProducts(std::string_view elementId);
std::string FreeLootboxNotification();
std::string FreeTokenBoxGift();
std::string FreeTokenBoxMain();
std::string WeeklyFacebookGift();
std::string CoinOrKeySaleNotification();

// Progress. Tiers and mails are numbered from 0.
std::string NewMissionSetNotification();
std::string AchievementNotification(std::string_view id);
std::string SeasonHuntRewardNotification(int tier);
std::string CalendarDailyGiftUnclaimed();
std::string CalendarMegaRewardUnclaimed();
std::string MailNotificationPath(int count);
/// The hint for a new player at that node.
std::string NotificationFTUE(std::string_view notificationPath);

// Competitions.
std::string ChallengeRewardPath(std::string_view challengeId);
std::string ChallengeAnyUnclaimedRewardNotification(std::string_view challengeId);
std::string ChallengeRewardNotification(std::string_view challengeId, int tier);
std::string NewDailyEventNotification();
std::string NewChallengeNotification();
// The parent of the paths from NewChallengeAccessNotification, for an element that stands for the
// access badges of several challenges.
std::string NewChallengeAccessPath();
std::string NewChallengeAccessNotification(std::string_view challengeId);
std::string EndRunLeaderboardsNotification();
std::string TopRunUnclaimedReward();

// These look only at how the text begins.
inline bool IsAchievementNotificationPath(std::string_view path) { return path.starts_with(CategoryAchievements); }
inline bool IsSeasonHuntNotificationPath(std::string_view path) { return path.starts_with(CategorySeasonHunt); }
// Tests for the inbox and not for the mail node, so "inbox" passes as well as "inbox.mail0".
inline bool IsMailNotificationPath(std::string_view path) { return path.starts_with(CategoryInbox); }
inline bool IsStoreNotificationPath(std::string_view path) { return path.starts_with(CategoryShop); }
inline bool IsChallengeNotificationPath(std::string_view path) { return path.starts_with(CategoryChallenge); }

}  // namespace InGameNotificationsHelper
}  // namespace Quarn::Corvane
