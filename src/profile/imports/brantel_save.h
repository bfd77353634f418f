/*
 * Plain data that mirrors the imported save, with the function that turns it into a profile.
 * FromFile fills a BrantelCloudSave from bytes, and ToProfileModel only reads it. Ids in here are
 * still the old ones, and several lists have meaning by position, so neither can be used without
 * the mapping tables or the enums below.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/reflection/reflected.h"
#include "profile/profile_provider.h"

// What the import uses of the older publisher's save. Fields are named as its keys are.

namespace Quarn::Corvane {

// Used as an index into an achievement's tiers, with Bronze as 0, so the order matters.
QUARN_ENUM(AwardTierType, Bronze, Silver, Gold, Diamond);
// The number of a tier is also how many value packs it stands for.
QUARN_ENUM(BundleTier, None, BundleTier1, BundleTier2, BundleTier3, BundleTier4, BundleTier5);
/// The positions in `statValues`.
QUARN_ENUM(BrantelStat, NotSet, Diamond, Goldbar, GoldChainClock, GoldChainDollar, GoldSkull, Headphones, LpBlack,
           TapeBlack, CoinsFriends, AllCoinsJetpack, OwnCharacters, MissionSetCompleted, MissionCompleted, TopRunRank1,
           TopRunRank2, TopRunRank3, TopRunRank4, TopRunRank5, TopRunRank6, TopRunRank7, TopRunRank8, TopRunRank9,
           TopRunRank10, TopRunRank5orBetter, PickupPowerup, PokeFriend, KeysCollected, TopRunRank0, MysteryBoxesOpened,
           TopRunFriendsBeaten, GlyphyWeekendChallengesCompleted, JackpotsWon, TotalJackpotsWon,
           GlyphyWeekendChallengesCompletedOneWeekend, SuperMysteryBoxesOpened, HuntsCompletedInOneRun,
           VideoAdsWatchedForKeys);

// A state other than the two tested here counts as still in progress, and its progress is then
// worked out from the statistics.
struct AwardProgress {
    QUARN_VALUE(AwardProgress)

    bool IsCollectible() const { return currentActiveAwardState == "Collectible"; }
    bool IsFinished() const { return currentActiveAwardState == "Finished"; }

    AwardTierType activeTierType = {};
    std::string currentActiveAwardState;
    // Totals that the trophies' statistics must exceed to count as earned.
    OrderedMap<BrantelStat, int> statOffset;
};

struct BoardThemeLevel {
    QUARN_VALUE(BoardThemeLevel)

    bool isOwned = false;
    // Matters only for an owned theme, since the import skips the others.
    bool isActive = false;
};

struct BrantelCloudSave {
    QUARN_VALUE(BrantelCloudSave)
    using BoardThemeLevels = OrderedMap<std::string, BoardThemeLevel>;

    /// Throws for a damaged file.
    static BrantelCloudSave FromFile(std::string_view bytes);

    // One positive counter of the four is enough. The answer decides both the purchase statistic
    // and the bonus character, so a change here affects the two of them.
    bool HasDoneIAPPurchase() const {
        return inAppConsumablePurchaseCount > 0 || inAppNonConsumablePurchaseCount > 0 ||
               inAppRestoredPurchaseCount > 0 || inAppLegacyPurchaseCount > 0;
    }

    int obfuscatedCoins = 0;
    int obfuscatedKeys = 0;
    int obfuscatedUnrewardedCoins = 0;
    OrderedMap<std::string, int> powerups;
    OrderedMap<std::string, int> upgrades;
    // By old board id, then by old theme name.
    OrderedMap<std::string, BoardThemeLevels> boardThemeData;
    std::vector<std::string> unlockedCharacters;
    OrderedMap<std::string, int> collectedCharacterTokens;
    // By old character id; the number is an outfit's index in the game data, as in
    // unlockedOutfits.
    OrderedMap<std::string, int> selectedOutfits;
    OrderedMap<std::string, std::vector<int>> unlockedOutfits;
    std::vector<std::string> unlockedBoards;
    int missionSetCompletedCount = 0;
    // In the order of the current set's missions, which decides each one's number.
    std::vector<int> currentMissionProgress;
    int highScore = 0;
    OrderedMap<std::string, AwardProgress> awardsProgress;
    // Read through StatValue, which allows for a list that is too short.
    std::vector<int> statValues;
    std::vector<int> mysteryBoxesOpened;
    int completedRunCount = 0;
    std::string currentCharacterId;
    std::string currentBoardId;
    int wordHuntWordsInRow = 0;
    // The highest tier bought; the lower ones are taken as owned too.
    BundleTier lastPurchasedBundle = {};
    bool hasDoubleCoinsUpgrade = false;
    int inAppConsumablePurchaseCount = 0;
    int inAppNonConsumablePurchaseCount = 0;
    int inAppRestoredPurchaseCount = 0;
    int inAppLegacyPurchaseCount = 0;
    bool hasUserRecievedFreeTokenMysteryBox = false;
    bool isTutorialCompleted = false;
    bool soundEffectsEnabled = false;
    bool musicEnabled = false;
};

namespace BrantelProfileMigrator {

/// Needs the game data. An entry that is unknown or out of range is skipped.
ProfilePtr ToProfileModel(const BrantelCloudSave& save);

}  // namespace BrantelProfileMigrator
}  // namespace Quarn::Corvane
