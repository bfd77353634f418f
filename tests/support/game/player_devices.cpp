/*
 * Runs several installations of the game against one shared server, one installation at a time,
 * all in this process. Use closes the running device and calls Start, which brings up platform,
 * network, sign-in and profile in the game's order on that device's folder. Launched hooks the new
 * profile manager, so `uploadsAnswered` rises with each answer. Code that wants an upload notes
 * that count, asks, and lets AwaitUpload step frames until it changes. The server and the true
 * time live on between launches, while the game's services are built anew.
 */
#include "support/game/player_devices.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "online/auth/auth_manager.h"
#include "online/connectivity/app_network.h"
#include "online/services/app_services.h"
#include "online/social/social_connection_helper.h"
#include "online/social/social_integration.h"
#include "platform/platform.h"
#include "platform/standins/in_process_host.h"
#include "platform/standins/sign_in_sdks.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "support/game/test_game_data.h"

namespace Quarn::Corvane {
namespace {

namespace fs = std::filesystem;

/// The device's network as the test sets it, never doubted.
class DeviceNetwork : public AbstractNetworkCheck {
public:
    explicit DeviceNetwork(bool isOnline) : _isOnline(isOnline) {}
    void Initialize(Log) override {}
    bool IsAvailable() override { return _isOnline; }
    bool WasEverAvailable() const override { return _isOnline; }
    NetworkStatus CurrentNetworkStatus() const override { return {}; }
    Task<bool> ScheduleInternetConnectionCheck() override { return TaskFromResult(_isOnline); }

private:
    bool _isOnline;
};

}  // namespace

// Serves only as the owner under which the upload listener is registered; one object does for all
// launches.
struct PlayerDevices::Listener : Tracked {};

PlayerDevice& PlayerDevices::NewDevice(std::string name) {
    PlayerDevice& device = *devices.emplace_back(std::make_unique<PlayerDevice>());
    device.name = std::move(name);
    return device;
}

void PlayerDevices::Remove(PlayerDevice& device) {
    if (Running() == &device) Close();
    // The caller's reference dangles from here on. Other devices keep their addresses, since the
    // list holds pointers.
    std::erase_if(devices, [&](const auto& kept) { return kept.get() == &device; });
}

void PlayerDevices::Launched(PlayerDevice& device) {
    if (onLaunched) onLaunched(device);
    if (!_listener) _listener = std::make_shared<Listener>();
    // Must run at every launch, on that launch's own profile manager. The listener keeps a
    // reference to the device, which is why Remove closes a running device before erasing it.
    AppManagers::Profiles().OnRemoteSaved.AddListener(_listener.get(), [this, &device](bool isSaved) {
        // Failures count too, or AwaitUpload would sit out its full wait after a refused upload.
        // Only a successful one reaches `onUploaded`.
        ++uploadsAnswered;
        if (isSaved && onUploaded) onUploaded(device);
    });
}

void PlayerDevices::DropProfileRequests() {
    // The flag is read at each request, so it can be switched during a launch without installing
    // the host again.
    InstallInProcessHost([this](const std::string& url) { return dropsProfileRequests && url.ends_with("/profile"); },
                         [](const HttpRequest&) { return HttpResponse::WithStatus(503); });
}

void PlayerDevices::CloseWhileUploading() {
    dropsProfileRequests = true;
    // Noted before the upload is asked for, so that an answer that comes at once is still seen as
    // a change.
    const int answered = uploadsAnswered;
    AppManagers::Profiles().ExecuteRemoteSavePoint();
    AwaitUpload(answered);
    Close();
    // Lowered only after Close, so that whatever the closing game still sends to the profile's
    // address is dropped as well.
    dropsProfileRequests = false;
}

void PlayerDevices::MoveFolder(PlayerDevice& device, const std::string& newName) {
    // Data() is derived from `folderName`, so the old path must be taken before the name changes.
    const fs::path from = device.Data();
    device.folderName = newName;
    fs::rename(from, device.Data());
}

std::unique_ptr<TemporaryFolder> PlayerDevices::CopyOfData(const PlayerDevice& device) {
    auto copy = std::make_unique<TemporaryFolder>();
    fs::copy(device.Data(), copy->Path(), fs::copy_options::recursive);
    return copy;
}

void PlayerDevices::PutBack(PlayerDevice& device, const TemporaryFolder& backup) {
    // Clearing first removes files that the backup does not hold, and fs::copy without an
    // overwrite option fails on files that exist.
    fs::remove_all(device.Data());
    fs::create_directories(device.Data());
    fs::copy(backup.Path(), device.Data(), fs::copy_options::recursive);
}

void PlayerDevices::CopyData(const PlayerDevice& from, PlayerDevice& to) {
    fs::remove_all(to.Data());
    fs::copy(from.Data(), to.Data(), fs::copy_options::recursive);
}

// Ends the game while the members it uses still exist; the base class's destructor would come too
// late for that.
PlayerDevicesTest::~PlayerDevicesTest() { Restart(); }

void PlayerDevicesTest::SetUp() {
    _inMemory.emplace();
    clock.SetUtcNow(_trueTime);
}

void PlayerDevicesTest::TearDown() {
    // The devices' folders go before `_inMemory`, under which they were made.
    ForgetAll();
    _inMemory.reset();
}

void PlayerDevicesTest::ForgetAll() {
    Restart();
    _running = nullptr;
    devices.clear();
    // The server is let go before the folder that holds its state file is replaced.
    _server.reset();
    serverFolder = std::make_unique<TemporaryFolder>();
}

void PlayerDevicesTest::Use(PlayerDevice& device) {
    if (_running == &device) return;
    if (_running) Close();
    Start(device);
}

void PlayerDevicesTest::Start(PlayerDevice& device) {
    Restart();
    // With a true time of 12:00 and an offset of two hours the device starts at 14:00. After
    // Pass(1 h) it shows 15:00, and a device without an offset would start at 13:00.
    clock.SetUtcNow(_trueTime + device.clockOffset);
    ProvideService(std::make_unique<Platform>(PlatformOptions{
        .dataFolder = device.Data(), .offline = !device.isOnline, .serverFolder = serverFolder->Path()}));
    if (device.isOnline) {
        // Created at the first online launch and then reused, so later devices meet the state that
        // earlier ones left.
        if (!_server) _server = std::make_shared<GameServer>(serverFolder->Path() / "state.json");
        InstallInProcessHost(
            [](const std::string& url) { return url.starts_with(std::string(GameServer::Endpoint) + "/"); },
            [server = _server](const HttpRequest& request) { return server->Handle(request); });
        DropProfileRequests();
    }
    LoadTestGameData();
    AppCore::Network().Initialize(std::make_unique<DeviceNetwork>(device.isOnline));
    AppServices::Instance().SetupEndpoint(GameServer::Endpoint);
    AppManagers::Auth().Setup(std::string(GameServer::Endpoint) + "/v1.0");
    Await(AppManagers::Auth().InitializeUser());
    Await(AppManagers::Auth().SocialIntegration().InitializeProviders(true));

    ProfileManager& profiles = AppManagers::Profiles();
    Application::Current().Phase(FramePhase::Input).AddListener(&profiles, &ProfileManager::Update);
    // Hooked before the profile loads, so that uploads answered during start-up are counted too.
    Launched(device);
    Await(profiles.LoadProfile());
    const ProfilePtr profile = Await(profiles.ApplyMigration());
    profiles.SetActiveProfile(profile);
    if (profile->DataConsent().Age == 0) profile->DataConsent().SetAge(30);
    // Comes before the check for a new account, which then judges the profile with any server copy
    // merged in.
    Await(profiles.MergeRemoteIfNeeded());
    if (profile->Identity().IsNewAccount) profiles.ConfigureAsNewProfile();
    profiles.ApplyPatches(profile);
    AppManagers::Shop().Initialize();
    AppManagers::Characters().Initialize();
    AppManagers::Boards().Initialize();
    profiles.ExecuteLocalSavePoint();
    profiles.NotifyProfileLoaded();
    // As the game's start-up counts itself once it is complete.
    profiles.IncreaseNumSessions();
    // Set last: during start-up, `onLaunched` included, Running() is still null.
    _running = &device;
}

void PlayerDevicesTest::Close() {
    if (!_running) return;
    Step();
    Application::Current().Quit();
    Step();
    Restart();
    _running = nullptr;
}

bool PlayerDevicesTest::Link(AuthProvider provider, const std::string& account) {
    if (provider == AuthProvider::Play) {
        Service<PlayGamesSdk>().SetAccount(account);
    } else {
        Service<FacebookSdk>().SetAccount(account);
    }
    // Noted before connecting, because linking may itself cause the upload, and its answer may
    // arrive within the Await.
    const int answered = uploadsAnswered;
    const bool isLinked = Await(SocialProviderConnectionHelper::ConnectToSocialProvider(provider));
    AwaitUpload(answered);
    return isLinked;
}

void PlayerDevicesTest::Sync() {
    ProfileManager& profiles = AppManagers::Profiles();
    Await(profiles.LoadRemoteMigrateAndMerge());
    // Noted after the merge, so that an answer arriving during the merge is not taken for the one
    // to this upload.
    const int answered = uploadsAnswered;
    profiles.ExecuteRemoteSavePoint();
    AwaitUpload(answered);
}

void PlayerDevicesTest::AwaitUpload(int answered) {
    // Gives up quietly after 30 frames, as there may be no upload at all; returns at once if the
    // count has already moved.
    for (int frame = 0; frame < 30 && uploadsAnswered == answered; ++frame) Step();
}

void PlayerDevicesTest::Pass(TimeSpan span) {
    // Moves even when no device runs; the next Start picks it up.
    _trueTime = _trueTime + span;
    if (_running) clock.Advance(span);
}

}  // namespace Quarn::Corvane
