#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_placement_options_id.h"
#include "ads/ad_placements_model.h"
#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane {

struct AdPlacementData;
struct BaseAdPlacementData;
struct LootTableData;
struct RewardItemData;

/// Finds placements in the game data, applies their caps, and keeps the day's sequence of video rewards.
class AdPlacementsManager : public Tracked {
public:
    using PlacementPtr = std::shared_ptr<AdPlacementData>;
    using Reward = std::shared_ptr<RewardItemData>;
    static constexpr int UNCAPPED = -1;
    static constexpr int ALWAYS_CAPPED = 0;
    /// The name under which the end-run screen counts the daily videos of one run.
    static constexpr const char* EndRunAdPlacementID = "dailyVideo_endRun";

    void Initialize();

    // Null for an unknown placement, which counts as capped.
    PlacementPtr GetAdPlacementData(const AdPlacementOptionsId& option) const;
    PlacementPtr GetAdPlacementByPlacementId(const std::string& name) const;
    /// Takes the reward's multiplier minus 2. Null beyond a multiplier of 4.
    PlacementPtr GetAdPlacementForMultiplier(int index) const;

    bool IsRewardedAdCapped(const AdPlacementOptionsId& option) const;
    bool IsAdPlacementCapped(const BaseAdPlacementData* data) const;
    bool IsAdPlacementCapped(const std::string& optionId) const {
        return IsRewardedAdCapped(AdPlacementOptionsId(optionId));
    }
    bool ShouldShowInterstitial(const std::string& placementId) const;
    /// Whether an interstitial follows the rewarded video.
    bool IsRviEnabled(const AdPlacementData& data) const;
    bool IsRviEnabled(const AdPlacementOptionsId& option) const;

    /// A copy that the caller may change, or null.
    Reward GetNextVideoReward(const AdPlacementData& data);
    void AddRewardFromAd(const AdPlacementData& data);
    void AddRewardFromAd(const Reward& reward) const;
    /// Counts a view for the session and for the day.
    void NotifyAdShown(const AdPlacementData& data);

    void AddSessionVisualization(const std::string& name);
    int GetSessionViews(const std::string& name) const { return _adPlacementsSessionViews.GetAdsShown(name); }
    void ResetSessionVisualization(const std::string& name) { _adPlacementsSessionViews.Reset(name); }

    int GetDailyVideoEndRunCap() const;
    int DailyVideoFixedPrizesCount() const;
    int DailyVideoRewardsToPreload() const { return DailyVideoFixedPrizesCount() + 1; }
    /// The same all day, also after a restart.
    const std::vector<Reward>& GetPreloadedDailyVideoRewards();
    int GetNextDailyVideoIndex() const;
    /// Grants the reward and moves on in the sequence.
    void HandleDailyVideoWatchedSuccessfully(const Reward& reward);

    Event<> OnAdVisualizationFinished;
    /// For the first of the day.
    Event<> OnDailyVideoWatched;

private:
    void OnProfileLoaded() const;
    void ResetAdPlacementsCap() const;
    PlacementPtr Find(std::string BaseAdPlacementData::* key, const std::string& value) const;
    std::shared_ptr<LootTableData> DailyVideoTable() const;
    Reward GetNextDailyVideoReward();

    Log _logger{LogChannels::Engine("AdPlacementsManager", LogLevel::Error | LogLevel::Warning | LogLevel::Info)};
    std::vector<Reward> _dailyVideoLootableEntries;
    AdPlacementsViews _adPlacementsSessionViews;
};

}  // namespace Quarn::Corvane
