#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "analytics/analytics_event.h"
#include "engine/core/event.h"
#include "engine/core/task.h"

namespace Quarn::Corvane {

class AbstractAnalyticsImplementation;

/// The one way out for analytics events. Only a sample of the players is heard: a share that the client manifest sets,
/// those who have paid, and those in an experiment.
class AnalyticsManager : public Tracked {
public:
    AnalyticsManager();
    ~AnalyticsManager();

    /// Ends when it is known whether this player's events are sent. Until then they are dropped, unless forced.
    Task<> Initialize();
    bool IsEnabled() const;
    void LogEvent(const AnalyticsDataEvent& evt, bool force = false);

    /// Publishes the sample, stores and publishes whether the player has paid, and switches sending on or off.
    void Configure(bool enabled, int sampledValue, bool iapConverted);
    /// Any experiment but "default" switches sending on.
    void SetExperimentProperties(std::string_view experiment, std::string_view variant);

    /// 0 to 98, drawn once for an install.
    int GetSample();
    bool IsSampled() { return IsSampled(GetSample()); }
    bool IsSampled(int sampledValue) const;
    bool GetIapConverted() const;
    void ClearSample();

    /// The advertising and the vendor identifier; empty until they are known.
    const std::string& GetIDFA() const;
    const std::string& GetIDFV() const;

    /// Every event, sent or not.
    Event<AnalyticsDataEvent> OnEvent;

private:
    Task<> TryToInitialize();
    Task<> InitializeAnalytics();
    Task<> GetIDFAsync();
    void OnIDFARequestResponse(const std::string& advertisingId, bool trackingEnabled, const std::string& error);
    void OnNetworkChanged(bool available);

    std::unique_ptr<AbstractAnalyticsImplementation> _implementation;
    bool _idfaRequestPending = false;
};

}  // namespace Quarn::Corvane
