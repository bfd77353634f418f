/*
 * Presents a new score multiplier: a model with timed animation, three texts, and details that
 * stay hidden until the model has been seen. PrepareShow connects tap and back input first, then
 * reads the state, hands the model to the sequence and sets the texts. The sequence waits, speeds
 * the animator up, waits again and raises the event that reveals the details. Listeners share one
 * scope, which PrepareHide resets.
 */
#include "ui/run/celebration_slice.h"

#include "assets/item_visuals_system.h"
#include "engine/animation/animator.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_helper.h"
#include "localization/localized_text.h"
#include "ui/framework/controls/button.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(CelebrationSequence) {
    QUARN_FIELD(_clickDelay);
    QUARN_FIELD(_dismissDelay);
    QUARN_FIELD(_animatorBoostSpeed);
    QUARN_FIELD(_playSoundFXEvent);
}

void CelebrationSequence::PrepareAnimation(Node* modelInstance) {
    StartRoutine(Play(modelInstance ? modelInstance->GetComponent<Animator>() : nullptr));
}

// With the default delays the speed-up comes after 0.5 seconds and OnAnimationShown after 0.8. A
// null animator skips only the speed change, so the details still appear when there is no model.
Routine CelebrationSequence::Play(Ref<Animator> animator) {
    co_await RealSeconds(_clickDelay);
    OnAnimationReady.Raise();
    if (animator) animator->SetSpeed(_animatorBoostSpeed);
    if (_playSoundFXEvent) _playSoundFXEvent->Raise();

    co_await RealSeconds(_dismissDelay);
    OnAnimationShown.Raise();
}

QUARN_DESCRIBE(CelebrationSlice) {
    QUARN_FIELD(_headerText, Required);
    QUARN_FIELD(_subtitleText, Required);
    QUARN_FIELD(_descriptionText, Required);
    QUARN_FIELD(_tapButton, Required);
    QUARN_FIELD(_modelRoot, Required);
    QUARN_FIELD(_detailsInfoRoot, Required);
    QUARN_FIELD(_celebrationSequence, Required);
    QUARN_FIELD(_backHandlingEvent, Required);
}

void CelebrationSlice::PrepareShow() {
    BaseRewardSlice::PrepareShow();
    _detailsInfoRoot->SetActive(false);
    _tapButton->OnClick.AddListener(&_listening, [this] { HandleTapToContinue(); });
    _backHandlingEvent->AddListener(&_listening, [this] { HandleTapToContinue(); });

    const auto state = _celebrationMultiplierStateInfo = TryGetState<CelebrationMultiplierStateInfo>();
    // The inputs are connected by now, so a view without this state can still be closed by a tap.
    if (!state) return;
    _stateInfo = state;
    if (state->CelebrationType != CelebrationType::ScoreMultiplier) return;
    UpdateScoreMultiplierVisuals(state->ScoreMultiplierType);
    UpdateScoreMultiplierText(state->ScoreMultiplierType, state->MultiplierValue);
}

void CelebrationSlice::PrepareHide() {
    BaseRewardSlice::PrepareHide();
    _listening.Reset();
}

void CelebrationSlice::UpdateScoreMultiplierVisuals(ScoreMultiplierType type) {
    const Node* model = SystemProvider::GetSystem<UIItemVisualsSystem>()->GetScoreMultiplierMenuModel(type);
    Node* instance = model ? Instantiate(model, _modelRoot) : nullptr;
    if (instance) instance->SetLayerRecursively(_modelRoot->Layer());
    // Added before PrepareAnimation starts the routine, so the event cannot be raised without its
    // listener.
    _celebrationSequence->OnAnimationShown.AddListener(&_listening, [this] { _detailsInfoRoot->SetActive(true); });
    _celebrationSequence->PrepareAnimation(instance);
}

void CelebrationSlice::UpdateScoreMultiplierText(ScoreMultiplierType type, int value) {
    _headerText->SetText([type] { return LocalizationHelper::GetScoreMultiplierHeaderText(type); });
    _subtitleText->SetText([type] { return LocalizationHelper::GetScoreMultiplierSubtitleText(type); });
    _descriptionText->SetText(
        [type, value] { return LocalizationHelper::GetScoreMultiplierDescriptionText(type, value); });
}

void CelebrationSlice::HandleTapToContinue() {
    // The local shared pointer keeps the state and its callback alive through CloseView, whatever
    // closing does to this slice.
    const auto state = _celebrationMultiplierStateInfo;
    CloseView();
    if (state && state->OnCloseCallback) state->OnCloseCallback();
}

}  // namespace Quarn::Corvane
