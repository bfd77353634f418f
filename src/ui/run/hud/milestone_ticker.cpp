/*
 * Shows how far the player is from the next milestone of a run and moves on once it is reached.
 * The controller asks the runner for the next provider of its group, hands it to the ticker widget
 * and listens for its completion, upon which the ticker leaves and the cycle starts over. The
 * widget follows the provider's updates for number, title, picture and colours. The layout stacks
 * several controllers and closes the gaps of hidden ones.
 */
#include "ui/run/hud/milestone_ticker.h"

#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "assets/profile_image_loader_widget.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "runner/session/core_runner_manager.h"
#include "ui/framework/colours/data_receivers.h"
#include "ui/framework/widgets/text_widgets.h"

namespace Quarn::Corvane {

// The references without Required may be empty, and the code checks each of them before use. The
// score text, the colour receiver and the canvas group are such optional parts.
QUARN_DESCRIBE(MilestoneTickerWidget) {
    QUARN_FIELD(_titleText, Required);
    QUARN_FIELD(_autoSizedScoreText);
    QUARN_FIELD(_milestoneColorReceiver);
    QUARN_FIELD(_profileImageLoader, Required);
    QUARN_FIELD(_iconLoader, Required);
    QUARN_FIELD(_canvasGroup);
    QUARN_FIELD(_fadeCurve);
    QUARN_FIELD(_fadeDuration);
    QUARN_FIELD(_fadeAlpha);
}

void MilestoneTickerWidget::Populate(std::shared_ptr<RunVariableMilestoneProvider> provider) {
    // Must be set before PopulateScore and LoadImage, which both read it.
    _provider = provider;
    _titleText->SetText([provider] { return provider->GetLocalizedTitle(); });
    provider->OnMilestoneUpdated.AddListener(this, &MilestoneTickerWidget::PopulateScore);
    provider->OnToggle.AddListener(this, &MilestoneTickerWidget::Toggle);
    PopulateScore();
    // Comes after the listeners are added, so that anything the provider raises while it
    // initialises already reaches this widget.
    provider->Initialize();
    LoadImage();
}

// Can be called without a provider, as happens before the first milestone. Replacing the title's
// function matters because the old one holds a shared pointer to the provider.
void MilestoneTickerWidget::CleanUp() {
    ClearImage();
    _titleText->SetText([] { return std::string(); });
    if (const auto provider = std::exchange(_provider, nullptr)) {
        provider->OnMilestoneUpdated.RemoveListeners(this);
        provider->OnToggle.RemoveListeners(this);
    }
}

void MilestoneTickerWidget::PopulateScore() {
    const int64_t missing = _provider->GetDifference();
    // The last value is kept from one provider to the next. That works because CleanUp leaves the
    // number's text in place, so an equal difference is already on display.
    if (std::exchange(_lastPointsEarned, missing) == missing || !_autoSizedScoreText) return;
    _autoSizedScoreText->SetRapidNumberText(AppManagers::Localization().FormatNumber(missing));
}

void MilestoneTickerWidget::LoadImage() {
    ClearImage();
    // A player's picture is used only if the provider names no image of its own. In every other
    // case the icon is shown.
    const bool showsPlayer = _provider->GetPlayer() && _provider->GetImageID().empty();
    _iconLoader->GetNode()->SetActive(!showsPlayer);
    _profileImageLoader->GetNode()->SetActive(showsPlayer);
    if (showsPlayer) {
        _profileImageLoader->SetData(_provider->GetPlayer(), ProfileImageSize::Small);
    } else {
        _iconLoader->Request(_provider->GetImageID());
    }

    if (!_milestoneColorReceiver) return;
    if (const UIColorSchema* schema = _provider->GetSchema()) {
        _milestoneColorReceiver->ApplySchema(schema);
    } else {
        _milestoneColorReceiver->ApplyDefaultColors();
    }
}

void MilestoneTickerWidget::ClearImage() {
    _profileImageLoader->ReleaseImageLoad();
    _iconLoader->Clear();
}

// With a canvas group, an inactive ticker fades to _fadeAlpha and its node stays active. Without
// one the whole node is switched.
void MilestoneTickerWidget::Toggle(bool active) {
    if (!_canvasGroup) {
        GetNode()->SetActive(active);
        return;
    }
    _currentTween.Kill();
    _currentTween =
        Tweens::Fade(_canvasGroup, active ? 1.0f : _fadeAlpha, _fadeDuration).SetEase(_fadeCurve).SetUnscaled();
}

QUARN_DESCRIBE(MilestoneWidgetController) {
    QUARN_FIELD(_groupId);
    QUARN_FIELD(_milestoneWidget, Required);
    QUARN_FIELD(_canvasGroup, Required);
    QUARN_FIELD(_hideDuration);
    QUARN_FIELD(_hideEndY);
    QUARN_FIELD(_showDuration);
    QUARN_FIELD(_showStartX);
    QUARN_FIELD(_bannerShowDuration);
    QUARN_FIELD(_bannerShowStartScale);
    QUARN_FIELD(_bannerShowAlphaCurve);
    QUARN_FIELD(_bannerShowScaleCurve);
}

void MilestoneWidgetController::OnStart() {
    // Remembered before any animation moves the ticker, since both the slide in and the reset
    // after a completion return to this place.
    _startPos = TickerRect()->AnchoredPosition();
    UpdateNextMilestone();
}

// Old listeners are dropped before the provider is replaced, as CleanUp reaches them through
// _currentProvider. The cast gives null both when no milestone is left and when it is of another
// kind.
void MilestoneWidgetController::UpdateNextMilestone() {
    using Self = MilestoneWidgetController;
    CleanUp();
    _currentProvider =
        std::dynamic_pointer_cast<RunVariableMilestoneProvider>(AppManagers::CoreRunner().GetNextMilestone(_groupId));
    // A coins milestone has no ticker but is still listened to, so that the group advances when it
    // is reached. The event tells the layout that this widget takes no row.
    if (!_currentProvider || _currentProvider->Data()->MilestoneType == MilestoneType::CoinsMilestone) {
        if (_currentProvider) {
            _currentProvider->OnMilestoneReached.AddListener(this, &Self::HandleMilestoneCompletedImmediate);
        }
        OnVisibleStateChanged.Raise();
        return;
    }

    _currentProvider->OnMilestoneReached.AddListener(this, &Self::HandleMilestoneCompleted);
    _milestoneWidget->GetNode()->SetActive(true);
    _milestoneWidget->Populate(_currentProvider);
    // The exit of the last milestone faded the group to zero, so it has to be made opaque again.
    _canvasGroup->SetAlpha(1.0f);
    Tweens::AnchoredMoveX(TickerRect(), _startPos.x, _showDuration).SetUnscaled();
    _hidden = false;
}

// Uses the scale and not the active flag or the alpha, which UpdateNextMilestone sets. A milestone
// that changes while the objective banner is up therefore does not bring the ticker out early.
void MilestoneWidgetController::Hide() { _milestoneWidget->GetNode()->SetLocalScale(Vector3(0.0f)); }

// The start values apply on the call itself, and the returned sequence is meant to be placed in
// the caller's own. It also undoes Hide, as it ends at a scale of 1.
Tween MilestoneWidgetController::Show() {
    Node* ticker = _milestoneWidget->GetNode();
    _canvasGroup->SetAlpha(0.0f);
    ticker->SetLocalScale(Vector3(_bannerShowStartScale));
    return Tweens::NewSequence(this)
        .Append(Tweens::Fade(_canvasGroup, 1.0f, _bannerShowDuration).SetEase(_bannerShowAlphaCurve))
        .Join(Tweens::Scale(ticker, 1.0f, _bannerShowDuration).SetEase(_bannerShowScaleCurve))
        .SetUnscaled();
}

RectTransform* MilestoneWidgetController::TickerRect() const { return RectTransform::Of(_milestoneWidget->GetNode()); }

void MilestoneWidgetController::CleanUp() {
    _hidden = true;
    if (_currentProvider) _currentProvider->OnMilestoneReached.RemoveListeners(this);
    _milestoneWidget->CleanUp();
    _milestoneWidget->GetNode()->SetActive(false);
}

void MilestoneWidgetController::HandleMilestoneCompleted(MilestonePtr /*milestone*/) {
    Tweens::NewSequence(this)
        .Append(Tweens::AnchoredMoveY(TickerRect(), _hideEndY, _hideDuration))
        .Join(Tweens::Fade(_canvasGroup, 0.0f, _hideDuration))
        .SetUnscaled()
        .OnComplete([this] {
            // Done only once the ticker has faded out, so the jump is not seen. The height returns
            // to normal and x goes to the entry side, from which UpdateNextMilestone slides it in.
            TickerRect()->SetAnchoredPosition({_showStartX, _startPos.y});
            UpdateNextMilestone();
        });
}

// There is no ticker on screen to animate away, so the next milestone is taken at once.
void MilestoneWidgetController::HandleMilestoneCompletedImmediate(MilestonePtr /*milestone*/) {
    OnVisibleStateChanged.Raise();
    UpdateNextMilestone();
}

QUARN_DESCRIBE(MilestoneWidgetsLayout) {
    QUARN_FIELD(_widgets);
    QUARN_FIELD(_ySpacing);
    QUARN_FIELD(_topPosition);
}

void MilestoneWidgetsLayout::OnCreate() {
    for (MilestoneWidgetController* widget : _widgets) {
        widget->OnVisibleStateChanged.AddListener(this, &MilestoneWidgetsLayout::ReadjustPositions);
    }
    ReadjustPositions();
}

void MilestoneWidgetsLayout::ReadjustPositions() {
    Vector2 position = _topPosition;
    for (MilestoneWidgetController* widget : _widgets) {
        // A hidden widget uses up no row. With a top of -100 and a spacing of -50, the first
        // widget sits at -100 and the third, if the second is hidden, at -150.
        if (widget->Hidden()) continue;
        RectTransform::Of(widget->GetNode())->SetAnchoredPosition(position);
        position.y += _ySpacing;
    }
}

// Works backwards from widgets already in place: the first gives the top and the second the step,
// so heights of -100 and -160 make a spacing of -60. With fewer than two widgets the values stay
// as they are.
void MilestoneWidgetsLayout::FillValuesFromPositions() {
    if (_widgets.size() < 2) return;
    _topPosition = RectTransform::Of(_widgets[0]->GetNode())->AnchoredPosition();
    _ySpacing = RectTransform::Of(_widgets[1]->GetNode())->AnchoredPosition().y - _topPosition.y;
}

}  // namespace Quarn::Corvane
