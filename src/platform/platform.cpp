#include "platform/platform.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <utility>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/text/parsing.h"
#include "platform/http_client.h"

namespace Quarn {
namespace {

namespace fs = std::filesystem;

fs::path UserFolder(const char* variable, const char* belowHome) {
    constexpr const char* GameFolder = "corvane-velders";
    // The convention has a relative value ignored.
    if (const char* base = std::getenv(variable); base && base[0] == '/') return fs::path(base) / GameFolder;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / belowHome / GameFolder;
}

constexpr const char* LockFile = "lock";

/// The system's own id of this machine, or its host name where the system keeps none.
std::string MachineId() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        try {
            const std::string text = Files::ReadAll(file);
            if (const std::string_view id = Trim(text); !id.empty()) return std::string(id);
        } catch (const IOException&) {
            // The next place, or the host name.
        }
    }
    struct utsname system{};
    return uname(&system) == 0 ? system.nodename : "";
}

}  // namespace

DataFolderException::DataFolderException(Reason reason, fs::path folder, const std::string& message)
    : IOException(message), _reason(reason), _folder(std::move(folder)) {}

PlatformOptions PlatformOptions::ForThisUser() {
    return {.dataFolder = UserFolder("XDG_DATA_HOME", ".local/share"),
            .cacheFolder = UserFolder("XDG_CACHE_HOME", ".cache"),
            .device = DeviceInfo::Detect()};
}

Platform& Platform::Current() { return Service<Platform>(); }
std::string_view Platform::AppVersion() { return CORVANE_VERSION; }

Platform::Platform(PlatformOptions options)
    : _options(std::move(options)),
      _ui(std::make_shared<RecordingSystemUi>()),
      _http(_options.offline ? HttpTransport::Offline() : HttpTransport::Network()) {
    _options.dataFolder = DataFolder().empty() ? _temporaryFolder.emplace().Path() : fs::absolute(DataFolder());
    if (CacheFolder().empty()) _options.cacheFolder = DataFolder() / "cache";

    bool isLocked = false;
    try {
        isLocked = KeepLock();
        // The lock file may be left from a time when the folder could be written.
        Files::WriteAtomically(DataFolder() / "probe", "");
        Files::Delete(DataFolder() / "probe");
    } catch (const IOException& error) {
        throw DataFolderException(DataFolderException::Reason::CannotWrite, DataFolder(), error.what());
    }
    if (!isLocked) {
        throw DataFolderException(DataFolderException::Reason::InUse, DataFolder(),
                                  "The game is already running on the data folder " + DataFolder().string());
    }

    _keyValues.emplace(DataFolder() / "preferences.json");
    _credentials.emplace(DataFolder());
}

Platform::~Platform() = default;

bool Platform::KeepLock() {
    const fs::path file = DataFolder() / LockFile;
    if (_lock && _lock->IsNamedBy(file)) return true;
    _lock.reset();
    Files::CreateFolder(DataFolder());
    // Kept only once it holds the lock: a stream that could not take it would pass for the lock at the next check.
    try {
        if (_lock.emplace(file, FileMode::Append).TryLock()) return true;
    } catch (...) {
        _lock.reset();
        throw;
    }
    _lock.reset();
    return false;
}

std::string Platform::DeviceId() {
    const fs::path file = DataFolder() / "device_id";
    if (_deviceId.empty() && Files::Exists(file)) _deviceId = Files::ReadAll(file);
    if (!_deviceId.empty()) return _deviceId;
    _deviceId = Guid::NewGuid().ToCompactString();
    try {
        Files::WriteAtomically(file, _deviceId);
    } catch (const IOException& error) {
        // The game goes on with it, and draws another at the next start.
        EngineLog::Warning("device", "The device id could not be kept. {}", error.what());
    }
    return _deviceId;
}

std::string Platform::InstallationId() const {
    std::error_code error;
    fs::path folder = fs::weakly_canonical(DataFolder(), error);
    if (error) folder = DataFolder();
    return MachineId() + '\n' + folder.string();
}

std::shared_ptr<HttpTransport> Platform::SetHttp(std::shared_ptr<HttpTransport> transport) {
    return std::exchange(_http, std::move(transport));
}

}  // namespace Quarn
