#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "foundation/diagnostics/errors.h"
#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane {

enum class NetworkStatus : int32_t;

/// The way to the crash reporter, from any thread. Calls are kept in memory until `AfterInit`.
class FirebaseCrashlyticsWrapper {
public:
    static constexpr std::string_view CrashlyticsRegionKey = "region_code";
    static constexpr std::string_view CrashlyticsNetworkType = "network_type";
    static constexpr std::string_view CrashlyticsPlatformKey = "platform";
    static constexpr std::string_view CrashlyticsLanguageKey = "language";
    static constexpr std::string_view CrashlyticsUserIdKey = "user_id";
    static constexpr std::string_view CrashlyticsProfileIdKey = "profile_id";
    static constexpr std::string_view CrashlyticsGameDataVersionKey = "game_data_version";
    static constexpr std::string_view CrashlyticsUserGameTime = "user_game_time";

    /// Reports a failure that the game survived.
    static void LogException(const std::exception& exception);
    static void LogException(const std::exception_ptr& exception);
    /// A line that goes with later reports.
    static void Log(std::string_view message);
    /// Also becomes a user property of the analytics service.
    static void SetCustomKey(std::string_view key, std::string_view value);

    /// The service has started, well or not: replays what was kept, oldest first. Later calls go straight to it.
    static void AfterInit();

    static void SetRegion(std::string_view region) { SetCustomKey(CrashlyticsRegionKey, region); }
    static void SetPlatform(std::string_view platform) { SetCustomKey(CrashlyticsPlatformKey, platform); }
    static void SetLanguage(std::string_view language) { SetCustomKey(CrashlyticsLanguageKey, language); }
    static void SetProfileId(std::string_view profileId) { SetCustomKey(CrashlyticsProfileIdKey, profileId); }
    static void SetUserGameTime(std::string_view dateTime) { SetCustomKey(CrashlyticsUserGameTime, dateTime); }
    static void SetGameDataVersion(std::string_view version) { SetCustomKey(CrashlyticsGameDataVersionKey, version); }
    /// An empty id is ignored.
    static void SetAuthID(std::string_view authId);
    static void SetNetworkType(NetworkStatus type, bool status);
};

/// An engine log channel that can also tell the crash reporter.
class LogChannelCrashlytics : public LogChannelEngine {
public:
    explicit LogChannelCrashlytics(std::string name, LogLevel level = LogLevel::Info)
        : LogChannelEngine(std::move(name), level) {}

    void Debug(std::string_view message);
    void CrashlyticsWarning(std::string_view message);
    void CrashlyticsException(const std::string& message, const std::exception_ptr& exception);
    void CrashlyticsException(const std::exception_ptr& exception);

private:
    void Report(const CorvaneException& exception);
};

}  // namespace Quarn::Corvane
