#pragma once

#include <memory>

#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "ui/framework/widgets/progress_bar.h"

namespace Quarn {
class Animation;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class IRewardProgress;
using RewardProgressPtr = std::shared_ptr<const IRewardProgress>;

/// A bar with "progress/target" over a ladder of rewards, and a look for each visual state. It shows the progress at
/// once, or runs it up from the snapshot taken when the last run began.
class BaseProgressWidget : public Component {
    QUARN_OBJECT(BaseProgressWidget, Component)

public:
    static constexpr char ProgressSeparator = '/';

    /// The current progress, without animation.
    void ShowProgress();
    /// Shows the snapshot of the last run's start, from which `AnimateProgress` runs.
    void PrepareProgressAnimation();
    /// A negative duration lets the bar choose.
    void AnimateProgress(float forcedDuration = -1.0f);
    void ForceVisualState(ProgressVisualState state);
    void PlayClaimButtonPopAnimation();
    void StopClaimButtonAnimation();
    /// Ignored while there is no progress.
    void Click();

    ProgressVisualState VisualState() const { return _progressState; }
    const RewardProgressPtr& CurrentProgress() const { return _currentProgress; }

protected:
    virtual RewardProgressPtr GetCurrentProgress() const = 0;
    virtual RewardProgressPtr GetLastProgressSnapshot() const = 0;
    virtual bool HasAnyProgress(const RewardProgressPtr& progress) const = 0;
    virtual void LoadBundleItems() {}
    void SetState(const RewardProgressPtr& progress);
    /// Subclasses call these first.
    virtual void UpdateProgressState(const RewardProgressPtr& /*progress*/) {}
    virtual void UpdateVisibleElements(const RewardProgressPtr& progress);
    /// Within the current step of the ladder: (progress, target).
    virtual std::pair<int64_t, int64_t> GetProgressAndTarget(const RewardProgressPtr& progress, bool forceFill) const;

    void ShowProgress(const RewardProgressPtr& progress, float forcedDuration, bool immediate, bool forceFill);

    void OnEnable() override;
    void OnUpdate() override;

    ProgressVisualState _progressState = ProgressVisualState::Default;

private:
    void RefreshVisualState();
    void WriteLabel(int64_t progress, int64_t target);
    void HandleBarDoneAnimating();

    Ref<Text> _progressLabel;
    Ref<ProgressBar> _progressBar;
    BoundEvent<> _onClicked;
    std::vector<ProgressVisualStateElements> _progressVisuals;
    Ref<Animation> _animation;
    std::string _claimButtonPopClip;

    RewardProgressPtr _lastDisplayedProgress;
    RewardProgressPtr _currentProgress;
    std::string _progressText;  ///< Reused, so that a label that follows the bar allocates nothing.
    int64_t _currentBarTarget = 0;
    bool _syncProgressText = false;
    bool _listeningToBar = false;
};

}  // namespace Quarn::Corvane
