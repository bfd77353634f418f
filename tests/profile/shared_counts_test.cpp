#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/app_core.h"
#include "app/app_managers.h"
#include "content/data/progression_data.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/challenges/challenge_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/events/achievements/achievement_models.h"
#include "meta/events/calendars/calendar_manager.h"
#include "meta/events/calendars/calendar_model.h"
#include "meta/events/hunts/season_hunt_model.h"
#include "platform/files.h"
#include "profile/local/profile_local_provider.h"
#include "profile/merging/device_names.h"
#include "profile/merging/model_mergers.h"
#include "profile/merging/shared_counts.h"
#include "profile/merging/waiting_boxes.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"
#include "profile/remote/profile_remote_provider.h"
#include "support/count_seeds.h"
#include "support/game/game_test.h"

namespace Quarn::Corvane {
namespace {

namespace fs = std::filesystem;

constexpr const char* Coins = "coins";
constexpr const char* Runs = "runs";
constexpr const char* Opened = "opened";
constexpr const char* Tokens = "tokens";
constexpr const char* PowerUps = "powerUps";  ///< Progress towards the achievement's tier, which starts again at each.
constexpr const char* Tier = "tier";
constexpr const char* Box = "mini_mystery_box";
constexpr const char* ClaimedTier = "claimedTier";  ///< Of the day's round.
constexpr const char* ClaimedDay = "claimedDay";    ///< Of the first week's calendar.
constexpr const char* FirstWeek = "firstWeek";
constexpr int PowerUpsPerTier = 10;

/// One installation of the game: its data folder, read and written by the game's own files code, and the profile in
/// it, kept, merged and uploaded as the game does at each of those moments.
struct Device {
    std::unique_ptr<TemporaryFolder> folder = std::make_unique<TemporaryFolder>();
    std::string installation;
    ProfilePtr profile;
    bool isOnline = true;
    int startingGifts = 0;  ///< The keys and boards that its first start gives, as the game's new profile has them.

    fs::path Profile() const { return folder->Path() / "profile"; }
};

class RandomPlay;

/// What the player's devices hold of the counts, in a form that compares and prints.
using Counts = std::map<std::string, int>;

class SharedCountsTest : public GameTest {
public:
    void InitializeManagers() override {
        AppManagers::Challenges().Initialize();
        AppManagers::Calendars().Initialize();
    }

    void SetUp() override {
        GameTest::SetUp();
        inMemory.emplace();
        summed = ProfileManager::SummedAchievementTypes();
        ASSERT_TRUE(summed.contains(AchievementData::PickupPowerups) && summed.at(AchievementData::PickupPowerups));
        season = ProfileManager::TakeMergeSnapshot().CurrentSeasonHuntId.value_or("");
        ASSERT_FALSE(season.empty());
        // Every device plays the same round and calendar, as they were given on the first, with every tier reached.
        const ChallengePtr daily = AppManagers::Challenges().GetChallenge(ChallengeManager::DailyChallengeId);
        ASSERT_TRUE(daily && !daily->RewardTiers.empty());
        round = daily->Clone();
        round->SetScore(round->GetHighestRequirement());
        for (const auto& tier : round->RewardTiers) tier->State = RewardState::Unclaimed;
        const CalendarPtr given = AppManagers::Calendars().GetCalendar(FirstWeek);
        ASSERT_TRUE(given && !given->DailyRewardStates.empty());
        calendar = given->Clone();
    }

    void TearDown() override {
        devices.clear();
        inMemory.reset();
        GameTest::TearDown();
    }

    ProfileLocalProvider Files(const Device& device) const {
        return {device.Profile(), CreateModelStreamers(Log::Null()), Log::Null()};
    }

    Device& NewDevice(int startingGifts = 0) {
        Device& device = *devices.emplace_back(std::make_unique<Device>());
        device.installation = "machine " + std::to_string(devices.size());
        device.startingGifts = startingGifts;
        Launch(device);
        return device;
    }

    void Save(Device& device) {
        Await(Files(device).Write(device.profile, {}, ProfileOrigin::FromDefault));
        ASSERT_TRUE(TakeErrors().empty());
    }

    /// Starts the game on the device's folder: a new account when it holds none.
    void Launch(Device& device) {
        // Each launch, and each sync, a moment after what came before, as the devices' wall clocks tell.
        clock.AdvanceSeconds(0.001);
        ProfileLocalProvider files = Files(device);
        Await(files.Load({}));
        device.profile = Await(files.Migrate({}));
        TakeErrors();  // the files that were made to be lost
        for (const CurrencyType type : {CurrencyType::Keys, CurrencyType::Hoverboards}) {
            if (device.startingGifts > 0)
                device.profile->Wallet().AddCurrency(type, device.startingGifts, RewardOrigin::Default);
        }
        device.startingGifts = 0;
        SharedCounts::Keep(*device.profile, summed, device.installation);
        if (device.profile->SeasonHunt().CurrentTimeSlotId.empty()) {
            device.profile->SeasonHunt().CurrentTimeSlotId = season;
        }
        if (round && !device.profile->Challenge().ChallengeInstances.contains(round->ChallengeID)) {
            device.profile->Challenge().ChallengeInstances[round->ChallengeID] = round->Clone();
        }
        if (calendar && !device.profile->Calendar().GetById(FirstWeek)) {
            device.profile->Calendar().CalendarInstances[FirstWeek] = calendar->Clone();
        }
        Save(device);
    }

    /// Merges the server's copy when it is not the one the device has, and uploads.
    void Sync(Device& device) {
        if (!device.isOnline) return;
        clock.AdvanceSeconds(0.001);
        ProfileModel& profile = *device.profile;
        if (server) {
            const ProfilePtr copy = remote.GenerateRemoteProfile(ProfileRemoteProvider::CurrentVersion, *server);
            ASSERT_TRUE(copy);
            if (copy->CloudSync().LastSync != profile.CloudSync().LastSync) {
                SharedCounts::Keep(profile, summed, device.installation);
                MergeProfiles(profile, *copy, ProfileManager::TakeMergeSnapshot());
                Save(device);
            }
        }
        SharedCounts::Keep(profile, summed, device.installation);
        SharedCounts::Send(profile);
        profile.CloudSync().LastSync = "upload " + std::to_string(++uploads);
        server = remote.GenerateRemoteData(profile);
        SharedCounts::Sent(profile);
        Save(device);
    }

    /// An upload made a moment before the game closed, which the server never got: the device's files are written,
    /// and the game starts again.
    void LoseUpload(Device& device) {
        ProfileModel& profile = *device.profile;
        SharedCounts::Keep(profile, summed, device.installation);
        SharedCounts::Send(profile);
        remote.GenerateRemoteData(profile);
        Save(device);
        Launch(device);
    }

    void SyncAll() {
        for (int round = 0; round < 2; ++round) {
            for (const auto& device : devices) Sync(*device);
        }
    }

    void Lose(Device& device, std::string_view file) {
        fs::remove(device.Profile() / file);
        Launch(device);
    }

    static std::unique_ptr<TemporaryFolder> CopyOf(const Device& device) {
        auto copy = std::make_unique<TemporaryFolder>();
        fs::copy(device.folder->Path(), copy->Path(), fs::copy_options::recursive);
        return copy;
    }

    void PutBack(Device& device, const TemporaryFolder& backup) {
        fs::remove_all(device.Profile());
        fs::copy(backup.Path(), device.folder->Path(), fs::copy_options::recursive);
        Launch(device);
    }

    /// The profile as a build that kept no tallies left it.
    void Downgrade(Device& device) {
        ProfileModel& profile = *device.profile;
        const std::string lastSync = profile.CloudSync().LastSync;
        profile.CloudSync() = CloudSyncModel{};
        profile.CloudSync().LastSync = lastSync;
        for (OwnTallyRecord* own : {&profile.Wallet().OwnTallies, &profile.Stats().OwnTallies,
                                    &profile.Achievements().OwnTallies, &profile.SeasonHunt().OwnTallies}) {
            *own = {};
        }
        Save(device);
    }

    static Counts CountsOf(const ProfileModel& profile) {
        const auto state = profile.Achievements().GetByType(AchievementData::PickupPowerups);
        const int* opened = profile.Wallet().LootBoxesOpened.TryGet(Box);
        return {{Coins, profile.Wallet().GetCurrency(CurrencyType::Coins)},
                {Runs, profile.Stats().TotalRuns},
                {Opened, opened ? *opened : 0},
                {Tokens, profile.SeasonHunt().CollectedTokens},
                {Tier, state ? state->Tier : 0},
                {PowerUps, state ? state->Progress : 0}};
    }

    static AchievementState& PowerUpsOf(ProfileModel& profile) {
        if (const auto state = profile.Achievements().GetByType(AchievementData::PickupPowerups)) return *state;
        auto& state = profile.Achievements().Achievements.emplace_back(std::make_shared<AchievementState>());
        state->Type = AchievementData::PickupPowerups;
        return *state;
    }

    /// The indices of the round's claimed tiers and of the calendar's claimed days.
    static std::pair<std::set<int>, std::set<int>> ClaimsOf(const ProfileModel& profile) {
        std::set<int> tiers, days;
        if (const auto* daily = profile.Challenge().ChallengeInstances.TryGet(ChallengeManager::DailyChallengeId)) {
            for (size_t index = 0; index < (*daily)->RewardTiers.size(); ++index) {
                if ((*daily)->RewardTiers[index]->IsClaimed()) tiers.insert(static_cast<int>(index));
            }
        }
        if (const CalendarPtr week = profile.Calendar().GetById(FirstWeek)) {
            for (const auto& day : week->GetClaimedRegularRewards()) days.insert(day->Index);
        }
        return {tiers, days};
    }

    struct TwoDevices {
        Device& a;
        Device& b;
    };
    /// Two new devices of one player that have shared the server's copy.
    TwoDevices TwoSyncedDevices() {
        Device& a = NewDevice();
        Device& b = NewDevice();
        SyncAll();
        return {a, b};
    }
    /// In place of every device and the server's copy so far, two new devices of one player that earned these coins
    /// and then shared the server's copy.
    TwoDevices TwoSyncedDevicesAfresh(int coinsOfA, int coinsOfB) {
        devices.clear();
        server.reset();
        Device& a = NewDevice();
        Device& b = NewDevice();
        Earn(a, coinsOfA, 0);
        Earn(b, coinsOfB, 0);
        SyncAll();
        return {a, b};
    }

    /// The device earns coins and runs, which its tallies take in when it next keeps them.
    static void Earn(Device& device, int coins, int runs) {
        device.profile->Wallet().AddCurrency(CurrencyType::Coins, coins, RewardOrigin::Default);
        device.profile->Stats().AddTotalRuns(runs);
    }

    /// The device earns coins offline, and its folder is backed up with them unsent.
    std::unique_ptr<TemporaryFolder> EarnOfflineAndBackUp(Device& device, int coins) {
        device.isOnline = false;
        Earn(device, coins, 0);
        Save(device);
        return CopyOf(device);
    }

    /// Syncs the device with the server of the player's account `account`, as the account's devices last left it.
    void SyncOn(const std::string& account, Device& device) {
        server = accounts[account];
        Sync(device);
        accounts[account] = server;
    }

    /// The game on the device starts up and earns coins and a run, which its files are written with.
    void StartUp(Device& device, int coins) {
        device.profile->Stats().SetNumSessions(device.profile->Stats().NumSessions + 1);
        Earn(device, coins, 1);
        Save(device);
    }

    /// B starts, earning 10, and moves onto the account "cyd", where it syncs; then it is put back from `backup` on
    /// "bea", where it starts, earning 20, and syncs.
    void MoveOntoCydAndPutBack(Device& b, const TemporaryFolder& backup) {
        Launch(b);
        StartUp(b, 10);
        b.profile->CloudSync().JoinsAccountOf = "bea";
        SyncOn("cyd", b);
        PutBack(b, backup);
        StartUp(b, 20);
        SyncOn("bea", b);
    }

    /// In place of every device and account so far, B on the account "bea" and C on "cyd", which started once, earned
    /// 130 and 246 coins and a run, and synced.
    TwoDevices OnTwoAccountsAfresh() {
        devices.clear();
        accounts.clear();
        Device& b = NewDevice();
        StartUp(b, 130);
        SyncOn("bea", b);
        Device& c = NewDevice();
        StartUp(c, 246);
        SyncOn("cyd", c);
        return {b, c};
    }

    /// Each of the devices holds these coins and runs.
    static void ExpectCoinsAndRuns(std::initializer_list<const Device*> held, int coins, int runs) {
        for (const Device* device : held) {
            EXPECT_EQ(CountsOf(*device->profile).at(Coins), coins);
            EXPECT_EQ(CountsOf(*device->profile).at(Runs), runs);
        }
    }

    /// Every device holds what the play earned less what it spent, and each claim made on any.
    void ExpectAgreed(const RandomPlay& play);
    void PlaySeeds(unsigned fewest, const std::function<void(unsigned seed)>& play);

