/*
 * Checks the word, character and season hunts from the pickup to the reward, each with a small
 * configuration of its own. Letters and tokens go in through MetaGame or the managers, GameLinks
 * tells what the track would offer next, and the wallet and profile show the result. The merge
 * tests set up copies from another device or the server, some with values that play cannot
 * produce, and check what survives.
 */
#include <gmock/gmock.h>

#include "app/app_core.h"
#include "content/data/product_data.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/hunts/character_hunt_manager.h"
#include "meta/events/hunts/letter_hunt_models.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "meta/timed_game_test.h"
#include "profile/merging/model_mergers.h"
#include "profile/profile_manager.h"
#include "runner/session/meta_game.h"
#include "runner/world/game_links.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;

/// Picks up what the track would offer, until the word is done or changes.
std::string PickUpLetters(LetterType hunt, size_t limit) {
    // The letter has to be read before LetterPickedUp, which moves the hunt on. A limit of 9 is
    // longer than the words here, so the loop then ends when no letter is offered.
    std::string picked;
    while (picked.size() < limit && GameLinks::CurrentHuntLetter(hunt)) {
        picked += *GameLinks::CurrentHuntLetter(hunt);
        MetaGame::LetterPickedUp(hunt);
    }
    return picked;
}

class LetterHuntsTest : public TimedGameTest {
protected:
    // The first day of a streak pays 1 coin and later days 10, as the last step of the progression
    // repeats. The character set leaves two blanks to the fillers: index 5 wraps around the three
    // of them to 2, tock, and the next blank goes on to 0, odo.
    LetterHuntsTest()
        : TimedGameTest(R"(
hunts:
  wordHunt:
    words: [RUN]
    rewardProgression: [{type: Currency, id: Coins, value: 1}, {type: Currency, id: Coins, value: 10}]
  characterHunt:
    characterSets: [{id: pair, characters: [kestin, "", ""]}]
    fillerCharacters: {id: fillers, characters: [odo, nova, tock]}
    reward: {type: Currency, id: Coins, value: 100}
liveEvents:
  liveEvents:
    glyphyWeekend: {recurringData: [{characterSetSelection: {set: pair, fillerIndex: 5}}]}
)") {}
};

TEST_F(LetterHuntsTest, AWordPaysOnceADayAndMoreForAStreak) {
    EXPECT_EQ(PickUpLetters(LetterType::WordHunt, 1), "r");
    QuitAndRelaunch();
    EXPECT_EQ(PickUpLetters(LetterType::WordHunt, 9), "un");
    MetaGame::LetterPickedUp(LetterType::WordHunt);
    EXPECT_EQ(Coins(), 1);

    // Both days continue the streak and pay 10 each: 1 + 10 + 10 = 21.
    for (const int day : {16, 17}) {
        TravelTo({2025, 1, day, 8});
        EXPECT_EQ(PickUpLetters(LetterType::WordHunt, 9), "run");
    }
    EXPECT_EQ(Coins(), 21);

    // No word was finished on the 18th, so the streak starts over and this one pays 1 coin.
    TravelTo({2025, 1, 19, 8});
    MetaGame::RefreshWordHunt();
    PickUpLetters(LetterType::WordHunt, 9);
    EXPECT_EQ(Coins(), 22);
}

TEST_F(LetterHuntsTest, AMergeJoinsStreaksThatTouch) {
    const DateTime today(2025, 1, 15);
    // The live copy was checked on the 14th with streak 1. A streak of 3 checked on the 12th
    // touches it and gives 3 + 1 + 1 = 5, which fits a streak that counts from 0: the 9th to the
    // 12th, then the 13th and 14th. Checked on the 11th, it leaves the 12th open, and the live 1
    // stays.
    const auto merged = [&](int daysIdle) {
        WordHuntModel broken;
        broken.LastCheckedDate = today.AddDays(-daysIdle);
        broken.CurrentStreak = 3;
        WordHuntModel alive;
        alive.LastCheckedDate = today.AddDays(-1);
        alive.CurrentStreak = 1;
        broken.MergeFrom(alive, today, {.WordHuntDays = 30, .WordLetters = 3});
        return broken.CurrentStreak;
    };
    EXPECT_EQ(merged(3), 5);
    EXPECT_EQ(merged(4), 1);
}

