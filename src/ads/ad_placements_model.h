#pragma once

#include <string>

#include "engine/core/ordered_map.h"
#include "profile/model_base.h"

namespace Quarn::Corvane {

/// Views by placement name.
struct AdPlacementsViews {
    QUARN_VALUE(AdPlacementsViews)

    int GetAdsShown(std::string_view id) const;
    void AddVisualization(std::string_view id, DateTime time);
    void Reset(std::string_view id) { AdsShown.erase(id); }
    void Reset(DateTime time);

    OrderedMap<std::string, int> AdsShown;
    DateTime LastCapReset;
    DateTime LastTimeShown;
};

struct InterstitialViews {
    QUARN_VALUE(InterstitialViews)

    void ShowNow(DateTime nowTime);
    void Reset(DateTime nowTime);

    int DailyShowCount = 0;
    int SessionShowCount = 0;  ///< Stored, but counts from 0 at each launch.
    DateTime LastTimeShown;
};

/// Today's ads.
class AdPlacementsModel : public ModelBase {
    QUARN_RECORD(AdPlacementsModel, ModelBase)

    std::string_view Identifier() const override { return "adPlacements"; }
    std::string_view FileName() const override { return "ad_placements.json"; }

    void UpdateVisualizations(std::string_view adPlacementId);
    /// Starts a new day.
    void Reset();
    /// Does so unless the last reset was today.
    void ResetIfNewDay();
    void InterstitialShownAt(DateTime nowTime);
    void DailyVideoWatched();
    void ResetDailyVideoRewardIndex();
    /// Only while there is no seed.
    void TrySetDailyVideoSeed(int64_t clientTime);
    /// Within the day that began with the first of them.
    int GetMultipleReviveCount(DateTime nowTime);
    void UseMultipleRevive();

    int DailyVideoRewardIndex = 0;
    uint32_t DailyVideoRewardsSeed = 0;
    AdPlacementsViews AdPlacementsDailyViews;
    Corvane::InterstitialViews InterstitialViews;
    int TotalDailyCount = 0;  ///< Daily videos watched today.
    DateTime MultipleReviveTimestamp;
    int MultipleReviveCount = 0;
};

}  // namespace Quarn::Corvane
