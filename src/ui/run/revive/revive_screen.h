#pragma once

#include "analytics/events/run_events.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn {
class Animation;
class CanvasGroup;
class Image;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class AdsButtonWidget;
class AnalyticsEventController;
class BaseActiveReviveBonus;
class BaseReviveHintDisplay;
class EventChannel;
class NotEnoughCurrencySystem;
class QUARNButton;
class ReviveSystem;
struct RunReviveStateInfo;

/// Offers a way back into the run, for keys or for a video, until a countdown runs out. It only raises the outcome's
/// channel, once; the run then navigates away. All its times are real seconds.
class RunReviveScreen : public Slice {
    QUARN_OBJECT(RunReviveScreen, Slice)

public:
    void PrepareShow() override;
    void UpdateSlice() override;
    void PrepareHide() override;

    /// With too few keys it offers to sell the rest.
    void ReviveWithKeys();
    void StartWatchAd();
    /// Also the back key. Ignored for the first moment, in which the player is still swiping.
    void UserClickOutside();
    /// The first moment of a showing, in which the player may still be swiping: neither the back key, nor a tap
    /// around the offer, nor one on its buttons counts.
    bool IsHoldingInputOff() const { return _outsideClickTime < _delayForUserDismiss; }

protected:
    virtual void SetNoKeyRevive() {}
    virtual void SetNoActiveAds() {}
    virtual void SetNoActiveBonus() {}
    virtual void OnBonusAnimationPlay() {}
    virtual void SetupBonusInformation() = 0;
    /// Whether the run is told that a video has started or failed.
    virtual bool ShouldRaiseAdEvents() const = 0;
    virtual void OnAdWatchedSuccess() = 0;
    virtual ReviveChoiceType GetBonusAdType() const = 0;
    virtual void NotifyAnalytics(AnalyticsEventController& controller, ReviveChoiceInfo& info) = 0;
    virtual void OnUserClickOutside() = 0;

    /// Null when the bonus is of another kind.
    template <class T>
    T* GetBonusAs() const {
        return dynamic_cast<T*>(_activeBonus.get());
    }

    /// Declines the offer.
    void Dismiss();
    /// Revives for the videos that were watched.
    void BeginRevive();
    void DisableCountdown();
    void ForceHeadlineNoHint(std::string_view text);

    Ref<Node> _keysButton;
    std::shared_ptr<RunReviveStateInfo> _stateInfo;

private:
    bool IsDecided() const { return _revived || _dismissed; }
    bool HasBonus() const;

    void SetupKeys();
    void SetupVideo();
    void UpdateReviveHint();
    void UpdateKeyCount();
    Routine PlayBonusAnimation();
    float GetBonusAnimationDelay() const;

    void HandlePurchaseFlowComplete(bool success);
    void OnAdStarted();
    void OnAdWatchedFailure();
    void CancelAd() { _listeningToAd.Reset(); }
    ReviveChoiceType VideoChoice() const { return HasBonus() ? GetBonusAdType() : ReviveChoiceType::Ad; }
    void HandleReviveChoice(ReviveChoiceType choice, bool revived);

    std::vector<Ref<Node>> _timerSceneObjects;
    Ref<Image> _timerImage;
    Ref<Text> _useKeysButtonText;
    Ref<Text> _keyCountText;
    Ref<AdsButtonWidget> _adStatusButton;
    Ref<Text> _defaultHeadlineRoot;
    Ref<QUARNButton> _outsideHitBox;
    Ref<CanvasGroup> _offer;  ///< Holds the offer's buttons, which take no touches while input is held off.
    Ref<BaseReviveHintDisplay> _reviveHintDisplay;
    Ref<Node> _hintRoot;
    Ref<EventChannel> _reviveEvent;
    Ref<EventChannel> _playerStartedReviveAdEvent;
    Ref<EventChannel> _gameReviveAdWatchSuccessEvent;
    Ref<EventChannel> _gameReviveAdWatchFailureEvent;
    Ref<EventChannel> _endRunEvent;
    Ref<EventChannel> _backHandlingEvent;
    Ref<ReviveSystem> _reviveSystem;
    Ref<NotEnoughCurrencySystem> _notEnoughCurrencySystem;
    Ref<AnalyticsEventController> _analyticsEventController;
    std::vector<Ref<Animation>> _bonusAnimations;
    float _bonusAnimationDelay = 0.65f;  ///< Leaves time to read a hint.

    std::shared_ptr<BaseActiveReviveBonus> _activeBonus;
    ReviveChoiceInfo _choiceInfo;
    RoutineHandle _waitToPlayBonusRoutine;
    float _outsideClickTime = 0.0f;
    float _autoDismissTime = 0.0f;
    float _timeToAutoDismiss = 0.0f;
    float _delayForUserDismiss = 0.0f;
    bool _revived = false;
    bool _countdownPaused = false;
    bool _dismissed = false;
    Scope _listening;
    Scope _listeningToAd;
};

}  // namespace Quarn::Corvane
