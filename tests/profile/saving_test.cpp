/*
 * Saves a profile to a temporary folder and to a stub server, then checks what is left on disk, in
 * the models and in the log. The fixture wires each model's change event to the save processor,
 * which queues a local save. Tests drive those saves frame by frame with Update and Step, or to
 * their end with FinishLocalSaves. Launch rebuilds the provider, the processor and the profile on
 * the same folder, so what a test reads after it came from disk. Tests that provoke errors take
 * them from the log.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <regex>

#include "engine/core/time.h"
#include "platform/files.h"
#include "profile/expirable_value.h"
#include "profile/local/profile_folder.h"
#include "profile/local/profile_local_provider.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/identity_model.h"
#include "profile/models/settings_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_save_processor.h"
#include "serialization/json/json_api.h"
#include "support/engine_test.h"
#include "support/full_disk.h"

namespace Quarn::Corvane {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

/// A server that answers when the test tells it to.
struct SlowServer : ProfileProvider {
    Task<bool> Load(CancellationToken) override { co_return false; }
    Task<ProfilePtr> Migrate(CancellationToken) override { co_return nullptr; }
    using ProfileProvider::Write;
    // Each call leaves one unfinished task behind, so writes.size() counts the uploads begun, and
    // a test ends the first by resolving writes[0].
    Task<> Write(ProfilePtr, CancellationToken, ProfileOrigin) override { return writes.emplace_back().GetTask(); }

    std::vector<TaskSource<>> writes;
};

class SavingTest : public EngineTest {
protected:
    // The members below are built before this body runs, so Launch can already use the folder, the
    // logger and the server.
    explicit SavingTest(ApplicationOptions options = {.inlineWorkers = true}) : EngineTest(options) { Launch(); }

    /// Starts a session on the folder, as after a kill.
    void Launch() {
        // Jobs still running belong to the old saver and provider, so they end before either is
        // replaced.
        FinishWorkerJobs();
        // The saver was built on *local, so it must go before emplace destroys that provider.
        saver.reset();
        local.emplace(folder.Path(), CreateModelStreamers(logger), logger);
        Await(local->Load({}));
        profile = Await(local->Migrate({}));
        // The lambda reads isOnline at each call, so a test can flip it without a new launch.
        saver.emplace(*local, server, [this] { return isOnline; }, logger);
        for (const auto& model : profile->Models()) {
            model->OnChanged.AddListener(&*saver,
                                         [this](ModelBase* changed) { saver->EnqueueLocalSave(profile, *changed); });
        }
    }

    // Returns once the queued saves have ended, failed ones included; the tests with blocked files
    // rely on that. The highscore of 500 tells a kept file from a lost one, which reads 0.
    void SaveProgress() {
        profile->Stats().SetHighscore(500);
        profile->Settings().SetMusicEnabled(false);
        saver->FinishLocalSaves();
    }

    fs::path File(std::string_view name) const { return folder.Path() / name; }

    /// Makes writing a file fail, by putting a folder in its place.
    void Block(std::string_view name) {
        // A regular file on this path would make create_directories fail. A second Block of the
        // same name throws, as fs::remove refuses a folder that holds something; fs::remove_all
        // lifts the block.
        fs::remove(File(name));
        fs::create_directories(File(name) / "in the way");
    }

    TemporaryFolder folder;
    Log logger{LogChannels::Engine("ProfileManager", LogLevel::Error)};
    SlowServer server;
    bool isOnline = true;
    // Optional, so that Launch can build them anew. The saver is declared after the provider it
    // refers to, and so is destroyed before it.
    std::optional<ProfileLocalProvider> local;
    std::optional<ProfileSaveProcessor> saver;
    ProfilePtr profile;
};

TEST_F(SavingTest, TheFirstSaveWritesTheWholeProfile) {
    EXPECT_TRUE(profile->Identity().IsNewAccount);
    const std::string id = profile->Identity().ProfileID;
    SaveProgress();
    for (const auto& model : profile->Models()) EXPECT_TRUE(fs::exists(File(model->FileName()))) << model->FileName();
    EXPECT_EQ(Files::ReadAll(File("profile_flag.json")), "FromDefault");
    EXPECT_FALSE(fs::exists(File(ProfileFolder::JournalFile)));

    Launch();
    EXPECT_FALSE(profile->Identity().IsNewAccount);
    EXPECT_EQ(profile->Identity().ProfileID, id);
    EXPECT_EQ(profile->Stats().Highscore, 500);

    local->Delete();
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST_F(SavingTest, AnUnfinishedFirstSaveIsNoProfile) {
    // SaveProgress does not touch the wallet, but a first save writes every model, so this block
    // counts as well.
    Block("wallet.json");
    Block("user_stats.json");
    SaveProgress();
    EXPECT_TRUE(TakeError("Write Locally Failed"));
    EXPECT_FALSE(local->HasData());
}

TEST_F(SavingTest, EachModelThatIsNotSavedSaysWhyAndNamesNoFileButItsOwn) {
    // Finds the models that failed by their type's full name in the errors, and compares their
    // files as a set: one missing and one too many both fail.
    const auto expectReasons = [this](std::set<std::string> files) {
        // Of "user_stats.json.unread1" this matches "user_stats.json", so an error may name the
        // copy put aside and still pass as naming its own file.
        static const std::regex fileName(R"(\w+\.json)");
        std::set<std::string> failed;
        for (const std::string& error : TakeErrors()) {
            for (const auto& model : profile->Models()) {
                if (error.find(model->GetType().FullName() + " - ") == std::string::npos) continue;
                failed.insert(std::string(model->FileName()));
                for (std::sregex_iterator named(error.begin(), error.end(), fileName), end; named != end; ++named) {
                    EXPECT_EQ(named->str(), model->FileName()) << error;
                }
            }
        }
        EXPECT_EQ(failed, files);
    };
    // The sync stamp waits for the others' files.
    Block("wallet.json");
    Block("user_stats.json");
    SaveProgress();
    expectReasons({"wallet.json", "user_stats.json", "cloud_sync.json"});

    // A damaged file that cannot be put aside holds back what is saved with it.
    fs::remove_all(File("wallet.json"));
    fs::remove_all(File("user_stats.json"));
    SaveProgress();
    Files::WriteAtomically(File("user_stats.json"), "damaged");
    Launch();
    // Drops what the launch said of the damaged file, so that only the errors of the save below
    // are compared.
    TakeErrors();
    // The damaged file is moved to this name when its model is next saved, not at launch, so
    // blocking it now still stops that save.
    Block("user_stats.json.unread1");
    profile->Stats().SetHighscore(700);
    profile->Settings().SetMusicEnabled(true);
    saver->FinishLocalSaves();
    expectReasons({"user_stats.json", "user_settings.json"});
}

TEST_F(SavingTest, ADamagedFileIsKeptAndSparesTheOthers) {
    SaveProgress();
    const std::string whole = Files::ReadAll(File("user_stats.json"));
    // A file cut in half; bytes with a zero among them, hence the explicit length of 1 + 1 + 7 =
    // 9; another version number; a broken inner document in a whole outer one; and an inner
    // document that parses but holds entries of the wrong shape.
    const std::string damages[] = {
        whole.substr(0, whole.size() / 2),
        std::string("\xff\0garbage", 9),
        R"({"version":7,"data":"{\"highscore\":9}"})",
        R"({"version":1,"data":"{\"highscore\":9,"})",
        R"({"version":1,"data":"{\"highscore\":9,\"entries\":[{\"inner\":[null]}]}"})",
    };
    int number = 0;
    for (const std::string& damage : damages) {
        SCOPED_TRACE(damage);
        Files::WriteAtomically(File("user_stats.json"), damage);
        Launch();
        EXPECT_FALSE(TakeErrors().empty());
        // Three of the damages still spell out a highscore of 9. None of it is taken: the model
        // starts from its default.
        EXPECT_EQ(profile->Stats().Highscore, 0);
        EXPECT_FALSE(profile->Settings().MusicEnabled);
        SaveProgress();
        // The number goes up with each damage, to unread5 at the last, so no kept file replaces an
        // earlier one.
        EXPECT_EQ(Files::ReadAll(File(fmt::format("user_stats.json.unread{}", ++number))), damage);
    }
}

TEST_F(SavingTest, LosingTheIdentityDoesNotMakeANewAccount) {
    SaveProgress();
    Files::WriteAtomically(File("identity.json"), "");
    Launch();
    EXPECT_FALSE(profile->Identity().IsNewAccount);
    EXPECT_FALSE(profile->Identity().ProfileID.empty());
    EXPECT_EQ(profile->Stats().Highscore, 500);
}

TEST_F(SavingTest, AChangeDuringASaveIsSavedToo) {
    SaveProgress();
    profile->Stats().SetHighscore(600);
    // Starts the save that holds 600. The 700 comes before Step lets that save end, so its end
    // must not clear Dirty.
    saver->Update();
    profile->Stats().SetHighscore(700);
    Step();
    EXPECT_TRUE(profile->Stats().Dirty);
    saver->Update();
    Launch();
    EXPECT_EQ(profile->Stats().Highscore, 700);
}

TEST_F(SavingTest, AFailedModelStaysDirtyAndIsSavedOnceThereIsRoom) {
    SaveProgress();
    std::vector<bool> results;
    saver->OnModelSaved.AddListener(&*saver, [&](ModelBase*, bool isSaved) { results.push_back(isSaved); });
    Block("user_stats.json");
    profile->Stats().SetHighscore(600);
    saver->FinishLocalSaves();
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Write Locally Failed::Quarn.Corvane.UserStatsModel")));

    fs::remove_all(File("user_stats.json"));
    // Nothing has changed since the failure, so no event queues a save; the save point picks the
    // model up because it is still dirty.
    saver->ExecuteLocalSavePoint(profile);
    saver->FinishLocalSaves();
    EXPECT_THAT(results, ElementsAre(false, true));
    Launch();
    EXPECT_EQ(profile->Stats().Highscore, 600);
}

TEST_F(SavingTest, SavesThatStartFailingAreToldTriedLessAndLessOftenAndWrittenOnceThereIsRoom) {
    SaveProgress();
    std::vector<double> failedTries;
    int warnings = 0;
    int recoveries = 0;
    saver->OnModelSaved.AddListener(&*saver, [&](ModelBase* model, bool isSaved) {
        if (!isSaved && model == &profile->Stats()) failedTries.push_back(Time::RealtimeSinceStartup());
    });
    saver->OnLocalSavesFailing.AddListener(&*saver, [&] { ++warnings; });
    saver->OnLocalSavesRecovered.AddListener(&*saver, [&] { ++recoveries; });
    // Runs frames until the engine's clock has moved on by this many seconds.
    const auto play = [&](double seconds) {
        for (const double end = Time::RealtimeSinceStartup() + seconds; Time::RealtimeSinceStartup() < end;) {
            saver->Update();
            Step();
        }
    };
    {
        const FullDisk fullDisk;
        profile->Stats().SetHighscore(600);
        play(0.1);
        EXPECT_EQ(warnings, 1);
        EXPECT_TRUE(saver->IsFailingLocally());
        EXPECT_THAT(TakeErrors(),
                    ElementsAre(testing::HasSubstr("Write Locally Failed::Quarn.Corvane.UserStatsModel")));
        // Waits for the next try with the rest, and keeps nobody waiting for the saves to end.
        profile->Settings().SetMusicEnabled(true);
        EXPECT_FALSE(saver->IsSavingLocally());
        // Long enough for one reminder, the second warning, while the failed tries in between log
        // nothing new.
        play(ProfileSaveProcessor::FailureReminderInterval + ProfileSaveProcessor::LastRetryDelay);
        EXPECT_EQ(warnings, 2);
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
    ASSERT_GE(failedTries.size(), 8u);
    for (size_t next = 1; next < failedTries.size(); ++next) {
        // The wait doubles up to a cap: before try 1 it is FirstRetryDelay, before try 2 twice
        // that, before try 4 eight times, and never more than LastRetryDelay.
        const double delay = std::min(ProfileSaveProcessor::FirstRetryDelay * std::pow(2.0, next - 1),
                                      ProfileSaveProcessor::LastRetryDelay);
        EXPECT_NEAR(failedTries[next] - failedTries[next - 1], delay, 0.05) << "before try " << next;
    }
    // The next try may be a whole LastRetryDelay away when the disk has room again.
    play(ProfileSaveProcessor::LastRetryDelay);
    EXPECT_EQ(recoveries, 1);
    EXPECT_FALSE(saver->IsFailingLocally());
    Launch();
    EXPECT_EQ(profile->Stats().Highscore, 600);
    EXPECT_TRUE(profile->Settings().MusicEnabled);
}

TEST_F(SavingTest, ModelsThatChangeTogetherSurviveAnInterruptedSaveTogether) {
    SaveProgress();
    const std::string oldStats = Files::ReadAll(File("user_stats.json"));
    const std::string oldStamp = Files::ReadAll(File("cloud_sync.json"));
    Block("user_stats.json");
    profile->Stats().Highscore = 600;
    profile->Settings().SoundEnabled = false;
    profile->CloudSync().LastSync = "merged";
    // One write carries all three models. The blocked stats stay dirty, the settings are written,
    // and the sync stamp keeps its old file, so it never vouches for stats that are not in place.
    Await(local->Write(profile, {}, ProfileOrigin::FromDefault));
    EXPECT_TRUE(TakeError("Write Profile Failed"));
    EXPECT_TRUE(profile->Stats().Dirty);
    EXPECT_FALSE(profile->Settings().Dirty);
    EXPECT_EQ(Files::ReadAll(File("cloud_sync.json")), oldStamp);

    fs::remove_all(File("user_stats.json"));
    // With the old file back, the disk says 500, so the 600 after the launch can only come from
    // the journal.
    Files::WriteAtomically(File("user_stats.json"), oldStats);
    Launch();
    EXPECT_EQ(profile->Stats().Highscore, 600);
    EXPECT_FALSE(profile->Settings().SoundEnabled);

    // The journal held sound as off. If it were applied again at the next launch, this later save
    // would be lost.
    profile->Settings().SetSoundEnabled(true);
    saver->FinishLocalSaves();
    Launch();
    EXPECT_EQ(profile->Stats().Highscore, 600);
    EXPECT_TRUE(profile->Settings().SoundEnabled) << "The old journal undid a later save";
}

TEST_F(SavingTest, AWriteCutShortByAKillLeavesNothingBehindAfterTheNextStart) {
    SaveProgress();
    const fs::path leftover = File(Files::UnfinishedFileName());
    // A file that is not the game's own leftover, to show that the cleaning at launch spares it.
    Files::WriteAtomically(File("notes.txt"), "kept");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the launch.
    std::ofstream(leftover) << R"({"highscore": 9)";
    Launch();
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(profile->Stats().Highscore, 500);
    EXPECT_EQ(Files::ReadAll(File("notes.txt")), "kept");
}

TEST_F(SavingTest, RemoteSavesFollowLocalOnesAndSkipWhenNothingChanged) {
    std::vector<bool> results;
    saver->OnRemoteSaved.AddListener(&*saver, [&](bool isSaved) { results.push_back(isSaved); });
    // Gives the total of uploads begun so far, not those of this call: an unchanged number means
    // that the save point sent nothing.
    const auto savePoint = [&] {
        saver->ExecuteRemoteSavePoint(profile);
        for (int frame = 0; frame < 3; ++frame) {
            saver->Update();
            Step();
        }
        return server.writes.size();
    };
    isOnline = false;
    EXPECT_EQ(savePoint(), 0u);
    isOnline = true;
    EXPECT_EQ(savePoint(), 1u);

    profile->Stats().AddTotalRuns(1);
    EXPECT_EQ(savePoint(), 1u) << "Two saves ran at once";
    server.writes[0].TrySetResult();
    EXPECT_EQ(savePoint(), 2u);

    // A failed upload leaves its changes unsent, so the next save point sends again without a new
    // change, and OnRemoteSaved is not raised for it.
    server.writes[1].TrySetException(std::make_exception_ptr(std::runtime_error("busy")));
    EXPECT_EQ(savePoint(), 3u);
    EXPECT_TRUE(TakeError("Write Remotely Failed - busy"));
    // A new sync stamp alone is no reason to upload, so the count stays at 3.
    profile->CloudSync().SetLastSync("stamp");
    server.writes[2].TrySetResult();
    EXPECT_EQ(savePoint(), 3u);
    EXPECT_THAT(results, ElementsAre(true, true));
}

class ThreadedSavingTest : public SavingTest {
protected:
    ThreadedSavingTest() : SavingTest({.inlineWorkers = false}) {}
};

TEST_F(ThreadedSavingTest, OverlappingSavesLeaveTheNewestState) {
    for (int score = 1; score <= 50; ++score) {
        profile->Stats().SetHighscore(score);
        profile->Settings().SetSelectedMusic(std::to_string(score));
        saver->StartAll();
        // At 10, 20, 30, 40 and 50 a write of the whole profile is started without waiting, to
        // compete with the saver's own. Launch waits for them all.
        if (score % 10 == 0) local->Write(profile, {}, ProfileOrigin::FromDefault);
    }
    Launch();
    EXPECT_EQ(profile->Stats().Highscore, 50);
    EXPECT_EQ(profile->Settings().SelectedMusic, "50");
}

TEST(ExpirableValueTest, IsPermanentUnlessStoredOtherwiseAndExpiresOnTheDot) {
    EXPECT_EQ(JsonApi::Serialize(ExpirableFactory::Permanent(5)), R"({"value":5})");
    // Left-out expiration fields and explicit zeros must read as the same permanent value.
    for (const char* stored : {R"({"value":5})", R"({"value":5,"expirationValue":0,"expirationType":0})"}) {
        EXPECT_EQ(JsonApi::Deserialize<ExpirableValue<int>>(stored), ExpirableFactory::Permanent(5)) << stored;
    }
    EXPECT_EQ(JsonApi::Serialize(ExpirableFactory::Runs(5, 2)),
              R"({"value":5,"expirationValue":2,"expirationType":2})");
    // The bound itself counts as expired: 999 is still before 1000, and 1000 is not.
    EXPECT_FALSE(ExpirableFactory::Time(5, 1000).IsExpired(999));
    EXPECT_TRUE(ExpirableFactory::Time(5, 1000).IsExpired(1000));
    EXPECT_TRUE(ExpirableFactory::Runs(5, 0).IsExpired(0));
}

}  // namespace
}  // namespace Quarn::Corvane
