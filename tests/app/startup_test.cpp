/*
 * Runs the start-up from launch to home and steps in while it works. OnStartRefresh announces the
 * steps by name, and tests hook in after Start but before the awaited step, to make it fail, cut
 * the launch short or change what later steps read. Wiping device.dataFolder makes the next launch
 * a first one; leaving it lets the next continue the last. Several checks rest on the order of the
 * steps, so moving a step can change what a hook sees.
 */
#include "app/launch_test.h"
#include "app/native_services.h"
#include "app/startup/bootstrap_item.h"
#include "app/startup/startup_states.h"
#include "content/bastion_helper.h"
#include "engine/canvas/text.h"
#include "engine/scene/application.h"
#include "platform/packaged_files.h"
#include "profile/models/identity_model.h"
#include "profile/models/user_stats_model.h"
#include "ui/framework/navigation/dialog_state_info.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/slice_manager.h"

namespace Quarn::Corvane {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

constexpr int StarterKeys = 5;

class StartUp : public LaunchTest {
protected:
    // The listener keeps its own copies of the name and the action, but whatever the action
    // captures by reference must live until the step starts. An exception from the action counts
    // as a failure of that step.
    void BeforeStep(const std::string& step, std::function<void()> action) {
        BootstrapItemAsync::OnStartRefresh().AddListener(&scope, [=](const std::string& name) {
            if (name == step) action();
        });
    }

