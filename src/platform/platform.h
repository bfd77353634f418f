#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/credential_store.h"
#include "platform/device_info.h"
#include "platform/files.h"
#include "platform/key_value_store.h"
#include "platform/system_ui.h"

namespace Quarn {

class HttpTransport;

struct PlatformOptions {
    /// Where saves live. Empty for a temporary folder that goes with the platform.
    std::filesystem::path dataFolder;
    /// Empty for "cache" inside the data folder.
    std::filesystem::path cacheFolder;
    /// A real game server, in place of the stand-in.
    std::string serverUrl;
    bool offline = false;
    /// Where the stand-in server and the stand-in sign-in accounts live. Empty for "server" inside the data folder.
    /// Two data folders that name the same one are two devices of one player, to be played one at a time.
    std::filesystem::path serverFolder;
    /// The link that started the game, if one did.
    std::string launchUrl;
    DeviceInfo device;

    /// This user's folders by the XDG convention, and this machine's facts.
    static PlatformOptions ForThisUser();
};

/// The data folder cannot be used, so the game must not start.
class DataFolderException : public IOException {
public:
    enum class Reason { CannotWrite, InUse };

    DataFolderException(Reason reason, std::filesystem::path folder, const std::string& message);

    Reason Why() const { return _reason; }
    const std::filesystem::path& Folder() const { return _folder; }

private:
    Reason _reason;
    std::filesystem::path _folder;
};

/// What the operating system gives one running game. It is a service: a program provides its own, and a test that
/// does not gets one with a temporary data folder and a RecordingSystemUi.
class Platform {
public:
    static Platform& Current();
    /// Such as "1.0.0".
    static std::string_view AppVersion();

    /// Throws DataFolderException when the data folder cannot be written, or another copy of the game is using it.
    explicit Platform(PlatformOptions options = {});
    ~Platform();

    const PlatformOptions& Options() const { return _options; }
    const std::filesystem::path& DataFolder() const { return _options.dataFolder; }
    /// For what can be fetched again. It may not exist yet.
    const std::filesystem::path& CacheFolder() const { return _options.cacheFolder; }
    std::filesystem::path ServerFolder() const {
        return _options.serverFolder.empty() ? DataFolder() / "server" : _options.serverFolder;
    }
    int64_t FreeSpaceMiB() const { return Files::FreeSpaceMiB(DataFolder()); }
    /// Takes the data folder's lock again when the folder or the lock file has been deleted, so that a second game
    /// cannot start on the folder made anew. False when another copy of the game has taken it meanwhile.
    bool KeepLock();

    const DeviceInfo& Device() const { return _options.device; }
    /// Random, and the same for the life of this install once the disk has taken it. A copy of the data folder
    /// carries it.
    std::string DeviceId();
    /// Names this installation by what a copy of the data folder does not carry: the machine, and the folder's place
    /// on it. The same at every start of the game on this folder.
    std::string InstallationId() const;

    KeyValueStore& KeyValues() { return *_keyValues; }
    CredentialStore& Credentials() { return *_credentials; }

    SystemUi& Ui() { return *_ui; }
    void SetUi(std::shared_ptr<SystemUi> ui) { _ui = std::move(ui); }

    /// The real network, or none when offline, until it is replaced. Send through an HttpClient.
    HttpTransport& Http() { return *_http; }
    /// Returns the transport that it replaces.
    std::shared_ptr<HttpTransport> SetHttp(std::shared_ptr<HttpTransport> transport);

private:
    PlatformOptions _options;
    std::optional<TemporaryFolder> _temporaryFolder;
    std::optional<FileStream> _lock;
    std::optional<KeyValueStore> _keyValues;
    std::optional<CredentialStore> _credentials;
    std::string _deviceId;
    std::shared_ptr<SystemUi> _ui;
    std::shared_ptr<HttpTransport> _http;
};

}  // namespace Quarn