    SharedCounts::SummedAchievements summed;
    std::string season;
    ChallengePtr round;
    CalendarPtr calendar;
    ProfileRemoteProvider remote{CreateModelStreamers(Log::Null()), Log::Null()};
    std::optional<std::string> server;
    /// Of `SyncOn`: the server's copy of each of the player's accounts.
    std::map<std::string, std::optional<std::string>> accounts;
    int uploads = 0;
    std::vector<std::unique_ptr<Device>> devices;
    std::optional<TemporaryFoldersInMemory> inMemory;
};

TEST_F(SharedCountsTest, ADeviceThatLostItsRecordOfTheCountsTakesNothingTwice) {
    struct Path {
        const char* name;
        std::function<void(SharedCountsTest&, Device&)> lose;
        /// The models' files still tell what of the counts was the device's own: it may lose the record at any
        /// moment, with play the server lacks, while another device spends.
        bool isOwnPlayKept = true;
    };
    const Path paths[] = {
        {"its file lost", [](SharedCountsTest& test, Device& a) { test.Lose(a, CloudSyncModel::FilePath); }},
        {"its file damaged",
         [](SharedCountsTest& test, Device& a) {
             Files::WriteAtomically(a.Profile() / CloudSyncModel::FilePath, "{\"version\":1,\"data\":\"{");
             test.Launch(a);
         }},
        {"an older build's",
         [](SharedCountsTest& test, Device& a) {
             test.Downgrade(a);
             test.Launch(a);
         },
         false}};
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        devices.clear();
        server.reset();
        Device& a = NewDevice();
        Device& b = NewDevice();
        Earn(a, 1000, 4);
        Earn(b, 300, 2);
        a.profile->Wallet().AddPendingLootBox(Box, RewardOrigin::Default, false);
        SyncAll();
        ASSERT_EQ(CountsOf(*a.profile).at(Coins), 1300);
        ASSERT_TRUE(a.profile->Wallet().DequeueLootBox(RewardOrigin::Default));
        a.profile->Wallet().AddToOpenedLootBoxes(Box);
        int expected = 1370;
        if (path.isOwnPlayKept) {
            a.profile->Wallet().AddCurrency(CurrencyType::Coins, 40, RewardOrigin::Default);
            ASSERT_TRUE(b.profile->Wallet().RemoveCurrency(CurrencyType::Coins, 100));
            Sync(b);
            expected += 40 - 100;
        }
        Save(a);

        path.lose(*this, a);
        a.profile->Wallet().AddCurrency(CurrencyType::Coins, 50, RewardOrigin::Default);
        b.profile->Wallet().AddCurrency(CurrencyType::Coins, 20, RewardOrigin::Default);
        SyncAll();
        for (const Device* device : {&a, &b}) {
            EXPECT_EQ(CountsOf(*device->profile).at(Coins), expected);
            EXPECT_EQ(CountsOf(*device->profile).at(Runs), 6);
            EXPECT_EQ(CountsOf(*device->profile).at(Opened), 1);
            EXPECT_FALSE(device->profile->Wallet().LootboxQueue.UnopenedLootBoxes.contains(RewardOrigin::Default))
                << "The box opened since the last upload stays opened";
        }
    }
}

/// A's account holds 9 keys and 5 boards, A's five starting gifts of each among them. The other devices are new to
/// it: each began with five of each of its own, or with a copy of another one's files, and spent some before its
/// first link. Whatever the order of their links, none lowers a device that is in the account already, and in the
/// end every device holds the account's keys and boards as its first device left them: what each later one spent of
/// its own gifts stayed spent there. Without A, the first of them to link is the account's first.
TEST_F(SharedCountsTest, NoFirstLinkOfCopiedOrLostFilesLowersAnotherDeviceForTheirStartingGifts) {
    using enum CurrencyType;
    const auto spend = [](Device& device, CurrencyType type, int amount) {
        ASSERT_TRUE(device.profile->Wallet().RemoveCurrency(type, amount));
    };
    /// Another computer set up from a copy of the device's whole data folder.
    const auto copy = [](SharedCountsTest& test, Device& device) -> Device& {
        Device& copied = *test.devices.emplace_back(std::make_unique<Device>());
        copied.installation = "machine " + std::to_string(test.devices.size());
        test.Save(device);
        copied.folder = CopyOf(device);
        test.Launch(copied);
        return copied;
    };
    /// The device's record of the counts is lost, as its own part of it in the models' files was kept by the build
    /// of `isOlder`.
    const auto lose = [](SharedCountsTest& test, Device& device, bool isOlder) {
        if (isOlder) {
            ProfileModel& profile = *device.profile;
            for (OwnTallyRecord* own : {&profile.Wallet().OwnTallies, &profile.Stats().OwnTallies,
                                        &profile.Achievements().OwnTallies, &profile.SeasonHunt().OwnTallies}) {
                for (auto& [key, count] : own->Counts) count.Start = count.Gift = std::nullopt;
            }
            test.Save(device);
        }
        test.Lose(device, CloudSyncModel::FilePath);
    };
    const struct {
        const char* name;
        /// Plays on the new device X, which spent a key, and gives the devices new to the account, X among them.
        std::function<std::vector<Device*>(SharedCountsTest&, Device& x)> play;
    } cases[] = {
        {"X's folder copied to Y",
         [&](SharedCountsTest& test, Device& x) -> std::vector<Device*> {
             Device& y = copy(test, x);
             spend(y, Keys, 2);
             spend(y, Hoverboards, 1);
             spend(x, Keys, 1);
             return {&x, &y};
         }},
        {"X's folder copied to Y, and Y's to Z",
         [&](SharedCountsTest& test, Device& x) -> std::vector<Device*> {
             Device& y = copy(test, x);
             spend(y, Keys, 1);
             Device& z = copy(test, y);
             spend(z, Keys, 3);
             x.profile->Wallet().AddCurrency(Keys, 2, RewardOrigin::Default);
             spend(x, Keys, 4);
             return {&x, &y, &z};
         }},
        {"X's record lost",
         [&](SharedCountsTest& test, Device& x) -> std::vector<Device*> {
             spend(x, Hoverboards, 2);
             lose(test, x, false);
             spend(x, Keys, 1);
             return {&x};
         }},
        {"X's record lost, its own part kept by an older build",
         [&](SharedCountsTest& test, Device& x) -> std::vector<Device*> {
             lose(test, x, true);
             return {&x};
         }},
        {"X's record lost, and its folder copied to Y",
         [&](SharedCountsTest& test, Device& x) -> std::vector<Device*> {
             lose(test, x, false);
             Device& y = copy(test, x);
             spend(y, Keys, 4);
             return {&x, &y};
         }},
    };
    const auto balances = [](const Device& device) {
        return std::pair(device.profile->Wallet().GetCurrency(Keys), device.profile->Wallet().GetCurrency(Hoverboards));
    };
    for (const auto& test : cases) {
        for (int order = 0; order < 12; ++order) {
            // The second half of the orders without A: the first device to link is the account's first, whose gifts
            // are the account's.
            const bool hasAccount = order % 2 == 0;
            devices.clear();
            server.reset();
            std::vector<Device*> linked;
            if (hasAccount) {
                Device& a = NewDevice(5);
                a.profile->Wallet().AddCurrency(Keys, 4, RewardOrigin::Default);
                Sync(a);
                linked.push_back(&a);
            }
            /// What the account holds once its first device has linked: every later one drops its gifts.
            std::pair<int, int> account = {9, 5};
            Device& x = NewDevice(5);
            spend(x, Keys, 1);
            const std::vector<Device*> played = test.play(*this, x);
            // The order'th order of the links.
            std::vector<size_t> indices(played.size());
            std::iota(indices.begin(), indices.end(), 0);
            bool isOrder = true;
            for (int next = 0; next < order / 2 && isOrder; ++next) {
                isOrder = std::ranges::next_permutation(indices).found;
            }
            if (!isOrder) break;
            std::vector<Device*> linking;
            for (const size_t index : indices) linking.push_back(played[index]);
            SCOPED_TRACE(fmt::format("{}, order {}{}", test.name, order / 2, hasAccount ? "" : ", no account yet"));

            for (Device* device : linking) {
                std::vector<std::pair<int, int>> before;
                for (Device* earlier : linked) before.push_back(balances(*earlier));
                Sync(*device);
                if (linked.empty()) account = balances(*device);
                for (size_t index = 0; index < linked.size(); ++index) {
                    Sync(*linked[index]);
                    EXPECT_GE(balances(*linked[index]).first, before[index].first) << "keys";
                    EXPECT_GE(balances(*linked[index]).second, before[index].second) << "boards";
                }
                linked.push_back(device);
            }
            SyncAll();
            for (const Device* device : linked) EXPECT_EQ(balances(*device), account);
        }
    }
}

TEST_F(SharedCountsTest, TheFirstDeviceToUpgradeAndOneThatMergedItsCopyUnderTheOlderBuildCountOnce) {
    Device& a = NewDevice();
    Device& b = NewDevice();
    a.profile->Wallet().AddCurrency(CurrencyType::Coins, 120, RewardOrigin::Default);
    SyncAll();
    for (Device* device : {&a, &b}) {
        Downgrade(*device);
        Launch(*device);
    }
    a.profile->Wallet().AddCurrency(CurrencyType::Coins, 50, RewardOrigin::Default);
    Sync(a);
    // The older build takes the larger balance, and keeps no tallies.
    b.profile->Wallet().AddCurrency(CurrencyType::Coins, 50, RewardOrigin::Default);
    Downgrade(b);
    Launch(b);
    SyncAll();
    EXPECT_EQ(CountsOf(*a.profile).at(Coins), 170);
    EXPECT_EQ(CountsOf(*b.profile).at(Coins), 170);
}

TEST_F(SharedCountsTest, DevicesThatLastSharedTheOlderBuildsCopyEachKeepWhatTheyPlayedUnsentBeforeTheUpdate) {
    Device& a = NewDevice();
    Device& b = NewDevice();
    Earn(a, 120, 2);
    SyncAll();
    // Under the older build, which kept no tallies: both last shared the server's copy, then each played apart.
    ProfilePtr copy = remote.GenerateRemoteProfile(ProfileRemoteProvider::CurrentVersion, *server);
    ASSERT_TRUE(copy);
    copy->CloudSync() = CloudSyncModel{};
    copy->CloudSync().LastSync = "older";
    server = remote.GenerateRemoteData(*copy);
    const std::pair<Device*, int> apart[] = {{&a, 30}, {&b, 50}};
    for (const auto& [device, coins] : apart) {
        Earn(*device, coins, 1);
        device->profile->CloudSync().LastSync = "older";
        Downgrade(*device);
        Launch(*device);  // the update
    }
    a.profile->Wallet().AddCurrency(CurrencyType::Coins, 7, RewardOrigin::Default);
    SyncAll();
    ExpectCoinsAndRuns({&a, &b}, 207, 4);
}

TEST_F(SharedCountsTest, ALostModelForgetsOnlyItsOwnCountsAndADevicePutBackFromItsBackupLosesNothingItUploaded) {
    auto [a, b] = TwoSyncedDevices();
    a.isOnline = false;
    Earn(a, 5000, 3);
    Save(a);
    Lose(a, "user_stats.json");
    a.isOnline = true;
    SyncAll();
    EXPECT_EQ(CountsOf(*b.profile).at(Coins), 5000) << "The wallet was whole on disk";
    EXPECT_EQ(CountsOf(*b.profile).at(Runs), 0) << "The runs went with their file";

    // Kept in the tallies but not yet sent when the wallet goes, a box's opening still counts.
    a.profile->Wallet().AddToOpenedLootBoxes(Box);
    Save(a);
    Launch(a);
    Lose(a, "wallet.json");
    SyncAll();
    EXPECT_EQ(CountsOf(*b.profile).at(Opened), 1);
    EXPECT_EQ(CountsOf(*a.profile).at(Coins), 5000);

    a.profile->Wallet().AddCurrency(CurrencyType::Coins, 300, RewardOrigin::Default);
    Sync(a);
    const auto backup = CopyOf(a);
    a.profile->Wallet().AddCurrency(CurrencyType::Coins, 50, RewardOrigin::Default);
    Sync(a);
    PutBack(a, *backup);
    a.isOnline = false;
    a.profile->Wallet().AddCurrency(CurrencyType::Coins, 7, RewardOrigin::Default);
    // It plays on before it meets the server, and starts again in between.
    Save(a);
    Launch(a);
    a.profile->Wallet().AddCurrency(CurrencyType::Coins, 3, RewardOrigin::Default);
    Save(a);
    Launch(a);
    a.isOnline = true;
    SyncAll();
    EXPECT_EQ(CountsOf(*a.profile).at(Coins), 5360);
    EXPECT_EQ(CountsOf(*b.profile).at(Coins), 5360);
}

TEST_F(SharedCountsTest, ARecordTakenUpFromTheModelsFilesWithNoCopyToJoinCountsNoOtherDeviceTwice) {
    Device& a = NewDevice();
    Device& b = NewDevice();
    Earn(a, 100, 2);
    Earn(b, 30, 1);
    SyncAll();
    ASSERT_EQ(CountsOf(*b.profile).at(Coins), 130);
    // The server loses the account's profile, and the device its record: its models' files tell its own tallies, and
    // what its counts hold beyond them is in no tally it uploads.
    server.reset();
    Lose(a, CloudSyncModel::FilePath);
    SyncAll();
    ExpectCoinsAndRuns({&a, &b}, 130, 3);
}

TEST_F(SharedCountsTest, AnUploadThatTheServerNeverAnsweredCountsAsNothingSent) {
    // The first phone plays, and the game closes before the server has what it sent; so does a new phone's first
    // upload, whose starting gifts it had spent of.
    Device& a = NewDevice(5);
    Sync(a);
    Device& b = NewDevice(5);
    ASSERT_TRUE(b.profile->Wallet().RemoveCurrency(CurrencyType::Keys, 2));
    Earn(a, 100, 1);
    Earn(b, 30, 1);
    for (Device* device : {&a, &b}) {
        Save(*device);
        LoseUpload(*device);
    }
    SyncAll();
    ExpectCoinsAndRuns({&a, &b}, 130, 2);
    for (const Device* device : {&a, &b}) {
        EXPECT_EQ(device->profile->Wallet().GetCurrency(CurrencyType::Keys), 5) << "One set of gifts an account";
        EXPECT_EQ(device->profile->Wallet().GetCurrency(CurrencyType::Hoverboards), 5);
    }
}

TEST_F(SharedCountsTest, AFolderRenamedOrMovedThatLostItsRecordKeepsWhatItPlayedAndGivesNothingBack) {
    const std::pair<const char*, const char*> moves[] = {
        {"stayed", ""}, {"renamed", " renamed"}, {"moved to another disk", " on another disk"}};
    for (const auto& [how, moved] : moves) {
        SCOPED_TRACE(how);
        devices.clear();
        server.reset();
        Device& a = NewDevice(5);
        Earn(a, 100, 0);
        Sync(a);
        Device& b = NewDevice(5);
        Sync(b);
        Sync(a);
        // Offline, the second phone earns; its folder goes elsewhere and loses its record of the counts.
        b.isOnline = false;
        Earn(b, 300, 0);
        Save(b);
        b.installation += moved;
        Lose(b, CloudSyncModel::FilePath);
        // A run with two revives by keys, 1 and then 2.
        ASSERT_TRUE(a.profile->Wallet().RemoveCurrency(CurrencyType::Keys, 3));
        Earn(a, 500, 1);
        Save(a);
        b.isOnline = true;
        for (Device* device : {&b, &a, &b, &a}) Sync(*device);
        for (const Device* device : {&a, &b}) {
            EXPECT_EQ(device->profile->Wallet().GetCurrency(CurrencyType::Coins), 900);
            EXPECT_EQ(device->profile->Wallet().GetCurrency(CurrencyType::Keys), 2);
        }
    }
}

TEST_F(SharedCountsTest, AFolderMovedTwiceWithItsPlayUnsentThatLosesItsRecordAfterTheSecondMoveKeepsAllItPlayed) {
    auto [a, b] = TwoSyncedDevices();
    b.isOnline = false;
    Earn(b, 387, 1);
    Save(b);
    b.installation += " moved";
    Launch(b);
    Earn(b, 281, 1);
    Save(b);
    b.installation += " and moved again";
    Lose(b, CloudSyncModel::FilePath);
    b.isOnline = true;
    SyncAll();
    ExpectCoinsAndRuns({&a, &b}, 668, 2);
}

TEST_F(SharedCountsTest, APhonePutBackAfterASendDatedDaysAheadCountsWhatItsBackupHeldOnce) {
    auto [a, b] = TwoSyncedDevices();
    Earn(a, 1200, 0);
    SyncAll();
    const auto backup = EarnOfflineAndBackUp(b, 30);
    // Its clock two days ahead, the phone sends, and the clock is set right again.
    const DateTime now = clock.UtcNow();
    clock.SetUtcNow(now + TimeSpan::FromDays(2));
    b.isOnline = true;
    Sync(b);
    clock.SetUtcNow(now + TimeSpan::FromMinutes(1));
    Sync(a);
    PutBack(b, *backup);
    SyncAll();
    ExpectCoinsAndRuns({&a, &b}, 1230, 0);
}

TEST_F(SharedCountsTest, APhonePutBackFromABackupOlderThanASendDatedAheadKeepsBothWhatItSentAndWhatItEarnedSince) {
    for (const TimeSpan ahead : {TimeSpan::FromHours(2), TimeSpan::FromDays(2), TimeSpan::Zero()}) {
        SCOPED_TRACE(fmt::format("{} hours ahead", ahead.TotalHours()));
        devices.clear();
        server.reset();
        auto [a, b] = TwoSyncedDevices();
        Earn(a, 1200, 0);
        SyncAll();
        const auto backup = CopyOf(b);
        // Its clock ahead, the phone earns 40 and sends them; then its clock is set right again.
        const DateTime now = clock.UtcNow();
        clock.SetUtcNow(now + ahead);
        Launch(b);
        Earn(b, 40, 1);
        Save(b);
        Sync(b);
        clock.SetUtcNow(now + TimeSpan::FromMinutes(1));
        Sync(a);
        PutBack(b, *backup);
        b.isOnline = false;
        Earn(b, 25, 1);
        Save(b);
        Launch(b);
        b.isOnline = true;
        for (Device* device : {&b, &a, &b, &a}) Sync(*device);
        ExpectCoinsAndRuns({&a, &b}, 1265, 2);
        clock.SetUtcNow(now + TimeSpan::FromDays(3));
    }
}

TEST_F(SharedCountsTest, APhonePutBackAfterAnySendsWithItsClockAnywhereKeepsWhatItSentAndWhatItPlaysAfter) {
    // How far B's clock is off at each of its sends: the same at every one, or else another at each.
    const std::pair<const char*, std::vector<TimeSpan>> clocks[] = {
        {"on time", {TimeSpan::Zero()}},
        {"two hours ahead", {TimeSpan::FromHours(2)}},
        {"two days ahead", {TimeSpan::FromDays(2)}},
        {"two hours behind", {TimeSpan::FromHours(-2)}},
        {"ahead and behind by turns", {TimeSpan::FromHours(2), TimeSpan::FromHours(-2), TimeSpan::FromDays(2)}}};
    // A start-up of the device, as the game counts one.
    const auto startUp = [&](Device& device) {
        device.profile->Stats().SetNumSessions(device.profile->Stats().NumSessions + 1);
        Save(device);
    };
    // Play of every kind of count: a box opened, keys and boards, tokens and power-ups towards an achievement's tier.
    const auto play = [&](Device& device, int keys, int boards) {
        WalletModel& wallet = device.profile->Wallet();
        wallet.AddPendingLootBox(Box, RewardOrigin::Default, false);
        ASSERT_TRUE(wallet.DequeueLootBox(RewardOrigin::Default));
        wallet.AddToOpenedLootBoxes(Box);
        wallet.AddCurrency(CurrencyType::Keys, keys, RewardOrigin::Default);
        wallet.AddCurrency(CurrencyType::Hoverboards, boards, RewardOrigin::Default);
        device.profile->SeasonHunt().AddTokens(3);
        PowerUpsOf(*device.profile).Progress += 2;
        Save(device);
    };
    for (int sends = 0; sends <= 3; ++sends) {
        // Whether B's record of the counts is lost after the backup, or else after the put-back, before it syncs, and
        // whether its folder is moved then, with its record or without it, or losing it a launch after the move.
        for (const std::string_view record :
             {"kept", "lost before the sends", "lost after the put-back", "kept in a move before the sends",
              "lost in a move before the sends", "kept in a move after the put-back",
              "lost in a move after the put-back", "lost a launch after a move after the put-back"}) {
            const bool isRecordLost = record == "lost before the sends" || record == "lost in a move before the sends";
            const bool isLostAfterMove = record == "lost a launch after a move after the put-back";
            const bool isPutBackLost =
                record == "lost after the put-back" || record == "lost in a move after the put-back" || isLostAfterMove;
            const bool isMovedBefore = record.ends_with("in a move before the sends");
            const bool isMovedAfter = record.ends_with("move after the put-back");
            for (const auto& [how, offs] : clocks) {
                SCOPED_TRACE(fmt::format("{} sends {}, the record {}", sends, how, record));
                devices.clear();
                server.reset();
                const DateTime start = clock.UtcNow();
                Device& a = NewDevice();
                startUp(a);
                Earn(a, 1000, 0);
                Sync(a);
                Device& b = NewDevice();
                startUp(b);
                Sync(b);
                Earn(b, 200, 0);
                Sync(b);
                Sync(a);
                // Offline, B earns 30 and is backed up with them unsent.
                const auto backup = EarnOfflineAndBackUp(b, 30);
                b.isOnline = true;
                if (isMovedBefore) b.installation += " moved";
                if (isRecordLost) {
                    Lose(b, CloudSyncModel::FilePath);
                    startUp(b);
                }
                // What B does between the backup and the put-back counts only as far as it was sent.
                int launches = 2 + (isRecordLost && sends > 0 ? 1 : 0);
                for (int send = 0; send < sends; ++send) {
                    const TimeSpan off = offs[send % offs.size()];
                    clock.SetUtcNow(clock.UtcNow() + off);
                    Launch(b);
                    startUp(b);
                    ++launches;
                    Earn(b, 40, 1);
                    play(b, 1, 2);
                    Sync(b);
                    clock.SetUtcNow(clock.UtcNow() - off + TimeSpan::FromMinutes(1));
                }
                Sync(a);
                PutBack(b, *backup);
                startUp(b);
                b.isOnline = false;
                Earn(b, 25, 1);
                play(b, 4, 1);
                if (isMovedAfter) b.installation += " moved";
                if (isLostAfterMove) {
                    Launch(b);
                    startUp(b);
                    ++launches;
                }
                if (isPutBackLost) {
                    Lose(b, CloudSyncModel::FilePath);
                } else {
                    Launch(b);
                }
                startUp(b);
                launches += 2;
                b.isOnline = true;
                for (Device* device : {&b, &a, &b, &a}) Sync(*device);
                for (const Device* device : {&a, &b}) {
                    const Counts counts = CountsOf(*device->profile);
                    EXPECT_EQ(counts.at(Coins), 1230 + 40 * sends + 25);
                    EXPECT_EQ(counts.at(Runs), sends + 1);
                    EXPECT_EQ(counts.at(Opened), sends + 1);
                    EXPECT_EQ(counts.at(Tokens), 3 * (sends + 1));
                    EXPECT_EQ(counts.at(PowerUps), 2 * (sends + 1));
                    EXPECT_EQ(device->profile->Wallet().GetCurrency(CurrencyType::Keys), sends + 4);
                    EXPECT_EQ(device->profile->Wallet().GetCurrency(CurrencyType::Hoverboards), 2 * sends + 1);
                    EXPECT_EQ(device->profile->Stats().NumSessions, launches);
                }
                if (HasFailure()) return;
                clock.SetUtcNow(start + TimeSpan::FromDays(3));
            }
        }
    }
}

TEST_F(SharedCountsTest, APhonePutBackOntoTheAccountItMovedFromKeepsWhatItPlayedOnBothAccounts) {
    // How often B starts offline after the backup and before it moves, and on the account it moved onto, and after it
    // is put back onto its own, and what it earned offline before the backup, which both sides hold.
    const struct {
        const char* name;
        int offlineLaunches, movedLaunches, putBackLaunches, unsent;
    } cases[] = {{"as much on each side", 0, 1, 1, 0},
                 {"more on the account it moved onto", 0, 2, 1, 0},
                 {"more after the put-back", 0, 1, 3, 0},
                 {"with play unsent in the backup", 0, 1, 2, 30},
                 {"with a launch unsent after the backup", 1, 1, 1, 0},
                 {"with launches unsent after the backup and play unsent in it", 2, 2, 1, 30}};
    for (const auto& [name, offlineLaunches, movedLaunches, putBackLaunches, unsent] : cases) {
        SCOPED_TRACE(name);
        auto [b, c] = OnTwoAccountsAfresh();
        const auto backup = EarnOfflineAndBackUp(b, unsent);
        for (int launch = 0; launch < offlineLaunches; ++launch) {
            Launch(b);
            StartUp(b, 5);
        }
        b.isOnline = true;
        // B moves onto C's account, as the link of a provider that C's holds says, and plays there.
        for (int launch = 0; launch < movedLaunches; ++launch) {
            Launch(b);
            StartUp(b, 10);
            if (launch == 0) b.profile->CloudSync().JoinsAccountOf = "bea";
            SyncOn("cyd", b);
        }
        // Put back, its files are on its own account again, where it plays on.
        PutBack(b, *backup);
        for (int launch = 0; launch < putBackLaunches; ++launch) {
            if (launch > 0) Launch(b);
            StartUp(b, 20);
            SyncOn("bea", b);
        }
        // C, with what B sent on its account, moves onto B's, where each meets the other's play of B's.
        SyncOn("cyd", c);
        c.profile->CloudSync().JoinsAccountOf = "cyd";
        for (Device* device : {&c, &b, &c, &b}) SyncOn("bea", *device);
        const int launches = 2 + offlineLaunches + movedLaunches + putBackLaunches;
        for (const Device* device : {&b, &c}) {
            EXPECT_EQ(device->profile->Stats().NumSessions, launches);
            EXPECT_EQ(CountsOf(*device->profile).at(Runs), launches);
            EXPECT_EQ(CountsOf(*device->profile).at(Coins),
                      376 + unsent + 5 * offlineLaunches + 10 * movedLaunches + 20 * putBackLaunches);
        }
    }
}

TEST_F(SharedCountsTest, APhonePutBackThatMovesOntoTheAccountItsFilesMovedToCountsWhatEachOfThemPlayedOnce) {
    // B starts once online, takes in D's play on its account and closes before it uploads, and moves onto C's account
    // at its next start. Its backup, taken before that start or after it, is put back on its own account, sends there
    // and moves onto C's too, at once or at a later start, which may have lost the record of the counts: what it
    // played after the backup and what the moved files played after it count once.
    const struct {
        const char* name;
        bool isBackupAfterTheStart, movesLater, losesRecord = false;
    } cases[] = {{"backed up before the start", false, false},
                 {"backed up after the start", true, false},
                 {"backed up before the start, moving at a later start", false, true},
                 {"backed up after the start, moving at a later start", true, true},
                 {"backed up before the start, moving at a later start that lost the record", false, true, true}};
    for (const auto& [name, isBackupAfterTheStart, movesLater, losesRecord] : cases) {
        SCOPED_TRACE(name);
        auto [b, c] = OnTwoAccountsAfresh();
        Device& d = NewDevice();
        StartUp(d, 7);
        SyncOn("bea", d);
        std::unique_ptr<TemporaryFolder> backup = isBackupAfterTheStart ? nullptr : CopyOf(b);
        Launch(b);
        const ProfilePtr copy = remote.GenerateRemoteProfile(ProfileRemoteProvider::CurrentVersion, *accounts["bea"]);
        ASSERT_TRUE(copy);
        SharedCounts::Keep(*b.profile, summed, b.installation);
        MergeProfiles(*b.profile, *copy, ProfileManager::TakeMergeSnapshot());
        StartUp(b, 5);
        if (isBackupAfterTheStart) backup = CopyOf(b);
        MoveOntoCydAndPutBack(b, *backup);
        if (movesLater) {
            if (losesRecord) {
                Lose(b, CloudSyncModel::FilePath);
            } else {
                Launch(b);
            }
            SyncOn("bea", b);
            StartUp(b, 3);
        }
        b.profile->CloudSync().JoinsAccountOf = "bea";
        SyncOn("cyd", b);
        for (Device* device : {&c, &b, &c, &b}) SyncOn("cyd", *device);
        for (const Device* device : {&b, &c}) {
            EXPECT_EQ(device->profile->Stats().NumSessions, movesLater ? 7 : 6);
            EXPECT_EQ(CountsOf(*device->profile).at(Runs), movesLater ? 7 : 6);
            EXPECT_EQ(CountsOf(*device->profile).at(Coins), movesLater ? 421 : 418);
        }
    }
}

TEST_F(SharedCountsTest, FilesThatMovedAndTheirBackupPutBackCountWhatEachPlayedOnceWhereverTheirCopiesMeet) {
    // B starts once, offline or sending, backed up before that start or after it, and moves onto C's account at its
    // next start. Put back on its own account, it plays and sends there, and then its copies meet: it moves onto C's
    // account itself, or C moves onto B's, or it moves onto a third account, D's, where C moves too.
    enum class Meeting { PutBackMoves, AccountsJoin, BothMove };
    const struct {
        const char* name;
        bool isBackupAfterTheStart;
        Meeting meeting;
        bool sends = false;
    } cases[] = {{"backed up before the start, the put-back moving", false, Meeting::PutBackMoves},
                 {"backed up after the start, the put-back moving", true, Meeting::PutBackMoves},
                 {"backed up before the start, the accounts joining", false, Meeting::AccountsJoin},
                 {"backed up after the start, the accounts joining", true, Meeting::AccountsJoin},
                 {"backed up before the start, both moving", false, Meeting::BothMove},
                 {"backed up after the start, both moving", true, Meeting::BothMove},
                 {"backed up before a start that sent, the put-back moving", false, Meeting::PutBackMoves, true},
                 {"backed up before a start that sent, the accounts joining", false, Meeting::AccountsJoin, true},
                 {"backed up before a start that sent, both moving", false, Meeting::BothMove, true}};
    for (const auto& [name, isBackupAfterTheStart, meeting, sends] : cases) {
        SCOPED_TRACE(name);
        auto [b, c] = OnTwoAccountsAfresh();
        std::unique_ptr<TemporaryFolder> backup = isBackupAfterTheStart ? nullptr : CopyOf(b);
        b.isOnline = false;
        Launch(b);
        StartUp(b, 5);
        if (sends) {
            b.isOnline = true;
            SyncOn("bea", b);
        }
        if (isBackupAfterTheStart) backup = CopyOf(b);
        b.isOnline = true;
        MoveOntoCydAndPutBack(b, *backup);
        std::vector<Device*> held = {&b, &c};
        switch (meeting) {
            case Meeting::PutBackMoves:
                b.profile->CloudSync().JoinsAccountOf = "bea";
                for (Device* device : {&b, &c, &b, &c}) SyncOn("cyd", *device);
                break;
            case Meeting::AccountsJoin:
                SyncOn("cyd", c);
                c.profile->CloudSync().JoinsAccountOf = "cyd";
                for (Device* device : {&c, &b, &c, &b}) SyncOn("bea", *device);
                break;
            case Meeting::BothMove: {
                Device& d = NewDevice();
                StartUp(d, 7);
                SyncOn("ada", d);
                held.push_back(&d);
                b.profile->CloudSync().JoinsAccountOf = "bea";
                SyncOn("ada", b);
                SyncOn("cyd", c);
                c.profile->CloudSync().JoinsAccountOf = "cyd";
                for (Device* device : {&c, &b, &d, &c, &b, &d}) SyncOn("ada", *device);
                break;
            }
        }
        const bool hasD = meeting == Meeting::BothMove;
        for (const Device* device : held) {
            EXPECT_EQ(device->profile->Stats().NumSessions, 5 + (hasD ? 1 : 0));
            EXPECT_EQ(CountsOf(*device->profile).at(Runs), 5 + (hasD ? 1 : 0));
            EXPECT_EQ(CountsOf(*device->profile).at(Coins), 411 + (hasD ? 7 : 0));
        }
    }
}

TEST_F(SharedCountsTest, ABackupPutBackWhoseFolderMovesAfterItsFilesMovedOntoAnotherAccountCountsWhatEachPlayedOnce) {
    // B starts, is backed up, plays a run and moves onto C's account in that launch. Put back on its own account, it
    // starts and plays; its folder is moved, before it sends or after, also losing its record, and then its copies
    // meet: it moves onto C's account, or C moves onto B's.
    const struct {
        const char* name;
        bool sendsBeforeTheFolderMoves;
        bool putBackMoves;
        bool losesRecord = false;
    } cases[] = {{"the folder moved before it sends, the put-back moving", false, true},
                 {"the folder moved before it sends, the accounts joining", false, false},
                 {"the folder moved after it sent, the put-back moving", true, true},
                 {"the folder moved after it sent, the accounts joining", true, false},
                 {"the folder moved losing its record before it sends, the accounts joining", false, false, true},
                 {"the folder moved losing its record after it sent, the put-back moving", true, true, true}};
    for (const auto& [name, sendsBeforeTheFolderMoves, putBackMoves, losesRecord] : cases) {
        SCOPED_TRACE(name);
        auto [b, c] = OnTwoAccountsAfresh();
        Launch(b);
        StartUp(b, 5);
        const auto backup = CopyOf(b);
        Earn(b, 10, 1);
        Save(b);
        b.profile->CloudSync().JoinsAccountOf = "bea";
        SyncOn("cyd", b);
        PutBack(b, *backup);
        StartUp(b, 20);
        if (sendsBeforeTheFolderMoves) SyncOn("bea", b);
        b.installation += " moved";
        if (losesRecord) Lose(b, CloudSyncModel::FilePath);
        Launch(b);
        SyncOn("bea", b);
        if (putBackMoves) {
            b.profile->CloudSync().JoinsAccountOf = "bea";
            for (Device* device : {&b, &c, &b, &c}) SyncOn("cyd", *device);
        } else {
            SyncOn("cyd", c);
            c.profile->CloudSync().JoinsAccountOf = "cyd";
            for (Device* device : {&c, &b, &c, &b}) SyncOn("bea", *device);
        }
        for (const Device* device : {&b, &c}) EXPECT_EQ(device->profile->Stats().NumSessions, 4);
        ExpectCoinsAndRuns({&b, &c}, 411, 5);
    }
}

TEST_F(SharedCountsTest, ACopyOfFilesThatSentMeetsTheirBackupThatTookTheSendInAndMovedAndCountsTheSendOnce) {
    // B starts and is backed up; it starts again and sends, and its files are then copied to another computer. Put
    // back, B takes that send in and moves onto C's account; the copy starts there and moves onto it too.
    auto [b, c] = OnTwoAccountsAfresh();
    Launch(b);
    StartUp(b, 5);
    const auto backup = CopyOf(b);
    Launch(b);
    StartUp(b, 7);
    SyncOn("bea", b);
    Device& copy = *devices.emplace_back(std::make_unique<Device>());
    copy.folder = CopyOf(b);
    copy.installation = "machine copied";
    PutBack(b, *backup);
    StartUp(b, 20);
    SyncOn("bea", b);
    b.profile->CloudSync().JoinsAccountOf = "bea";
    SyncOn("cyd", b);
    Launch(copy);
    StartUp(copy, 3);
    copy.profile->CloudSync().JoinsAccountOf = "bea";
    for (Device* device : {&copy, &b, &c, &copy, &b, &c}) SyncOn("cyd", *device);
    for (const Device* device : {&b, &c, &copy}) EXPECT_EQ(device->profile->Stats().NumSessions, 6);
    ExpectCoinsAndRuns({&b, &c, &copy}, 411, 6);
}

TEST_F(SharedCountsTest, APhonePutBackAndMovedAfterACopyOfItsFilesSentCountsWhatEachOfThemPlayedOnce) {
    const auto startUp = [&](Device& device) {
        device.profile->Stats().SetNumSessions(device.profile->Stats().NumSessions + 1);
        Save(device);
    };
    Device& a = NewDevice();
    startUp(a);
    Earn(a, 100, 1);
    Sync(a);
    // Its files are copied to another computer; the phone sends again, is backed up, and sends once more, all before
    // the copy first syncs.
    Device& copy = *devices.emplace_back(std::make_unique<Device>());
    copy.folder = CopyOf(a);
    copy.installation = "machine copied";
    Launch(a);
    startUp(a);
    Sync(a);
    const auto backup = CopyOf(a);
    Launch(a);
    startUp(a);
    Earn(a, 40, 1);
    Sync(a);
    Launch(copy);
    startUp(copy);
    Sync(copy);
    // Put back, the phone plays offline; then its folder is moved and loses its record.
    PutBack(a, *backup);
    startUp(a);
    a.isOnline = false;
    Earn(a, 25, 1);
    Save(a);
    a.installation += " moved";
    Lose(a, CloudSyncModel::FilePath);
    startUp(a);
    a.isOnline = true;
    SyncAll();
    ExpectCoinsAndRuns({&a, &copy}, 165, 3);
    for (const Device* device : {&a, &copy}) EXPECT_EQ(device->profile->Stats().NumSessions, 6);
}

TEST_F(SharedCountsTest, BoxesThatWaitOnAPhonePutBackAfterItSentOthersWaitOnEveryDeviceOnceAndOpenOnAll) {
    const auto waiting = [](const Device& device) {
        std::multiset<std::string> boxes;
        if (const auto* queue = device.profile->Wallet().LootboxQueue.UnopenedLootBoxes.TryGet(RewardOrigin::Default)) {
            for (const PendingLootboxItem& box : *queue) boxes.insert(box.LootboxID);
        }
        return boxes;
    };
    const auto open = [&](Device& device, std::string_view id) {
        auto& queue = device.profile->Wallet().LootboxQueue.UnopenedLootBoxes.at(RewardOrigin::Default);
        const auto box = std::ranges::find(queue, id, &PendingLootboxItem::LootboxID);
        ASSERT_NE(box, queue.end()) << id;
        queue.erase(box);
        device.profile->Wallet().NotifyChanges();
        Save(device);
    };
    const TimeSpan offs[] = {TimeSpan::Zero(), TimeSpan::FromHours(2), TimeSpan::FromDays(2), TimeSpan::FromHours(-2)};
    for (int sends = 1; sends <= 2; ++sends) {
        // Whether B's record of the counts is lost after the backup, or else after the put-back, before it syncs.
        for (const std::string_view record : {"kept", "lost before the sends", "lost after the put-back"}) {
            const bool isPutBackLost = record == "lost after the put-back";
            for (const TimeSpan off : offs) {
                SCOPED_TRACE(fmt::format("{} sends {} hours off, the record {}", sends, off.TotalHours(), record));
                devices.clear();
                server.reset();
                const DateTime start = clock.UtcNow();
                auto [a, b] = TwoSyncedDevices();
                // A box that waited on both before the backup, and one earned and sent at each send since.
                b.profile->Wallet().AddPendingLootBox("super_mystery_box", RewardOrigin::Default, false);
                SyncAll();
                // And one earned offline and backed up unsent, which A opens once it has it.
                b.profile->Wallet().AddPendingLootBox("token_box", RewardOrigin::Default, false);
                const auto backup = EarnOfflineAndBackUp(b, 0);
                b.isOnline = true;
                if (record == "lost before the sends") Lose(b, CloudSyncModel::FilePath);
                std::multiset<std::string> earned = {"super_mystery_box"};
                for (int send = 0; send < sends; ++send) {
                    clock.SetUtcNow(clock.UtcNow() + off);
                    Launch(b);
                    b.profile->Wallet().AddPendingLootBox(Box, RewardOrigin::Default, false);
                    earned.insert(Box);
                    Save(b);
                    Sync(b);
                    clock.SetUtcNow(clock.UtcNow() - off + TimeSpan::FromMinutes(1));
                }
                Sync(a);
                open(a, "token_box");
                Sync(a);
                PutBack(b, *backup);
                b.isOnline = false;
                b.profile->Wallet().AddPendingLootBox("mystery_box", RewardOrigin::Default, false);
                earned.insert("mystery_box");
                Save(b);
                if (isPutBackLost) {
                    Lose(b, CloudSyncModel::FilePath);
                } else {
                    Launch(b);
                }
                b.isOnline = true;
                // From its first sync on, the put-back phone holds each box once, and not the one opened on A.
                Sync(b);
                EXPECT_EQ(waiting(b), earned);
                for (Device* device : {&a, &b, &a}) Sync(*device);
                EXPECT_EQ(waiting(a), earned);
                EXPECT_EQ(waiting(b), earned);
                // Each opened on one phone is opened on the other, and none comes back.
                open(b, Box);
                open(a, "mystery_box");
                open(a, "super_mystery_box");
                for (Device* device : {&b, &a, &b, &a}) Sync(*device);
                earned.erase(earned.find(Box));
                earned.erase("mystery_box");
                earned.erase("super_mystery_box");
                EXPECT_EQ(waiting(a), earned);
                EXPECT_EQ(waiting(b), earned);
                if (HasFailure()) return;
                clock.SetUtcNow(start + TimeSpan::FromDays(3));
            }
        }
    }
}

TEST_F(SharedCountsTest, APhoneWhoseClockIsSetBackOrAheadAroundItsFirstLinkCountsWhatItEarnedBeforeOnce) {
    struct Case {
        const char* how;
        int daysOffAtLink;        ///< How far the phone's clock is off when it links.
        int daysOffAfter;         ///< And from then on.
        int launchesBeforeClock;  ///< Its launches offline before its clock is set so.
    };
    const Case cases[] = {{"set back after the link", 0, -2, 0},
                          {"set back after the link and a launch", 0, -2, 1},
                          {"set back after the link and two launches", 0, -2, 2},
                          {"set ahead after the link and a launch", 0, 2, 1},
                          {"ahead at the link and set right after a launch", 2, 0, 1},
                          {"ahead at the link and set right at once", 2, 0, 0},
                          {"back at the link and set right after a launch", -2, 0, 1}};
    for (const auto& [how, daysOffAtLink, daysOffAfter, launchesBeforeClock] : cases) {
        SCOPED_TRACE(how);
        devices.clear();
        server.reset();
        const DateTime start = clock.UtcNow();
        clock.SetUtcNow(start + TimeSpan::FromDays(daysOffAtLink));
        Device& a = NewDevice();
        Earn(a, 60, 0);
        Save(a);
        Sync(a);
        a.isOnline = false;
        for (int launch = 0; launch < launchesBeforeClock; ++launch) Launch(a);
        clock.SetUtcNow(clock.UtcNow() + TimeSpan::FromDays(daysOffAfter - daysOffAtLink));
        Launch(a);
        Earn(a, 441, 1);
        Save(a);
        Launch(a);
        // Days go by, offline, until the phone's clock reads later than the link again, or further on.
        clock.SetUtcNow(clock.UtcNow() + TimeSpan::FromDays(3));
        Launch(a);
        Launch(a);
        // Another phone links meanwhile, so that the first meets a copy other than its own.
        Device& b = NewDevice();
        Sync(b);
        a.isOnline = true;
        SyncAll();
        ExpectCoinsAndRuns({&a, &b}, 501, 1);
        clock.SetUtcNow(start + TimeSpan::FromDays(10));
    }
}

TEST_F(SharedCountsTest, ACountAtItsBoundStillShowsWhatIsSpentAndAnOlderBuildsFoldedSumIsOneTallyForGood) {
    auto [a, b] = TwoSyncedDevices();
    Earn(a, 200, 1);
    SyncAll();
    // The first phone's own record as an older build left it, with a sum it had folded of the devices now gone.
    SharedCount& coins = a.profile->CloudSync().Counts.at("wallet/Coins");
    coins.Folded = DeviceTally{.Added = 70, .Taken = 20};
    a.profile->Wallet().AddCurrency(CurrencyType::Coins, 50, RewardOrigin::Default);
    coins.Seen += 50;
    Save(a);
    Launch(a);
    SyncAll();
    ExpectCoinsAndRuns({&a, &b}, 250, 1);
    const DeviceTally folded = a.profile->CloudSync().Counts.at("wallet/Coins").Devices.at(SharedCount::FoldedName);
    Earn(b, 10, 0);
    SyncAll();
    ExpectCoinsAndRuns({&a, &b}, 260, 1);
    for (const Device* device : {&a, &b}) {
        EXPECT_EQ(device->profile->CloudSync().Counts.at("wallet/Coins").Devices.at(SharedCount::FoldedName).Added,
                  folded.Added);
    }

    // A server's copy with a folded sum of 2^61, which no devices can add: it is not read. One at the bound of a part:
    // the balance stops at its bound, and what is spent shows, and what is earned once it is below it.
    constexpr int most = std::numeric_limits<int>::max();
    for (const int64_t sum : {int64_t{1} << 61, int64_t{most}}) {
        ProfilePtr copy = remote.GenerateRemoteProfile(ProfileRemoteProvider::CurrentVersion, *server);
        ASSERT_TRUE(copy);
        copy->CloudSync().Counts.at("wallet/Coins").Folded = DeviceTally{.Added = sum};
        copy->CloudSync().LastSync = "made up";
        server = remote.GenerateRemoteData(*copy);
        SyncAll();
    }
    ExpectCoinsAndRuns({&a, &b}, most, 1);
    ASSERT_TRUE(a.profile->Wallet().RemoveCurrency(CurrencyType::Coins, 100));
    SyncAll();
    ExpectCoinsAndRuns({&a, &b}, most - 100, 1);
    Earn(b, 5, 0);
    SyncAll();
    ExpectCoinsAndRuns({&a, &b}, most - 95, 1);
}

TEST_F(SharedCountsTest, ThousandsOfMadeUpNamesPushOutNoDeviceAndAPhonePutBackCountsItsPlayOnce) {
    auto [a, b] = TwoSyncedDevices();
    Earn(a, 200, 0);
    SyncAll();
    const auto backup = EarnOfflineAndBackUp(a, 40);
    a.isOnline = true;
    Sync(a);
    ProfilePtr copy = remote.GenerateRemoteProfile(ProfileRemoteProvider::CurrentVersion, *server);
    ASSERT_TRUE(copy);
    // As many as a count keeps, with the first phone's own name: the names of a copy beyond them are refused whole.
    for (int name = 0; name < static_cast<int>(DeviceNames::Most) - 1; ++name) {
        copy->CloudSync().Counts.at("wallet/Coins").Devices[fmt::format("{:032x}", name)] = {.Added = 1, .Kept = 1};
    }
    copy->CloudSync().LastSync = "made up";
    server = remote.GenerateRemoteData(*copy);
    SyncAll();
    PutBack(a, *backup);
    Earn(a, 7, 0);
    Save(a);
    SyncAll();
    // The names that the counts had room for hold a made-up coin each, and every device holds the same.
    const auto& names = a.profile->CloudSync().Counts.at("wallet/Coins").Devices;
    ASSERT_EQ(names.size(), DeviceNames::Most);
    EXPECT_TRUE(names.contains(a.profile->CloudSync().DeviceId));
    const int madeUp = static_cast<int>(std::ranges::count_if(names, [&](const auto& name) {
        return name.first != a.profile->CloudSync().DeviceId && name.first != b.profile->CloudSync().DeviceId;
    }));
    EXPECT_EQ(madeUp, static_cast<int>(DeviceNames::Most) - 1) << "The second phone earned nothing";
    ExpectCoinsAndRuns({&a, &b}, 247 + madeUp, 0);
    std::vector<std::string> ours = names.Keys(),
                             theirs = b.profile->CloudSync().Counts.at("wallet/Coins").Devices.Keys();
    std::ranges::sort(ours);
    std::ranges::sort(theirs);
    EXPECT_EQ(ours, theirs);
}

/// A hostile server's copy of A's and B's 1,000 and 300 coins, then a device C that links, and a round of syncs: every
/// device holds the same, and what they spend and earn after it shows. A part of a tally at its bound is read; one
/// beyond any lifetime or below zero is not; a copy that names more devices than a count keeps is refused whole.
TEST_F(SharedCountsTest, AfterACopyAtOrBeyondEveryBoundEveryDeviceAgreesAndShowsWhatItEarnsAndSpendsAfter) {
    constexpr int64_t most = std::numeric_limits<int>::max();
    constexpr int64_t honest = 1300;
    using Tamper = std::function<void(ProfileModel & copy, const std::string& a, const std::string& b)>;
    struct Case {
        std::string name;
        Tamper tamper;
        int64_t held;  ///< The coins that every device holds after the copy and a round of syncs.
        /// Whether the names of the count leave room for C: a copy at the bound has none, and the name that sorts
        /// last goes unread on every device alike.
        bool hasRoom = true;
    };
    const auto coinsOf = [](ProfileModel& copy) -> SharedCount& { return copy.CloudSync().Counts["wallet/Coins"]; };
    std::vector<Case> cases;
    const int64_t parts[] = {0,
                             1,
                             most - 1,
                             most,
                             most + 1,
                             int64_t{1} << 40,
                             int64_t{1} << 62,
                             std::numeric_limits<int64_t>::max(),
                             -1,
                             std::numeric_limits<int64_t>::min()};
    for (const int64_t part : parts) {
        const bool isRead = part >= 0 && part <= most;
        for (const bool isOwn : {false, true}) {
            const std::string whose = isOwn ? "A's own" : "B's";
            cases.push_back(
                {fmt::format("{} added at {}", whose, part),
                 [=](ProfileModel& copy, const std::string& a, const std::string& b) {
                     coinsOf(copy).Devices[isOwn ? a : b].Added = part;
                 },
                 isRead ? std::min(honest - (isOwn ? 1000 : 300) + std::max<int64_t>(part, isOwn ? 1000 : 300), most)
                        : honest});
            cases.push_back({fmt::format("{} taken at {}", whose, part),
                             [=](ProfileModel& copy, const std::string& a, const std::string& b) {
                                 coinsOf(copy).Devices[isOwn ? a : b].Taken = part;
                             },
                             isRead ? std::max<int64_t>(honest - part, 0) : honest});
        }
        cases.push_back({fmt::format("a made-up name added {} and took {}", part, part / 2),
                         [=](ProfileModel& copy, const std::string&, const std::string&) {
                             coinsOf(copy).Devices[std::string(32, 'e')] = {.Added = part, .Taken = part / 2};
                         },
                         part >= 0 && part <= most ? std::min(honest + part - part / 2, most) : honest});
        cases.push_back({fmt::format("an older build's folded sum of {}", part),
                         [=](ProfileModel& copy, const std::string&, const std::string&) {
                             coinsOf(copy).Folded = DeviceTally{.Added = part};
                         },
                         isRead ? std::min(honest + part, most) : honest});
        cases.push_back({fmt::format("an older build's folded sum that took {}", part),
                         [=](ProfileModel& copy, const std::string&, const std::string&) {
                             coinsOf(copy).Folded = DeviceTally{.Taken = part};
                         },
                         isRead ? std::max<int64_t>(honest - part, 0) : honest});
    }
    // Made-up names of a coin each that sort before the real ones, A's and B's among the names the copy lists.
    const int bound = static_cast<int>(DeviceNames::Most);
    for (const int listed : {bound - 1, bound, bound + 1, 100'000}) {
        const int madeUp = listed - 2;
        cases.push_back({fmt::format("{} names", listed),
                         [=](ProfileModel& copy, const std::string&, const std::string&) {
                             for (int name = 0; name < madeUp; ++name) {
                                 coinsOf(copy).Devices[fmt::format("{:032x}", name)] = {.Added = 1, .Kept = 1};
                             }
                         },
                         listed <= bound ? honest + madeUp : honest, listed < bound});
    }
    // Made-up names with the copy's balance raised to match, its record of it too or not: they count once.
    for (const bool isSeenRaised : {false, true}) {
        cases.push_back({fmt::format("128 names with the balance raised, {}", isSeenRaised ? "and seen" : "not seen"),
                         [=](ProfileModel& copy, const std::string&, const std::string&) {
                             for (int name = 0; name < 128; ++name) {
                                 coinsOf(copy).Devices[fmt::format("{:032x}", name)] = {.Added = 1, .Kept = 1};
                             }
                             copy.Wallet().AddCurrency(CurrencyType::Coins, 128, RewardOrigin::Default);
                             if (isSeenRaised) coinsOf(copy).Seen += 128;
                         },
                         honest + 128});
    }

    for (const Case& tampered : cases) {
        SCOPED_TRACE(tampered.name);
        const TwoDevices two = TwoSyncedDevicesAfresh(1000, 300);
        Device& a = two.a;
        Device& b = two.b;
        ASSERT_EQ(CountsOf(*a.profile).at(Coins), honest);
        ProfilePtr copy = remote.GenerateRemoteProfile(ProfileRemoteProvider::CurrentVersion, *server);
        ASSERT_TRUE(copy);
        tampered.tamper(*copy, a.profile->CloudSync().DeviceId, b.profile->CloudSync().DeviceId);
        copy->CloudSync().LastSync = "made up";
        server = remote.GenerateRemoteData(*copy);
        Device& c = NewDevice();
        SyncAll();
        const auto expectHeld = [&](int64_t coins) {
            for (const Device* device : {&a, &b, &c}) EXPECT_EQ(CountsOf(*device->profile).at(Coins), coins);
        };
        if (!tampered.hasRoom) {
            const int held = CountsOf(*a.profile).at(Coins);
            expectHeld(held);
            EXPECT_GE(held, tampered.held - 1000);
            continue;
        }
        expectHeld(tampered.held);
        // What the devices spend and earn from then on shows on every one.
        const int64_t spent = std::min<int64_t>(tampered.held, 150);
        ASSERT_TRUE(b.profile->Wallet().RemoveCurrency(CurrencyType::Coins, static_cast<int>(spent)));
        SyncAll();
        expectHeld(tampered.held - spent);
        Earn(a, 100, 0);
        Earn(c, 20, 0);
        SyncAll();
        expectHeld(tampered.held - spent + 120);
        if (HasFailure()) break;
    }
}

/// The record of the counts as the device's file holds it.
nlohmann::json RecordInFiles(const Device& device) {
    const nlohmann::json stored = nlohmann::json::parse(Files::ReadAll(device.Profile() / CloudSyncModel::FilePath));
    const nlohmann::json& data = stored.at("data");
    return data.is_string() ? nlohmann::json::parse(data.get<std::string>()) : data;
}

/// A, B and their 1,000 and 300 coins, as an older build that folded B into a sum in every count left them.
TEST_F(SharedCountsTest, ANameThatAnOlderBuildFoldedCountsOnceWhereverItIsStillListed) {
    for (const bool isPutBack : {false, true}) {
        SCOPED_TRACE(isPutBack ? "folded, and then the server's copy put back to one that lists B"
                               : "folded and still listed");
        const TwoDevices two = TwoSyncedDevicesAfresh(1000, 300);
        Device& a = two.a;
        Device& b = two.b;
        const std::string listing = *server;
        ProfilePtr copy = remote.GenerateRemoteProfile(ProfileRemoteProvider::CurrentVersion, listing);
        ASSERT_TRUE(copy);
        const std::string folded = b.profile->CloudSync().DeviceId;
        CloudSyncModel& sync = copy->CloudSync();
        sync.FoldedNames.emplace()[folded] = 1;
        SharedCount& coins = sync.Counts.at("wallet/Coins");
        coins.Folded = DeviceTally{.Added = 300};
        if (isPutBack) coins.Devices.erase(folded);
        sync.LastSync = "folded";
        server = remote.GenerateRemoteData(*copy);
        if (isPutBack) {
            Sync(a);
            EXPECT_EQ(CountsOf(*a.profile).at(Coins), 1300);
            server = listing;
        }
        Device& c = NewDevice();
        SyncAll();
        ExpectCoinsAndRuns({&a, &b, &c}, 1300, 0);
        EXPECT_NE(b.profile->CloudSync().DeviceId, folded) << "B goes on under a new name";
        // What B earns and spends from then on shows.
        Earn(b, 40, 0);
        ASSERT_TRUE(a.profile->Wallet().RemoveCurrency(CurrencyType::Coins, 15));
        SyncAll();
        ExpectCoinsAndRuns({&a, &b, &c}, 1325, 0);
        // The folded names are kept where an older build left some, and a folded sum is never written.
        for (const Device* device : {&a, &b, &c}) {
            const nlohmann::json record = RecordInFiles(*device);
            EXPECT_TRUE(record.contains("foldedNames"));
            for (const auto& [key, count] : record.at("counts").items()) EXPECT_FALSE(count.contains("folded")) << key;
        }
        devices.clear();
        server.reset();
        Device& plain = NewDevice();
        Earn(plain, 10, 1);
        Sync(plain);
        const nlohmann::json record = RecordInFiles(plain);
        EXPECT_FALSE(record.contains("foldedNames"));
        EXPECT_FALSE(record.at("counts").empty());
        for (const auto& [key, count] : record.at("counts").items()) EXPECT_FALSE(count.contains("folded")) << key;
    }
}

/// Random copies of one count, honest and hostile: names that the copies share, listed in any order, tallies of any
/// size and sign, made-up times, names that cannot be one, an older build's folded sum, and any start and overspend.
class RandomCopies {
public:
    explicit RandomCopies(unsigned seed) : _random(seed) {}

    SharedCount Next() {
        SharedCount copy;
        const bool isHostile = Pick(0, 2) == 0;
        copy.Start = isHostile ? Any() : Pick(0, 50);
        copy.Forgiven = isHostile ? Any() : Pick(0, 1) * Pick(0, 30);
        std::vector<std::string> names;
        for (int name = 0; name < 40; ++name) {
            if (Pick(0, 2) == 0) names.push_back(fmt::format("{:032x}", name * 7919));
        }
        if (isHostile) {
            for (const std::string& odd :
                 {std::string(), std::string(201, 'x'), std::string(SharedCount::FoldedName)}) {
                if (Pick(0, 1) == 0) names.push_back(odd);
            }
        }
        std::ranges::shuffle(names, _random);
        for (const std::string& name : names) {
            copy.Devices[name] = isHostile ? DeviceTally{.Added = Any(), .Taken = Any(), .Kept = Any(), .SentAt = Any()}
                                           : DeviceTally{.Added = Pick(0, 900),
                                                         .Taken = Pick(0, 300),
                                                         .Kept = Pick(0, 99),
                                                         .SentAt = Pick(0, 1'000'000)};
        }
        if (Pick(0, 2) == 0) copy.Folded = DeviceTally{.Added = isHostile ? Any() : Pick(0, 200), .Taken = Pick(0, 50)};
        return copy;
    }

private:
    int64_t Pick(int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(_random); }

    int64_t Any() {
        static constexpr int64_t edges[] = {0,
                                            -1,
                                            1,
                                            int64_t{1} << 31,
                                            int64_t{1} << 61,
                                            std::numeric_limits<int64_t>::max(),
                                            std::numeric_limits<int64_t>::min()};
        return Pick(0, 1) == 0 ? edges[Pick(0, std::size(edges) - 1)]
                               : std::uniform_int_distribution<int64_t>()(_random);
    }

    std::mt19937 _random;
};

/// What a count holds, in an order that compares.
auto HeldIn(const SharedCount& count) {
    std::vector<std::pair<std::string, DeviceTally>> devices(count.Devices.begin(), count.Devices.end());
    std::ranges::sort(devices, {}, [](const auto& device) { return device.first; });
    return std::tuple(count.Start, count.Forgiven, devices);
}

TEST(SharedCountJoinTest, IsCommutativeAssociativeAndIdempotentWhateverTheCopiesHold) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomCopies copies(seed);
        const bool canFall = seed % 2 == 0;
        const int64_t most = seed % 3 == 0 ? 500 : std::numeric_limits<int>::max();
        const auto join = [&](SharedCount into, const SharedCount& copy) {
            SharedCounts::JoinCount(into, copy, most, canFall);
            return into;
        };
        const SharedCount a = copies.Next(), b = copies.Next(), c = copies.Next();
        const SharedCount ab = join(a, b);
        EXPECT_EQ(HeldIn(ab), HeldIn(join(b, a)));
        EXPECT_EQ(HeldIn(join(ab, c)), HeldIn(join(a, join(b, c))));
        EXPECT_EQ(HeldIn(join(ab, ab)), HeldIn(ab));
        EXPECT_EQ(HeldIn(join(ab, b)), HeldIn(ab));
        // Every part within the count's bounds, and nothing taken of a count that only rises.
        for (const auto& [name, tally] : ab.Devices) {
            EXPECT_TRUE(DeviceNames::IsName(name));
            EXPECT_TRUE(tally.Added >= 0 && tally.Added <= most && tally.Taken >= 0 && tally.Taken <= most);
            if (!canFall) EXPECT_EQ(tally.Taken, 0);
        }
        if (HasFailure()) break;
    }
}

