/*
 * Plays the economy with seeded random actions and checks the profile against a separate tally.
 * Each turn runs one action through `Act`, whose helpers change the game and enter the expected
 * effect in `books`; `ReadProfile` then puts the profile into the same form, and the two must be
 * equal. About one turn in five also quits or kills the game and compares again after the
 * relaunch. `claims` remembers which rewards have been due once, so that a repeated claim is
 * expected to give nothing.
 */
#include <gmock/gmock.h>

#include <map>
#include <random>
#include <set>

#include "content/data/product_data.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/calendars/calendar_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/timed_game_test.h"

namespace Quarn::Corvane {
namespace {

/// How much the player has of each thing, by name; nothing is listed with 0.
using Holdings = std::map<std::string, int>;

/// Buys, claims, moves the clock and ends the game at random, and keeps its own books of what the player must have.
class RandomPlayTest : public TimedGameTest, public testing::WithParamInterface<int> {
protected:
    // Owned parts get names such as `kestin.tuxedo`, so that a single map comparison covers them
    // along with currencies and levels. The names must match those that `Book` writes.
    static Holdings ReadProfile() {
        Holdings held;
        const WalletModel& wallet = Profile().Wallet();
        for (const auto& [type, amount] : wallet.Currencies) held[std::string(EnumName(type))] = amount.Value;
        for (const auto& [id, level] : Profile().Upgrades().PowerupLevels) held[id] = level;
        for (const auto& [id, character] : Profile().Characters().OwnedCharacters) {
            for (const auto& outfit : character.Value->OwnedOutfits) held[id + "." + outfit.Value] = 1;
        }
        for (const auto& [id, board] : Profile().Boards().OwnedBoards) {
            held[id] = 1;
            for (const auto& [upgrade, state] : board.Value->OwnedUpgrades) held[id + "." + upgrade] = 1;
        }
        for (const auto& [origin, queue] : wallet.LootboxQueue.UnopenedLootBoxes) held["boxes"] += std::ssize(queue);
        // Zeros are dropped because `Book` erases an entry that reaches 0; a currency spent to
        // nothing or an empty box queue would otherwise make the maps differ.
        std::erase_if(held, [](const auto& entry) { return entry.second == 0; });
        return held;
    }

    void Book(const std::string& name, int change) {
        if ((books[name] += change) == 0) books.erase(name);
    }

    // Currency and boxes add up, while a powerup level replaces the old one and owned things are
    // set to 1, so receiving one again changes nothing.
    void Book(const RewardList& rewards) {
        for (const RewardPtr& reward : rewards) {
            // An id without a dot is kept whole, since `find` then returns npos. For
            // `kestin.tuxedo` this gives `kestin`, and `kestin.default` is booked along with the
            // tuxedo.
            const std::string item = reward->ID.substr(0, reward->ID.find('.'));
            if (reward->Type == RewardType::Currency) Book(reward->ID, reward->Value);
            if (reward->Type == RewardType::LootBox) Book("boxes", 1);
            if (reward->Type == RewardType::Powerup) books[reward->ID] = reward->Value;
            if (reward->IsCharacter()) books[item + ".default"] = books[reward->ID] = 1;
            if (reward->IsBoard()) books[item] = books[reward->ID] = 1;
        }
    }

    // Yields 0 to count - 1, so `count` must be above 0.
    int Draw(int count) { return static_cast<int>(random() % count); }

    /// Returns whether the store took money.
    bool BuySomething() {
        const auto& products = GameData().Products()->Products;
        const ProductPtr product = std::next(products.begin(), Draw(products.size()))->second;
        // A refusal books nothing, so the comparison after the turn also shows that it left the
        // profile as it was.
        if (!product->Cost || Buy(product).Status != PurchaseStatus::Success) return false;
        Book(product->Items);
        if (product->Cost->IsIAP()) {
            books["nova.default"] = 1;
        } else {
            Book(std::string(EnumName(product->Cost->CurrencyType)), -product->Cost->Value);
        }
        return product->Cost->IsIAP();
    }

