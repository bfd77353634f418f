/*
 * Plays one player's game on two devices, takes what each would upload as text, and checks that
 * the two copies merge into one join, whatever the order and however often. Each `JoinCase`
 * supplies the play as callbacks and a check of the joined profile. Cases without shared play
 * start both devices new; those with it run twice, once linked by a merge and once restored from a
 * backup. Copies are compared model by model as canonical text, less what belongs to a device
 * alone.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "ads/ad_placements_model.h"
#include "app/app_core.h"
#include "meta/competitions/challenges/challenge_model.h"
#include "meta/competitions/competition_test.h"
#include "meta/competitions/top_run/top_run_model.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/shop_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/achievements/achievement_models.h"
#include "meta/events/calendars/calendar_manager.h"
#include "meta/events/hunts/season_hunt.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/hunts/word_hunt_manager.h"
#include "meta/events/missions/missions_model.h"
#include "meta/progress_test.h"
#include "profile/merging/model_mergers.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/rate_app_model.h"
#include "profile/models/settings_model.h"
#include "profile/models/user_stats_model.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "serialization/json/json_api.h"
#include "ui/framework/popups/ui_seen_model.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;

/// Models whose merge is not a join yet, by identifier, with what keeps it from being one: their copies are not
/// compared. Take a model out once its merge is mended.
const std::map<std::string, std::string, std::less<>> NotJoinedYet = {};

/// Models that are not the player's progress: the stamp of the device's last exchange with the server, the run that it
/// has paused, and the badges, which the game gathers again from the merged progress.
const std::set<std::string, std::less<>> NotProgress = {"cloudSync", "walletOnRun", "inGameNotifications"};

/// Fields of the progress that stay each device's own, by model: what it has selected, the top run's score that it
/// has yet to send, and the interstitials it has shown.
const std::map<std::string, std::set<std::string, std::less<>>, std::less<>> DeviceFields = {
    {"boards", {"selected", "lastPermanentSelectedBoard"}},
    {"characters", {"selected", "lastPermanentSelectedCharacter"}},
    {"topRun", {"unsubmittedScore"}},
    {"adPlacements", {"InterstitialViews"}},
};

// Goals that the cases count on. Of the season's tiers, 45 tokens reach five and 60 reach all six.
// The ladder's goals of 3000, 8000 and 20000 double to 6000, 16000 and 40000 when a round starts
// with a multiplier of 2, so a score of 5000 then reaches none, while 4000 reaches the first in a
// round with a multiplier of 1.
constexpr const char* Events = R"(
scheduler:
  timeSlots+:
    - {id: season, startTime: 2025-01-10T00:00:00Z, duration: 1728000}
hunts:
  seasonHunts:
    - timeSlot: season
      seasonTokenId: default
      seasonParts:
        - totalTokens: 60
          rewards:
            - {tokensRequired: 5, tierRewards: [{type: Currency, id: Coins, value: 10}]}
            - {tokensRequired: 15, tierRewards: [{type: Currency, id: Coins, value: 20}]}
            - {tokensRequired: 25, tierRewards: [{type: Currency, id: Coins, value: 30}]}
            - {tokensRequired: 35, tierRewards: [{type: Currency, id: Coins, value: 40}]}
            - {tokensRequired: 45, tierRewards: [{type: Currency, id: Coins, value: 50}]}
            - {tokensRequired: 60, tierRewards: [{type: Currency, id: Coins, value: 60}]}
challenges:
  challenges:
    - id: dailyChallenge
      kind: Daily
      challengeEnabled: true
      default: true
      sunsetPeriod: 3600
      multiplierMapping: [{scoreMultiplierMinimum: 2, requirementsMultiplier: 2}]
      seasonChallengeSets: [{id: days, timeSlot: daily, challenges: [ladder]}]
  challengeDefinitions:
    - id: ladder
      successParameter: Score
      successBehaviour: SingleRun
      rewardTiers:
        - {requiredScore: 3000, rewards: [{reward: {type: Currency, id: Coins, value: 150}}]}
        - requiredScore: 8000
          adRequired: true
          optionalMultiplier: 2
          rewards: [{reward: {type: LootBox, id: super_mystery_box}}]
        - {requiredScore: 20000, rewards: [{reward: {type: Currency, id: Coins, value: 4000}}]}
)";

/// The text of a JSON value in which neither the order of an object's members nor that of a list's entries counts,
/// without the members that `skipped` names.
std::string Canonical(const JsonValue& value, const std::set<std::string, std::less<>>& skipped = {}) {
    // The map sorts the members by name. `skipped` holds for this level alone, as the recursion
    // passes none on: a nested member of the same name is still compared. The text serves
    // comparison and is not valid JSON: {"b":1,"a":[2,1]} gives {"a":[1,2],"b":1,}.
    if (const JsonDictPtr dict = value.AsDict()) {
        std::map<std::string, std::string> members;
        for (const auto& [key, member] : *dict) {
            if (!skipped.contains(key)) members[key] = Canonical(member);
        }
        std::string text = "{";
        for (const auto& [key, member] : members) text += fmt::format("\"{}\":{},", key, member);
        return text + "}";
    }
    // Entries are sorted as text, so 10 comes before 9, which does no harm as long as both sides
    // are sorted alike. Duplicates stay, so that a list holding an entry twice differs from one
    // holding it once.
    if (const JsonListPtr list = value.AsList()) {
        std::vector<std::string> entries;
        for (const JsonValue& entry : *list) entries.push_back(Canonical(entry));
        std::ranges::sort(entries);
        return fmt::format("[{}]", fmt::join(entries, ","));
    }
    return JsonApi::SerializeDom(value);
}

// Declared ahead because the two types need each other: the fixture names the case as its
// parameter, and the case's callbacks take the fixture.
struct JoinCase;

/// One player's two devices. The first plays, then the second starts new and plays, and the copies of the two are
/// merged as the server would bring them.
class TwoDevicesTest : public ProgressTest, public testing::WithParamInterface<JoinCase> {
public:
    // The base keeps this text and loads it again at each `TravelTo`, so the season and the
    // challenges outlast a change of the clock.
    TwoDevicesTest() : ProgressTest(Events) {}

    // Public, because the cases are lambdas outside the class and cannot reach the protected
    // `TravelTo` themselves.
    void Travel(DateTime localTime) { TravelTo(localTime); }
    void Relaunch() { QuitAndRelaunch(); }

    // The competition managers come after the base call, which has processed the game data by the
    // time it returns.
    void InitializeManagers() override {
        ProgressTest::InitializeManagers();
        AppManagers::TopRun().Initialize();
        AppManagers::Challenges().Initialize();
        AppManagers::Leaderboards().Initialize();
    }

    /// What the server would hold of each device after it played.
    struct Copies {
        std::string first, second;
    };

    Copies PlayOnBoth(const std::function<void()>& first, const std::function<void()>& second) {
        // The first device plays first here, so the copies come back in the order of the names.
        // The game is left on the second device, whose clock and profile the checks then see.
        auto [ofFirst, ofSecond] = PlayInTurn(first, second);
        return {.first = std::move(ofFirst), .second = std::move(ofSecond)};
    }

    /// The first plays what both then share: the second starts new and takes the first's copy in as it links. Then
    /// each plays apart, the second first.
    Copies PlayApart(const std::function<void()>& shared, const std::function<void()>& first,
                     const std::function<void()>& second) {
        shared();
        // Taken before the switch, since afterwards the current profile is the other device's.
        const std::string common = AppManagers::Profiles().GenerateRemoteData();
        SwitchDevice();
        TakeIn(common);
        // `TakeIn` changes the profile under managers that are already running. The relaunch lets
        // the second device begin its play from the merged profile.
        QuitAndRelaunch();
        return PlayOnSecondThenFirst(first, second);
    }

    /// The same, with the second set up from the first's backup.
    Copies PlayFromBackup(const std::function<void()>& shared, const std::function<void()>& first,
                          const std::function<void()>& second) {
        shared();
        RestoreOnOtherDevice();
        // Nothing is merged before the devices part, unlike in `PlayApart`: the second goes on
        // from the first's restored files.
        return PlayOnSecondThenFirst(first, second);
    }

    /// Plays on the second device, on which the game is, and then on the first.
    Copies PlayOnSecondThenFirst(const std::function<void()>& first, const std::function<void()>& second) {
        // `PlayInTurn` returns the copies in order of play, which is the reverse here, so they are
        // put back under their own names. With the two mixed up, the checks that look at one copy
        // would read the wrong device. The game ends on the first device.
        auto [ofSecond, ofFirst] = PlayInTurn(second, first);
        return {.first = std::move(ofFirst), .second = std::move(ofSecond)};
    }

    /// Plays `earlier` on the device the game is on, then `later` on the other: the copy of each.
    std::pair<std::string, std::string> PlayInTurn(const std::function<void()>& earlier,
                                                   const std::function<void()>& later) {
        earlier();
        // The earlier copy must be written before the switch, and the later one after `later` has
        // played, as both are written from whichever profile is current.
        std::string ofEarlier = AppManagers::Profiles().GenerateRemoteData();
        SwitchDevice();
        later();
        return {std::move(ofEarlier), AppManagers::Profiles().GenerateRemoteData()};
    }

    PurchaseStatus BuyProduct(std::string_view id) { return Buy(Product(id)).Status; }

    /// Merges a copy into the device's profile, as a link does, to be saved with the next save.
    static void TakeIn(const std::string& copy) {
        MergeProfiles(CurrentProfile(), *Read(copy), ProfileManager::TakeMergeSnapshot());
        // Every model is marked, whether or not the merge changed it, so that the next save writes
        // the whole result.
        for (const auto& model : CurrentProfile().Models()) model->MarkAsDirty();
    }

    static ProfilePtr Read(const std::string& copy) { return AppManagers::Profiles().GenerateRemoteProfile(2, copy); }
    static std::string Written(const ProfileModel& profile) {
        return AppManagers::Profiles().GenerateRemoteData(profile);
    }

    /// `source` with `other` merged into it, as the device of `source` would merge it now.
    static std::string Merged(const std::string& source, const std::string& other) {
        // Merges into a profile read from text, not into the current one, so the checks can merge
        // as often as they like. The first argument is the side merged into: swapping the
        // arguments is what tests the order. The result is written out again, so that what is
        // compared has been through the same text as an upload.
        const ProfilePtr merged = Read(source);
        MergeProfiles(*merged, *Read(other), ProfileManager::TakeMergeSnapshot());
        return Written(*merged);
    }

    /// Each model's canonical text, by identifier, without those that are not compared.
    static std::map<std::string, std::string> Compared(const std::string& copy) {
        std::map<std::string, std::string> models;
        const ProfilePtr profile = Read(copy);
        for (const auto& model : profile->Models()) {
            const std::string identifier(model->Identifier());
            if (NotJoinedYet.contains(identifier) || NotProgress.contains(identifier)) continue;
            // When the device last wrote the model is its own too, and so is its part of the record of the counts.
            std::set<std::string, std::less<>> skipped{"lastSaved", "ownTallies"};
            // The device's own fields are added to the two that are skipped for each model. For
            // "topRun" that makes `lastSaved`, `ownTallies` and `unsubmittedScore`.
            if (const auto own = DeviceFields.find(identifier); own != DeviceFields.end()) {
                skipped.insert(own->second.begin(), own->second.end());
            }
            models[identifier] = Canonical(JsonApi::DeserializeDom(JsonApi::Serialize(model)), skipped);
        }
        return models;
    }

    static void ExpectSame(const std::string& copy, const std::string& other, std::string_view what) {
        const auto models = Compared(copy);
        const auto others = Compared(other);
        for (const auto& [identifier, text] : models) {
            // Throws if the other copy lacks a model that this one has, which ends the test
            // instead of passing over the gap.
            const std::string& otherText = others.at(identifier);
            if (text == otherText) continue;
            // The failure shows up to 160 characters of each text, from 60 before the first
            // difference: one at 100 shows 40 to 199, one at 20 starts at 0. `mismatch` stops at
            // the end of the shorter text, so `from` lies within both and `substr` does not throw.
            // The failure is not fatal, so the loop goes on to report the other models that
            // differ.
            const auto differ = std::ranges::mismatch(text, otherText).in1 - text.begin();
            const size_t from = std::max<ptrdiff_t>(differ - 60, 0);
            ADD_FAILURE() << what << ", " << identifier << ":\n  " << text.substr(from, 160) << "\n  "
                          << otherText.substr(from, 160);
        }
    }

    /// The join of the two copies, which must be one whichever device merges first, and which merging either copy
    /// again, or the join itself, leaves as it is; either device that takes the join in, as one does when the other
    /// uploaded it, holds the join too.
    static ProfilePtr ExpectJoin(const Copies& copies) {
        const std::string joined = Merged(copies.first, copies.second);
        ExpectSame(joined, Merged(copies.second, copies.first), "in the other order");
        // Three copies in two directions make six comparisons. With the join as the target,
        // nothing may be added twice. With a device's older copy as the target, it must catch up
        // fully, although it has already given its own part to the join.
        for (const std::string& again : {copies.first, copies.second, joined}) {
            ExpectSame(Merged(joined, again), joined, "merged again");
            ExpectSame(Merged(again, joined), joined, "taken in by a device");
        }
        // Read back from the text, so a case checks what survives being written and not just what
        // the merge held in memory.
        return Read(joined);
    }

    // The daily challenge as a given profile stores it, for looking into copies and joins. The
    // overload without a profile gives the running manager's challenge, for play. `at` throws when
    // the profile has no daily round.
    static ChallengeInstanceData& Daily(ProfileModel& profile) {
        return *profile.Challenge().ChallengeInstances.at(ChallengeManager::DailyChallengeId);
    }
    static ChallengePtr Daily() { return AppManagers::Challenges().GetChallenge(ChallengeManager::DailyChallengeId); }
    // Hands a finished run straight to the challenges and raises none of the run's channels. The
    // end score is set after the points and before the update, which reads the run. `Score(5000)`
    // on a new round leaves a `CurrentScore` of 5000.
    static void Score(int points) {
        auto run = std::make_shared<RunSessionData>();
        run->AddPoints(static_cast<float>(points));
        run->SetEndGameScore(0, 1);
        AppManagers::Challenges().UpdateLocalChallengeProgress(*run);
    }
    // In the order of the ladder, so `ElementsAre(Claimed, Locked, Locked)` speaks of the goals
    // 3000, 8000 and 20000 in turn.
    static std::vector<RewardState> TierStates(ProfileModel& profile) {
        std::vector<RewardState> states;
        for (const auto& tier : Daily(profile).RewardTiers) states.push_back(tier->State);
        return states;
    }

    static SeasonHuntManager& Season() { return AppManagers::SeasonHunt(); }
    // Claims from the lowest tier up, so enough tokens must have been added before: five tiers
    // take 45. An empty reward list means that the claim paid nothing, and the assertion then
    // leaves this helper, though not the case that called it.
    static void ClaimSeasonTiers(int count) {
        for (int tier = 0; tier < count; ++tier) {
            ASSERT_FALSE(Season().ClaimTierRewards(Season().CurrentSeasonHunt()->Tiers().at(tier), false).empty());
        }
    }

    // A loot box given this way is not opened but waits in the queue of its origin, which is why
    // cases name an origin both to queue a box and to open one.
    static void Queue(const char* box, RewardOrigin origin) {
        AppManagers::Rewards().AddRewardToWallet(std::make_shared<RewardItemData>(RewardType::LootBox, box, 1), origin);
    }
    static std::vector<std::string> Waiting(const ProfileModel& profile, RewardOrigin queue) {
        std::vector<std::string> boxes;
        // An origin without a queue gives an empty list, the same as a queue that has been
        // emptied.
        if (const auto* waiting = profile.Wallet().LootboxQueue.UnopenedLootBoxes.TryGet(queue)) {
            for (const PendingLootboxItem& box : *waiting) boxes.push_back(box.LootboxID);
        }
        // Sorted, because the cases check which boxes wait and not in what order. Expectations are
        // therefore written alphabetically, with a box listed as often as it waits.
        std::ranges::sort(boxes);
        return boxes;
    }

    static void WatchDailyVideos(int count) {
        AdPlacementsModel& ads = CurrentProfile().AdPlacement();
        // The day's reset comes first, so that counts of an earlier day are not added to. Each
        // video is then counted in two places, as a view of the placement and as a daily video,
        // and the join is checked for both.
        ads.ResetIfNewDay();
        ads.TrySetDailyVideoSeed(AppCore::Time().ClientUnixTime());
        for (int video = 0; video < count; ++video) {
            ads.UpdateVisualizations("dailyVideo");
            ads.DailyVideoWatched();
        }
    }

    // Static, as the lambdas of a case have no object to share it through. It outlives a test, so
    // a case that compares with it has to set it during its own play.
    static inline int startCoins = 0;  ///< What a device starts with.

    static void EarnCoins(int coins) {
        AppManagers::Rewards().AddRewardToWallet(std::make_shared<RewardItemData>(RewardType::Currency, "Coins", coins),
                                                 RewardOrigin::Run);
    }

    /// A run that counts as the run manager counts it at its end.
    static void Run() {
        StartRun();
        EndRun();
        CurrentProfile().Stats().AddTotalRuns(1);
    }

    static bool ClaimFirstWeek(int day) {
        return AppManagers::Calendars().ClaimDailyGift(*AppManagers::Calendars().GetCalendar("firstWeek"), day,
                                                       CalendarClaimMethod::Regular);
    }

    /// Claims the first week's first five days, one a day from `first`, and then its grand prize.
    static void WinFirstWeek(TwoDevicesTest& test, DateTime first) {
        // Days count from 0, one calendar day each: from 15 January the claims fall on the 15th to
        // the 19th. A refused claim ends the helper before the grand prize, which is claimed on
        // the last of these days.
        for (int day = 0; day < 5; ++day) {
            test.Travel(first.AddDays(day));
            ASSERT_TRUE(ClaimFirstWeek(day));
        }
        AppManagers::Calendars().ClaimMegaReward(*AppManagers::Calendars().GetCalendar("firstWeek"));
        ASSERT_EQ(CurrentProfile().Calendar().GetById("firstWeek")->MegaRewardStatus, CalendarRewardStatus::Claimed);
    }
    // `PaidMegaReward` is what a claim really gave, which can differ from the prize on offer. It
    // is null while nothing has been paid.
    static std::string PaidFirstWeek(const ProfileModel& profile) {
        const RewardPtr& paid = profile.Calendar().GetById("firstWeek")->PaidMegaReward;
        return paid ? paid->ID : "nothing";
    }

    // Both are Mondays. The tests start on Wednesday the 15th, inside the week that begins on the
    // 13th.
    static inline const DateTime LastWeek{2025, 1, 6}, ThisWeek{2025, 1, 13};
    /// The device's side of the week's tournament, as the tournament leaves it after a run that scored `score`.
    static void TopRunScored(DateTime week, int64_t score, const char* character) {
        ASSERT_GT(AppCore::Time().ClientTime(), ThisWeek);
        TopRunModel& model = CurrentProfile().TopRun();
        model.SetStartDate(week);
        model.SetScore(score);
        // The board is the same for each run and the character is given, so two devices with equal
        // weeks and scores still differ in their metadata.
        model.SetCurrentTopScoreMetadata(
            TournamentMetaPlayer::ConvertToMetadataArray({.Multiplier = 1, .Board = "melon", .Character = character}));
    }
    /// Last week's reward collected, as the tournament screen collects it, and this week joined.
    static void CollectLastWeek() {
        TopRunModel& model = CurrentProfile().TopRun();
        model.SetHasUnclaimedReward(false);
        model.SetLastClaimedTournamentStartDate(LastWeek);
        model.SetPreviousBracket("gold");
        // The reset comes last and must leave the claimed date and the bracket standing, as they
        // are what tells a merge that last week is settled.
        model.Reset();
    }

    /// A day's play, in which each device earns and spends on its own.
    static void PlayADay(int points, const char* character, const char* board, int letters, const char* trophy) {
        // The arguments do double duty. `points` gives the score and a hundredth of it in coins,
        // 42 for 4200. `letters` is the number of magnet upgrades as well as of letters picked up.
        // `character` and `board` also name the popup and the tooltip that were seen, so each
        // device leaves traces of its own in many models.
        StartRun();
        PickUpCoins(points / 100);
        auto run = std::make_shared<RunSessionData>();
        run->AddPoints(static_cast<float>(points));
        run->SetEndGameScore(0, 1);
        AppManagers::Challenges().UpdateLocalChallengeProgress(*run);
        AppManagers::TopRun().UpdateLocalChallengeProgress(*run);
        CurrentProfile().Stats().SetHighscore(points);
        EndRun();
        RewardsManager& rewards = AppManagers::Rewards();
        rewards.AddRewardToWallet(std::make_shared<RewardItemData>(RewardType::Character, character, 1),
                                  RewardOrigin::Shop);
        rewards.AddRewardToWallet(std::make_shared<RewardItemData>(RewardType::Hoverboard, board, 1),
                                  RewardOrigin::Shop);
        rewards.AddRewardToWallet(std::make_shared<RewardItemData>(RewardType::Currency, "Keys", 3),
                                  RewardOrigin::Mission);
        rewards.AddRewardToWallet(std::make_shared<RewardItemData>(RewardType::Powerup, "magnet", letters),
                                  RewardOrigin::Shop);
        rewards.AddRewardToWallet(std::make_shared<RewardItemData>(RewardType::Trophy, trophy, 1), RewardOrigin::Box);
        for (int letter = 0; letter < letters; ++letter) AppManagers::WordHunt().WordHuntLetterPickedUp();
        CurrentProfile().UISeen().AddFTUEPopup(character);
        CurrentProfile().UISeen().MarkTooltipAsSeen(board, AppCore::Time().ClientTime());
        // Asked first, because the box may already have been taken within its period.
        if (AppManagers::Shop().IsFreeLootBoxAvailable()) AppManagers::Shop().HandleCollectFreeLootBox();
        CurrentProfile().Tutorial().MarkTutorialAsCompleted(AppCore::Time().ClientTime());
    }
};

/// What each device plays, and what the join of their copies must hold besides being one join. A case for each
/// model that play on two devices can change, with the managers that play uses; a model whose merge cannot hold its
/// case yet goes into `NotJoinedYet` with its reason, and its case checks only what already holds.
struct JoinCase {
    // Becomes part of the test's name, so it must be unique within its suite and made of letters,
    // digits and underscores.
    const char* name;
    std::function<void(TwoDevicesTest&)> first, second;
    // Left empty, the devices both start new and the case stays out of the restored suite. When
    // set, it runs once, on the first device, before either callback above.
    std::function<void(const TwoDevicesTest::Copies&, ProfileModel& joined)> holds;
    /// What the first device played before the second took its copy in, when the two shared play before they parted.
    std::function<void(TwoDevicesTest&)> shared;
};

// GoogleTest finds this by the argument's namespace and prints the name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const JoinCase& join, std::ostream* out) { *out << join.name; }

using Test = TwoDevicesTest;
using enum RewardState;

const JoinCase JoinCases[] = {
    {"ADayOfPlayOnEach",
     [](Test&) {
         Test::PlayADay(4200, "odo.default", "melon", 2, "bronze");
         CurrentProfile().Settings().SetSoundEnabled(false);
         CurrentProfile().RateApp().SetHasRated();
         CurrentProfile().DataConsent().SetAge(30);
     },
     [](Test& test) {
         test.Travel(DateTime(2025, 1, 15, 15));
         CurrentProfile().DataConsent().SetAge(31);
         Test::PlayADay(6100, "bramble.default", "springtail", 3, "gold");
         CurrentProfile().Settings().SetRemindersEnabled(false);
     },
     [](const Test::Copies&, ProfileModel& joined) {
         // Bests take the higher value and not the sum: 6100 of 4200 and 6100. The magnet's level
         // does too, 3 of 2 and 3 and not 5. Characters, boards, trophies and popups seen are
         // united.
         EXPECT_EQ(joined.Stats().Highscore, 6100);
         for (const char* character : {"odo", "bramble"}) {
             EXPECT_TRUE(joined.Characters().OwnedCharacters.contains(character));
         }
         for (const char* board : {"melon", "springtail"}) EXPECT_TRUE(joined.Boards().OwnedBoards.contains(board));
         EXPECT_EQ(Test::Daily(joined).CurrentScore, 6100);
         EXPECT_EQ(joined.Upgrades().GetPowerupLevel("magnet"), 3);
         EXPECT_THAT(joined.Trophies().TrophiesEarned, testing::UnorderedElementsAre("bronze", "gold"));
         EXPECT_THAT(joined.UISeen().FTUEPopupsSeen, testing::IsSupersetOf({"odo.default", "bramble.default"}));
         EXPECT_EQ(joined.DataConsent().Age, 30) << "Of two declared on one day, the younger age holds";
     }},
    {"BoxesWaitingOnEither",
     [](Test&) {
         Test::Queue("mystery_box", RewardOrigin::Default);
         Test::Queue("mini_mystery_box", RewardOrigin::Default);
     },
     [](Test&) {
         Test::Queue("super_mystery_box", RewardOrigin::SeasonHunt);
         // The box is earned and opened on this device, so its copy has an empty season queue, as
         // has the first's. The join must not bring the box back from the record of its having
         // been earned.
         AppManagers::Rewards().OpenQueuedLootbox(RewardOrigin::SeasonHunt, {});
         Test::Queue("super_mystery_box", RewardOrigin::Default);
     },
     [](const Test::Copies& copies, ProfileModel& joined) {
         ASSERT_THAT(Test::Waiting(*Test::Read(copies.second), RewardOrigin::SeasonHunt), testing::IsEmpty());
         EXPECT_THAT(Test::Waiting(joined, RewardOrigin::Default),
                     ElementsAre("mini_mystery_box", "mystery_box", "super_mystery_box"));
         EXPECT_THAT(Test::Waiting(joined, RewardOrigin::SeasonHunt), testing::IsEmpty());
     }},
    {"BoxesEarnedApart", [](Test&) { Test::Queue("mini_mystery_box", RewardOrigin::Default); },
     [](Test&) {
         Test::Queue("mini_mystery_box", RewardOrigin::Default);
         Test::Queue("super_mystery_box", RewardOrigin::SeasonHunt);
     },
     [](const Test::Copies&, ProfileModel& joined) {
         // Tells apart three ways to merge. Uniting equal boxes would leave one mini box, adding
         // the queues would leave two of the shared box, and the right result has two mini boxes
         // and one shared.
         EXPECT_THAT(Test::Waiting(joined, RewardOrigin::Default),
                     ElementsAre("mini_mystery_box", "mini_mystery_box", "mystery_box"))
             << "The box that both shared, and the one that each earned";
         EXPECT_THAT(Test::Waiting(joined, RewardOrigin::SeasonHunt), ElementsAre("super_mystery_box"));
     },
     [](Test&) { Test::Queue("mystery_box", RewardOrigin::Default); }},
    {"ABoxOpenedOnOneThatTheOtherStillHolds",
     [](Test&) {
         // Makes sure of the box that the opening takes: the one queued first.
         ASSERT_EQ(AppManagers::Rewards().PeekNextLootBoxInQueue(RewardOrigin::Default), "mini_mystery_box");
         AppManagers::Rewards().OpenQueuedLootbox(RewardOrigin::Default, {});
     },
     [](Test&) {},
     [](const Test::Copies& copies, ProfileModel& joined) {
         // The second device still holds both shared boxes. A plain union of the queues would give
         // the opened one back, so the merge has to know of the opening itself.
         ASSERT_THAT(Test::Waiting(*Test::Read(copies.second), RewardOrigin::Default),
                     ElementsAre("mini_mystery_box", "mystery_box"));
         EXPECT_THAT(Test::Waiting(joined, RewardOrigin::Default), ElementsAre("mystery_box"))
             << "The box opened on the first is not paid again";
         EXPECT_EQ(joined.Wallet().GetLootBoxesOpened("mini_mystery_box"), 1);
     },
     [](Test&) {
         Test::Queue("mini_mystery_box", RewardOrigin::Default);
         Test::Queue("mystery_box", RewardOrigin::Default);
     }},
    {"TheSameBoxOpenedOnBoth",
     [](Test&) {
         AppManagers::Rewards().OpenQueuedLootbox(RewardOrigin::Default, {});
         Test::Queue("mystery_box", RewardOrigin::Default);
     },
     [](Test&) { AppManagers::Rewards().OpenQueuedLootbox(RewardOrigin::Default, {}); },
     [](const Test::Copies&, ProfileModel& joined) {
         // Two boxes were earned in all and two openings counted, yet one box is left. Both
         // openings were of the shared box, so subtracting openings from earnings would wrongly
         // take the box that the first device earned later.
         EXPECT_THAT(Test::Waiting(joined, RewardOrigin::Default), ElementsAre("mystery_box"))
             << "None of the box that both opened, which takes nothing from the box that the first earned since";
         EXPECT_EQ(joined.Wallet().GetLootBoxesOpened("mystery_box"), 2) << "Each device opened it once";
     },
     [](Test&) { Test::Queue("mystery_box", RewardOrigin::Default); }},
    {"SeasonTiersClaimedOnEither",
     [](Test&) {
         Test::Season().AddSeasonTokens(45);
         Test::ClaimSeasonTiers(5);
     },
     [](Test&) {
         Test::Season().AddSeasonTokens(60);
         Test::ClaimSeasonTiers(3);
     },
     [](const Test::Copies&, ProfileModel& joined) {
         // The first device claimed five tiers with 45 tokens, the second three with 60. The join
         // has the five claims of the one and the sixth tier unlocked by the tokens of the other,
         // still to be claimed.
         const auto& tiers = joined.SeasonHunt().Rewards;
         ASSERT_EQ(tiers.size(), 6u);
         for (int tier = 0; tier < 5; ++tier) EXPECT_TRUE(tiers[tier]->IsClaimed()) << tier;
         EXPECT_TRUE(tiers[5]->IsUnlocked());
         EXPECT_GE(joined.SeasonHunt().CollectedTokens, 60);
     }},
    {"ChallengeRoundsBegunWithOtherMultipliers",
     [](Test& test) {
         // A mission set further on, so that the day's round begins with a multiplier of 2.
         CurrentProfile().Missions().CurrentMissionSet = 1;
         // The multiplier is fixed when a round begins, so the day's round is removed and the
         // relaunch begins another, now with the changed mission set in place.
         CurrentProfile().Challenge().RemoveChallenge(ChallengeManager::DailyChallengeId);
         CurrentProfile().Missions().NotifyChanges();
         test.Relaunch();
         ASSERT_EQ(Test::Daily()->MultiplierOnStart, 2);
         Test::Score(5000);
     },
     [](Test&) {
         ASSERT_EQ(Test::Daily()->MultiplierOnStart, 1);
         Test::Score(4000);
         // With a multiplier of 1 the first goal stays at 3000, so 4000 points are enough to claim
         // it.
         AppManagers::Challenges().ClaimReward(Test::Daily(), 0);
     },
     [](const Test::Copies& copies, ProfileModel& joined) {
         ASSERT_THAT(Test::TierStates(*Test::Read(copies.first)), ElementsAre(Locked, Locked, Locked));
         EXPECT_EQ(Test::Daily(joined).CurrentScore, 5000);
         EXPECT_EQ(Test::Daily(joined).MultiplierOnStart, 2)
             << "The goals of the round begun with the higher multiplier hold";
         // Under the joined round's goals the first tier needs 6000, which 5000 does not reach. It
         // stays claimed all the same, since its reward has been paid and must not be offered
         // again.
         EXPECT_THAT(Test::TierStates(joined), ElementsAre(Claimed, Locked, Locked));
     }},
    {"AChallengeTierClaimedWithItsVideo",
     [](Test&) {
         Test::Score(9000);
         RewardTierData& tier = *Test::Daily()->RewardTiers[1];
         // The flag stands for the video having been watched and must be set before the multiplier
         // is tested and the reward claimed. The one box of the tier is then paid as two.
         tier.ClaimedWithOptionalMultiplier = true;
         AppManagers::Challenges().TestForOptionalMultiplier(tier);
         const RewardList paid = AppManagers::Challenges().ClaimReward(Test::Daily(), 1);
         ASSERT_EQ(paid.size(), 1u);
         EXPECT_EQ(paid[0]->Value, 2);
     },
     [](Test&) { Test::Score(1000); },
     [](const Test::Copies&, ProfileModel& joined) {
         const ChallengeInstanceData& daily = Test::Daily(joined);
         EXPECT_EQ(daily.CurrentScore, 9000);
         ASSERT_EQ(daily.RewardTiers.size(), 3u);
         EXPECT_TRUE(daily.RewardTiers[1]->IsClaimed());
         EXPECT_TRUE(daily.RewardTiers[1]->ClaimedWithOptionalMultiplier);
         // The stored reward keeps its value of 1, although 2 were paid. Were the doubled value
         // stored, a later reading of the tier would start from 2.
         EXPECT_EQ(daily.RewardTiers[1]->Rewards[0]->Reward->Value, 1);
         // 9000 points pass the first goal as well, but nobody claimed it, so it must be on offer
         // and neither locked nor claimed.
         EXPECT_EQ(daily.RewardTiers[0]->State, Unclaimed);
     }},
    {"TheDaysVideosOnBoth", [](Test&) { Test::WatchDailyVideos(2); },
     [](Test& test) {
         test.Travel(DateTime(2025, 1, 15, 18));
         Test::WatchDailyVideos(3);
     },
     [](const Test::Copies&, ProfileModel& joined) {
         // Both devices watched on the same day, 2 videos and 3, and the higher count holds
         // instead of the sum of 5.
         EXPECT_EQ(joined.AdPlacement().TotalDailyCount, 3) << "The videos that the day has paid do not pay again";
         EXPECT_EQ(joined.AdPlacement().AdPlacementsDailyViews.GetAdsShown("dailyVideo"), 3);
     }},
    {"CountsRaisedAndCoinsSpentOnEach",
     [](Test&) {
         // Read before any play, on a device that started new. The second device starts with the
         // same amount, which the check below relies on.
         Test::startCoins = CurrentProfile().Wallet().GetCurrency(CurrencyType::Coins);
         Test::Run();
         AppManagers::Rewards().AddRewardToWallet(std::make_shared<RewardItemData>(RewardType::Currency, "Coins", 300),
                                                  RewardOrigin::Run);
         ASSERT_TRUE(CurrentProfile().Wallet().RemoveCurrency(CurrencyType::Coins, 120));
         Test::Queue("mini_mystery_box", RewardOrigin::Default);
         AppManagers::Rewards().OpenQueuedLootbox(RewardOrigin::Default, {});
     },
     [](Test&) {
         AppManagers::Rewards().AddRewardToWallet(std::make_shared<RewardItemData>(RewardType::Currency, "Coins", 2500),
                                                  RewardOrigin::RealCurrencyPurchase);
         CurrentProfile().Stats().AddTotalIAPs();
         Test::Run();
         Test::Run();
         ASSERT_TRUE(CurrentProfile().Wallet().RemoveCurrency(CurrencyType::Coins, 2000));
         Test::Queue("mini_mystery_box", RewardOrigin::Default);
         AppManagers::Rewards().OpenQueuedLootbox(RewardOrigin::Default, {});
     },
     [](const Test::Copies& copies, ProfileModel& joined) {
         const ProfilePtr first = Test::Read(copies.first);
         const ProfilePtr second = Test::Read(copies.second);
         const auto coins = [](const ProfilePtr& copy) { return copy->Wallet().GetCurrency(CurrencyType::Coins); };
         // Both copies contain the coins of the start, so these are taken off once. The amounts
         // are read from the copies and not written out, so that coins paid by anything else in
         // the play, such as an opened box, count too.
         EXPECT_EQ(joined.Wallet().GetCurrency(CurrencyType::Coins), coins(first) + coins(second) - Test::startCoins)
             << "What each device earned and spent since they started alike";
         // Nothing is taken off here, as new devices start without runs: 1 and 2 make 3.
         EXPECT_EQ(joined.Stats().TotalRuns, first->Stats().TotalRuns + second->Stats().TotalRuns);
         EXPECT_EQ(joined.Stats().TotalRuns, 3);
         EXPECT_EQ(joined.Stats().TotalIAPs, 1);
         EXPECT_EQ(joined.Wallet().LootBoxesOpened.at("mini_mystery_box"), 2);
     }},
    {"ASwitchTurnedBackOnLater",
     [](Test&) {
         CurrentProfile().Settings().SetMusicEnabled(false);
         CurrentProfile().Settings().SetSoundEnabled(false);
     },
     [](Test& test) {
         test.Travel(DateTime(2025, 1, 15, 15));
         // Off and on again leaves the switch as it began, so the value alone does not show that
         // it was touched. The later change at 15:00 has to win over the first device's at noon,
         // while the sound, which this device left alone, follows the first.
         CurrentProfile().Settings().SetMusicEnabled(false);
         CurrentProfile().Settings().SetMusicEnabled(true);
     },
     [](const Test::Copies&, ProfileModel& joined) {
         EXPECT_TRUE(joined.Settings().MusicEnabled);
         EXPECT_FALSE(joined.Settings().SoundEnabled);
     }},
    {"TheFreeBoxTakenOnAPhoneWhoseClockIsAhead",
     [](Test& test) {
         test.Travel(DateTime(2025, 1, 15, 15));
         ASSERT_TRUE(AppManagers::Shop().IsFreeLootBoxAvailable());
         AppManagers::Shop().HandleCollectFreeLootBox();
     },
     [](Test& test) { test.Travel(DateTime(2025, 1, 15, 12)); },
     [](const Test::Copies&, ProfileModel& joined) {
         // The first device took the box at 15:00 by its clock, and the merge runs at noon on the
         // second, so the time of collection lies three hours ahead. Kept as it is, it would hold
         // the next box back for those hours too. It has to end up within the last hour, and not
         // in the future.
         EXPECT_LE(joined.Shop().LastCollectedFreeLootboxTime, AppCore::Time().ClientTime());
         EXPECT_GT(joined.Shop().LastCollectedFreeLootboxTime, AppCore::Time().ClientTime().AddHours(-1))
             << "Taken as if now, so that it comes again only after its period";
     }},
    {"TheFirstWeekStartedOnDifferentDays",
     [](Test& test) {
         ASSERT_TRUE(Test::ClaimFirstWeek(0));
         test.Travel(DateTime(2025, 1, 16, 12));
         ASSERT_TRUE(Test::ClaimFirstWeek(1));
     },
     [](Test&) { ASSERT_TRUE(Test::ClaimFirstWeek(0)); },
     [](const Test::Copies& copies, ProfileModel& joined) {
         const DateTime firstStart = Test::Read(copies.first)->Calendar().GetById("firstWeek")->StartTime;
         // The second device begins its week after the clock has gone on to the 16th. The join
         // keeps the earlier start, so that the days already claimed still match their dates.
         ASSERT_GT(Test::Read(copies.second)->Calendar().GetById("firstWeek")->StartTime, firstStart);
         const CalendarPtr calendar = joined.Calendar().GetById("firstWeek");
         EXPECT_EQ(calendar->StartTime, firstStart);
         // The first day was claimed on both devices and counts once: two claims in all, not
         // three.
         EXPECT_EQ(calendar->TotalRegularRewardsClaimed(), 2);
         EXPECT_EQ(calendar->DailyRewardStates[0]->Status, CalendarRewardStatus::Claimed);
         EXPECT_EQ(calendar->DailyRewardStates[1]->Status, CalendarRewardStatus::Claimed);
     }},
    // The second device had bought the board that the grand prize offered, so its claim paid the next board.
    {"TheFirstWeeksGrandPrizeWonOnOne", [](Test&) { ASSERT_TRUE(Test::ClaimFirstWeek(0)); },
     [](Test& test) {
         AppManagers::Boards().AddBoardOrUpgrade(BoardUpgradeIdentifier::FromID("melon"), RewardOrigin::Default);
         Test::WinFirstWeek(test, DateTime(2025, 1, 15, 12));
     },
     [](const Test::Copies& copies, ProfileModel& joined) {
         EXPECT_EQ(Test::PaidFirstWeek(*Test::Read(copies.first)), "nothing");
         EXPECT_EQ(Test::PaidFirstWeek(*Test::Read(copies.second)), "springtail");
         const CalendarPtr calendar = joined.Calendar().GetById("firstWeek");
         // The prize on offer and the prize paid are kept apart. The join still shows the melon
         // board as offered, and takes what was paid from the device that claimed it, as the other
         // has nothing to give.
         EXPECT_EQ(calendar->MegaReward->ID, "melon");
         EXPECT_EQ(calendar->MegaRewardStatus, CalendarRewardStatus::Claimed);
         EXPECT_EQ(Test::PaidFirstWeek(joined), "springtail");
     }},
    {"OneBestScoreOfTheWeekOnBoth",
     [](Test&) {
         Test::TopRunScored(Test::ThisWeek, 5000, "odo");
         AppManagers::TopRun().SetWantedCountry("de");
     },
     [](Test&) { Test::TopRunScored(Test::ThisWeek, 5000, "bramble"); },
     [](const Test::Copies&, ProfileModel& joined) {
         // Week and score are equal, so neither decides which metadata to keep. `ExpectJoin` has
         // already checked that both orders pick the same character. The country wanted on one
         // device is kept in any case.
         EXPECT_EQ(joined.TopRun().StartDate, Test::ThisWeek);
         EXPECT_EQ(joined.TopRun().CurrentScore, 5000);
         EXPECT_EQ(joined.TopRun().NextCountry, "de");
     }},
    {"LastWeeksTournamentCollectedOnOne",
     [](Test&) {
         Test::TopRunScored(Test::LastWeek, 7000, "odo");
         CurrentProfile().TopRun().SetHasUnclaimedReward(true);
         Test::CollectLastWeek();
         Test::TopRunScored(Test::ThisWeek, 2000, "odo");
     },
     [](Test&) {
         Test::TopRunScored(Test::LastWeek, 6000, "bramble");
         CurrentProfile().TopRun().SetHasUnclaimedReward(true);
     },
     [](const Test::Copies&, ProfileModel& joined) {
         const TopRunModel& topRun = joined.TopRun();
         // The later week wins over the higher score: 2000 of this week replaces the 6000 that the
         // second device still has from the last one. Its open reward goes as well, because the
         // first device has recorded that week as claimed.
         EXPECT_EQ(topRun.StartDate, Test::ThisWeek);
         EXPECT_EQ(topRun.CurrentScore, 2000);
         EXPECT_FALSE(topRun.HasUnclaimedReward) << "Last week's reward is not offered again";
         EXPECT_EQ(topRun.LastClaimedStartDate, Test::LastWeek);
         EXPECT_EQ(topRun.PreviousBracket, "gold");
     }},
};

TEST_P(TwoDevicesTest, KeepWhatEitherEarnedInOneJoin) {
    const JoinCase& join = GetParam();
    const auto first = [&] { join.first(*this); };
    const auto second = [&] { join.second(*this); };
    // An assertion that fails inside a callback leaves just that callback, so the play and the
    // checks go on after it. The failure is still reported.
    const Copies copies =
        join.shared ? PlayApart([&] { join.shared(*this); }, first, second) : PlayOnBoth(first, second);
    // The general rules of a join are checked before the case's own, for every case alike.
    const ProfilePtr joined = ExpectJoin(copies);
    join.holds(copies, *joined);
}

INSTANTIATE_TEST_SUITE_P(, TwoDevicesTest, testing::ValuesIn(JoinCases),
                         [](const testing::TestParamInfo<JoinCase>& info) { return info.param.name; });

/// A second phone set up from the first one's backup: both then play apart, each with the same files to start from.
class RestoredFromABackupTest : public TwoDevicesTest {};

/// Each case in which the two devices share play before they part, and what a restored phone earns and buys.
std::vector<JoinCase> RestoredCases() {
    std::vector<JoinCase> cases = {
        {"EarnedAndBoughtOnEach",
         [](Test& test) {
             // Spends less than it earns, 300 of 400. The second device spends 2500 after earning
             // just 700, so its purchase draws on the coins from before the backup.
             Test::Run();
             Test::EarnCoins(400);
             ASSERT_EQ(test.BuyProduct("magnet_1"), PurchaseStatus::Success);
             Test::Queue("mini_mystery_box", RewardOrigin::Default);
         },
         [](Test& test) {
             Test::EarnCoins(700);
             ASSERT_EQ(test.BuyProduct("bramble"), PurchaseStatus::Success);
             Test::Queue("super_mystery_box", RewardOrigin::Default);
             Test::Run();
             Test::Run();
         },
         [](const Test::Copies&, ProfileModel& joined) {
             // Since the backup the first phone gains 100 and the second loses 1800, so the join
             // has 1700 less than at the backup. Adding the two balances would count the shared
             // coins twice.
             EXPECT_EQ(joined.Wallet().GetCurrency(CurrencyType::Coins), Test::startCoins + 400 - 300 + 700 - 2500)
                 << "What each phone earned and spent since the backup, once";
             // One run before the backup, then one and two apart. The copies say 2 and 3, whose
             // sum of 5 would count the shared run twice.
             EXPECT_EQ(joined.Stats().TotalRuns, 4);
             EXPECT_TRUE(joined.Characters().OwnedCharacters.contains("bramble"));
             EXPECT_EQ(joined.Upgrades().GetPowerupLevel("magnet"), 1);
             EXPECT_THAT(Test::Waiting(joined, RewardOrigin::Default),
                         ElementsAre("mini_mystery_box", "mystery_box", "super_mystery_box"))
                 << "The box from before the backup once, and the one that each earned";
         },
         [](Test&) {
             Test::Run();
             Test::EarnCoins(3000);
             Test::Queue("mystery_box", RewardOrigin::Default);
             // Read last, so that it includes the 3000 coins just earned. The restored phone
             // starts from this same balance.
             Test::startCoins = CurrentProfile().Wallet().GetCurrency(CurrencyType::Coins);
         }},
    };
    for (const JoinCase& join : JoinCases) {
        // Cases without shared play are left out, because the restored test calls `shared` without
        // asking, and calling an empty `std::function` throws.
        if (join.shared) cases.push_back(join);
    }
    return cases;
}

TEST_P(RestoredFromABackupTest, KeepWhatEitherEarnedInOneJoin) {
    const JoinCase& join = GetParam();
    const Copies copies =
        PlayFromBackup([&] { join.shared(*this); }, [&] { join.first(*this); }, [&] { join.second(*this); });
    // Both phones go on from the same files, so the restored one must have taken an identifier of
    // its own. Otherwise the two copies would pass for the play of one device.
    EXPECT_NE(Read(copies.first)->CloudSync().DeviceId, Read(copies.second)->CloudSync().DeviceId);
    const ProfilePtr joined = ExpectJoin(copies);
    join.holds(copies, *joined);
}

INSTANTIATE_TEST_SUITE_P(, RestoredFromABackupTest, testing::ValuesIn(RestoredCases()),
                         [](const testing::TestParamInfo<JoinCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Quarn::Corvane
