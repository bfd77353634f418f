#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/canvas/pointer_events.h"
#include "engine/core/ordered_map.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"

namespace Quarn {

class Text;

/// Covers the screen in place of an ad, says that it is none, counts down, and closes on a tap.
class PlaceholderAd : public Component, public IPointerClickHandler {
    QUARN_OBJECT(PlaceholderAd, Component)

public:
    struct Options {
        std::string name = "Video";
        float duration = 3.0f;  ///< Seconds of real time.
        bool fails = false;
        bool closesOnFailure = false;
        int sortingOrder = 1000;
        bool givesReward = true;  ///< Says what leaving early costs.
    };

    static PlaceholderAd* Show(Options options);
    void Close();
    bool IsFinished() const { return _isFinished; }

    /// Watched to the end.
    Event<> OnSuccess;
    Event<> OnClosed;

private:
    void OnUpdate() override;
    void OnPointerClick(const PointerEvent&) override { Close(); }
    void Finish();

    Ref<Text> _timer;
    Ref<Node> _leaveHint;  ///< What leaving a video early costs; shown while it plays.
    Ref<Node> _closeHint;  ///< In its place for an ad without a reward.
    Ref<Node> _whenFinished;
    Options _options;
    float _elapsed = 0.0f;
    bool _isFinished = false;
};

/// Stands in for the ad-mediation SDK and for the networks' privacy calls. It remembers what it is told and shows
/// a `PlaceholderAd`. A service.
class AdSdk : public Tracked {
public:
    enum class Unit { RewardedVideo, Interstitial };
    /// What the network says about an ad that it showed.
    struct ImpressionRecord {
        std::string auctionId;
        std::string adUnit;
        std::string adNetwork;
        std::string instanceName;
        std::string instanceId;
        std::string country;
        std::string placement;
        std::optional<double> revenue;
        std::string precision;
        std::string ab;
        std::string segmentName;
        std::optional<double> lifetimeRevenue;
        std::string encryptedCpm;
        std::optional<int> conversionValue;
        std::string allData;  ///< The whole record as the network sends it.
    };
    struct Signal {
        enum Kind { Opened, Impression, Rewarded, Closed, Failed };

        Unit unit;
        Kind kind;
        std::string placement;
        std::string error;
        int errorCode = 0;            ///< With `Failed`.
        std::string rewardName;       ///< With `Rewarded`.
        int rewardAmount = 0;         ///< With `Rewarded`.
        ImpressionRecord impression;  ///< With `Impression`.
    };

    void Init(std::string key, std::vector<std::string> units);
    /// The networks' own privacy switches, which the mediation does not pass on.
    void EnableFacebookLimitedDataUse(bool enabled);
    void SetAdColonyConsent(bool consent, bool childDirected);
    void LoadInterstitial() { _isInterstitialReady = hasFill; }
    bool IsInterstitialReady() const { return _isInterstitialReady; }
    bool IsRewardedVideoAvailable() const { return _isRewardedVideoAvailable; }
    bool IsPlacementCapped(const std::string& placement) const { return cappedPlacements.contains(placement); }
    void Show(Unit unit, const std::string& placement);
    void ValidateIntegration() const;

    /// Raises `OnSignal` on the main thread. Safe from any thread, as a real SDK's callbacks come from its own.
    void Report(Signal signal);

    Event<const Signal&> OnSignal;
    Event<bool> OnRewardedVideoAvailabilityChanged;

    // What the game has set.
    std::string appKey;
    std::vector<std::string> adUnits;
    std::string userId;
    OrderedMap<std::string, std::string> metaData;
    OrderedMap<std::string, std::string> segment;
    bool consent = false;
    bool isPaused = false;
    bool adaptersDebug = false;
    bool tracksNetworkState = false;
    bool facebookLimitedDataUse = true;
    bool adColonyConsent = false;
    bool adColonyChildDirected = true;
    /// The start and the networks' privacy calls, in order: "Init", "EnableLDU(true)", "SetAdColonyConsent(false,
    /// true)".
    std::vector<std::string> privacyCalls;

    // For trying out what a network would do.
    bool hasFill = true;
    std::set<std::string> cappedPlacements;
    /// Takes the place of showing the placeholder.
    std::function<void(Unit unit, const std::string& placement)> showOverride;

    /// The code of a show that finds no ad loaded.
    static constexpr int NoAdLoadedErrorCode = 1;

private:
    Task<> LoadRewardedVideo();
    ImpressionRecord Impression(Unit unit, const std::string& placement);

    Ref<AdSdk> _self = this;
    bool _isInterstitialReady = false;
    bool _isRewardedVideoAvailable = false;
    int _impressions = 0;
};

}  // namespace Quarn
