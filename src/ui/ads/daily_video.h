#pragma once

#include "ui/ads/ad_watching_controls.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn::Corvane {

class ModularRewardWidget;
class UITimeUpdater;

/// The home screen's button for the daily video. Its template is ui/widgets/daily_video_button.
class MainMenuAdWatchingControl : public DailyVideoAdWatchingControl {
    QUARN_OBJECT(MainMenuAdWatchingControl, DailyVideoAdWatchingControl)

public:
    static constexpr std::string_view ReadyAnimation = "DailyVideoButton_Ready";
    static constexpr std::string_view ShowUpAnimation = "DailyVideoButton_ShowUp";

    void Initialize(PlacementPtr data) override;

    void PrepareDailyVideo();
    void DismissDailyVideo();
    void RefreshDailyVideo();
    /// The first time only.
    void PlayShowUpAnimation();
    /// While it is set, also across a restart, the home screen shows no interstitial.
    static void SetBackFromAdWatch(bool isBack);
    /// Opens the list of the day's prizes when the first video's rewards have asked for it; true when it did. The home
    /// screen calls it once it is in front.
    static bool TryOpenDuePopup();

protected:
    void UpdateVisuals() override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    void PlayAnimation(std::string_view name);
    /// The gold background, and the timer when the day is nearly over.
    void ShowUrgency(bool hasFixedPrizesLeft);
    void OnAnyAdClosed();
    void HandleBackFromAdWatch();
    void HandleAdWatchCancelled();
    static void OnOpenPopup();

    Ref<Animation> _buttonAnimation;
    Ref<QUARNButton> _popupButton;
    Ref<UITimeUpdater> _timer;
    Ref<Node> _timerPadding;
    Ref<Node> _goldBackground;

    Delegate<> _onClaimedRewards;
};

/// One fixed prize of the daily video: claimed, next to be watched, or still to come.
class DailyVideoWidget : public Component {
    QUARN_OBJECT(DailyVideoWidget, Component)

public:
    /// The action gets the index, and grants the reward.
    void Initialize(const std::shared_ptr<RewardItemData>& reward, int videoIndex, int fixedCount,
                    int totalVideosWatched, Delegate<int> videoWatchedAction);
    void ShowWatchButton() { ShowStep(Step::Current); }

private:
    enum class Step { Claimed, Current, Later };

    void ShowStep(Step step);
    void OnAdWatched();

    Ref<ModularRewardWidget> _rewards;
    Ref<AdsButtonWidget> _adsButton;
    Ref<Node> _claimedContainer;
    Ref<Node> _claimedCheckmark;
    Ref<Node> _adsButtonRoot;
    Ref<Node> _claimableSpinEffect;
    Ref<Node> _currentRewardFrame;
    Ref<Node> _finalMessageText;
    Ref<Node> _finalGlowEffect;
    Ref<Node> _stepNextUnclaimed;
    Ref<Node> _stepNextUnclaimedNotFinal;

    int _videoIndex = 0;
    bool _isFinal = false;
    Delegate<int> _videoWatchedAction;
};

/// Lists the day's fixed prizes, and starts over when the day ends.
class DailyVideoPopup : public Slice {
    QUARN_OBJECT(DailyVideoPopup, Slice)

public:
    static constexpr std::string_view ViewConfigId = "daily_video_popup";

    void PrepareShow() override;

private:
    void SetupContent();
    void OnTimeExpired();
    void OnVideoWatched(int index);

    Ref<DailyVideoWidget> _widgetTemplate;
    Ref<Node> _contentRoot;
    Ref<UITimeUpdater> _timer;

    std::vector<std::shared_ptr<RewardItemData>> _rewards;
    std::vector<Ref<DailyVideoWidget>> _widgets;
    bool _isRefreshDue = false;  ///< The day ended during an ad.
};

}  // namespace Quarn::Corvane