TEST(SharedCountJoinTest, WhatMovedFilesLeftJoinsTheSameInAnyOrderAndWhenRepeated) {
    std::mt19937 random(79);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    // Few names, marks and counts, so that copies often hold one branch of a name, and more branches of it than are
    // kept; now and then one that no device could keep.
    const auto record = [&] {
        OrderedMap<std::string, std::vector<NameLeft>> left;
        for (int entry = pick(0, 6); entry > 0; --entry) {
            NameLeft& branch =
                left[pick(0, 9) == 0 ? std::string(300, 'x') : fmt::format("device {}", pick(0, 2))].emplace_back();
            const int launches = pick(0, 9) == 0 ? static_cast<int>(CloudSyncModel::MostLaunches) + 1 : pick(0, 3);
            for (int launch = 0; launch < launches; ++launch)
                branch.Launches.push_back(pick(0, 9) == 0 ? 0 : pick(1, 3));
            for (int count = pick(0, 3); count > 0; --count) {
                branch.Tallies[fmt::format("count {}", pick(0, 2))] = {.Added = pick(0, 9) == 0 ? -1 : pick(0, 20),
                                                                       .Taken = pick(0, 20)};
            }
        }
        return left;
    };
    using Held =
        std::map<std::string, std::vector<std::pair<std::vector<int64_t>, std::map<std::string, DeviceTally>>>>;
    const auto join = [](std::initializer_list<const OrderedMap<std::string, std::vector<NameLeft>>*> copies) {
        OrderedMap<std::string, std::vector<NameLeft>> into;
        for (const auto* copy : copies) SharedCounts::JoinLeft(into, *copy);
        Held held;
        for (const auto& [name, branches] : into) {
            for (const NameLeft& branch : branches) {
                held[name].emplace_back(
                    branch.Launches, std::map<std::string, DeviceTally>(branch.Tallies.begin(), branch.Tallies.end()));
            }
        }
        return std::pair(into, held);
    };
    for (int round = 0; round < 500 && !testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto a = record(), b = record(), c = record();
        const auto [ab, abHeld] = join({&a, &b});
        const auto [bc, bcHeld] = join({&b, &c});
        EXPECT_EQ(abHeld, join({&b, &a}).second);
        EXPECT_EQ(join({&ab, &c}).second, join({&a, &bc}).second);
        EXPECT_EQ(join({&ab, &ab}).second, abHeld);
        EXPECT_EQ(join({&ab, &b}).second, abHeld);
        for (const auto& [name, branches] : abHeld) {
            EXPECT_TRUE(DeviceNames::IsName(name));
            EXPECT_LE(branches.size(), CloudSyncModel::MostLeft);
            for (const auto& [launches, tallies] : branches) {
                EXPECT_TRUE(!launches.empty() && launches.size() <= CloudSyncModel::MostLaunches);
                EXPECT_THAT(launches, testing::Each(testing::Gt(0)));
                for (const auto& [key, tally] : tallies) EXPECT_TRUE(tally.Added >= 0 && tally.Taken >= 0);
            }
        }
    }
}

