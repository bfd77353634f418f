#pragma once

#include "analytics/analytics_event.h"

namespace Quarn::Corvane {

struct ImpressionData;

class AdImpressionDataEvent : public AnalyticsDataEvent {
public:
    AdImpressionDataEvent() : AnalyticsDataEvent("ad_impression") {}
    AnalyticsDataEvent& Configure(const ImpressionData& data);
};

class AdLoadingTimeDataEvent : public AnalyticsDataEvent {
public:
    AdLoadingTimeDataEvent() : AnalyticsDataEvent("ad_loading_time") {}
    /// In milliseconds.
    AnalyticsDataEvent& Configure(int64_t time);
};

class InterstitialAdServedEvent : public AnalyticsDataEvent {
public:
    InterstitialAdServedEvent() : AnalyticsDataEvent("interstitial_ad_served") {}
    AnalyticsDataEvent& Configure(std::string_view placementId, bool available);
};

/// Made anew for each send: call `ConfigureGeneric`, then one of the three forms of the placement.
class RewardedAdEvent : public AnalyticsDataEvent {
public:
    AnalyticsDataEvent& ConfigureAsDefault(std::string_view placement);
    /// Adds which of today's videos this is.
    AnalyticsDataEvent& ConfigureAsDaily(std::string_view placement);
    /// Adds which of a series of revives this is.
    AnalyticsDataEvent& ConfigureAsRevive(std::string_view placement);

    static std::string AppendDailyPlacementData(std::string_view placement, int videoNumber, int fixedPrizes);
    static std::string AppendRevivePlacementData(std::string_view placement, int reviveNumber);

protected:
    using AnalyticsDataEvent::AnalyticsDataEvent;
};

class RewardedAdClickedEvent : public RewardedAdEvent {
public:
    RewardedAdClickedEvent() : RewardedAdEvent("rewarded_ad_clicked") {}
    RewardedAdEvent& ConfigureGeneric(bool isAdReady, int screen);
};

class RewardedAdServedEvent : public RewardedAdEvent {
public:
    RewardedAdServedEvent() : RewardedAdEvent("rewarded_ad_served") {}
    RewardedAdEvent& ConfigureGeneric(bool completed, int screen);
};

}  // namespace Quarn::Corvane
