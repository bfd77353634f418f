/*
 * Records telemetry in memory: one object fills both slots of `Telemetry::Current()`, and a test
 * reads its public containers once the code it exercises has run. Events and crash lines keep call
 * order, while a user property keeps just its latest value.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/telemetry.h"

namespace Quarn {

/// Takes the place of the analytics service and the crash reporter, and keeps what they are given.
struct RecordingTelemetry : IAnalyticsService, ICrashReporter {
    static std::shared_ptr<RecordingTelemetry> Install() {
        auto recorder = std::make_shared<RecordingTelemetry>();
        Telemetry::Current().analytics = recorder;
        Telemetry::Current().crashes = recorder;
        return recorder;
    }

    void SetCollectionEnabled(bool enabled) override { collecting = enabled; }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        properties[std::string(name)] = value;
    }
    // Parameters are dropped, so a test can check which events were sent and in what order, not
    // their contents.
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>&) override { events.emplace_back(name); }
    bool RequestAdvertisingId(AdvertisingIdCallback callback) override {
        // The closure holds its own copy of the callback, so it does not depend on this call's
        // parameter staying alive.
        PostToMainThread([callback] { callback("ad-id", true, ""); });
        return true;
    }

    void Log(std::string_view message) override { crashLog.push_back(fmt::format("log {}", message)); }
    void SetCustomKey(std::string_view key, std::string_view value) override {
        crashLog.push_back(fmt::format("key {}={}", key, value));
    }
    void ReportNonFatal(std::string_view description, std::string_view) override {
        crashLog.push_back(fmt::format("error {}", description));
    }

    bool collecting = true;
    std::map<std::string, std::string> properties;
    std::vector<std::string> events;
    // Messages, keys and errors share one list so that their relative order shows; the first word
    // tells them apart, as in `key level=3`.
    std::vector<std::string> crashLog;
};

}  // namespace Quarn