TEST(SharedCountJoinTest, TheRecordOfSendsJoinsTheSameInAnyOrderAndWhenRepeated) {
    std::mt19937 random(79);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    // Few names, times and marks, so that copies often name one device with sends kept at the same time; now and then
    // a send that no device could keep.
    const auto record = [&] {
        OrderedMap<std::string, LaunchesSent> sends;
        for (int entry = pick(0, 5); entry > 0; --entry) {
            LaunchesSent& sent = sends[pick(0, 9) == 0 ? std::string(300, 'x') : fmt::format("device {}", pick(0, 4))];
            sent.Kept = pick(0, 9) == 0 ? -1 : pick(0, 3);
            const int launches = pick(0, 9) == 0 ? static_cast<int>(CloudSyncModel::MostLaunches) + 1 : pick(0, 3);
            for (int launch = 0; launch < launches; ++launch) sent.Launches.push_back(pick(0, 9) == 0 ? 0 : pick(1, 4));
        }
        return sends;
    };
    const auto join = [](std::initializer_list<const OrderedMap<std::string, LaunchesSent>*> copies) {
        OrderedMap<std::string, LaunchesSent> into;
        for (const auto* copy : copies) SharedCounts::JoinSends(into, *copy);
        return std::map<std::string, LaunchesSent>(into.begin(), into.end());
    };
    const auto asRecord = [](const std::map<std::string, LaunchesSent>& held) {
        OrderedMap<std::string, LaunchesSent> sends;
        sends.insert(held.begin(), held.end());
        return sends;
    };
    for (int round = 0; round < 500 && !testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto a = record(), b = record(), c = record();
        const auto ab = asRecord(join({&a, &b}));
        const auto bc = asRecord(join({&b, &c}));
        EXPECT_EQ(join({&a, &b}), join({&b, &a}));
        EXPECT_EQ(join({&ab, &c}), join({&a, &bc}));
        EXPECT_EQ(join({&ab, &ab}), join({&ab}));
        EXPECT_EQ(join({&ab, &b}), join({&ab}));
        for (const auto& [name, sent] : ab) {
            EXPECT_TRUE(DeviceNames::IsName(name));
            EXPECT_TRUE(sent.Kept >= 0 && !sent.Launches.empty() &&
                        sent.Launches.size() <= CloudSyncModel::MostLaunches);
            EXPECT_THAT(sent.Launches, testing::Each(testing::Gt(0)));
        }
    }
}

