/*
 * Brings up telemetry once and keeps its state in the service FirebaseStart, so the static getters
 * work without a live component. OnStart sets Run going, which hooks the log, checks the
 * dependencies, sets the defaults and fetches the remote values in that order. Every normal way
 * through ends in Finish, whose flag is what other start-up steps wait for.
 */
#include "app/startup/firebase_init_helper.h"

#include "analytics/crashlytics.h"
#include "engine/reflection/describe.h"
#include "engine/scene/application.h"

namespace Quarn::Corvane {
namespace {

const std::string ExperimentKey = "experiment";
const std::string VariantKey = "variant";
constexpr TimeSpan RemoteConfigCacheExpiry(6, 0, 0);

class FirebaseStart : public Tracked {
public:
    Task<> Run() {
        // The hook doubles as the mark that the start has begun. ForwardLog sets it before the
        // first wait, so a second call returns even while the first is still waiting.
        if (_logHook) co_return;
        status = DependencyStatus::UnavailableDisabled;
        ForwardLog();

        const std::shared_ptr<IRemoteConfig> remoteConfig = Telemetry::Current().remoteConfig;
        status = co_await remoteConfig->CheckDependencies();
        if (status != DependencyStatus::Available) {
            EngineLog::Error("Firebase", "Could not resolve all Firebase dependencies: {0}", status);
            // A failed check also counts as finished; otherwise BastionBootstrapItemAsync, which
            // waits for Initialized(), would never go on.
            Finish();
            FirebaseCrashlyticsWrapper::Log("Firebase init failed. Status: " + EnumName(status));
            co_return;
        }

        // The defaults come before the fetch, so a failed fetch still leaves a value under both
        // keys.
        remoteConfig->SetDefaults({{ExperimentKey, "default"}, {VariantKey, "default"}});
        const FetchStatus fetched = co_await remoteConfig->FetchAndActivate(RemoteConfigCacheExpiry);
        Finish();
        if (fetched != FetchStatus::Success) {
            FirebaseCrashlyticsWrapper::Log("Firebase RemoteConfig FetchAsync failed. Status: " + EnumName(fetched));
        }
    }

    bool initialized = false;
    DependencyStatus status = DependencyStatus::Available;

private:
    void ForwardLog() {
        _logHook.emplace([](const LogEntry& entry) {
            // The reporter's own services may be gone before this one.
            if (FindService<Telemetry>()) FirebaseCrashlyticsWrapper::Log(entry.message);
        });
        Application::Current().OnLowMemory.AddListener(
            this, [] { FirebaseCrashlyticsWrapper::Log("Application::LowMemoryEvent"); });
    }

    void Finish() {
        initialized = true;
        FirebaseCrashlyticsWrapper::AfterInit();
    }

    std::optional<LogHook> _logHook;
};

}  // namespace

QUARN_DESCRIBE(FirebaseInitHelper) {}

bool FirebaseInitHelper::Initialized() { return Service<FirebaseStart>().initialized; }

DependencyStatus FirebaseInitHelper::FirebaseStatus() { return Service<FirebaseStart>().status; }

std::pair<std::string, std::string> FirebaseInitHelper::GetExperimentFromRemoteConfig() {
    const IRemoteConfig& remoteConfig = *Telemetry::Current().remoteConfig;
    return {remoteConfig.GetString(ExperimentKey), remoteConfig.GetString(VariantKey)};
}

// Nobody awaits the task here; its end shows only through Initialized().
void FirebaseInitHelper::OnStart() { Service<FirebaseStart>().Run(); }

}  // namespace Quarn::Corvane