    void ClaimACalendarDay() {
        const CalendarPtr calendar = AppManagers::Calendars().GetCalendar("firstWeek");
        if (!calendar) return;
        const auto& day = calendar->DailyRewardStates[Draw(calendar->DailyRewardStates.size())];
        // The order of the conditions matters: a locked day must not enter `claims`, or its
        // rewards would not be booked once it opens and is claimed.
        const bool isDue =
            day->Status != CalendarRewardStatus::Locked && claims.insert(fmt::format("day {}", day->Index)).second;
        if (isDue) Book(CalendarManager::GetValidRewards(day->Rewards));
        // Claimed even when not due, so that locked and already claimed days are tried too.
        AppManagers::Calendars().ClaimDailyGift(*calendar, day->Index, CalendarClaimMethod::Regular);
    }

    void ClaimASeasonTier() {
        SeasonHuntManager& manager = AppManagers::SeasonHunt();
        const SeasonTierPtr tier = manager.CurrentSeasonHunt()->Tiers().at(Draw(5));
        // The key holds the season as well, so the same tier index is due again in another season.
        const bool isDue =
            tier->IsUnlocked() && claims.insert(fmt::format("{} {}", tier->SeasonId, tier->TierIndex)).second;
        if (isDue) Book(tier->MainRewardData->TierRewards);
        manager.ClaimTierRewards(tier, false);
    }

    void OpenABox() {
        // The contents are known only from the callback, which must have run before `Act` returns
        // for the turn's comparison to match.
        AppManagers::Rewards().OpenQueuedLootbox(RewardOrigin::Default, [this](const auto&, const RewardList& rewards) {
            Book("boxes", -1);
            Book(rewards);
        });
    }

    /// Backwards too, but neither into the season before nor to before the calendar began.
    void MoveTheClock() {
        const DateTime now = DateTime::Now();
        const DateTime earliest = std::max(DateTime(now.Year(), now.Month(), 1, 1), DateTime(2025, 1, 15, 1));
        // The shift is -30 to +89 hours. From 16 January 2025, 01:00, a draw of 0 would lead to 14
        // January, 19:00, and is held at 15 January, 01:00.
        TravelTo(std::max(now.AddHours(Draw(120) - 30), earliest));
    }

    /// Returns whether the store took money.
    bool Act() {
        switch (Draw(8)) {
            case 0:
                ClaimACalendarDay();
                break;
            case 1:
                ClaimASeasonTier();
                break;
            case 2:
                OpenABox();
                break;
            case 3:
                MoveTheClock();
                break;
            case 4:
                // The tokens are not booked, so the turn passes only if they show up in none of
                // the holdings read back.
                AppManagers::SeasonHunt().AddSeasonTokens(8);
                Profile().Wallet().AddCurrency(CurrencyType::Coins, 1500, RewardOrigin::Pickup);
                Book("Coins", 1500);
                break;
            default:
                return BuySomething();
        }
        return false;
    }

    std::mt19937 random{static_cast<unsigned>(GetParam())};
    Holdings books;
    std::set<std::string> claims;
};

TEST_P(RandomPlayTest, NothingIsChargedWithoutItsGrantGrantedTwiceOrLost) {
    books = ReadProfile();
    OpenStore();
    for (int turn = 0; turn < 200; ++turn) {
        SCOPED_TRACE(turn);
        Step(5);
        const Holdings booksBefore = books;
        const std::set<std::string> claimsBefore = claims;
        const bool paidMoney = Act();
        ASSERT_EQ(ReadProfile(), books);

        const int ending = Draw(10);
        if (ending > 1) continue;
        const int frames = Draw(3);
        Step(frames);
        ending == 0 ? QuitAndRelaunch() : KillAndRelaunch();
        OpenStore();
        // A kill in the very frame may undo the action, but only as a whole, and never a payment to the store.
        if (ending == 1 && frames == 0 && !paidMoney && ReadProfile() == booksBefore) {
            // `claims` must go back with the books; otherwise a reward whose claim was undone
            // would not be booked when it is claimed again.
            books = booksBefore;
            claims = claimsBefore;
        }
        // A half-saved action fails here: coins gone without the item match neither `booksBefore`
        // nor `books`.
        ASSERT_EQ(ReadProfile(), books);
    }
    EXPECT_GT(claims.size(), 7u) << "Both kinds of claim must have come up.";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, testing::Values(1, 2, 3));

}  // namespace
}  // namespace Quarn::Corvane