/// What random play brings beside the player's few devices.
struct PlayKind {
    /// Installations that each start, may play, link, may play on, and are gone, among the steps.
    int installations = 0;
    /// Copies of the server's that a hostile server makes up between the syncs.
    bool isHostile = false;
    /// Whether those copies make up the tallies and sums of coins. Where they do not, all that honest play earned of
    /// them is held, beside made-up names of runs.
    bool areCoinsMadeUp = true;
};

/// A player's devices under random play, and the counts that the play earned, by the rules of the join.
class RandomPlay {
public:
    RandomPlay(SharedCountsTest& test, unsigned seed, PlayKind kind = {}) : _test(test), _random(seed), _kind(kind) {}

    void Play(int steps) {
        const int deviceCount = Pick(3, 5);
        for (int device = 0; device < deviceCount; ++device) AddDevice(_test.NewDevice());
        int installations = _kind.installations;
        const int allSteps = steps + installations;
        for (int step = 0; step < allSteps && !testing::Test::HasFatalFailure(); ++step) {
            // The installations spread over the whole play.
            if (installations > 0 && Pick(0, allSteps - step - 1) < installations) {
                --installations;
                Install();
            } else {
                Step();
            }
        }
        for (auto& device : _devices) device.device->isOnline = true;
        Say("all sync");
        for (int round = 0; round < 2; ++round) {
            for (auto& device : _devices) Sync(device);
        }
    }

