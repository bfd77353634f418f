#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/date_time.h"
#include "engine/core/ref.h"
#include "engine/core/services.h"
#include "engine/core/task.h"
#include "platform/platform.h"
#include "platform/standins/remote_config.h"
#include "platform/telemetry.h"

namespace Quarn {
namespace {

using Json = nlohmann::ordered_json;

/// A file of one JSON object a line. A full one replaces NAME.old, so the two never take much more than twice the
/// limit. A line that cannot be written is lost: telemetry must not disturb the game.
class JsonLinesFile {
public:
    static constexpr int64_t MaximumBytes = 512 * 1024;

    // The path is fixed here, so the platform must be set up before an object of this type is
    // constructed.
    explicit JsonLinesFile(std::string_view name) : _path(Platform::Current().DataFolder() / "telemetry" / name) {}

    void Append(const Json& members) const {
        Json line = {{"time", DateTime::UtcNow().ToIsoString()}};
        line.update(members);
        try {
            Files::CreateFolder(_path.parent_path());
            std::optional<FileStream> file(std::in_place, _path, FileMode::Append);
            // The size is checked before writing, so a file may pass the limit by its last line:
            // at 524,287 bytes it still takes a whole line, at 524,288 it is moved aside first.
            if (file->Length() >= MaximumBytes) {
                Files::Replace(_path, _path.string() + ".old");
                // The stream opened above belongs to the file just moved, so the path has to be
                // opened again to start a new one.
                file.emplace(_path, FileMode::Append);
            }
            // A full disk can cut a line short; the next one must not be glued to it.
            if (EndsMidLine()) file->Write("\n");
            // Invalid UTF-8 is replaced, since dump would otherwise throw a JSON exception that
            // the handler below does not catch.
            file->Write(line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n');
        } catch (const IOException&) {
        }
    }

private:
    /// Read once the file is open for appending, which has put the folder's own file in the place of any link.
    bool EndsMidLine() const {
        FileStream file(_path);
        if (file.Length() == 0) return false;
        file.Seek(file.Length() - 1);
        char last = '\n';
        file.Read({&last, 1});
        return last != '\n';
    }

    std::filesystem::path _path;
};

class LocalAnalytics : public IAnalyticsService {
public:
    void SetCollectionEnabled(bool enabled) override {
        const std::lock_guard lock(_mutex);
        _collecting = enabled;
    }

    void SetUserProperty(std::string_view name, std::string_view value) override {
        const std::lock_guard lock(_mutex);
        _properties[name] = value;
        _propertiesChanged = true;
    }

    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
        Json values = Json::object();
        for (const AnalyticsParameter& parameter : parameters) {
            std::visit([&](const auto& value) { values[parameter.key] = value; }, parameter.value);
        }
        const std::lock_guard lock(_mutex);
        if (!_collecting) return;
        // Properties are written ahead of the first event after a change, not with every event.
        // While collection is off the return above leaves the flag set, so changes made meanwhile
        // are written once an event is logged again.
        if (std::exchange(_propertiesChanged, false)) _file.Append({{"user", _properties}});
        _file.Append({{"event", name}, {"parameters", values}});
    }

    bool RequestAdvertisingId(AdvertisingIdCallback) override { return false; }

private:
    std::mutex _mutex;
    JsonLinesFile _file{"analytics.jsonl"};
    Json _properties = Json::object();
    bool _propertiesChanged = false;
    bool _collecting = true;
};

class LocalCrashReporter : public ICrashReporter {
public:
    void Log(std::string_view message) override {
        const std::lock_guard lock(_mutex);
        // The cut is by bytes and can split a character; the writer's replacement of invalid UTF-8
        // copes with that.
        _recentLines.emplace_back(message.substr(0, MaximumLineLength));
        if (_recentLines.size() > KeptLines) _recentLines.pop_front();
    }

    void SetCustomKey(std::string_view key, std::string_view value) override {
        const std::lock_guard lock(_mutex);
        _keys[key] = value;
    }

    void ReportNonFatal(std::string_view description, std::string_view stackTrace) override {
        const std::lock_guard lock(_mutex);
        _file.Append({{"error", description}, {"stack", stackTrace}, {"keys", _keys}, {"log", _recentLines}});
    }

private:
    static constexpr size_t KeptLines = 32;
    static constexpr size_t MaximumLineLength = 512;

    std::mutex _mutex;
    JsonLinesFile _file{"crashes.jsonl"};
    Json _keys = Json::object();
    std::deque<std::string> _recentLines;
};

/// Every install is an organic one.
class LocalAttribution : public IAttributionService {
public:
    void SetDebug(bool debug) override { _debug = debug; }
    void SetCustomerUserId(std::string_view userId) override { _userId = userId; }
    void Initialize(std::string_view, std::string_view appId, IAttributionReceiver* receiver) override {
        _appId = appId;
        _receiver = receiver;
    }

    void Start() override {
        // The order of the two tests matters: while stopped, the running flag stays false, so a
        // later start still works after SetStopped(false). A second start while running does
        // nothing, and the receiver is not told again.
        if (_stopped || std::exchange(_running, true)) return;
        _file.Append({{"started", _appId}, {"user", _userId}, {"debug", _debug}});
        PostToMainThread([receiver = _receiver] {
            if (receiver) receiver->onConversionDataSuccess(R"({"af_status": "Organic"})");
        });
    }

    void SetStopped(bool stopped) override {
        _stopped = stopped;
        // Lifting the stop does not resume by itself; Start has to be called again.
        if (stopped && std::exchange(_running, false)) _file.Append({{"stopped", _appId}});
    }

    void SendEvent(std::string_view name, const std::map<std::string, std::string>& data) override {
        if (_running) _file.Append({{"event", name}, {"data", data}});
    }

    void UpdateServerUninstallToken(std::string_view token) override {
        // Only whether there is a token is written, not the token.
        if (_running) _file.Append({{"hasUninstallToken", !token.empty()}});
    }

private:
    JsonLinesFile _file{"attribution.jsonl"};
    Ref<IAttributionReceiver> _receiver;
    std::string _appId;
    std::string _userId;
    bool _debug = false;
    bool _running = false;
    bool _stopped = false;
};

}  // namespace

Telemetry& Telemetry::Current() { return Service<Telemetry>(); }

Telemetry::Telemetry()
    : analytics(std::make_shared<LocalAnalytics>()),
      crashes(std::make_shared<LocalCrashReporter>()),
      remoteConfig(std::make_shared<StandInRemoteConfig>()),
      attribution(std::make_shared<LocalAttribution>()) {}

}  // namespace Quarn
