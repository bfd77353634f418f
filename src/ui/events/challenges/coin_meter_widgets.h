#pragma once

#include "engine/core/routine.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ui/events/challenges/challenge_widgets.h"
#include "ui/framework/tooltips/tooltip_data.h"
#include "ui/framework/tooltips/tooltip_templates.h"

namespace Quarn {
class Image;
class Sprite;
}  // namespace Quarn

namespace Quarn::Corvane {

class BaseRewardWidget;
class ProgressBar;
class UIElementSpawner;

/// One bar of the coin meter. Bars slide in and out vertically when the meter changes page.
class CoinMeterProgressBar : public Component {
    QUARN_OBJECT(CoinMeterProgressBar, Component)

public:
    /// Remembers where the bar rests, and starts an empty list of boxes.
    void Initialize(int speed);
    /// Slides in from three bar heights away against `direction` (1 is up).
    void Enter(int direction);
    /// Slides out by three bar heights along `direction`.
    void Exit(int direction);
    /// Stops a slide and puts the bar back at rest.
    void ClearAnimation();
    /// Stops a slide and waits out of sight, where a slide out ends.
    void MoveOutOfView();
    /// Destroys the boxes and stops a slide.
    void Clean();
    void AddReward(BaseChallengeRewardWidget* box) { _rewardWidgets.emplace_back(box); }
    BaseChallengeRewardWidget* GetRewardWidget(int index) const;

    Ref<ProgressBar> Bar;
    Ref<RectTransform> MainTransform;
    Ref<Image> FillImage;
    Ref<Image> HighlightImage;
    BoundEvent<> OnEnterComplete;

protected:
    void OnDestroy() override { Clean(); }

private:
    Routine SlideIn(int direction);
    Routine SlideOut(int direction);
    float Travel() const;

    std::vector<Ref<BaseChallengeRewardWidget>> _rewardWidgets;
    Vector2 _originalAnchorPos;
    RoutineHandle _barAnimation;
    int _animationSpeed = 450;
};

/// A box on the coin meter: closed until it is claimed, then open with a check.
class CoinMeterRewardWidget : public BaseChallengeRewardWidget {
    QUARN_OBJECT(CoinMeterRewardWidget, BaseChallengeRewardWidget)

public:
    void Setup(ChallengePtr challengeInstance, std::shared_ptr<RewardTierData> rewardTier, ClaimCallback callback,
               int tierIndex, Node* tooltipContainer);
    void RefreshState(const RewardTierData& rewardTier);
    /// Refreshes, then lifts the open box and fades its check in.
    void ShowUnlockAndRefreshState(const RewardTierData& rewardTier);
    Node* GetRewardRoot() const;

protected:
    std::string GetTooltipTextKey() const override;
    void HandleLockedClicked() override { ShowRewardTooltip(); }
    void HandleClaimedClicked() override { ShowRewardTooltip(); }

private:
    void ShowRewardTooltip();

    Ref<Image> _checkmark;
    Ref<NumberLocalized> _scoreText;
    Ref<Image> _closedBox;
    Ref<Image> _openBox;
    Ref<Sprite> _closedDefaultSprite;
    Ref<Sprite> _openedDefaultSprite;
    Ref<Sprite> _closedDoublerSprite;
    Ref<Sprite> _openedDoublerSprite;
    Ref<Image> _readyToClaimIndicator;
    Ref<RectTransform> _rewardRoot;
    float _bounceTime = 0.2f;
    float _bounceAmount = 15.0f;
    bool _isLastReward = false;
    Ref<Node> _notificationIconRoot;
    Sequence _bounceSequence;
    float _openBoxInitialY = 0.0f;
};

/// A meter challenge: one page of its tiers at a time on a bar, with a box at each goal.
class CoinMeterWidget : public BaseChallengeWidget {
    QUARN_OBJECT(CoinMeterWidget, BaseChallengeWidget)

public:
    static constexpr const char* CoinTooltipKey = "ui.dailyChallenge.coinmetertooltip";

    void DisplayChallenge(ChallengePtr challengeInstance, Camera* flyingSpriteCamera) override;
    /// +1 to the next page, -1 to the one before.
    void MoveTiers(int change);
    void ShowCoinTooltip();
    void HandleClaimRewardClicked(int index);

    int CurrentGroupId() const { return _currentGroupId; }
    bool IsAnimating() const { return _isAnimating; }
    CoinMeterProgressBar* ShownBar() const { return _currentShownProgressBar.Get(); }

protected:
    void OnDisable() override;

private:
    void RefreshMeter();
    void RefreshGroupControls();
    const CoinMeterRewardWidget* GetTemplateForIndex(int index, int tierCount) const;
    void OnEnterComplete();

    int _animationSpeed = 450;
    Ref<CoinMeterProgressBar> _progressBar_A;
    Ref<CoinMeterProgressBar> _progressBar_B;
    Color _normalColor{0.0f, 1.0f, 0.0f, 1.0f};
    Color _normalHighlightColor{0.0f, 1.0f, 1.0f, 1.0f};
    Color _fullColor{1.0f, 0.9215686f, 0.0156863f, 1.0f};
    Color _fullHighlightColor{1.0f, 1.0f, 1.0f, 1.0f};
    Ref<NumberLocalized> _coinsText;
    Ref<Text> _currentGroupText;
    Ref<Node> _upArrow;
    Ref<Node> _downArrow;
    Ref<CoinMeterRewardWidget> _rewardWidget;
    Ref<CoinMeterRewardWidget> _finalRewardWidget;
    Ref<RectTransform> _coinTooltipAnchor;

    Ref<CoinMeterProgressBar> _currentShownProgressBar;
    Ref<CoinMeterProgressBar> _currentHiddenProgressBar;
    int _currentGroupId = 0;
    int _highestGroupId = 0;
    int _indexOffset = 0;
    bool _isAnimating = false;
    int _changeWhileAnimating = 0;
};

/// What a coin-meter box holds, with the text of its goal.
class CoinMeterRewardTooltip : public SimpleTooltip<CoinMeterRewardTooltipData, TooltipBubble> {
    QUARN_OBJECT(CoinMeterRewardTooltip, TooltipBubble)

protected:
    void OnInitialize(const std::shared_ptr<CoinMeterRewardTooltipData>& data) override;
    void OnDisable() override;

private:
    Ref<BaseRewardWidget> _rewardInfoWidgetTemplate;
    Ref<UIElementSpawner> _spawner;
    TooltipArrowAnchor _arrowAnchor = TooltipArrowAnchor::BottomCenter;
    std::vector<Ref<BaseRewardWidget>> _rewardInfoWidgets;
};

}  // namespace Quarn::Corvane
