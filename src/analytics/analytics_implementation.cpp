/*
 * Keeps an install's sample number and paid flag in a small JSON file and lets events through by a
 * single switch. `Initialize` has to come first, since it loads the record that the other methods
 * read, change and write back. `Configure` then publishes both values and sets the switch that
 * `LogEvent` tests. The abstract class holds this state and its rules, while the Firebase class
 * turns the hooks into user properties and logged events.
 */
#include "analytics/analytics_implementation.h"

#include "analytics/analytics_event.h"
#include "analytics/crashlytics.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "platform/platform.h"
#include "serialization/json/json_api.h"

namespace Quarn::Corvane {
namespace {

const std::string SampleDataFile = "sample_data.json";
constexpr std::string_view LegacyDidSampleRun = "didSampleRun";
constexpr std::string_view LegacySampledValueKey = "sampledValueKey";
constexpr std::string_view LegacyIapConvertedKey = "IapConverted";
constexpr std::string_view DefaultExperiment = "default";
// As the divisor of a remainder it yields samples from 0 to 98: a hash of 200 becomes 2, and one
// of 99 becomes 0.
constexpr size_t SampleCount = 99;

/// Not from the game's generator, whose sequence must not depend on whether this is the first start.
int DrawSample() { return static_cast<int>(std::hash<Guid>()(Guid::NewGuid()) % SampleCount); }

void SetUserProperty(std::string_view name, std::string_view value) {
    Telemetry::Current().analytics->SetUserProperty(name, value);
}

}  // namespace

QUARN_DESCRIBE(AnalyticsSampleConfiguration) {
    QUARN_FIELD(DidSampleRun);
    QUARN_FIELD(SampleValue);
    QUARN_FIELD(IsIAPConverted);
}

AbstractAnalyticsImplementation::AbstractAnalyticsImplementation()
    : _storage(Platform::Current().DataFolder() / "analytics") {}

void AbstractAnalyticsImplementation::Initialize() {
    // The old key-value entries are read only while the file is missing. Saving them creates it,
    // so the next start takes the other branch. For the two flags the presence of the key counts,
    // whatever its value.
    if (!_storage.Exists(SampleDataFile)) {
        const KeyValueStore& legacy = Platform::Current().KeyValues();
        _sampleConfiguration.DidSampleRun = legacy.HasKey(LegacyDidSampleRun);
        _sampleConfiguration.SampleValue = legacy.GetInt(LegacySampledValueKey);
        _sampleConfiguration.IsIAPConverted = legacy.HasKey(LegacyIapConvertedKey);
        SaveSample();
        return;
    }
    try {
        const std::string json = Convert::ToString(_storage.ReadStream(SampleDataFile));
        // An empty result or an exception leaves the record at its defaults, so `DidSampleRun` is
        // false and the next `GetSample` draws a new number.
        if (const auto stored = JsonApi::Deserialize<AnalyticsSampleConfiguration>(json))
            _sampleConfiguration = *stored;
    } catch (const std::exception&) {
        FirebaseCrashlyticsWrapper::LogException(CorvaneException(std::current_exception()));
    }
}

void AbstractAnalyticsImplementation::Configure(bool enabled, int sampledValue, bool iapConverted) {
    SetSampledProperty(sampledValue);
    // This also writes the sample's file, even when the flag has not changed.
    SetIapConverted(iapConverted);
    _isEnabled = enabled;
}

void AbstractAnalyticsImplementation::LogEvent(const AnalyticsDataEvent& evt, bool force) {
    if (_isEnabled || force) LogEventInternal(evt);
}

int AbstractAnalyticsImplementation::GetSample() {
    // The draw waits until somebody asks. Later calls return the stored number, which keeps a
    // player on the same side of the threshold from one start to the next.
    if (!_sampleConfiguration.DidSampleRun) SetSample(DrawSample());
    return _sampleConfiguration.SampleValue;
}

void AbstractAnalyticsImplementation::SetSample(int sample) {
    // The flag marks a drawn sample because the value cannot: 0 is a valid draw as well as the
    // default.
    _sampleConfiguration.DidSampleRun = true;
    _sampleConfiguration.SampleValue = sample;
    SaveSample();
}

void AbstractAnalyticsImplementation::ClearSample() {
    // Forgets the paid flag along with the number. User properties that were already published are
    // not touched.
    _sampleConfiguration.Clear();
    _storage.Delete(SampleDataFile);
}

void AbstractAnalyticsImplementation::SetIapConverted(bool converted) {
    _sampleConfiguration.IsIAPConverted = converted;
    SaveSample();
    SetIAPConvertedProperty(converted);
}

void AbstractAnalyticsImplementation::SetIDFA(std::string advertisingId) {
    // Stored even when empty, in which case the Firebase hook publishes nothing.
    _idfa = std::move(advertisingId);
    OnSetIDFA(_idfa);
}

void AbstractAnalyticsImplementation::SetIDFV(std::string vendorIdentifier) {
    _idfv = std::move(vendorIdentifier);
    OnSetIDFV(_idfv);
}

// Callers change the record first, so after a failed write the new values still hold for this
// session.
void AbstractAnalyticsImplementation::SaveSample() const {
    // On a full disk the sample is drawn again at the next launch, which is no reason to stop this one.
    try {
        _storage.WriteTransactional(SampleDataFile, Convert::ToStream(JsonApi::Serialize(_sampleConfiguration)));
    } catch (const std::exception& error) {
        EngineLog::Warning("Analytics", "[AbstractAnalyticsImplementation] Failed to save the sample. {}",
                           error.what());
    }
}

void FirebaseAnalyticsImplementation::SetExperimentProperties(std::string_view experiment, std::string_view variant) {
    SetUserProperty("experiment", experiment);
    SetUserProperty("variant", variant);
    // This only ever switches sending on. With "default" the switch stays as it was.
    if (experiment != DefaultExperiment) Enable();
}

void FirebaseAnalyticsImplementation::OnSetIDFA(std::string_view advertisingId) {
    if (!advertisingId.empty()) SetUserProperty("IDFA", advertisingId);
}

void FirebaseAnalyticsImplementation::OnSetIDFV(std::string_view vendorIdentifier) {
    if (!vendorIdentifier.empty()) SetUserProperty("vendor_id", vendorIdentifier);
}

void FirebaseAnalyticsImplementation::SetSampledProperty(int sampledVal) {
    SetUserProperty("sampled_value", std::to_string(sampledVal));
}

void FirebaseAnalyticsImplementation::SetIAPConvertedProperty(bool converted) {
    SetUserProperty("iap_converted", AnalyticsDataEvent::TextFlag(converted));
}

void FirebaseAnalyticsImplementation::LogEventInternal(const AnalyticsDataEvent& evt) {
    Telemetry::Current().analytics->LogEvent(evt.Name(), evt.GetParameters());
}

}  // namespace Quarn::Corvane