    /// What made-up tallies and sums of the hostile copies took of the coins, at most.
    int64_t MadeUpSpending() const { return _madeUpSpending; }

    /// What the play earned less what it spent, of each count.
    Counts Expected() const {
        Counts expected = _expected;
        const int tier = _collected.empty() ? 0 : *_collected.rbegin();
        expected[Tier] = tier;
        expected[PowerUps] = _powerUps.contains(tier) ? _powerUps.at(tier) : 0;
        return expected;
    }

    /// The tiers and days that some device claimed and kept until the server had it.
    std::pair<std::set<int>, std::set<int>> ExpectedClaims() const {
        return {std::set<int>(_claimedTiers.begin(), _claimedTiers.end()),
                std::set<int>(_claimedDays.begin(), _claimedDays.end())};
    }

    std::string Log() const { return _log; }

private:
    /// A change that a device made, until the server holds it.
    struct Change {
        std::string count;
        int amount = 0;
        int tier = 0;         ///< Of power-ups: the tier the device was at.
        bool isKept = false;  ///< In the device's tallies.
    };

    struct Played {
        Device* device = nullptr;
        std::vector<Change> unsent;  ///< Since its last upload.
        /// Since the backup was taken, if it still holds the device's current name.
        std::optional<std::vector<Change>> sinceBackup;
        std::unique_ptr<TemporaryFolder> backup;
    };

