/*
 * Declares the button that collects a finished week, the screen that shows the result, and the
 * list for choosing a country. GetResultStateInfo links the first two: the button fills it, and
 * the screen reads it when it prepares to show. The result screen is a small state machine driven
 * by taps and a timer, in the order DismissOverlay, optionally SpeedUp, then Close, and its
 * private fields record how far it has got. The country slice acts as provider for its own
 * recycling list.
 */
#pragma once

#include "engine/core/curve.h"
#include "engine/core/task.h"
#include "engine/tween/tween.h"
#include "meta/competitions/top_run/top_run_group.h"
#include "ui/framework/lists/recycle_scrolling.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/state_info.h"
#include "ui/menus/settings/settings_button_widget.h"

namespace Quarn {
class Animation;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class ImageLoader;
class MenuCharacter;
class QUARNButton;
class RewardViewSystem;
class TopRunBracketVisuals;
class UIRecycleScrolling;
class ViewConfig;

/// The top brackets get the epic backdrop.
struct GetResultStateInfo : StateInfo, BackdropChooser {
    std::string BackdropSchemaId() const override;

    // May be null; BackdropSchemaId and PrepareShow both test for that.
    std::shared_ptr<TopRunResult> Result;
};

/// The get-results button of a week that is over: it collects the reward, then shows how the week ended.
class TopRunRewardButton : public Component {
    QUARN_OBJECT(TopRunRewardButton, Component)

public:
    // Drops the returned task, so no caller sees how it ends. That is why CollectAndShow catches
    // and logs a failed collection itself.
    void HandleGetResultsClicked() { CollectAndShow(); }

protected:
    void OnStart() override;

private:
    Task<> CollectAndShow();

    Ref<QUARNButton> _getResultButton;
    Ref<ViewConfig> _getResultsScreen;
    // True replaces the current screen with the result; false navigates from the current screen
    // without going back first.
    bool _closeCurrent = true;
    bool _collecting = false;
};

/// How the week ended: a celebration, then the medal flies in; a tap then presents the rewards.
class GetResultSlice : public Slice {
    QUARN_OBJECT(GetResultSlice, Slice)

public:
    static constexpr const char* WeekKey = "ui.toprun.week";
    static constexpr const char* NoRewardsKey = "ui.toprun.topRunUnranked";
    // Seconds from the dismissed overlay to the next step, unless the player speeds it up. It is
    // not tied to the animation, so a longer celebration needs a larger value here.
    static constexpr float ApproximateAnimationTime = 4.0f;
    static constexpr float AnimationLength = 2.5f;
    static constexpr float MedalTargetScale = 110.0f;
    static constexpr float MedalUndulateEvaluatorMultiplier = 100.0f;
    // Added once per update; 1 divided by it is the length of a bobbing cycle in updates, here
    // 200.
    static constexpr float MedalUndulateEvaluationSpeed = 0.005f;
    static constexpr float MedalVerticalOffset = 200.0f;
    static constexpr float FlashMidPoint = 0.95f;

    void PrepareShow() override;
    void UpdateSlice() override;
    void PrepareHide() override;

    void DismissOverlay();
    void SpeedUp();
    void Close();

private:
    Routine Celebrate();
    void SetupNextStep();
    void BringMedalToFront();
    void EnableRankedDisplay();
    void EnableUnrankedDisplay();
    // Takes the progress of the medal's flight: 0 is invisible, 0.5 gives scale 55 and 1 the full
    // 110.
    void UpdateScaleAndRotation(float value);
    Routine GoBackAtEndOfFrame();

    Ref<Text> _score;
    Ref<Text> _weekNumber;
    Ref<Text> _rankingText;
    Ref<Text> _countryText;
    Ref<MenuCharacter> _character;
    Ref<Node> _overlay;
    Ref<Node> _tapToHighFiveText;
    Ref<Node> _firstStepSpeedUpButton;
    Ref<Node> _textGroup;
    Ref<Node> _objectFlairsGroup;
    Ref<Node> _countryGroup;
    Ref<Node> _encouragementLabel;
    Ref<Node> _checkMark;
    Ref<Node> _tapToCloseOverlay;
    Ref<Node> _medalRoot;
    Ref<TopRunBracketVisuals> _bracketVisuals;
    Ref<Node> _stars;
    Ref<RewardViewSystem> _rewardViewSystem;
    // Curves are values, not references, so they have a usable default even when the description
    // sets none.
    AnimationCurve _medalRotationCurve = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve _medalUndulateCurve = AnimationCurve::Linear(0, 0, 1, 0);
    Ref<ImageLoader> _countryFlagImageLoader;

    // Decided in PrepareShow and read in SetupNextStep, where it picks the ranked or the unranked
    // display.
    bool _showMedal = false;
    bool _prepared = false;
    // Set by SetupNextStep. It blocks a second run of that step, and Close refuses to work before
    // it is set.
    bool _stepDone = false;
    bool _closing = false;
    float _medalUndulationEvaluator = 0.0f;
    float _dismissDelayTime = 1.0f;
    float _speedupDelayTime = 0.3f;
    // A double, because elapsed time keeps growing and a float would lose the fractions of a
    // second that the delays compare.
    double _currentTime = 0.0;
    Vector3 _medalRotation{};
    // Kept so that it can be killed: its callback uses this slice, so it must not run on after the
    // slice is hidden.
    Tween _floatTween;
    // Filled from the result and emptied by Close; if it is empty, Close goes straight back.
    RewardList _pendingRewards;
};

/// A row of the country list, with marks for the current country and the one chosen for next week.
class TopRunCountryButtonWidget : public SettingsButtonWidget {
    QUARN_OBJECT(TopRunCountryButtonWidget, SettingsButtonWidget)

public:
    void SetCountrySprite(const std::string& country);
    void SetPending(bool pending);
    void SetLastSelection(bool lastSelection);

private:
    Ref<Node> _pendingImage;
    Ref<Node> _lastSelectionImage;
    Ref<ImageLoader> _countryIconLoader;
};

/// The countries that the tournament is played for; the choice counts from the next week.
class ChangeTopRunCountrySlice : public Slice, public IRecycleScrollingProvider {
    QUARN_OBJECT(ChangeTopRunCountrySlice, Slice)

public:
    void PrepareShow() override;
    void HandleOnSelectCountry(const std::string& country);

    int GetNumberOfChildren(UIRecycleScrolling& list) override;
    Node* GetElementParent(UIRecycleScrolling& list, int index) override;
    UIRecycleScrollingElement* GetElementTemplate(UIRecycleScrolling& list, int index) override;
    // Sets the marks for the current and the chosen country anew on a reused row, so none is left
    // over from the country it showed before.
    void BuildElement(UIRecycleScrollingElement& element, int index) override;

private:
    void ShowCurrentCountry();

    Ref<Text> _currentCountryLabel;
    Ref<UIRecycleScrolling> _recycleScrolling;
    Ref<TopRunCountryButtonWidget> _topRunCountryButtonWidget;
    Ref<Node> _widgetRoot;
    Ref<Animation> _warningAnimation;
    Ref<ImageLoader> _selectedCountryIcon;
};

}  // namespace Quarn::Corvane
