/*
 * Fills the advertising events with their parameters. The impression, loading-time and
 * interstitial events begin from Clear(), while the rewarded ones only add, because their
 * parameters arrive in two calls on the same object. ConfigureGeneric gives the common part and
 * hands back the rewarded event, and a placement form then completes it. The daily and revive
 * forms work out a numbered placement and pass it on to ConfigureAsDefault.
 */
#include "analytics/events/ad_events.h"

#include "ads/ad_placements_manager.h"
#include "ads/impression_data.h"
#include "app/app_managers.h"
#include "runner/session/revive/revive_system.h"
namespace Quarn::Corvane {

// No screen is passed in, so that parameter is a constant -1.
AnalyticsDataEvent& AdImpressionDataEvent::Configure(const ImpressionData& data) {
    return Clear()
        .AddParameter("ab", data.Ab)
        .AddParameter("country", data.Country)
        .AddParameter("precision", data.Precision)
        .AddParameter("ad_network", data.AdNetwork)
        .AddParameter("ad_unit", data.AdUnit)
        .AddParameter("auction_id", data.AuctionId)
        .AddParameter("instance_id", data.InstanceId)
        .AddParameter("instance_name", data.InstanceName)
        .AddParameter("segment_name", data.SegmentName)
        .AddParameter("encrypted_cpm", data.EncryptedCPM)
        .AddParameter("revenue", data.Revenue)
        .AddParameter("conversion_value", data.ConversionValue)
        .AddParameter("lifetime_revenue", data.LifetimeRevenue)
        .AddParameter("display_time_ms", data.AdDisplayTimeMS)
        .AddParameter("placement", data.Placement)
        .AddParameter("screen", -1);
}

AnalyticsDataEvent& AdLoadingTimeDataEvent::Configure(int64_t time) { return Clear().AddParameter("loading_ms", time); }

AnalyticsDataEvent& InterstitialAdServedEvent::Configure(std::string_view placementId, bool available) {
    return Clear().AddParameter("placement", placementId).AddParameter("available", available);
}

// Adds 1 to the index so that the first video is sent as number 1, not 0.
AnalyticsDataEvent& RewardedAdEvent::ConfigureAsDaily(std::string_view placement) {
    const AdPlacementsManager& placements = AppManagers::AdPlacements();
    return ConfigureAsDefault(AppendDailyPlacementData(placement, placements.GetNextDailyVideoIndex() + 1,
                                                       placements.DailyVideoFixedPrizesCount()));
}

// Must not call Clear(), which would undo what ConfigureGeneric has added.
AnalyticsDataEvent& RewardedAdEvent::ConfigureAsDefault(std::string_view placement) {
    return AddParameter("placement", placement);
}

// Numbers the videos up to and including fixedPrizes, then groups the rest. With 3 fixed prizes,
// video 3 gives "<placement>_3" and video 4 gives "<placement>_extra".
std::string RewardedAdEvent::AppendDailyPlacementData(std::string_view placement, int videoNumber, int fixedPrizes) {
    return fmt::format("{}_{}", placement, fixedPrizes < videoNumber ? "extra" : std::to_string(videoNumber));
}

std::string RewardedAdEvent::AppendRevivePlacementData(std::string_view placement, int reviveNumber) {
    return fmt::format("{}_{}", placement, reviveNumber);
}

// Returns *this rather than the result of AddParameter, whose type lacks the placement forms that
// are chained next.
RewardedAdEvent& RewardedAdClickedEvent::ConfigureGeneric(bool isAdReady, int screen) {
    AddParameter("available", isAdReady).AddParameter("screen", screen);
    return *this;
}

RewardedAdEvent& RewardedAdServedEvent::ConfigureGeneric(bool completed, int screen) {
    AddParameter("completed", completed).AddParameter("screen", screen);
    return *this;
}

// Without a revive system, or with an active bonus of another type, the count is 0 and the
// placement ends in "_1". With two bonuses unlocked in the series it ends in "_3".
AnalyticsDataEvent& RewardedAdEvent::ConfigureAsRevive(std::string_view placement) {
    const auto* revives = SystemProvider::GetSystem<ReviveSystem>();
    const auto* series = revives ? dynamic_cast<ActiveMultipleReviveBonus*>(revives->ActiveBonus().get()) : nullptr;
    const int unlocked = series ? static_cast<int>(series->UnlockedBonusDatas.size()) : 0;
    return ConfigureAsDefault(AppendRevivePlacementData(placement, unlocked + 1));
}

}  // namespace Quarn::Corvane
