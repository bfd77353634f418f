/*
 * Plays a server that sends gifts and profile copies, and checks what the game accepts from it.
 * Gifts go in through mail or promo codes. Copies are made by `MergeACopy`, which changes the live
 * profile, uploads it, changes it back and then merges the upload. Most results are read after
 * `QuitAndRelaunch`, so they also prove what was saved. The loopback server belongs to the fixture
 * and keeps its accounts and data across these relaunches.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "app/app_core.h"
#include "assets/hoverboard_loader.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/pending_lootboxes.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/promo_codes_manager.h"
#include "meta/events/calendars/calendar_manager.h"
#include "meta/events/hunts/season_hunt_model.h"
#include "meta/events/mail/mail_box_manager.h"
#include "meta/progress_test.h"
#include "online/auth/auth_manager.h"
#include "online/connectivity/app_network.h"
#include "online/services/app_services.h"
#include "online/services/profile_service.h"
#include "online/social/social_connection_helper.h"
#include "online/social/social_integration.h"
#include "platform/platform.h"
#include "platform/standins/sign_in_sdks.h"
#include "presentation/menu/board_controller.h"
#include "profile/merging/known_items.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/data_consent_model.h"
#include "profile/profile_manager.h"
#include "profile/remote/profile_remote_provider.h"
#include "support/game/always_online.h"
#include "support/game/loopback_server.h"

namespace Quarn::Corvane {
namespace {

/// Gifts and copies of the profile from the stand-in server, through the real network stack.
class OutsideRewards : public ProgressTest {
protected:
    OutsideRewards() : ProgressTest({}, true) {}
    // The body runs before the members are destroyed, so the game is restarted while `server`
    // still exists.
    ~OutsideRewards() override { Restart(); }

    // Order matters here: the addresses are set before the user is initialized, since that already
    // talks to the server, and the social providers come last because they build on that user.
    void InitializeManagers() override {
        ProgressTest::InitializeManagers();
        // Runs again at a relaunch and overwrites the age, which is why the consent test checks
        // the age before it relaunches.
        Profile().DataConsent().SetAge(30);
        AppCore::Network().Initialize(std::make_unique<AlwaysOnline>());
        AppServices::Instance().SetupEndpoint(server.Url());
        AppManagers::Auth().Setup(server.Url());
        Await(AppManagers::Auth().InitializeUser());
        Await(AppManagers::Auth().SocialIntegration().InitializeProviders(true));
    }

    /// Each gives the attachments, a JSON list, in its own way, and returns what the game showed as given.
    RewardList ByMail(const std::string& attachments) {
        // The counter is shared by all helpers of the fixture, so no id or code is used twice
        // within a test.
        const std::string id = fmt::format("gift{}", ++_sent);
        server.Server().SendMail(AppManagers::Auth().GetUserId(),
                                 fmt::format(R"({{"id": "{}", "attachments": {}}})", id, attachments));
        MailBoxManager& mailbox = AppManagers::MailBox();
        // The mail was put on the server a moment ago, so the mailbox is told to fetch again.
        mailbox.NeedsRefresh = true;
        Await(mailbox.FetchMail());
        const auto mail = std::ranges::find(mailbox.Mailbox(), id, &Mail::ID);
        // Mail that did not arrive gives an empty list, which the caller sees as a wrong number of
        // rewards rather than a crash.
        if (mail == mailbox.Mailbox().end()) return {};
        return Await(mailbox.ClaimMail(*mail));
    }
    RewardList ByPromoCode(const std::string& attachments) {
        const std::string code = fmt::format("CODE{}", ++_sent);
        server.Server().AddPromoCode(code, attachments);
        return Await(AppManagers::PromoCodes().Redeem(code)).Attachments;
    }

    /// Signs in, leaves on the server the copy that `server` makes of the profile as another device would, turns the
    /// profile back into the device's own with `device`, and merges the server's copy in.
    void MergeACopy(const std::function<void(ProfileModel&)>& serverCopy,
                    const std::function<void(ProfileModel&)>& device) {
        // Signing in is needed once; a test that calls this in a loop finds the account connected
        // from the second round on.
        if (!AppManagers::Auth().IsConnectedToProvider(AuthProvider::Facebook)) {
            Service<FacebookSdk>().SetAccount("ada");
            ASSERT_TRUE(Await(SocialProviderConnectionHelper::ConnectToSocialProvider(AuthProvider::Facebook)));
        }
        // The upload that signing in asks for must not land on top of the copy.
        int quietFrames = 0;
        // Ten idle frames in a row are required, and one busy frame sets the count back to zero. A
        // single idle frame would not do, because a request can still follow from a job that has
        // just finished; such jobs are completed in every frame for that reason.
        ASSERT_TRUE(StepUntil([&] {
            FinishWorkerJobs();
            quietFrames = Platform::Current().Http().IsBusy() ? 0 : quietFrames + 1;
            return quietFrames >= 10;
        }));
        ProfileManager& profiles = AppManagers::Profiles();
        // Both callbacks work on the same live profile, one after the other. `device` therefore
        // has to undo or overwrite everything that `serverCopy` changed, or the change would be
        // present on the device before the merge and the test would prove nothing.
        serverCopy(Profile());
        // The two sides get different marks with the same number, such as "tablet1" and "phone1",
        // so neither passes for the state the other last synced.
        Profile().CloudSync().LastSync = fmt::format("tablet{}", ++_sent);
        // From a build that kept no shared counts and numbered no boxes, so that the copy's amounts stand as they are.
        CloudSyncModel& sync = Profile().CloudSync();
        // These three are emptied only while the copy is generated, and put back before the merge
        // so that the device keeps its own identity and counts.
        const std::string deviceId = std::exchange(sync.DeviceId, "");
        const auto counts = std::exchange(sync.Counts, {});
        const BoxNumbers boxes = std::exchange(sync.Boxes, {});
        const std::string copy = profiles.GenerateRemoteData();
        sync.DeviceId = deviceId;
        sync.Counts = counts;
        sync.Boxes = boxes;
        // The upload has to succeed before the device's state is restored, since the merge below
        // reads it back from the server. On failure only this helper returns.
        ASSERT_TRUE(Await(AppServices::Instance().Profile().StoreProfile({copy, ProfileRemoteProvider::CurrentVersion}))
                        ->IsSuccess);
        device(Profile());
        Profile().CloudSync().LastSync = fmt::format("phone{}", _sent);
        ASSERT_TRUE(Await(profiles.LoadRemoteMigrateAndMerge()));
    }

    // Declared as a member so that it outlives every relaunch within a test.
    LoopbackServer server;

private:
    int _sent = 0;
};

// Every bad gift travels with a good one of two keys. The good one must arrive, so a refusal may
// not discard the whole delivery, and it must be the only one shown.
TEST_F(OutsideRewards, AGiftBelowOneOrOfNothingGivableIsRefusedAndAHugeOneStopsAtTheLimitFromEverySource) {
    const std::pair<const char*, std::function<RewardList(const std::string&)>> sources[] = {
        {"mail", [this](const std::string& gift) { return ByMail(gift); }},
        {"promo code", [this](const std::string& gift) { return ByPromoCode(gift); }}};
    const char* bad[] = {
        R"({"type": "Currency", "id": "Coins", "value": -100000})",
        R"({"type": "Currency", "id": "Coins", "value": 0})",
        R"({"type": "SeasonHuntToken", "id": "season_token", "value": -2147483648})",
        R"({"type": "LootBox", "id": "mystery_box", "value": -1})",
        // What this game does not have, or never gives.
        R"({"type": "Currency", "id": "Gems", "value": 50})",
        R"({"type": "Character", "id": "nobody", "value": 1})",
        R"({"type": "Hoverboard", "id": "board_nowhere", "value": 1})",
        R"({"type": "Hoverboard", "id": "default.u0", "value": 1})",
        R"({"type": "Character", "id": "odo.gone", "value": 1})",
        R"({"type": "LootBox", "id": "crate", "value": 1})",
        R"({"type": "Trophy", "id": "cup", "value": 1})",
        R"({"type": "Powerup", "id": "glider", "value": 1})",
        R"({"type": "Powerup", "id": "magnet", "value": 7})",
        R"({"type": "Upgrade", "id": "tripleCoins", "value": 1})",
        R"({"type": "City", "id": "paris", "value": 1})",
    };
    WalletModel& wallet = Profile().Wallet();
    // Starting from 500 coins lets a negative gift show up as a loss.
    wallet.SetCurrency(CurrencyType::Coins, 500);
    for (const auto& [source, give] : sources) {
        for (const char* reward : bad) {
            SCOPED_TRACE(fmt::format("{}: {}", source, reward));
            // Read anew for each gift, because the keys that came with the earlier ones add up.
            const int keys = Balance(CurrencyType::Keys);
            const RewardList shown =
                give(fmt::format(R"([{}, {{"type": "Currency", "id": "Keys", "value": 2}}])", reward));
            // Asserted, not just expected, because the next line reads the first element.
            ASSERT_EQ(shown.size(), 1u) << "only what is given is shown";
            EXPECT_EQ(shown[0]->ID, "Keys");
            EXPECT_EQ(Balance(CurrencyType::Keys), keys + 2);
            EXPECT_EQ(Coins(), 500);
            EXPECT_EQ(Profile().SeasonHunt().CollectedTokens, 0);
            EXPECT_TRUE(wallet.PeekNextPendingLootBox(RewardOrigin::Default).empty());
            // Taken in every round, so an error left over from one gift can't vouch for the next.
            EXPECT_TRUE(TakeError("Refused a reward"));
        }
    }

    const std::string huge = R"({"type": "Currency", "id": "Coins", "value": 2147483647},
                                {"type": "SeasonHuntToken", "id": "season_token", "value": 2147483647})";
    // The mail carries the pair twice, so the limit is hit within one delivery, and the promo code
    // then adds to a balance that is already full. Neither may wrap round to a negative number.
    ByMail("[" + huge + ", " + huge + "]");
    ByPromoCode("[" + huge + "]");
    QuitAndRelaunch();
    EXPECT_EQ(Coins(), INT32_MAX);
    EXPECT_EQ(Profile().SeasonHunt().CollectedTokens, INT32_MAX);
}

TEST_F(OutsideRewards, AServerCopyNeitherTakesABalanceBelowZeroNorSwapsItForASmallerOne) {
    const int64_t now = AppCore::Time().ClientUnixTime();
    const int64_t day = 24 * 3600 * 1000;
    using ExpirableFactory::Permanent;
    using ExpirableFactory::Time;
    // `device` and `server` are the two balances before the merge, with `nullopt` for no entry on
    // the device. `won` is added after the merge and `saved` is what the relaunched game must
    // hold. For score boosters the device's 4 beats the negative copy, and 3 won make 7. For
    // hoverboards 2 and 9 give 9, not 11: the larger balance is kept, not the sum.
    const struct {
        CurrencyType type;
        std::optional<ExpirableValue<int>> device;
        ExpirableValue<int> server;
        int won;
        ExpirableValue<int> saved;
    } cases[] = {
        {CurrencyType::HeadStarts, std::nullopt, Permanent(-100000), 2, Permanent(2)},
        {CurrencyType::ScoreBoosters, Permanent(4), Permanent(INT32_MIN), 3, Permanent(7)},
        {CurrencyType::Keys, std::nullopt, Permanent(7), 0, Permanent(7)},
        {CurrencyType::Hoverboards, Permanent(2), Permanent(9), 0, Permanent(9)},
        {CurrencyType::Coins, Permanent(100), Permanent(INT32_MAX), 5, Permanent(INT32_MAX)},
        // Event coins that the other device holds for a later season are fewer, and the device's own stay.
        {CurrencyType::EventCoins, Time(500, now + 7 * day), Time(20, now + 14 * day), 0, Time(500, now + 7 * day)},
        // Those that it held for a season that is over count for nothing.
        {CurrencyType::Tickets, Time(30, now + day), Time(900, now - day), 0, Time(30, now + day)},
    };
    // Turns a choice of column into a callback that fills the wallet. `pick` is captured by value
    // because the returned callback outlives this call, while `cases` can be held by reference.
    const auto fill = [&](auto pick) {
        return [&, pick](ProfileModel& profile) {
            // Clearing first makes a `nullopt` mean that the currency has no entry; otherwise the
            // server's amounts would still be there when the device's are filled in.
            profile.Wallet().Currencies.clear();
            for (const auto& test : cases) {
                if (const std::optional<ExpirableValue<int>> amount = pick(test)) {
                    profile.Wallet().Currencies[test.type] = *amount;
                }
            }
        };
    };
    // Wrapped in an optional so that both columns fit the same test in `fill`.
    MergeACopy(fill([](const auto& test) { return std::optional(test.server); }),
               fill([](const auto& test) { return test.device; }));
    // Winning something after the merge shows whether a negative balance was really gone: with
    // -100000 still underneath, two head starts could not end up as 2.
    for (const auto& test : cases) {
        if (test.won > 0) Profile().Wallet().AddCurrency(test.type, test.won, RewardOrigin::Run);
    }
    QuitAndRelaunch();
    for (const auto& test : cases) {
        SCOPED_TRACE(fmt::format("{}", test.type));
        const ExpirableValue<int>* saved = Profile().Wallet().Currencies.TryGet(test.type);
        // The entry is dereferenced next, so a missing one has to end the test here.
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->ToString(), test.saved.ToString());
    }
}

// The copy is given an upgrade, characters, levels and currencies that the merge has to leave out.
// The second callback takes them off the device again, so anything found afterwards can only have
// come from the server.
TEST_F(OutsideRewards, AServerCopyBringsOnlyTheItemsOfTheGameAndTheStartLoadsTheBoardThatIsSelected) {
    const auto unknownCurrencies = {static_cast<CurrencyType>(99), static_cast<CurrencyType>(-1)};
    MergeACopy(
        [&](ProfileModel& copy) {
            copy.Boards().GetOwnedBoard("default")->OwnedUpgrades["u0"] = ExpirableFactory::Permanent(true);
            for (int index = 0; index < 1000; ++index) {
                auto character = std::make_shared<OwnedCharacterState>();
                character->ID = fmt::format("unknown{}", index);
                character->AddOutfit("default");
                copy.Characters().OwnedCharacters[character->ID] = ExpirableFactory::Permanent(character);
            }
            copy.Upgrades().PowerupLevels = {{"magnet", INT32_MAX}, {"jetpack", -5}};
            for (const CurrencyType type : unknownCurrencies) copy.Wallet().Currencies[type].Value = 7;
        },
        [&](ProfileModel& device) {
            device.Boards().GetOwnedBoard("default")->OwnedUpgrades.erase("u0");
            // Cleared completely and given one character, so the check after the relaunch can name
            // the exact content.
            device.Characters().OwnedCharacters.clear();
            device.Characters().AddCharacter(CharacterOutfitIdentifier("kestin", "default"));
            // The device has a sound level for magnet and none for jetpack: the first must survive
            // 2147483647, and the second must not appear with -5.
            device.Upgrades().PowerupLevels = {{"magnet", 2}};
            for (const CurrencyType type : unknownCurrencies) device.Wallet().Currencies.erase(type);
        });
    QuitAndRelaunch();

    EXPECT_TRUE(Profile().Boards().GetBoardActiveUpgrades("default").empty());
    EXPECT_THAT(Profile().Characters().OwnedCharacters.Keys(), testing::ElementsAre("kestin"));
    EXPECT_THAT(Profile().Upgrades().PowerupLevels.Keys(), testing::ElementsAre("magnet"));
    EXPECT_EQ(Profile().Upgrades().GetPowerupLevel("magnet"), 2);
    for (const CurrencyType type : unknownCurrencies) EXPECT_FALSE(Profile().Wallet().Currencies.contains(type));
    // Loads the selected board with the upgrades that the merged profile reports, as proof that
    // the profile is usable and not merely filtered.
    HoverboardLoader board("default", BoardPurpose::Run, Profile().Boards().GetSelectedBoardActiveUpgrades());
    board.Load();
    // Loading finishes over several frames, so the game is stepped until the controller exists.
    EXPECT_TRUE(StepUntil([&] { return board.BoardController() != nullptr; }));
}

TEST_F(OutsideRewards, AServerCopyQueuesNoMoreBoxesThanPlayLeavesWaitingAndTheDevicesOwnComeFirst) {
    constexpr size_t most = KnownItems::MaxQueuedLootBoxes;
    // The last argument ends up as the analytics origin of a box. It has no part in choosing the
    // queue, and serves here as a label telling whose boxes survived.
    const auto fill = [](PendingLootboxes& boxes, RewardOrigin queue, size_t count, RewardOrigin grantedFor) {
        for (size_t box = 0; box < count; ++box) {
            boxes.UnopenedLootBoxes[queue].push_back({"mystery_box", 1, queue, grantedFor});
        }
    };
    MergeACopy(
        [&](ProfileModel& copy) {
            PendingLootboxes& boxes = copy.Wallet().LootboxQueue;
            boxes.ClearAll();
            // Two queues are far over the limit, and the third holds exactly `most` boxes, which
            // must pass uncut.
            fill(boxes, RewardOrigin::Default, 100000, RewardOrigin::Shop);
            fill(boxes, RewardOrigin::GlyphyWeekend, 5000, RewardOrigin::GlyphyWeekend);
            fill(boxes, RewardOrigin::SeasonHunt, most, RewardOrigin::SeasonHunt);
        },
        [&](ProfileModel& device) {
            PendingLootboxes& boxes = device.Wallet().LootboxQueue;
            boxes.ClearAll();
            // Two boxes labelled `Mission`, against the copy's `Shop`, make the device's share of
            // the queue recognizable.
            fill(boxes, RewardOrigin::Default, 2, RewardOrigin::Mission);
        });
    QuitAndRelaunch();

    const auto& queues = Profile().Wallet().LootboxQueue.UnopenedLootBoxes;
    for (const RewardOrigin queue : {RewardOrigin::Default, RewardOrigin::GlyphyWeekend, RewardOrigin::SeasonHunt}) {
        // `at` throws if a queue was dropped altogether, and a queue that is too short fails here
        // before its labels are compared.
        ASSERT_EQ(queues.at(queue).size(), most) << fmt::format("{}", queue);
    }
    // The expected queue has the limit's length: the device's two boxes in front, then the copy's,
    // cut to `most` - 2.
    std::vector<RewardOrigin> defaults(most, RewardOrigin::Shop), saved;
    defaults[0] = defaults[1] = RewardOrigin::Mission;
    for (const PendingLootboxItem& box : queues.at(RewardOrigin::Default)) saved.push_back(box.AnalyticsOrigin);
    EXPECT_EQ(saved, defaults);
}

// The consent and the age are settled separately. A refusal wins whichever side it is on and
// whenever that side registered, but a consent given wins over a question not yet asked. The age
// comes from the side with the earlier registration, even if the other side decides the consent:
// in the first case the device's refusal stands together with the server's age of 20.
TEST_F(OutsideRewards, ARefusalOnEitherDeviceStandsWhileTheFirstDeclaredAgeHolds) {
    const DateTime longAgo(2020, 3, 1);
    const DateTime today = AppCore::Time().ClientToday();
    const struct {
        ConsentStatus device;
        DateTime deviceRegistered;
        ConsentStatus server;
        DateTime serverRegistered;
        ConsentStatus merged;
        int age;
    } cases[] = {
        {ConsentStatus::Refused, today, ConsentStatus::Given, longAgo, ConsentStatus::Refused, 20},
        {ConsentStatus::Given, longAgo, ConsentStatus::Refused, today, ConsentStatus::Refused, 30},
        {ConsentStatus::NotAsked, today, ConsentStatus::Given, longAgo, ConsentStatus::Given, 20},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(fmt::format("{} here, {} on the server", test.device, test.server));
        const auto consent = [](ConsentStatus status, int age, DateTime registered) {
            // Captured by value, because the callback is run after `consent` has returned and its
            // parameters are gone.
            return [=](ProfileModel& profile) {
                DataConsentModel& model = profile.DataConsent();
                model.Age = age;
                model.RegistrationDate = registered;
                model.Consent = status;
            };
        };
        // The ages 20 and 40 belong to the server, 30 and 35 to the device, the lower of each pair
        // going with the early registration. All four differ, so the merged age shows which side
        // it came from. Both callbacks set all three fields, so nothing carries over from the case
        // before.
        MergeACopy(consent(test.server, test.serverRegistered == longAgo ? 20 : 40, test.serverRegistered),
                   consent(test.device, test.deviceRegistered == longAgo ? 30 : 35, test.deviceRegistered));
        EXPECT_EQ(Profile().DataConsent().Age, test.age) << "the age that was declared first";
        // Each launch of this game declares an age of its own, which leaves the consent alone.
        QuitAndRelaunch();
        EXPECT_EQ(EnumName(Profile().DataConsent().Consent), EnumName(test.merged));
        // `NotAsked` and `Refused` both have to count as not given.
        EXPECT_EQ(Profile().DataConsent().IsConsentGiven(), test.merged == ConsentStatus::Given);
    }
}

// The device has not been given the calendar yet, so the copy's would stand whole.
TEST_F(OutsideRewards, AServerCopyOfACalendarPaysNoMoreThanTheGameGivesOfAReward) {
    const std::string id = "firstWeek";
    // Asking for the calendar first makes sure that the game has it, since the copy below changes
    // the state of its first day.
    ASSERT_TRUE(AppManagers::Calendars().GetCalendar(id));
    MergeACopy(
        [&](ProfileModel& copy) {
            auto inflated = std::make_shared<RewardWithFallback>();
            // Far more than the game's own reward for that day, and still within an `int`, so it
            // can't be refused merely for overflowing.
            inflated->Reward = std::make_shared<RewardItemData>(RewardType::Currency, "Coins", 2'000'000'000);
            copy.Calendar().GetById(id)->DailyRewardStates.at(0)->Rewards = {inflated};
        },
        [&](ProfileModel& device) {
            // Both the calendar and its assignment are removed; with either left behind, the
            // device would still know something of the calendar.
            device.Calendar().CalendarInstances.erase(id);
            device.Calendar().AssignedCalendars.erase(id);
        });
    QuitAndRelaunch();

    // Fetched again after the relaunch, because the objects from before it belong to the previous
    // run.
    const CalendarPtr calendar = AppManagers::Calendars().GetCalendar(id);
    ASSERT_TRUE(calendar);
    const int64_t coins = Coins();
    // Index 0 is the day whose reward was inflated in the copy.
    AppManagers::Calendars().ClaimDailyGift(*calendar, 0, CalendarClaimMethod::Regular);
    // The difference is compared, so the coins already in the wallet don't matter: the claim pays
    // the game's 250 and not the copy's two billion.
    EXPECT_EQ(Coins() - coins, 250);
}

}  // namespace
}  // namespace Quarn::Corvane