    int Pick(int low, int high) { return Pick(_random, low, high); }
    static int Pick(std::mt19937& random, int low, int high) {
        return std::uniform_int_distribution(low, high)(random);
    }

    void AddDevice(Device& device) { _devices.push_back({.device = &device}); }

    void Say(const std::string& text) { _log += text + "; "; }

    void Earn(Played& played, const std::string& count, int amount, int tier = 0) {
        Change change{count, amount, tier};
        played.unsent.push_back(change);
        if (played.sinceBackup) played.sinceBackup->push_back(change);
        if (count == PowerUps) {
            _powerUps[tier] += amount;
        } else if (count == Tier) {
            _collected.insert(tier);
        } else if (count == ClaimedTier) {
            _claimedTiers.insert(tier);
        } else if (count == ClaimedDay) {
            _claimedDays.insert(tier);
        } else {
            _expected[count] += amount;
        }
    }

    void Forget(const Change& change) {
        if (change.count == PowerUps) {
            _powerUps[change.tier] -= change.amount;
        } else if (change.count == Tier) {
            _collected.erase(_collected.find(change.tier));
        } else if (change.count == ClaimedTier) {
            _claimedTiers.erase(_claimedTiers.find(change.tier));
        } else if (change.count == ClaimedDay) {
            _claimedDays.erase(_claimedDays.find(change.tier));
        } else {
            _expected[change.count] -= change.amount;
        }
    }

    /// The device's tallies hold all it did: as it launches, merges and uploads.
    static void Kept(Played& played) {
        for (Change& change : played.unsent) change.isKept = true;
    }

    /// The server holds all the device did.
    void Settle(Played& played) {
        for (const Change& change : played.unsent) {
            if (change.count == Coins) _coinsOnServer += change.amount;
        }
        played.unsent.clear();
    }

    /// What the devices spent that the server does not hold yet.
    int UnsentSpending() const {
        int spent = 0;
        for (const Played& played : _devices) {
            for (const Change& change : played.unsent) {
                if (change.count == Coins && change.amount < 0) spent -= change.amount;
            }
        }
        return spent;
    }

    /// This device's own tallies as its record holds them.
    static std::map<std::string, std::pair<int64_t, int64_t>> OwnTallies(const ProfileModel& profile) {
        std::map<std::string, std::pair<int64_t, int64_t>> own;
        const CloudSyncModel& sync = profile.CloudSync();
        for (const auto& [key, shared] : sync.Counts) {
            if (const DeviceTally* tally = shared.Devices.TryGet(sync.DeviceId))
                own[key] = {tally->Added, tally->Taken};
        }
        return own;
    }

    void Sync(Played& played) {
        if (!played.device->isOnline) return;
        const ProfileModel& profile = *played.device->profile;
        const std::string name = profile.CloudSync().DeviceId;
        const auto before = OwnTallies(profile);
        _test.Sync(*played.device);
        Settle(played);
        // The server's copy, which the device has just sent, holds all that reached it.
        if (!_kind.isHostile) {
            EXPECT_EQ(profile.Wallet().GetCurrency(CurrencyType::Coins), _coinsOnServer) << _log;
        }
        // No copy lowers any part of this device's own tally below what its files held, sent or not.
        const auto after = OwnTallies(profile);
        for (const auto& [key, tally] : before) {
            const auto kept = after.find(key);
            if (kept == after.end()) continue;  // a count that ended
            EXPECT_GE(kept->second.first, tally.first) << key << "; " << _log;
            EXPECT_GE(kept->second.second, tally.second) << key << "; " << _log;
        }
    }

    /// A new installation of the game: it may play before it links to the account, and may play on after, and then
    /// it is gone with what it did not send.
    void Install() {
        Device& device = _test.NewDevice();
        Played played{.device = &device};
        const std::string name = "installation " + std::to_string(++_installed);
        const auto earn = [&] {
            const int amount = Pick(1, 30);
            Say(name + " earns " + std::to_string(amount));
            device.profile->Wallet().AddCurrency(CurrencyType::Coins, amount, RewardOrigin::Default);
            Earn(played, Coins, amount);
            if (Pick(0, 2) == 0) {
                device.profile->Stats().AddTotalRuns(1);
                Earn(played, Runs, 1);
            }
            _test.Save(device);
        };
        if (Pick(0, 1) == 0) earn();
        if (Pick(0, 3) == 0) _test.Launch(device);
        Say(name + " links");
        Sync(played);
        if (Pick(0, 2) == 0) {
            earn();
            if (Pick(0, 1) == 0) Sync(played);
        }
        Say(name + " is gone");
        for (const Change& change : played.unsent) Forget(change);
        std::erase_if(_test.devices, [&](const auto& kept) { return kept.get() == &device; });
    }

