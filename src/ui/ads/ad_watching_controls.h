#pragma once

#include "ads/ad_placement_options_id.h"
#include "ui/ads/ads_button_widget.h"

namespace Quarn {
class Animation;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class RewardItemWidget;
class RewardViewSystem;
class RichTextLocalized;
class Slice;
struct RewardItemData;

/// An offer to watch a video: the button, and what the player gets. It follows the button only while it is enabled.
class RewardedAdWatchingControl : public Component {
    QUARN_OBJECT(RewardedAdWatchingControl, Component)

public:
    using PlacementPtr = std::shared_ptr<Corvane::AdPlacementData>;
    using RewardPtr = std::shared_ptr<RewardItemData>;

    virtual const AdPlacementOptionsId& GetAdPlacementOptionsId() const = 0;

    /// Binds the offer to a placement. A missing or capped one hides the visuals; only the owner shows them again.
    virtual void Initialize(PlacementPtr data);
    /// The same with the placement of its own option id.
    void InitializeOwnPlacement();
    /// Cancels the request for an ad.
    void Dismiss() { _watchAdButton->Dismiss(); }

    bool VisualsActive() const { return _visualsRoot->ActiveSelf(); }
    void SetVisualsActive(bool active) { _visualsRoot->SetActive(active); }
    void SetButtonActive(bool active) { _watchAdButton->GetNode()->SetActive(active); }
    void SetRewardVisualsActive(bool active);

    RewardPtr Reward;  ///< On offer; may be null.
    PlacementPtr AdPlacementData;

    Event<RewardPtr> OnAdWatchedSuccess;
    Event<> OnAdWatchedFailed;
    Event<> OnAdRequestFailed;

protected:
    virtual void OnAdButtonStateChanged(AdVisualState) {}
    virtual RewardPtr GetNextVideoReward();
    virtual void UpdateVisuals();
    /// Queues the reward's view and tells the owner. It grants nothing.
    virtual void WatchAdButton_OnWatchedAdSuccess();
    /// Grants the reward as the next of the day's sequence, and goes on as the above.
    void GrantAsDailyVideo();

    void OnEnable() override;
    void OnDisable() override { _listening.Reset(); }

    Ref<RewardViewSystem> _rewardViewSystem;
    Ref<AdsButtonWidget> _watchAdButton;

private:
    RequestType _adRequestType = RequestType::Single;
    Ref<RewardItemWidget> _rewardVisuals;
    Ref<Node> _visualsRoot;

    Scope _listening;
};

/// The names are the ids of the daily video's rewards.
QUARN_ENUM(DailyVideoRewardType, super_mystery_box, mystery_box, mini_mystery_box, Keys, Coins);

struct RewardTypeVisuals {
    QUARN_VALUE(RewardTypeVisuals)

    DailyVideoRewardType Type = {};
    Ref<Node> Visual;
};

/// Offers the next reward of the day's sequence.
class DailyVideoAdWatchingControl : public RewardedAdWatchingControl {
    QUARN_OBJECT(DailyVideoAdWatchingControl, RewardedAdWatchingControl)

public:
    const AdPlacementOptionsId& GetAdPlacementOptionsId() const override { return AdPlacementOptionsId::DailyVideoID; }

protected:
    void UpdateVisuals() override;
    void WatchAdButton_OnWatchedAdSuccess() override { GrantAsDailyVideo(); }

private:
    void ShowSingleReward();

    Ref<Node> _extraRewardsVisualsRoot;
    Ref<Node> _highValueRewardVisuals;  ///< For the day's first video.
    Ref<Node> _bundleRewardVisuals;     ///< For all fixed prizes, when the game data asks for the gold button.
    std::vector<RewardTypeVisuals> _extraRewardsVisuals;
};

/// The daily video, for when its next reward is keys.
class DailyKeysAdWatchingControl : public RewardedAdWatchingControl {
    QUARN_OBJECT(DailyKeysAdWatchingControl, RewardedAdWatchingControl)

public:
    const AdPlacementOptionsId& GetAdPlacementOptionsId() const override { return AdPlacementOptionsId::DailyVideoID; }

    Ref<RichTextLocalized> SubHeadlineText;

protected:
    void UpdateVisuals() override;
    void WatchAdButton_OnWatchedAdSuccess() override { GrantAsDailyVideo(); }
};

class FreeCoinsAdWatchingControl : public RewardedAdWatchingControl {
    QUARN_OBJECT(FreeCoinsAdWatchingControl, RewardedAdWatchingControl)

public:
    const AdPlacementOptionsId& GetAdPlacementOptionsId() const override { return AdPlacementOptionsId::FreeCoinsID; }

protected:
    void WatchAdButton_OnWatchedAdSuccess() override;
};

/// Offers the run's coins once more, within limits. Its owner grants them.
class DoubleCoinsAdWatchingControl : public RewardedAdWatchingControl {
    QUARN_OBJECT(DoubleCoinsAdWatchingControl, RewardedAdWatchingControl)

public:
    const AdPlacementOptionsId& GetAdPlacementOptionsId() const override { return AdPlacementOptionsId::CoinKingID; }
    void Initialize(PlacementPtr data) override;

protected:
    void OnAdButtonStateChanged(AdVisualState state) override;
    RewardPtr GetNextVideoReward() override;
    void UpdateVisuals() override;
    void WatchAdButton_OnWatchedAdSuccess() override { OnAdWatchedSuccess.Raise(RewardPtr(Reward)); }

private:
    int _minDoubleCoinsValueOffered = 500;
    int _maxDoubleCoinsValueOffered = 3000;
    Ref<Node> _activeVisuals;
    Ref<Node> _loadingVisuals;
    Ref<Node> _failureVisuals;
    Ref<Node> _freeCoinsGroup;
    Ref<Node> _doubleCoinsGroup;
    Ref<Text> _numberOfCoinsButtonText;
    Ref<Animation> _animation;

    AdVisualState _lastVisualState = AdVisualState::Active;
};

/// Offers to multiply the reward that its slice describes. Its owner binds the multiplier's placement, and grants.
class RewardMultiplierAdWatchingControl : public RewardedAdWatchingControl {
    QUARN_OBJECT(RewardMultiplierAdWatchingControl, RewardedAdWatchingControl)

public:
    static constexpr std::string_view DoubleUpTextKey = "ui.rewardDetails.getDoubleMultiplier";
    static constexpr std::string_view HighMultiplierTextKey = "ui.rewardDetails.getHighMultiplier";
    static constexpr std::string_view MultiplierTextKey = "ui.rewardDetails.multiplier";

    const AdPlacementOptionsId& GetAdPlacementOptionsId() const override {
        return AdPlacementOptionsId::RewardDoublerID;
    }

protected:
    RewardPtr GetNextVideoReward() override;
    void UpdateVisuals() override;
    void WatchAdButton_OnWatchedAdSuccess() override;

private:
    Ref<Slice> _parentSlice;  ///< The nearest above unless another is given.
    Ref<Node> _doubleMultiplierRoot;
    Ref<Node> _highMultiplierRoot;
    Ref<Text> _doubleMultiplierText;
    Ref<Text> _highMultiplierText;
    Ref<Text> _bonusAmountText;
};

}  // namespace Quarn::Corvane