    /// Of a first launch, in order.
    std::vector<std::string> StepNames() {
        const TemporaryFolder scratch;
        // The scratch folder makes this a first launch without touching the test's own data. The
        // old path goes back only after Close, when the game is done with the scratch one.
        const std::filesystem::path folder = std::exchange(device.dataFolder, scratch.Path());
        std::vector<std::string> names;
        Start();
        BootstrapItemAsync::OnStartRefresh().AddListener(&scope,
                                                         [&](const std::string& name) { names.push_back(name); });
        ReachHome();
        Close();
        device.dataFolder = folder;
        return names;
    }
};

TEST_F(StartUp, AFirstLaunchWithoutANetworkReachesHomeAndTheNextContinuesIt) {
    device.offline = true;
    AllowServerErrors();
    StartToHome();
    EXPECT_THAT(Alerts(), IsEmpty());
    EXPECT_EQ(Keys(), StarterKeys);
    const std::string profileId = CurrentProfile().Identity().ProfileID;
    const std::string installed = Platform::Current().KeyValues().GetString("dateOfInstall");
    EXPECT_FALSE(installed.empty());
    CurrentProfile().Identity().GameVersion = "0.9.0";
    // The field is set directly, so the profile is marked by hand for Close to write it; the next
    // launch then finds a version other than its own.
    CurrentProfile().Identity().MarkAsDirty();
    Close();

    device.offline = false;
    allowed.clear();
    StartToHome();
    EXPECT_EQ(Keys(), StarterKeys);
    EXPECT_EQ(CurrentProfile().Identity().ProfileID, profileId);
    EXPECT_EQ(CurrentProfile().Identity().PreviousGameVersion, "0.9.0");
    EXPECT_EQ(CurrentProfile().Stats().NumSessions, 2);
    EXPECT_EQ(Platform::Current().KeyValues().GetString("dateOfInstall"), installed);
}

TEST_F(StartUp, EachListFillsHalfOfTheBarInEqualParts) {
    Start();
    Play("wait-for 012_Loading");
    const auto state = Navigator().CurrentViewContext()->TryGet<BootstrapItemStateInfoAsync>();
    std::vector<float> shown;
    state->OnBootstrapItemChanged.AddListener(&scope, [&] { shown.push_back(state->Progress); });
    // This step is the second in its list: with parts of size w it runs from w to 2w, so its start
    // is half its end.
    BeforeStep("Environments", [&] { EXPECT_FLOAT_EQ(state->StartProgress, state->EndProgress / 2); });
    BeforeStep("Social", [&] {
        EXPECT_FLOAT_EQ(state->Progress, 0.5f);
        // Social opens the second half and covers 0.125 of the bar. Half done gives 0.5 + 0.5 *
        // 0.125 = 0.5625, while values below 0 or above 1 are held to 0.5 and 0.625. They are
        // raised in rising order because shown must end up sorted.
        for (const auto& [inside, overall] : {std::pair(-0.2f, 0.5f), {0.5f, 0.5625f}, {1.5f, 0.625f}}) {
            state->BootstrapItem->OnItemLoading.Raise(inside);
            EXPECT_FLOAT_EQ(state->Progress, overall);
        }
    });
    ReachHome();
    EXPECT_TRUE(std::ranges::is_sorted(shown));
    EXPECT_FLOAT_EQ(shown.front(), 0.0f);
    EXPECT_FLOAT_EQ(shown.back(), 1.0f);
}

TEST_F(StartUp, WhicheverStepFailsIsNamedInOneAlert) {
    for (const std::string& step : StepNames()) {
        SCOPED_TRACE(step);
        std::filesystem::remove_all(device.dataFolder);
        Start();
        driver->Allow("");
        BeforeStep(step, [] { throw std::runtime_error("out of luck"); });
        // A step that fails before the profile is loaded ends the wait with its alert. For later
        // ones the wait ends with the profile, and the tutorial is skipped so that the launch gets
        // that far.
        driver->WaitUntil([] { return !Alerts().empty() || AppManagers::Profiles().Current(); });
        if (AppManagers::Profiles().Current()) Play("skip-tutorial");
        // Leaves time for a second alert, which would break the rule of exactly one.
        driver->Wait(2);
        ASSERT_EQ(Alerts().size(), 1u);
        // The full stop keeps a step from matching another whose name merely begins with it.
        EXPECT_THAT(Alerts()[0].message, AllOf(HasSubstr("item " + step + "."), HasSubstr("out of luck")));
        Close();
    }
}

TEST_F(StartUp, AFirstLaunchThatIsCutShortGivesTheStarterItemsOnce) {
    for (const std::string step : {"FinishProfile", "AgeGate", "NotifyProfileLoaded", "UserAttribution"}) {
        for (const bool isKilled : {false, true}) {
            SCOPED_TRACE(step + (isKilled ? ", killed" : ", closed"));
            std::filesystem::remove_all(device.dataFolder);
            Start();
            bool isReached = false;
            BeforeStep(step, [&] { isReached = true; });
            if (step != "FinishProfile" && step != "AgeGate") Play("skip-tutorial");
            ASSERT_TRUE(driver->WaitUntil([&] { return isReached; }));
            // Without Close the next start acts as a kill. Five keys afterwards rule out both a
            // loss and a second gift, which would make ten.
            if (!isKilled) Close();

            StartToHome();
            EXPECT_EQ(Keys(), StarterKeys);
            Close();
        }
    }
}

TEST_F(StartUp, OnlyTheLoadingScreenHurriesFramesAndOnlyWhileTheStartUpRuns) {
    int hurried = 0;
    const auto countHurriedFrames = [&] {
        Application::Current().Phase(FramePhase::Draw).AddListener(&scope, [&] {
            hurried += Application::Current().TakeHurry() ? 1 : 0;
        });
    };
    Start();
    countHurriedFrames();
    Play("wait-for 012_Loading\nwait 0.1");
    EXPECT_GT(hurried, 0);
    ReachHome();
    hurried = 0;
    Play("wait 1");
    EXPECT_EQ(hurried, 0);
    Close();

    std::filesystem::remove_all(device.dataFolder);
    Start();
    countHurriedFrames();
    driver->Allow("");
    BeforeStep("Localization", [] { throw std::runtime_error("out of luck"); });
    driver->WaitUntil([] { return !Alerts().empty(); });
    hurried = 0;
    // The failed step leaves the loading screen up, so the view check shows that hurrying stops
    // with the start-up and not just with the screen.
    Play("wait 1\nexpect view == 012_Loading");
    EXPECT_EQ(hurried, 0);
}

TEST_F(StartUp, OnlyAVersionThatMayNoLongerBePlayedStaysOnTheUpdateScreen) {
    for (const auto lifecycle :
         {ManifestLifecycle::canceled, ManifestLifecycle::retired, ManifestLifecycle::deprecated}) {
        SCOPED_TRACE(EnumName(lifecycle));
        Start();
        // By this step the manifest must be loaded, and the check of its lifecycle must still lie
        // ahead, or the change would come too late.
        BeforeStep("Firebase", [=] { BastionHelperAsync::Instance().Manifest()->Lifecycle = lifecycle; });
        if (lifecycle == ManifestLifecycle::deprecated) {
            ReachHome();
        } else {
            Play("skip-tutorial\nwait-for 017_UpdateApp\nwait 1\nkey escape\nwait 3\nexpect view == 017_UpdateApp");
            Node* message = Navigator().SliceManager()->GetTopMostSlice()->GetNode()->FindDescendant("Message");
            EXPECT_THAT(Ref(message->GetComponent<Text>())->GetText(), HasSubstr("no longer served"));
        }
        EXPECT_THAT(Alerts(), IsEmpty());
        Close();
    }
}

/// The game's files as installed, but for the built-in content, which `damage` may change. Served while it lives.
class DamagedInstall {
public:
    explicit DamagedInstall(const std::function<void(const std::filesystem::path& content)>& damage) {
        namespace fs = std::filesystem;
        const fs::path installed = PackagedFiles::Root();
        // The data folder is only linked, but generated is a real copy: damage writes there, and
        // through a link it would reach the installed files. The two stay side by side, as in the
        // install.
        fs::create_directory_symlink(installed, _folder.Path() / "data");
        fs::copy(installed.parent_path() / "generated", _folder.Path() / "generated", fs::copy_options::recursive);
        damage(_folder.Path() / "generated" / "bastion");
        _root.emplace(_folder.Path() / "data");
    }

private:
    TemporaryFolder _folder;
    // Declared after _folder and so destroyed first: the root is given up before its files go.
    std::optional<PackagedFiles::ScopedRoot> _root;
};

TEST_F(StartUp, ADamagedInstallSaysSoInThePlayersLanguageAndCloses) {
    using Damage = std::function<void(const std::filesystem::path&)>;
    const std::pair<const char*, Damage> damages[] = {
        {"one byte of the game data changed",
         [](const std::filesystem::path& content) {
             const std::filesystem::path file = content / "gamedata" / "general.json";
             std::string text = Files::ReadAll(file);
             // Flips the lowest bit of the byte after the first colon, so a '1' turns into a '0'
             // and the length stays the same. Without a colon, npos + 1 wraps to 0 and the first
             // byte is changed.
             text[text.find(':') + 1] ^= 1;
             Files::WriteAtomically(file, text);
         }},
        {"no game data manifest",
         [](const std::filesystem::path& content) { std::filesystem::remove(content / "gamedata" / "manifest.json"); }},
        {"no client manifest",
         [](const std::filesystem::path& content) { std::filesystem::remove(content / "client" / "manifest.json"); }},
    };
    AllowServerErrors();
    allowed.insert(allowed.end(),
                   {"[bastion]", "Bootstrap failed at item Bastion.", "Bootstrap failed at item Synchronization."});
    for (const bool offline : {true, false}) {
        for (const auto& [what, damage] : damages) {
            SCOPED_TRACE(std::string(what) + (offline ? ", offline" : ", online"));
            const DamagedInstall install(damage);
            std::filesystem::remove_all(device.dataFolder);
            device.offline = offline;
            device.device.language = "de";
            device.device.region = "DE";
            Start();
            Play("wait-for 90_Dialog\nwait 0.5");
            const auto dialog = Navigator().CurrentViewContext()->Get<UIDialogWindowStateInfo>();
            EXPECT_EQ(dialog->HeaderText, "Spieldateien beschädigt");
            EXPECT_THAT(dialog->ContentText, HasSubstr("installiere das Spiel neu"));
            EXPECT_FALSE(Application::Current().QuitRequested());
            // The back key closes the dialog as its button does.
            Play(offline ? "tap Beenden\nwait 1" : "key escape\nwait 1");
            EXPECT_TRUE(Application::Current().QuitRequested());
            EXPECT_THAT(Alerts(), IsEmpty()) << "the game's own dialog said it";
            Close();
        }
    }
}

TEST(StorageSpace, AmountsAndWarningsAreReadable) {
    EXPECT_EQ(AppStorageSpace::GetFormattedBytes(0), "0.00 B");
    // Units step by 1024, not 1000: 5,000,000 / 1,048,576 is 4.768, and 3 << 29 is one and a half
    // times 2^30.
    EXPECT_EQ(AppStorageSpace::GetFormattedBytes(5'000'000), "4.77 MB");
    EXPECT_EQ(AppStorageSpace::GetFormattedBytes(int64_t{3} << 29), "1.50 GB");
    EXPECT_EQ(AppStorageSpace().GetWarningHeader("pt-BR"), "Pouco espaço em disco!");
    // The header falls back to English here, although the dialog for a damaged install does have
    // German text.
    EXPECT_EQ(AppStorageSpace().GetWarningHeader("de-DE"), "Low disk space!");
}

}  // namespace
}  // namespace Quarn::Corvane
