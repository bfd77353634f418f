/*
 * Forwards failures, log lines and keys to the crash and analytics services, and holds them back
 * until those have started. Each wrapper call becomes an action that owns its strings and goes
 * through RunOrQueue, which either stores it or runs it on the calling thread. AfterInit replays
 * the stored actions and then also directs non-fatal errors here. The log channel writes to the
 * engine log first and passes on only what its level lets through.
 */
#include "analytics/crashlytics.h"

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "foundation/diagnostics/non_fatal_errors.h"
#include "online/connectivity/network_status.h"
#include "platform/telemetry.h"

namespace Quarn::Corvane {
namespace {

using CrashlyticsAction = std::function<void(Telemetry&)>;

/// Actions are queued under the lock, so their order is the order in time whatever the device's clock does.
struct CrashlyticsQueue {
    /// Recursive because the service may log while it is handed an action.
    std::recursive_mutex mutex;
    // Guarded by the mutex, as is the flag below.
    std::vector<CrashlyticsAction> afterInit;
    bool initialized = false;
};

void RunOrQueue(CrashlyticsAction action) {
    auto& queue = Service<CrashlyticsQueue>();
    {
        const std::lock_guard lock(queue.mutex);
        if (!queue.initialized) {
            queue.afterInit.push_back(std::move(action));
            return;
        }
    }
    // Runs after the lock is released, so a slow service call does not hold up other threads.
    action(Telemetry::Current());
}

void ReportNonFatal(std::string description, std::string stackTrace) {
    // The action may run long after the caller has returned, so it owns both texts.
    RunOrQueue([description = std::move(description), stackTrace = std::move(stackTrace)](Telemetry& telemetry) {
        telemetry.crashes->ReportNonFatal(description, stackTrace);
    });
}

}  // namespace

void FirebaseCrashlyticsWrapper::LogException(const std::exception& exception) {
    if (const auto* own = dynamic_cast<const CorvaneException*>(&exception)) {
        ReportNonFatal(own->ToString(), own->StackTrace());
    } else {
        // Here typeid yields the thrown type, not the base: a std::runtime_error gives
        // "std::runtime_error: " and its message. There is no stack trace to pass.
        ReportNonFatal(fmt::format("{}: {}", Demangle(typeid(exception)), exception.what()), "");
    }
}

void FirebaseCrashlyticsWrapper::LogException(const std::exception_ptr& exception) {
    if (!exception) return;
    try {
        // Rethrowing is the way to get at the object behind the pointer; what does not derive from
        // std::exception ends in the last handler.
        std::rethrow_exception(exception);
    } catch (const std::exception& known) {
        LogException(known);
    } catch (...) {
        ReportNonFatal(DescribeException(exception), "");
    }
}

void FirebaseCrashlyticsWrapper::Log(std::string_view message) {
    RunOrQueue([line = std::string(message)](Telemetry& telemetry) { telemetry.crashes->Log(line); });
}

void FirebaseCrashlyticsWrapper::SetCustomKey(std::string_view key, std::string_view value) {
    RunOrQueue([key = std::string(key), value = std::string(value)](Telemetry& telemetry) {
        telemetry.crashes->SetCustomKey(key, value);
        telemetry.analytics->SetUserProperty(key, value);
    });
}

void FirebaseCrashlyticsWrapper::AfterInit() {
    Telemetry& telemetry = Telemetry::Current();
    auto& queue = Service<CrashlyticsQueue>();
    {
        const std::lock_guard lock(queue.mutex);
        // Set before the replay and under the same lock. Other threads wait until the old actions
        // are through, which keeps the order, and a call made from within an action goes straight
        // to the service instead of growing the vector during the loop.
        queue.initialized = true;
        for (const CrashlyticsAction& action : queue.afterInit) action(telemetry);
        queue.afterInit.clear();
    }
    NonFatalErrors::SetReporter([](const CorvaneException& error) { LogException(error); });
}

void FirebaseCrashlyticsWrapper::SetAuthID(std::string_view authId) {
    if (!authId.empty()) SetCustomKey(CrashlyticsUserIdKey, authId);
}

void FirebaseCrashlyticsWrapper::SetNetworkType(NetworkStatus type, bool /*status*/) {
    // Stays "offline" for every status other than the two below.
    std::string_view name = "offline";
    if (type == NetworkStatus::ConnectedToData) name = "data";
    if (type == NetworkStatus::ConnectedToWIFI) name = "wifi";
    SetCustomKey(CrashlyticsNetworkType, name);
}

void LogChannelCrashlytics::Debug(std::string_view message) {
    // Filtered as Debug but written with Info severity.
    if (ShouldLog(LogLevel::Debug)) EngineLog::Write(Severity::Info, Name(), message);
}

void LogChannelCrashlytics::CrashlyticsWarning(std::string_view message) {
    // The channel's level decides for both targets: a suppressed warning does not reach the crash
    // reporter either.
    if (!ShouldLog(LogLevel::Warning)) return;
    Warning(message);
    FirebaseCrashlyticsWrapper::Log(message);
}

void LogChannelCrashlytics::CrashlyticsException(const std::string& message, const std::exception_ptr& exception) {
    Report(CorvaneException(message, exception));
}

void LogChannelCrashlytics::CrashlyticsException(const std::exception_ptr& exception) {
    Report(CorvaneException(exception));
}

// Both CrashlyticsException overloads end here with their cause wrapped, so the reporter gets the
// CorvaneException's own text and stack trace.
void LogChannelCrashlytics::Report(const CorvaneException& exception) {
    if (!ShouldLog(LogLevel::Error)) return;
    Error(exception.ToString());
    FirebaseCrashlyticsWrapper::LogException(exception);
}

}  // namespace Quarn::Corvane
