#pragma once

#include "meta/competitions/challenges/challenge_instance.h"
#include "ui/events/progress_widget.h"

namespace Quarn::Corvane {

class ImageLoader;
class ViewConfig;

/// The bar of the challenge that the player has travelled for: its score against the next tier's goal. A tap opens
/// `_challengePopupView` on that challenge.
class ChallengeProgressWidget : public BaseProgressWidget {
    QUARN_OBJECT(ChallengeProgressWidget, BaseProgressWidget)

public:
    /// Bound to the widget's click.
    void Navigation();

protected:
    RewardProgressPtr GetCurrentProgress() const override;
    RewardProgressPtr GetLastProgressSnapshot() const override;
    bool HasAnyProgress(const RewardProgressPtr& progress) const override;
    void LoadBundleItems() override;
    void UpdateProgressState(const RewardProgressPtr& progress) override;
    void UpdateVisibleElements(const RewardProgressPtr& progress) override;
    /// The score itself against the next goal, not the share of the step between two goals.
    std::pair<int64_t, int64_t> GetProgressAndTarget(const RewardProgressPtr& progress, bool forceFill) const override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRewardCollected(ChallengePtr instance, int tierIndex);

    Ref<ImageLoader> _iconLoader;
    Ref<Node> _challengeIcon;
    Ref<Node> _claimIconRoot;  ///< Where the icon goes while a reward waits.
    Ref<ViewConfig> _challengePopupView;
    Ref<Node> _originalIconParent;
    ChallengePtr _challengeInstance;
};

}  // namespace Quarn::Corvane
