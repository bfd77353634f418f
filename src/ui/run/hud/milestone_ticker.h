#pragma once

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "foundation/scene/cache_behavior.h"

namespace Quarn {
class CanvasGroup;
class RectTransform;
}  // namespace Quarn

namespace Quarn::Corvane {

class ImageLoader;
class MilestoneColorReceiver;
class ProfileImageLoaderWidget;
class RichTextAutoSizeHelper;
class RichTextLocalized;
class RunVariableMilestoneProvider;
struct Milestone;

/// One goal of the run: its title, its icon or the rival's picture, and the points that are still missing.
class MilestoneTickerWidget : public CacheBehavior {
    QUARN_OBJECT(MilestoneTickerWidget, CacheBehavior)

public:
    virtual void Populate(std::shared_ptr<RunVariableMilestoneProvider> provider);
    /// Lets go of the milestone.
    void CleanUp();

private:
    void PopulateScore();
    void LoadImage();
    void ClearImage();
    /// Dims the ticker while its goal does not count, as one for the board does on foot.
    void Toggle(bool active);

    Ref<RichTextLocalized> _titleText;
    Ref<RichTextAutoSizeHelper> _autoSizedScoreText;
    Ref<MilestoneColorReceiver> _milestoneColorReceiver;
    Ref<ProfileImageLoaderWidget> _profileImageLoader;
    Ref<ImageLoader> _iconLoader;
    Ref<CanvasGroup> _canvasGroup;
    AnimationCurve _fadeCurve;
    float _fadeDuration = 0.3f;
    float _fadeAlpha = 0.5f;

    std::shared_ptr<RunVariableMilestoneProvider> _provider;
    int64_t _lastPointsEarned = -1;
    Tween _currentTween;
};

/// Takes a ticker through the milestones of one group: a reached one drops away, and the next slides in.
class MilestoneWidgetController : public CacheBehavior {
    QUARN_OBJECT(MilestoneWidgetController, CacheBehavior)

public:
    /// Whether it has no ticker to show. Goals in coins get none.
    bool Hidden() const { return _hidden; }
    void UpdateNextMilestone();

    /// These two keep the ticker out of the way of the objective banner.
    void Hide();
    Tween Show();

    /// It is left with nothing to show.
    Event<> OnVisibleStateChanged;

protected:
    void OnStart() override;

private:
    RectTransform* TickerRect() const;
    void CleanUp();
    void HandleMilestoneCompleted(std::shared_ptr<Milestone> milestone);
    void HandleMilestoneCompletedImmediate(std::shared_ptr<Milestone> milestone);

    std::string _groupId;  ///< Empty for the default group.
    Ref<MilestoneTickerWidget> _milestoneWidget;
    Ref<CanvasGroup> _canvasGroup;
    float _hideDuration = 0.75f;
    float _hideEndY = -570.0f;
    float _showDuration = 0.5f;
    float _showStartX = 420.0f;
    float _bannerShowDuration = 0.75f;
    float _bannerShowStartScale = 0.75f;
    AnimationCurve _bannerShowAlphaCurve;
    AnimationCurve _bannerShowScaleCurve;

    std::shared_ptr<RunVariableMilestoneProvider> _currentProvider;
    bool _hidden = false;
    Vector2 _startPos{0.0f};
};

/// Stacks tickers, and closes the gaps of those that have nothing to show.
class MilestoneWidgetsLayout : public Component {
    QUARN_OBJECT(MilestoneWidgetsLayout, Component)

public:
    void ReadjustPositions();
    /// Takes the top position and the spacing from where the first two tickers stand.
    void FillValuesFromPositions();

protected:
    void OnCreate() override;

private:
    std::vector<Ref<MilestoneWidgetController>> _widgets;
    float _ySpacing = 100.0f;  ///< Negative to stack downwards.
    Vector2 _topPosition{0.0f};
};

}  // namespace Quarn::Corvane
