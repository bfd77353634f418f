/*
 * Starts a game on a data folder, without scenes, and closes and restarts it in the ways a device
 * can. Launch builds the services, loads or migrates the profile, initializes the managers and
 * then announces the profile. The relaunch methods differ in whether Quit runs first and in which
 * of the two folders, one for each device, Launch finds in `_dataFolder`.
 */
#include "support/game/game_test.h"

#include "content/data/scheduler_data.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "platform/platform.h"
#include "profile/local/profile_local_provider.h"
#include "profile/models/identity_model.h"
#include "support/game/test_game_data.h"

namespace Quarn::Corvane {

TimeSlotStatus FakeProgression::GetTimeSlotStatus(const std::shared_ptr<TimeSlotData>& slot) const {
    // A null slot and one that the test has not listed both count as not happening.
    return slot && slots.contains(slot->ID) ? slots.at(slot->ID) : TimeSlotStatus::NotHappening;
}

std::vector<std::string> FakeProgression::GetMissingTrophies(const std::vector<std::string>& targets) const {
    std::vector<std::string> missing = targets;
    std::erase_if(missing, [this](const std::string& id) { return trophies.contains(id); });
    return missing;
}

// The game must be gone before its data folder is.
GameTest::~GameTest() { Restart(); }

void GameTest::Launch() {
    ProvideService(
        std::make_unique<Platform>(PlatformOptions{.dataFolder = _dataFolder->Path(), .offline = !_options.online}));
    // Made anew at each launch, so slots, trophies and tokens that a test has set do not outlast a
    // relaunch.
    if (!_options.realProgression) ProvideService<ProgressionLink>(std::make_unique<FakeProgression>());
    LoadTestGameData(_options.gameData);

    ProfileManager& profiles = AppManagers::Profiles();
    Application::Current().Phase(FramePhase::Input).AddListener(&profiles, &ProfileManager::Update);
    profiles.LocalProvider().Load({});
    // Migrate's result is taken at once below, with no frames run in between, so the jobs that the
    // load has started must end here.
    FinishWorkerJobs();
    const ProfilePtr profile = profiles.LocalProvider().Migrate({}).Result();
    profiles.SetActiveProfile(profile);
    if (profile->Identity().IsNewAccount) profiles.ConfigureAsNewProfile();
    profiles.ApplyPatches(profile);

    AppManagers::Shop().Initialize();
    AppManagers::Characters().Initialize();
    AppManagers::Boards().Initialize();
    InitializeManagers();

    profiles.ExecuteLocalSavePoint();
    profiles.NotifyProfileLoaded();
    // Progression() casts to FakeProgression by reference, which throws when the real link is in
    // place.
    if (!_options.realProgression) Progression().OnSeasonHuntRefreshed.Raise();
    AppManagers::Challenges().CountRunCutShort();
    profile->ApplyOnRunWallet();
}

void GameTest::QuitAndRelaunch() {
    Application::Current().Quit();
    Restart();
    Launch();
}

void GameTest::SwitchDevice() {
    // Only the pointers change places. The running game's folder stays where it is, so what Quit
    // still writes lands on the device being left.
    std::swap(_dataFolder, _otherDataFolder);
    QuitAndRelaunch();
}

void GameTest::RestoreOnOtherDevice() {
    namespace fs = std::filesystem;
    Application::Current().Quit();
    Restart();
    // The stand-in keeps the device's id beside the game's files, where a phone's own id is not.
    const auto isOwnedByDevice = [](const fs::path& entry) { return entry.filename() == "device_id"; };
    // The target is emptied except for its id, then filled with everything but the source's id.
    // Folders holding {id A, new profile} and {id B, old profile} end as {id A, new profile} and
    // {id B, new profile}.
    for (const fs::directory_entry& entry : fs::directory_iterator(_otherDataFolder->Path())) {
        if (!isOwnedByDevice(entry.path())) fs::remove_all(entry.path());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(_dataFolder->Path())) {
        if (isOwnedByDevice(entry.path())) continue;
        fs::copy(entry.path(), _otherDataFolder->Path() / entry.path().filename(), fs::copy_options::recursive);
    }
    std::swap(_dataFolder, _otherDataFolder);
    Launch();
}

void GameTest::KillAndRelaunch() {
    // Ending the application lets its workers finish, so the next launch gets a copy of the disk as it is now.
    if (_options.online) FinishWorkerJobs();  // A folder that real workers are writing to cannot be copied.
    auto copy = std::make_unique<TemporaryFolder>();
    std::filesystem::copy(_dataFolder->Path(), copy->Path(), std::filesystem::copy_options::recursive);
    Restart();
    // This lets go of the killed game's folder, so it must follow Restart, until which workers may
    // still write there.
    _dataFolder = std::move(copy);
    Launch();
}

}  // namespace Quarn::Corvane
