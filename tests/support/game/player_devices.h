#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "online/auth/auth_records.h"
#include "platform/files.h"
#include "platform/standins/game_server.h"
#include "profile/profile_manager.h"
#include "support/count_seeds.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {

/// One installation of the game on one of the player's machines: its data folder, which may be moved, and how its
/// machine stands.
struct PlayerDevice {
    std::string name;
    /// The folder that holds the data folder, so that it can be renamed in place.
    std::unique_ptr<TemporaryFolder> home = std::make_unique<TemporaryFolder>();
    std::string folderName = "data";
    bool isOnline = true;
    /// How far the machine's wall clock is from the true time.
    TimeSpan clockOffset;

    std::filesystem::path Data() const { return home->Path() / folderName; }
    std::filesystem::path Profile() const { return Data() / "profile"; }
};

/// The player's devices and one stand-in game server that all of them share. One device runs the game at a time;
/// using another closes the one that runs. What a device does while it runs is done to `CurrentProfile()`.
class PlayerDevices {
public:
    virtual ~PlayerDevices() = default;

    PlayerDevice& NewDevice(std::string name);
    /// The device is gone with its folder.
    void Remove(PlayerDevice& device);
    /// Closes the game and forgets every device and the server: another player starts.
    virtual void ForgetAll() = 0;

    /// Makes the device the one that runs, closing another that does; it starts as the game starts on it.
    virtual void Use(PlayerDevice& device) = 0;
    /// Closes the running game as a player does.
    virtual void Close() = 0;
    virtual PlayerDevice* Running() const = 0;

    /// Links the running device to the provider's account, as the settings' button does.
    virtual bool Link(AuthProvider provider, const std::string& account) = 0;
    /// Merges the server's copy into the running device's profile, as coming back to the game does, and uploads.
    virtual void Sync() = 0;
    /// Prepares an upload of the running device that the server never takes, and the game is closed a moment later.
    void CloseWhileUploading();
    /// Moves the true time on; the running device's clock follows with its offset.
    virtual void Pass(TimeSpan span) = 0;
    /// The errors logged since the last call.
    virtual std::vector<std::string> TakeLoggedErrors() = 0;

    /// Moves the data folder of a device that is not running, as a player renames or moves it.
    static void MoveFolder(PlayerDevice& device, const std::string& newName);
    static std::unique_ptr<TemporaryFolder> CopyOfData(const PlayerDevice& device);
    /// The device's whole data folder as in the backup.
    static void PutBack(PlayerDevice& device, const TemporaryFolder& backup);
    /// A copy of one device's whole data folder on another, as a player moves to a new computer.
    static void CopyData(const PlayerDevice& from, PlayerDevice& to);

    /// As the server takes an upload of the running device.
    std::function<void(PlayerDevice&)> onUploaded;
    /// As the game starts on a device, which counts a start-up.
    std::function<void(PlayerDevice&)> onLaunched;

    std::vector<std::unique_ptr<PlayerDevice>> devices;

protected:
    /// Once the game has started on the device: tells `onLaunched`, and hooks `onUploaded` to its profile manager.
    void Launched(PlayerDevice& device);
    /// In front of the server: while set, the profile's requests never arrive.
    void DropProfileRequests();
    /// Runs the game until an upload asked for after `answered` answers has ended, if one comes.
    virtual void AwaitUpload(int answered) = 0;

    bool dropsProfileRequests = false;
    /// How many uploads the server has answered, or failed to, since the start.
    int uploadsAnswered = 0;
    std::unique_ptr<TemporaryFolder> serverFolder = std::make_unique<TemporaryFolder>();

private:
    struct Listener;
    std::shared_ptr<Listener> _listener;
};

/// The player's devices in process, each started as the game starts its profile: its own data folder, the real profile
/// manager with its files and save processor, the real sign-in, and the stand-in server without a socket.
class PlayerDevicesTest : public EngineTest, public PlayerDevices {
protected:
    PlayerDevicesTest() : EngineTest({.inlineWorkers = true}) {}
    ~PlayerDevicesTest() override;

    void SetUp() override;
    void TearDown() override;

    void ForgetAll() override;
    void Use(PlayerDevice& device) override;
    void Close() override;
    PlayerDevice* Running() const override { return _running; }
    bool Link(AuthProvider provider, const std::string& account) override;
    void Sync() override;
    void Pass(TimeSpan span) override;
    std::vector<std::string> TakeLoggedErrors() override { return TakeErrors(); }

    void AwaitUpload(int answered) override;

private:
    void Start(PlayerDevice& device);

    /// Kept across the launches, as a server outlives them.
    std::shared_ptr<GameServer> _server;
    PlayerDevice* _running = nullptr;
    DateTime _trueTime{2027, 1, 13, 12};
    std::optional<TemporaryFoldersInMemory> _inMemory;
};

}  // namespace Quarn::Corvane
