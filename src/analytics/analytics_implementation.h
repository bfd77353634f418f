#pragma once

#include <string>
#include <string_view>

#include "engine/reflection/reflected.h"
#include "serialization/storage/file_storage.h"

namespace Quarn::Corvane {

class AnalyticsDataEvent;

/// analytics/sample_data.json in the data folder.
struct AnalyticsSampleConfiguration : Record {
    QUARN_RECORD(AnalyticsSampleConfiguration, Record)

    void Clear() { *this = {}; }

    bool DidSampleRun = false;
    int SampleValue = 0;
    bool IsIAPConverted = false;  ///< The player has paid real money.
};

/// Decides and remembers whether this install is heard; a subclass talks to the service. Whatever changes the sample
/// writes it at once, and throws IOException when it cannot.
class AbstractAnalyticsImplementation {
public:
    static constexpr int DefaultSampleValue = 25;

    AbstractAnalyticsImplementation();
    virtual ~AbstractAnalyticsImplementation() = default;

    /// Reads the sample's file, or else takes over what an older version of the game stored.
    void Initialize();
    void Configure(bool enabled, int sampledValue, bool iapConverted);
    bool IsEnabled() const { return _isEnabled; }
    void LogEvent(const AnalyticsDataEvent& evt, bool force);
    virtual void SetExperimentProperties(std::string_view experiment, std::string_view variant) = 0;

    int GetSample();
    void SetSample(int sample);
    void ClearSample();
    /// Samples up to this threshold are heard.
    void SetSampleValue(int threshold) { _sampleValue = threshold; }
    bool IsSampled(int sampledValue) const { return IsIAPConverted() || _sampleValue >= sampledValue; }
    bool IsIAPConverted() const { return _sampleConfiguration.IsIAPConverted; }
    void SetIapConverted(bool converted);

    const std::string& GetIDFA() const { return _idfa; }
    const std::string& GetIDFV() const { return _idfv; }
    void SetIDFA(std::string advertisingId);
    void SetIDFV(std::string vendorIdentifier);

protected:
    virtual void OnSetIDFA(std::string_view advertisingId) = 0;
    virtual void OnSetIDFV(std::string_view vendorIdentifier) = 0;
    virtual void SetSampledProperty(int sampledVal) = 0;
    virtual void SetIAPConvertedProperty(bool converted) = 0;
    virtual void LogEventInternal(const AnalyticsDataEvent& evt) = 0;

    void Enable() { _isEnabled = true; }

private:
    void SaveSample() const;

    FileStorage _storage;
    AnalyticsSampleConfiguration _sampleConfiguration;
    bool _isEnabled = false;
    std::string _idfa;
    std::string _idfv;
    int _sampleValue = DefaultSampleValue;
};

/// Sends to the platform's analytics service.
class FirebaseAnalyticsImplementation : public AbstractAnalyticsImplementation {
public:
    void SetExperimentProperties(std::string_view experiment, std::string_view variant) override;

protected:
    void OnSetIDFA(std::string_view advertisingId) override;
    void OnSetIDFV(std::string_view vendorIdentifier) override;
    void SetSampledProperty(int sampledVal) override;
    void SetIAPConvertedProperty(bool converted) override;
    void LogEventInternal(const AnalyticsDataEvent& evt) override;
};

}  // namespace Quarn::Corvane
