#pragma once

#include "runner/session/score/score_multiplier_type.h"
#include "ui/items/rewards/reward_slice.h"

namespace Quarn::Corvane {

class RichTextLocalized;

QUARN_ENUM(CelebrationType, None, ScoreMultiplier);

struct CelebrationMultiplierStateInfo : RewardSliceStateInfo {
    Corvane::CelebrationType CelebrationType = Corvane::CelebrationType::ScoreMultiplier;
    Corvane::ScoreMultiplierType ScoreMultiplierType = Corvane::ScoreMultiplierType::PermanentMissionSetMultiplier;
    int MultiplierValue = 1;
    std::function<void()> OnCloseCallback;  ///< After `CloseCallback`.
};

/// Lets a model's animation start, speeds it up with a sound, and says when it has been seen. On real time.
class CelebrationSequence : public Component {
    QUARN_OBJECT(CelebrationSequence, Component)

public:
    /// The model may be null, or have no animator.
    void PrepareAnimation(Node* modelInstance);

    Event<> OnAnimationReady;
    Event<> OnAnimationShown;

private:
    Routine Play(Ref<Animator> animator);

    float _clickDelay = 0.5f;    ///< Seconds before the speed-up.
    float _dismissDelay = 0.3f;  ///< Seconds after it.
    float _animatorBoostSpeed = 2.0f;
    Ref<EventChannel> _playSoundFXEvent;
};

/// Celebrates a new score multiplier. A tap closes it at any time.
class CelebrationSlice : public BaseRewardSlice {
    QUARN_OBJECT(CelebrationSlice, BaseRewardSlice)

public:
    void PrepareShow() override;
    void PrepareHide() override;

protected:
    void SetData(const RewardSliceStateInfo&) override {}

private:
    void UpdateScoreMultiplierVisuals(ScoreMultiplierType type);
    void UpdateScoreMultiplierText(ScoreMultiplierType type, int value);
    void HandleTapToContinue();

    Ref<RichTextLocalized> _headerText;
    Ref<RichTextLocalized> _subtitleText;
    Ref<RichTextLocalized> _descriptionText;
    Ref<QUARNButton> _tapButton;
    Ref<Node> _modelRoot;
    Ref<Node> _detailsInfoRoot;
    Ref<CelebrationSequence> _celebrationSequence;
    Ref<EventChannel> _backHandlingEvent;

    std::shared_ptr<CelebrationMultiplierStateInfo> _celebrationMultiplierStateInfo;
    Scope _listening;
};

}  // namespace Quarn::Corvane