    /// Any value at all, and those at the edges more often.
    int64_t AnyValue() {
        static constexpr int64_t edges[] = {0,
                                            1,
                                            -1,
                                            std::numeric_limits<int>::max(),
                                            int64_t{std::numeric_limits<int>::max()} + 1,
                                            int64_t{1} << 40,
                                            (int64_t{1} << 40) + 1,
                                            int64_t{1} << 50,
                                            int64_t{1} << 62,
                                            std::numeric_limits<int64_t>::max(),
                                            std::numeric_limits<int64_t>::min()};
        switch (Pick(0, 3)) {
            case 0:
                return edges[Pick(0, static_cast<int>(std::size(edges)) - 1)];
            case 1:
                return Pick(0, 1000);
            case 2:
                return std::uniform_int_distribution<int64_t>()(_random);
            default:
                return Pick(0, 100'000);
        }
    }

    /// A time of the copy's records: near its clock, or anywhere.
    int64_t AnyTime(int64_t clock) { return Pick(0, 1) == 0 ? clock + Pick(-50, 1000) : AnyValue(); }

    /// A tally as the join takes it, held to the bound of the count, whose taking is counted as made-up spending of
    /// coins.
    DeviceTally MadeUp(const std::string& key, int64_t clock) {
        DeviceTally tally{.Added = AnyValue(), .Taken = AnyValue(), .Kept = AnyTime(clock), .SentAt = AnyValue()};
        if (key == "stats/runs" && !_kind.areCoinsMadeUp) tally.Taken = 0;
        if (key == "wallet/Coins" && _kind.areCoinsMadeUp && tally.Taken > 0) {
            _madeUpSpending += std::min<int64_t>(tally.Taken, std::numeric_limits<int>::max());
        }
        return tally;
    }

    std::string MadeUpName() {
        static constexpr char digits[] = "0123456789abcdef";
        std::string name;
        for (int digit = 0; digit < 32; ++digit) name += digits[Pick(0, 15)];
        return name;
    }

    /// The server's copy as a hostile server sends it: the counts of coins and runs with made-up names in any order
    /// and number, clocks at any value, a device's own name with any tally, and an older build's folded sums of any
    /// size.
    void Tamper() {
        if (!_test.server) return;
        const ProfilePtr copy =
            _test.remote.GenerateRemoteProfile(ProfileRemoteProvider::CurrentVersion, *_test.server);
        ASSERT_TRUE(copy);
        CloudSyncModel& sync = copy->CloudSync();
        std::string said = "the server's copy is made up:";
        const int64_t clock = sync.Clock;
        if (Pick(0, 2) == 0) {
            sync.Clock = AnyValue();
            said += " clock " + std::to_string(sync.Clock);
        }
        for (const std::string key : {"wallet/Coins", "stats/runs"}) {
            // Where the copies make up no coins, what they would have made up of them goes nowhere.
            SharedCount& real = sync.Counts[key];
            SharedCount unused = real;
            SharedCount& shared = key == "wallet/Coins" && !_kind.areCoinsMadeUp ? unused : real;
            std::vector<std::pair<std::string, DeviceTally>> devices(shared.Devices.begin(), shared.Devices.end());
            if (Pick(0, 1) == 0) {
                static constexpr int numbers[] = {1, 3, 20, 127, 128, 129, 300, 1023, 1100};
                const int madeUp = numbers[Pick(0, static_cast<int>(std::size(numbers)) - 1)];
                for (int name = 0; name < madeUp; ++name) devices.emplace_back(MadeUpName(), MadeUp(key, clock));
                said += " " + std::to_string(madeUp) + " names in " + key;
            }
            if (Pick(0, 2) == 0 && !_devices.empty()) {
                // A device's own name with any tally.
                const std::string& own =
                    _devices[Pick(0, static_cast<int>(_devices.size()) - 1)].device->profile->CloudSync().DeviceId;
                std::erase_if(devices, [&](const auto& device) { return device.first == own; });
                devices.emplace_back(own, MadeUp(key, clock));
                said += " a device's own tally in " + key;
            }
            std::ranges::shuffle(devices, _random);
            shared.Devices.clear();
            for (auto& [name, tally] : devices) shared.Devices[name] = tally;
            if (Pick(0, 2) == 0) {
                shared.Folded = MadeUp(key, clock);
                said += " a folded sum in " + key;
            }
        }
        Say(said);
        sync.LastSync = "made up " + std::to_string(++_madeUp);
        _test.server = _test.remote.GenerateRemoteData(*copy);
    }

    void Relaunch(Played& played) {
        _test.Launch(*played.device);
        Kept(played);
    }

    void Step() {
        Played& played = _devices[Pick(0, static_cast<int>(_devices.size()) - 1)];
        Device& device = *played.device;
        ProfileModel& profile = *device.profile;
        const std::string name = "device " + std::to_string(&played - _devices.data());
        switch (Pick(0, _kind.isHostile ? 22 : 19)) {
            case 0:
            case 1: {
                const int amount = Pick(1, 500);
                Say(name + " earns " + std::to_string(amount));
                profile.Wallet().AddCurrency(CurrencyType::Coins, amount, RewardOrigin::Default);
                Earn(played, Coins, amount);
                break;
            }
            case 2: {
                // Spends only what the server holds beyond what the devices spent that it does not hold yet: two
                // devices that together spend more than they shared are given the overspend back, which the model
                // does not count. Earnings that have not reached the server may yet be lost with their device.
                const int amount = std::min({Pick(1, 400), profile.Wallet().GetCurrency(CurrencyType::Coins),
                                             _coinsOnServer - UnsentSpending()});
                if (amount <= 0) break;
                Say(name + " spends " + std::to_string(amount));
                profile.Wallet().RemoveCurrency(CurrencyType::Coins, amount);
                Earn(played, Coins, -amount);
                break;
            }
            case 3:
                Say(name + " runs");
                profile.Stats().AddTotalRuns(1);
                Earn(played, Runs, 1);
                break;
            case 4:
                Say(name + " receives a box");
                profile.Wallet().AddPendingLootBox(Box, RewardOrigin::Default, false);
                break;
            case 5:
                if (!profile.Wallet().DequeueLootBox(RewardOrigin::Default)) break;
                Say(name + " opens a box");
                profile.Wallet().AddToOpenedLootBoxes(Box);
                Earn(played, Opened, 1);
                break;
            case 6: {
                const int amount = Pick(1, 20);
                Say(name + " collects " + std::to_string(amount) + " tokens");
                profile.SeasonHunt().AddTokens(amount);
                Earn(played, Tokens, amount);
                break;
            }
            case 7: {
                AchievementState& state = SharedCountsTest::PowerUpsOf(profile);
                if (state.Progress >= PowerUpsPerTier && state.Tier < 3) {
                    Say(name + " collects tier " + std::to_string(state.Tier));
                    ++state.Tier;
                    state.Progress = 0;
                    Earn(played, Tier, 0, state.Tier);
                    break;
                }
                const int amount = Pick(1, 6);
                Say(name + " picks up " + std::to_string(amount) + " power-ups");
                state.Progress += amount;
                Earn(played, PowerUps, amount, state.Tier);
                break;
            }
            case 8:
            case 9:
            case 10:
                Say(name + " syncs");
                Sync(played);
                break;
            case 11:
                device.isOnline = !device.isOnline;
                Say(name + (device.isOnline ? " goes online" : " goes offline"));
                break;
            case 12: {
                // A model file lost: what its counts changed since they were last kept goes with it.
                const bool isWallet = Pick(0, 1) == 0;
                Say(name + (isWallet ? " loses its wallet" : " loses its stats"));
                for (const Change& change : played.unsent) {
                    const bool isOfFile =
                        isWallet ? change.count == Coins || change.count == Opened : change.count == Runs;
                    if (isOfFile && !change.isKept) Forget(change);
                }
                std::erase_if(played.unsent, [&](const Change& change) {
                    return !change.isKept &&
                           (isWallet ? change.count == Coins || change.count == Opened : change.count == Runs);
                });
                played.sinceBackup.reset();
                _test.Lose(device, isWallet ? "wallet.json" : "user_stats.json");
                Kept(played);
                break;
            }
            case 13:
                if (Pick(0, 1) == 0) {
                    // At any moment: the models' files keep what of their counts was the device's own.
                    Say(name + " loses its record");
                    _test.Lose(device, CloudSyncModel::FilePath);
                    Kept(played);
                } else {
                    // Just after a sync, as the files of a build that kept no tallies cannot tell what was its own
                    // from what a merge brought. Online, the launch merges the server's copy at once.
                    if (!device.isOnline) break;
                    Sync(played);
                    Say(name + " comes from an older build");
                    _test.Downgrade(device);
                    Relaunch(played);
                    Sync(played);
                }
                played.sinceBackup.reset();
                break;
            case 14:
                if (!played.backup || !played.sinceBackup) {
                    Say(name + " is backed up");
                    played.backup = SharedCountsTest::CopyOf(device);
                    played.sinceBackup.emplace();
                    break;
                }
                {
                    // What it did since the backup is lost, but for what reached the server.
                    Say(name + " is put back from its backup");
                    const size_t lost = std::min(played.unsent.size(), played.sinceBackup->size());
                    for (size_t change = played.unsent.size() - lost; change < played.unsent.size(); ++change) {
                        Forget(played.unsent[change]);
                    }
                    played.unsent.resize(played.unsent.size() - lost);
                    _test.PutBack(device, *played.backup);
                    Kept(played);
                    played.sinceBackup.reset();
                    played.backup.reset();
                }
                break;
            case 15: {
                // Just after a sync: what the folder holds is on the server.
                if (!device.isOnline) break;
                Sync(played);
                Say(name + " is copied to a new computer");
                Device& copy = *_test.devices.emplace_back(std::make_unique<Device>());
                copy.folder = SharedCountsTest::CopyOf(device);
                copy.installation = "machine " + std::to_string(_test.devices.size());
                _test.Launch(copy);
                AddDevice(copy);
                break;
            }
            case 16:
                // A reinstall: what did not reach the server is gone.
                Say(name + " is reinstalled");
                for (const Change& change : played.unsent) Forget(change);
                played.unsent.clear();
                played.sinceBackup.reset();
                played.backup.reset();
                fs::remove_all(device.Profile());
                Relaunch(played);
                break;
            case 17:
                Say(name + " relaunches");
                Relaunch(played);
                break;
            case 18: {
                // As the challenge's claim makes it; the claim's pay is the device's own, and is not counted here.
                ChallengeModel& model = profile.Challenge();
                const ChallengePtr daily = model.ChallengeInstances.at(ChallengeManager::DailyChallengeId);
                const int tier = Pick(0, static_cast<int>(daily->RewardTiers.size()) - 1);
                if (!daily->CanRewardTierBeClaimed(tier)) break;
                Say(name + " claims the round's tier " + std::to_string(tier));
                model.SetRewardState(*daily, tier, RewardState::Claimed);
                Earn(played, ClaimedTier, 0, tier);
                break;
            }
            case 19: {
                // As the calendar's claim of a day makes it, whatever its grand prize.
                CalendarModel& model = profile.Calendar();
                const CalendarPtr week = model.GetById(FirstWeek);
                const int day = Pick(0, static_cast<int>(week->DailyRewardStates.size()) - 1);
                if (week->DailyRewardStates[day]->Status == CalendarRewardStatus::Claimed) break;
                Say(name + " claims the calendar's day " + std::to_string(day));
                model.SetRegularRewardState(*week, day, CalendarRewardStatus::Claimed, AppCore::Time().ClientTime());
                Earn(played, ClaimedDay, 0, day);
                break;
            }
            default:
                Tamper();
                break;
        }
        _test.Save(device);
    }

    SharedCountsTest& _test;
    std::mt19937 _random;
    PlayKind _kind;
    int _installed = 0;
    int _madeUp = 0;
    int64_t _madeUpSpending = 0;
    std::vector<Played> _devices;
    Counts _expected{{Coins, 0}, {Runs, 0}, {Opened, 0}, {Tokens, 0}};
    int _coinsOnServer = 0;         ///< The coins that the play earned less what it spent, of what the server holds.
    std::map<int, int> _powerUps;   ///< By the tier the devices were at.
    std::multiset<int> _collected;  ///< The tiers that devices went on to.
    std::multiset<int> _claimedTiers, _claimedDays;
    std::string _log;
};

void SharedCountsTest::ExpectAgreed(const RandomPlay& play) {
    const Counts expected = play.Expected();
    for (const auto& device : devices) {
        EXPECT_EQ(CountsOf(*device->profile), expected) << play.Log();
        EXPECT_EQ(ClaimsOf(*device->profile), play.ExpectedClaims()) << play.Log();
    }
    std::vector<size_t> waiting;
    for (const auto& device : devices) {
        const auto* queue = device->profile->Wallet().LootboxQueue.UnopenedLootBoxes.TryGet(RewardOrigin::Default);
        waiting.push_back(queue ? queue->size() : 0);
    }
    EXPECT_THAT(waiting, testing::Each(waiting.front())) << play.Log();
}

/// Plays each seed, a few or more with CORVANE_COUNT_SEEDS, as a last seed or as FIRST-LAST, on devices of its own,
/// until one fails.
void SharedCountsTest::PlaySeeds(unsigned fewest, const std::function<void(unsigned seed)>& play) {
    const CountSeeds seeds(fewest);
    for (unsigned seed = seeds.first; seed <= seeds.last && !HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        devices.clear();
        server.reset();
        play(seed);
    }
}

TEST_F(SharedCountsTest, UnderRandomPlayEveryDeviceEndsWithWhatThePlayEarnedLessWhatItSpent) {
    PlaySeeds(6, [&](unsigned seed) {
        RandomPlay play(*this, seed);
        play.Play(60);
        ExpectAgreed(play);
    });
}

TEST_F(SharedCountsTest, UnderRandomPlayOfHundredsOfInstallationsNothingIsLostOrCountedTwice) {
    PlaySeeds(2, [&](unsigned seed) {
        RandomPlay play(*this, seed, {.installations = 150 + static_cast<int>(seed * 7919 % 151)});
        play.Play(80);
        ExpectAgreed(play);
    });
}

TEST_F(SharedCountsTest, AfterHostileCopiesAndARoundOfSyncsEveryDeviceAgreesAndHoldsWhatHonestPlayEarned) {
    PlaySeeds(6, [&](unsigned seed) {
        RandomPlay play(*this, seed,
                        {.installations = seed % 2 == 0 ? 20 : 0, .isHostile = true, .areCoinsMadeUp = seed % 3 != 0});
        play.Play(60);
        const Counts expected = play.Expected();
        const Counts held = CountsOf(*devices.front()->profile);
        for (const auto& device : devices) {
            EXPECT_EQ(CountsOf(*device->profile), held) << play.Log();
            EXPECT_EQ(ClaimsOf(*device->profile), play.ExpectedClaims()) << play.Log();
        }
        EXPECT_GE(held.at(Coins), std::max<int64_t>(expected.at(Coins) - play.MadeUpSpending(), 0)) << play.Log();
        // Made-up names may add to what only rises.
        for (const char* count : {Runs, Opened, Tokens, Tier}) {
            EXPECT_GE(held.at(count), expected.at(count)) << count << "; " << play.Log();
        }
        if (held.at(Tier) == expected.at(Tier)) EXPECT_GE(held.at(PowerUps), expected.at(PowerUps)) << play.Log();
    });
}

}  // namespace
}  // namespace Quarn::Corvane