TEST_F(LetterHuntsTest, TwoCopiesAsFarOnMergeToOneInEitherOrder) {
    const DateTime today(2025, 1, 15);
    const TimedEventLimits limits{.WordHuntDays = 30, .WordLetters = 3, .HuntCharacters = 3, .CharacterLetters = 5};
    WordHuntModel checkedToday, checkedYesterday;
    checkedToday.LastCheckedDate = today;
    checkedYesterday.LastCheckedDate = today.AddDays(-1);
    for (WordHuntModel* words : {&checkedToday, &checkedYesterday}) words->CurrentStreak = 2;
    // Streaks are equal here, so the later date must win whichever side does the merging.
    for (const auto& [own, other] :
         {std::pair(checkedToday, checkedYesterday), std::pair(checkedYesterday, checkedToday)}) {
        WordHuntModel merged = own;
        merged.MergeFrom(other, today, limits);
        EXPECT_EQ(merged.LastCheckedDate, today);
    }

    // Each device gave one of the two characters that the event had won by then.
    CharacterHuntModel first, second;
    for (CharacterHuntModel* hunt : {&first, &second}) {
        hunt->CurrentEventStart = today;
        hunt->CurrentWordIndex = 2;
    }
    // The list holds what is still to be given. A character missing from one list was given on
    // that device, so the merge keeps what both lists hold, here nothing. Joining them would give
    // both characters twice.
    first.PendingCharacterRewards = {1};
    second.PendingCharacterRewards = {0};
    for (const auto& [own, other] : {std::pair(first, second), std::pair(second, first)}) {
        CharacterHuntModel merged;
        merged.OverrideWith(own);
        merged.MergeFrom(other, today, limits);
        EXPECT_THAT(merged.PendingCharacterRewards, testing::IsEmpty());
    }
}

