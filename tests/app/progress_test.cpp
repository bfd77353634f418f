/*
 * Plays the game through several launches on one data folder and checks that coins and the record
 * come back after a close, a kill, damaged files or a full disk. Close gives a launch the chance
 * to save on quitting; starting again without it stands for a kill, so only what was written
 * during play counts.
 */
#include "app/launch_test.h"
#include "app/native_services.h"
#include "drive/command.h"
#include "profile/local/profile_folder.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_save_processor.h"
#include "support/full_disk.h"

namespace Quarn::Corvane {
namespace {

using testing::IsEmpty;

class Progress : public LaunchTest {
protected:
    /// Ends in the middle of a run.
    int CollectCoins() {
        Play("tap Play\nwait-until runState == Playing 5\nautoplay 10\nexpect coins > 0");
        return static_cast<int>(DriveValue::ReadAll()["coins"].ToDouble().value());
    }

    void EarnCoinsAndARecord() {
        StartToHome();
        Play("grant Currency Coins 500");
        CurrentProfile().Stats().SetHighscore(7000);
        Close();
    }
};

TEST_F(Progress, CoinsSurviveClosingAtOnceAKillAMomentLaterAndClosingDuringARun) {
    StartToHome();
    Play("grant Currency Coins 500");
    Close();

    StartToHome();
    EXPECT_EQ(Coins(), 500);
    Play("grant Currency Coins 30\nwait 0.1");

    StartToHome();
    EXPECT_EQ(Coins(), 530);
    const int collected = CollectCoins();
    Close();

    // Nothing is earned between these launches, so the second pass shows that the run is credited
    // only once: with 12 coins collected, both must read 542.
    for (int launch = 0; launch < 2; ++launch) {
        StartToHome();
        EXPECT_EQ(Coins(), 530 + collected);
    }
}

TEST_F(Progress, WithAnyOneFileDamagedTheGameStartsAndLosesNoOther) {
    EarnCoinsAndARecord();
    const TemporaryFolder backup;
    const auto copyAll = std::filesystem::copy_options::recursive;
    std::filesystem::copy(device.dataFolder, backup.Path(), copyAll);
    allowed = {"[ProfileManager]", "[ModelLocalStreamer]", "[Json]"};

    size_t turn = 0;
    for (const std::filesystem::path& original : Files::List(backup.Path() / "profile")) {
        const std::string name = original.filename();
        const std::string whole = Files::ReadAll(original);
        // The length 6 is needed because the text contains a null byte; without it the string
        // would end after the first byte.
        const std::string damages[] = {"", whole.substr(0, whole.size() / 2), std::string("\xff\0junk", 6),
                                       R"({"version":99,"data":"{}"})"};
        // The kinds of damage take turns, one for each file, so the fifth file starts again with
        // the first kind.
        const std::string& damage = damages[turn++ % std::size(damages)];
        SCOPED_TRACE(name + ": " + damage);
        // The whole folder is restored for each file, so damage does not add up and a wrong value
        // points to one file.
        std::filesystem::remove_all(device.dataFolder);
        std::filesystem::copy(backup.Path(), device.dataFolder, copyAll);
        Files::WriteAtomically(ProfileFile(name), damage);

        StartToHome();
        EXPECT_THAT(Alerts(), IsEmpty());
        EXPECT_EQ(Coins(), name == "wallet.json" ? 0 : 500);
        EXPECT_EQ(CurrentProfile().Stats().Highscore, name == "user_stats.json" ? 0 : 7000);
        Play("tap Play\nwait-until runState == Playing 5");
        Close();

        const std::filesystem::path kept = ProfileFile(name + ProfileFolder::UnreadSuffix + "1");
        // The damaged bytes must survive either in the numbered copy or, when there is none, in
        // the file itself.
        if (!damage.empty()) EXPECT_EQ(Files::ReadAll(Files::Exists(kept) ? kept : ProfileFile(name)), damage);
    }
}

TEST_F(Progress, DamageToTheRestOfTheDataFolderDoesNotBlockALaunch) {
    EarnCoinsAndARecord();
    allowed = {""};
    for (const char* damage : {"", "\xff{\"junk"}) {
        // Listed in full before any write, because a directory iterator need not show files that
        // appear while it runs.
        const std::vector<std::filesystem::path> files(std::filesystem::recursive_directory_iterator(device.dataFolder),
                                                       {});
        for (const std::filesystem::path& file : files) {
            if (Files::Exists(file) && file.parent_path().filename() != "profile") Files::WriteAtomically(file, damage);
        }
        StartToHome();
        EXPECT_THAT(Alerts(), IsEmpty());
        EXPECT_EQ(Coins(), 500);
        Close();
    }
}

TEST_F(Progress, WithTheDiskFullTheGameStartsPlaysAndSavesOnceThereIsRoom) {
    allowed = {"File too large", "Write Profile Failed"};
    AllowServerErrors();
    int earned = 0;
    for (const char* launch : {"the first launch", "a later launch"}) {
        SCOPED_TRACE(launch);
        {
            // Its scope ends before Close, so the launch, the run and the loss of focus all meet a
            // full disk, while the quit has room to write.
            const FullDisk fullDisk;
            StartToHome();
            Play("grant Currency Coins 500\nwait 1");
            // The sum spans both passes, since the second continues the profile of the first: with
            // 10 and then 20 collected, 510 and then 1030 are due.
            earned += 500 + CollectCoins();
            Play("focus off\nwait 1\nfocus on");
        }
        EXPECT_THAT(Alerts(), IsEmpty());
        Close();
        StartToHome();
        EXPECT_EQ(Coins(), earned);
        EXPECT_EQ(Keys(), 5);
        Close();
    }
}

TEST_F(Progress, WhenTheDiskFillsDuringPlayThePlayerIsToldAndTheProgressIsWrittenOnceThereIsRoom) {
    allowed = {"File too large"};
    AllowServerErrors();
    StartToHome();
    Play("grant Currency Coins 100\nwait 1");
    {
        const FullDisk fullDisk;
        Play("grant Currency Coins 400\nwait-for \"Low disk space!\"");
        EXPECT_TRUE(AppManagers::Profiles().IsProgressAtRisk());
        Play("wait 30");
    }
    // The next try, and then a kill, so that nothing is left to the quit.
    Play(fmt::format("wait {}", ProfileSaveProcessor::LastRetryDelay + 1));
    EXPECT_FALSE(AppManagers::Profiles().IsProgressAtRisk());
    Start();
    ReachHome();
    EXPECT_EQ(Coins(), 500);
}

TEST_F(Progress, WhenTheDiskRunsNearlyFullDuringPlayThePlayerIsToldOnce) {
    struct ShrinkingDisk : AppStorageSpace {
        int64_t GetAvailableSpaceInBytes() const override { return freeBytes; }
        int64_t freeBytes = 200 * MbInBytes;
    };
    StartToHome();
    // The cast holds because the service just handed over is a ShrinkingDisk; the reference lets
    // the test shrink the disk during play.
    auto& disk = static_cast<ShrinkingDisk&>(ProvideService<AppStorageSpace>(std::make_unique<ShrinkingDisk>()));
    int warnings = 0;
    AppManagers::Profiles().OnProgressAtRisk.AddListener(&scope, [&] { ++warnings; });
    const std::string checks = fmt::format("wait {}", 3 * ProfileManager::StorageCheckInterval);
    Play(checks);
    EXPECT_EQ(warnings, 0);
    disk.freeBytes = 50 * AppStorageSpace::MbInBytes;
    // Space stays low through three further intervals, so a warning at every check would push the
    // count well past one.
    Play(fmt::format("wait {}\nwait-for \"Low disk space!\"\nwait-gone \"Low disk space!\"\n{}",
                     ProfileManager::StorageCheckInterval - 1, checks));
    EXPECT_EQ(warnings, 1);
    EXPECT_THAT(Alerts(), IsEmpty());
}

}  // namespace
}  // namespace Quarn::Corvane