TEST_F(LetterHuntsTest, ACopyWithAStreakOrPlacesThatNoPlayGivesIsNotTaken) {
    const int most = std::numeric_limits<int>::max();
    const DateTime today = AppCore::Time().ClientTime().Date();
    const DateTime last = DateTime(9999, 12, 31);
    WordHuntModel& words = Profile().WordHunt();
    // One word a day since the word hunt began.
    const int longest = ProfileManager::TakeMergeSnapshot().TimedEvents.WordHuntDays;
    ASSERT_GT(longest, 300);
    // Only the last row is a copy that play can reach, and its letter 2 marks it for the check
    // below. The others have a streak longer than the hunt has run, a letter outside the word, or
    // a date far ahead.
    const struct {
        DateTime checked;
        int streak, letter;
    } wordCopies[] = {{today, most, 0}, {today, longest + 1, 0}, {today, 3, -1}, {today, 1, most}, {last, 5, 0},
                      {today, 3, 2}};
    for (const auto& [checked, streak, letter] : wordCopies) {
        words.LastCheckedDate = today;
        words.CurrentStreak = 2;
        words.CurrentLetterIndex = 1;
        ProfileModel server;
        server.WordHunt().LastCheckedDate = checked;
        server.WordHunt().CurrentStreak = streak;
        server.WordHunt().CurrentLetterIndex = letter;
        MergeProfiles(Profile(), server, ProfileManager::TakeMergeSnapshot());
        EXPECT_EQ(words.CurrentStreak, letter == 2 ? 3 : 2) << streak << " " << letter;
    }

    CharacterHuntModel& characters = Profile().CharacterHunt();
    const std::vector<int> many(100'000, 1);
    // Three characters take part, so places run from 0 to 2. Refused are pending places outside
    // that range, doubles, an endless list, word 3, letter 7 where the longest name has 6, and a
    // start far ahead. The last row, at word 2 with 0 and 1 won, is taken.
    const struct {
        DateTime start;
        int word, letter;
        std::vector<int> pending;
    } characterCopies[] = {
        {today, 1, 0, {-1}},   {today, 1, 0, {std::numeric_limits<int>::min()}},
        {today, 1, 0, {0, 0}}, {today, 1, 0, {3}},
        {today, 1, 0, many},   {today, 3, 0, {0}},
        {today, 1, 7, {0}},    {last, 1, 0, {0}},
        {today, 2, 1, {0, 1}},
    };
    for (const auto& [start, word, letter, pending] : characterCopies) {
        characters.OverrideWith(CharacterHuntModel());
        characters.CurrentEventStart = today;
        ProfileModel server;
        server.CharacterHunt().CurrentEventStart = start;
        server.CharacterHunt().CurrentWordIndex = word;
        server.CharacterHunt().CurrentLetterIndex = letter;
        server.CharacterHunt().PendingCharacterRewards = pending;
        MergeProfiles(Profile(), server, ProfileManager::TakeMergeSnapshot());
        EXPECT_EQ(characters.CurrentWordIndex, word == 2 ? 2 : 0) << word << " " << letter << " " << pending.size();
    }
}

TEST_F(LetterHuntsTest, TheWeekendWalksItsCharactersOnce) {
    EXPECT_FALSE(GameLinks::CurrentHuntLetter(LetterType::CharacterHunt));
    TravelTo({2025, 1, 18, 9});
    EXPECT_THAT(AppManagers::CharacterHunt().GetCharacterSet(), ElementsAre("kestin", "tock", "odo"));
    EXPECT_TRUE(GameLinks::IsHuntedCharacterSelected());
    EXPECT_EQ(PickUpLetters(LetterType::CharacterHunt, 6), "kestin");
    EXPECT_FALSE(GameLinks::IsHuntedCharacterSelected());
    // A skip for keys takes them only with the skip.
    const Currency price(CurrencyType::Keys, 2);
    Profile().Wallet().SetCurrency(CurrencyType::Keys, 1);
    // The price is 2, so 1 key is refused and 4 leave 2. The skip passes over tock, which is why
    // place 1 is missing from the pending list below and two finished words pay 200.
    EXPECT_FALSE(AppManagers::CharacterHunt().CharacterHuntCharacterSkipped(&price));
    Profile().Wallet().SetCurrency(CurrencyType::Keys, 4);
    EXPECT_TRUE(AppManagers::CharacterHunt().CharacterHuntCharacterSkipped(&price));
    EXPECT_EQ(Balance(CurrencyType::Keys), 2);

    SetTime({2025, 1, 19, 9});
    QuitAndRelaunch();
    EXPECT_EQ(PickUpLetters(LetterType::CharacterHunt, 9), "odo");
    MetaGame::LetterPickedUp(LetterType::CharacterHunt);
    EXPECT_EQ(Coins(), 200);
    EXPECT_THAT(Profile().CharacterHunt().PendingCharacterRewards, ElementsAre(0, 2));
    EXPECT_FALSE(AppManagers::CharacterHunt().CharacterHuntCharacterSkipped(&price)) << "the last has no next";
    EXPECT_EQ(Balance(CurrencyType::Keys), 2);

    TravelTo({2025, 1, 25, 9});
    EXPECT_EQ(GameLinks::CurrentHuntLetter(LetterType::CharacterHunt), 'k');
}

class SeasonHuntTest : public TimedGameTest {
protected:
    // The first season lasts 259200 seconds, three days, to midnight on the 18th, so none runs on
    // the 18th and 19th. Token counts go on across the parts, with tiers at 2, 4, 6 and 8, and the
    // second part opens a day after the first. The player already has the rewards of tiers 0 and
    // 1, and only tier 1 has a fallback. The second season opens with a tier that needs no tokens.
    SeasonHuntTest()
        : TimedGameTest(R"(
scheduler:
  timeSlots+:
    - {id: first, startTime: 2025-01-15T00:00:00Z, duration: 259200}
    - {id: second, startTime: 2025-01-20T00:00:00Z, duration: 259200}
hunts:
  seasonHuntConfiguration: {skipPricePerToken: {currencyType: Coins, value: 10}}
  seasonHunts:
    - timeSlot: first
      seasonTokenId: default
      seasonParts:
        - totalTokens: 4
          rewards:
            - {tokensRequired: 2, tierRewards: [{type: Character, id: kestin.default}]}
            - tokensRequired: 4
              tierRewards: [{type: Hoverboard, id: default}]
              fallbackRewards: [{type: Currency, id: Coins, value: 7}]
        - totalTokens: 8
          rewards:
            - {tokensRequired: 6, tierRewards: [{type: Hoverboard, id: skylark}]}
            - {tokensRequired: 8, tierRewards: [{type: Currency, id: Coins, value: 500}]}
    - timeSlot: second
      seasonTokenId: default
      seasonParts: [{totalTokens: 4, rewards: [{tokensRequired: 0, tierRewards: [{type: Currency, id: Coins}]}]}]
)") {}

    static SeasonHuntManager& Manager() { return AppManagers::SeasonHunt(); }
    static SeasonHunt& Hunt() { return *Manager().CurrentSeasonHunt(); }
    static bool HasBadge(int tier) {
        return AppManagers::InGameNotifications().IsNotificationActive(
            InGameNotificationsHelper::SeasonHuntRewardNotification(tier), true);
    }
    static PurchaseStatus Skip() {
        // The callback fills a local, so SkipCurrentTier has to answer before it returns.
        PurchaseStatus status = {};
        Manager().SkipCurrentTier([&](const PurchaseEventData& result) { status = result.Status; });
        return status;
    }
};

TEST_F(SeasonHuntTest, TiersWaitForTheirTokensAndTheirDay) {
    for (int token = 0; token < 3; ++token) MetaGame::SeasonTokenPickedUp();
    EXPECT_EQ(Hunt().CurrentTierIndex(), 1);
    EXPECT_FALSE(GameLinks::IsTokenSpawningThrottled());
    // These make 8 tokens, but the second part is closed until the next day, so the tier stops at
    // 2 and spawning is throttled. The surplus is kept: when the day changes, it fills both
    // remaining tiers.
    Manager().AddSeasonTokens(5);
    EXPECT_EQ(Hunt().CurrentTierIndex(), 2);
    EXPECT_TRUE(GameLinks::IsTokenSpawningThrottled());

    SetTime({2025, 1, 16, 1});
    MetaGame::RefreshSeasonHunt();
    EXPECT_TRUE(GameLinks::IsSeasonHuntComplete());
}

TEST_F(SeasonHuntTest, ATierWithNothingToGiveDoesNotBlockTheNext) {
    Manager().AddSeasonTokens(4);
    EXPECT_TRUE(HasBadge(0));
    // The tier has nothing to give, yet the claim must count, or its badge would stay and tier 1
    // would not come next.
    EXPECT_TRUE(Manager().ClaimTierRewards(Hunt().NextClaimableTier(), false).empty());
    EXPECT_FALSE(HasBadge(0));

    const SeasonTierPtr heldByAScreen = Hunt().NextClaimableTier();
    TravelTo({2025, 1, 15, 13});
    // Claims twice with a tier fetched before the clock moved, as from a screen left open. It pays
    // the fallback of 7 once, and the display then names those coins.
    Manager().ClaimTierRewards(heldByAScreen, false);
    Manager().ClaimTierRewards(heldByAScreen, false);
    EXPECT_EQ(Coins(), 7);
    EXPECT_EQ(Manager().GetDisplayedTierRewards(1).at(0)->Value, 7);
    EXPECT_FALSE(Hunt().NextClaimableTier());
}

TEST_F(SeasonHuntTest, ASkipSellsOnlyTokensThatAreMissing) {
    EXPECT_EQ(Skip(), PurchaseStatus::InsufficientFunds);
    Profile().Wallet().SetCurrency(CurrencyType::Coins, 25);
    // Tier 0 lacks 2 tokens at 10 coins each, so 20 of the 25 go.
    EXPECT_EQ(Skip(), PurchaseStatus::Success);
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(Hunt().CurrentTierIndex(), 1);

    // 2 + 5 = 7 tokens cover the 4 of the first part and the second is not open, so there is
    // nothing to sell. The answer is Error, not InsufficientFunds, though 5 coins would not buy a
    // token either.
    Manager().AddSeasonTokens(5);
    EXPECT_EQ(Skip(), PurchaseStatus::Error);
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(Hunt().CurrentTokens(), 7);
}

TEST_F(SeasonHuntTest, TheEndGivesWaitingItemsAndTheNextSeasonStartsAfresh) {
    TravelTo({2025, 1, 16, 12});
    // On the second day this unlocks all four tiers. After the end the board skylark comes by
    // itself, while coins left unclaimed are not paid.
    Manager().AddSeasonTokens(8);
    SetTime({2025, 1, 19});
    QuitAndRelaunch();
    EXPECT_TRUE(Hunt().IsExpired());
    EXPECT_FALSE(GameLinks::ShouldSpawnSeasonTokens());
    EXPECT_TRUE(AppManagers::Boards().IsOwned("skylark"));
    EXPECT_EQ(Coins(), 0);

    TravelTo({2025, 1, 20, 12});
    EXPECT_EQ(Hunt().CurrentTokens(), 0);
    EXPECT_FALSE(GameLinks::ShouldSpawnSeasonTokens()) << "The gift waits.";
    Manager().ClaimTierRewards(Hunt().NextClaimableTier(), false);
    EXPECT_TRUE(GameLinks::ShouldSpawnSeasonTokens());
}

TEST_F(SeasonHuntTest, AnExpiryThatFollowsTheSeasonEndsWithItAndWithoutOneLastsItsTime) {
    using enum ModifierExpirationStrategy;
    constexpr int64_t Minute = 60000;
    // When, and how long a season that runs then still lasts.
    const std::pair<DateTime, std::optional<int64_t>> moments[] = {
        {{2025, 1, 10}, std::nullopt},
        {{2025, 1, 17, 12}, 12 * 60 * Minute},
        {{2025, 1, 17, 23, 59, 30}, 30000},
        {{2025, 1, 19}, std::nullopt},
    };
    // Half a minute before the season's end, Time gives 60 seconds, CurrentSeason 30,
    // CurrentSeasonOrTime the shorter of the two, and None ends at once. With no season running,
    // all but None give the full minute.
    for (const auto& [moment, toSeasonEnd] : moments) {
        SCOPED_TRACE(moment.ToString());
        TravelTo(moment);
        const int64_t now = AppCore::Time().ClientUnixTime();
        SchedulerManager& scheduler = AppManagers::Scheduler();
        EXPECT_EQ(scheduler.GetExpirationFromDuration(Minute, Time), now + Minute);
        EXPECT_EQ(scheduler.GetExpirationFromDuration(Minute, CurrentSeason), now + toSeasonEnd.value_or(Minute));
        EXPECT_EQ(scheduler.GetExpirationFromDuration(Minute, CurrentSeasonOrTime),
                  now + std::min(Minute, toSeasonEnd.value_or(Minute)));
        EXPECT_EQ(scheduler.GetExpirationFromDuration(Minute, None), now);
    }
}

std::shared_ptr<SeasonHuntRewardState> RewardState(int tier, std::vector<SeasonRewardStatus> statuses) {
    auto state = std::make_shared<SeasonHuntRewardState>();
    state->TierIndex = tier;
    state->MainRewardsStatus = std::move(statuses);
    return state;
}

TEST_F(SeasonHuntTest, TiersAndStatusesThatTheSeasonLacksAreNeitherMergedNorLoaded) {
    using enum SeasonRewardStatus;
    const int most = std::numeric_limits<int>::max();
    const struct {
        int tokens, merged, unlocked;
    } cases[] = {{most, 8, 2}, {-5, 3, 1}};
    // Too many tokens are cut to the season's 8, and the server's valid claim is taken. Negative
    // ones turn the whole copy down, so the 3 local tokens stay and tier 0 remains unclaimed.
    for (const auto& [tokens, merged, unlocked] : cases) {
        SCOPED_TRACE(tokens);
        Profile().SeasonHunt().SetActiveSeasonHunt("first");
        Manager().ForceRefresh();
        Manager().AddSeasonTokens(3);
        ProfileModel server;
        server.SeasonHunt().CurrentTimeSlotId = "first";
        server.SeasonHunt().CollectedTokens = tokens;
        // The first four records are each wrong in one way: a tier past the end, a negative tier,
        // an unknown status, and two statuses for the single reward of tier 0.
        server.SeasonHunt().Rewards = {RewardState(most, {None}), RewardState(-1, {Claimed}),
                                       RewardState(1, {SeasonRewardStatus(7)}), RewardState(0, {Claimed, Claimed}),
                                       RewardState(0, {Claimed})};
        MergeProfiles(Profile(), server, ProfileManager::TakeMergeSnapshot());
        Manager().ForceRefresh();
        EXPECT_EQ(Hunt().CurrentTokens(), merged);
        // Tier 0 was claimed on the server, and its tokens unlock tier 1 here; the rest wait for their day.
        ASSERT_EQ(Profile().SeasonHunt().RewardCount(), unlocked);
        EXPECT_EQ(Hunt().Tiers()[0]->IsMainRewardClaimed(), tokens > 3);
    }

    // These edits go straight into the model, so NotifyChanges follows before the relaunch. On
    // loading, the tier that does not exist is dropped and tier 0 is unlocked again, as its 3
    // tokens allow.
    Profile().SeasonHunt().Rewards[0]->MainRewardsStatus = {SeasonRewardStatus(7)};
    Profile().SeasonHunt().Rewards.push_back(RewardState(most, {Unlocked}));
    Profile().SeasonHunt().NotifyChanges();
    QuitAndRelaunch();
    ASSERT_EQ(Profile().SeasonHunt().RewardCount(), 1);
    EXPECT_TRUE(Profile().SeasonHunt().Rewards[0]->IsUnlocked());
}

}  // namespace
}  // namespace Quarn::Corvane
