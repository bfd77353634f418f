/*
 * Takes a finished tournament week from the tap that collects its reward to the screen that shows
 * it, and lets the player pick a country. The reward button collects through TopRunManager unless
 * a result is already waiting, then passes the result on as the screen's state. The result screen
 * moves in steps: PrepareShow fills it, DismissOverlay starts the celebration, SetupNextStep
 * reveals the medal or the unranked texts, and Close hands over the rewards and goes back. The
 * flags _prepared, _stepDone and _closing keep taps and timers from running a step out of turn,
 * and _currentTime is the start of the delay now running.
 */
#include "ui/events/top_run/top_run_result.h"

#include <algorithm>

#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "content/data/challenge_data.h"
#include "content/data/game_data.h"
#include "engine/animation/animation.h"
#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "meta/competitions/top_run/top_run_model.h"
#include "meta/economy/items/characters_manager.h"
#include "presentation/menu/menu_character.h"
#include "profile/profile_model.h"
#include "ui/events/top_run/top_run_widgets.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/busy_guard.h"
#include "ui/items/rewards/modular_background.h"
#include "ui/items/rewards/reward_view_system.h"

namespace Quarn::Corvane {
namespace {

const LocalizationManager& Texts() { return AppManagers::Localization(); }

constexpr std::string_view EpicBrackets[] = {"diamond", "champion", "champion2", "superchampion"};

}  // namespace

std::string GetResultStateInfo::BackdropSchemaId() const {
    // Result is tested first, so a state without one counts as not epic instead of being
    // dereferenced. The match is on the whole id: "champion2" needs its own entry, because
    // "champion" does not cover it.
    const bool isEpic = Result && std::ranges::find(EpicBrackets, Result->BracketId) != std::end(EpicBrackets);
    return isEpic ? std::string(ModularBackgroundStateInfo::EpicSchemaId) : std::string();
}

QUARN_DESCRIBE(TopRunRewardButton) {
    QUARN_FIELD(_getResultButton, Required);
    QUARN_FIELD(_getResultsScreen, Required);
    QUARN_FIELD(_closeCurrent);
}

void TopRunRewardButton::OnStart() {
    _getResultButton->OnClick.AddListener(this, &TopRunRewardButton::HandleGetResultsClicked);
}

// A week that was collected while its screen went away is shown now, and not collected again.
Task<> TopRunRewardButton::CollectAndShow() {
    // A second tap while the first is still collecting finds the flag set and leaves, so one week
    // is not requested twice at the same time.
    if (std::exchange(_collecting, true)) co_return;
    TopRunManager& topRun = AppManagers::TopRun();
    if (!topRun.HasUnshownResult()) {
        // The guard lives in this block, so it is released before the navigation below begins.
        const BusyGuard busy = BusyGuard::Layer();
        try {
            co_await topRun.CollectTopRunReward();
        } catch (const std::exception& error) {
            // A reward that was not granted stays to be collected.
            UILog().Exception(error);
        }
    }
    _collecting = false;
    // Taking the result also covers failure: when collecting threw and nothing is waiting, the
    // pointer is null and no screen opens. The flag is already cleared by then, so the player can
    // tap again.
    std::shared_ptr<TopRunResult> result = topRun.TakeUnshownResult();
    if (!result) co_return;
    auto state = std::make_shared<GetResultStateInfo>();
    state->Result = std::move(result);
    if (_closeCurrent) {
        // The context is complete before GoBack is called. The current screen leaves first, and
        // the result screen is queued behind that step instead of being opened on top.
        auto context = std::make_shared<NavigationContext>(_getResultsScreen.Get());
        context->ApplyDefaults();
        context->Set(std::move(state));
        Navigator().GoBack();
        Navigator().QueueNavigation(context);
    } else {
        _getResultsScreen->NavigateToHere(std::move(state), true);
    }
}

// Fields marked Required are used below without a null test, while _stars and
// _countryFlagImageLoader are tested first. Taking Required off a field means adding such a test
// wherever it is used.
QUARN_DESCRIBE(GetResultSlice) {
    QUARN_FIELD(_score, Required);
    QUARN_FIELD(_weekNumber, Required);
    QUARN_FIELD(_rankingText, Required);
    QUARN_FIELD(_countryText, Required);
    QUARN_FIELD(_character, Required);
    QUARN_FIELD(_overlay, Required);
    QUARN_FIELD(_tapToHighFiveText, Required);
    QUARN_FIELD(_firstStepSpeedUpButton, Required);
    QUARN_FIELD(_textGroup, Required);
    QUARN_FIELD(_objectFlairsGroup, Required);
    QUARN_FIELD(_countryGroup, Required);
    QUARN_FIELD(_encouragementLabel, Required);
    QUARN_FIELD(_checkMark, Required);
    QUARN_FIELD(_tapToCloseOverlay, Required);
    QUARN_FIELD(_medalRoot, Required);
    QUARN_FIELD(_bracketVisuals, Required);
    QUARN_FIELD(_stars);
    QUARN_FIELD(_rewardViewSystem, Required);
    QUARN_FIELD(_medalRotationCurve);
    QUARN_FIELD(_medalUndulateCurve);
    QUARN_FIELD(_countryFlagImageLoader);
    QUARN_METHOD(DismissOverlay);
    QUARN_METHOD(SpeedUp);
    QUARN_METHOD(Close);
}

void GetResultSlice::PrepareShow() {
    Slice::PrepareShow();
    // Without a result the slice leaves _prepared false and returns. It does not go back from
    // here; UpdateSlice does that once the navigator is ready.
    const auto state = TryGetState<GetResultStateInfo>();
    if (!state || !state->Result) {
        UILog().Warning("No State Info given to GetResultSlice. Closing immediately");
        return;
    }
    _prepared = true;
    const TopRunResult& result = *state->Result;
    // A copy of its own, because Close empties this list when it hands the rewards over, while the
    // result in the state stays as it was.
    _pendingRewards = result.Rewards;
    _score->SetText(AppManagers::Localization().FormatNumber(result.Score));
    _weekNumber->SetText(Texts().FormatString(WeekKey, result.Week));
    _rankingText->SetText(result.Rewards.empty()
                              ? Texts().GetString(NoRewardsKey)
                              : Texts().GetString(AppManagers::TopRun().GetBracketName(result.BracketId)));
    // The medal depends on the bracket having a model, not on the rewards: an unknown bracket or
    // one without a model leads to the unranked display in SetupNextStep.
    const TopRunBracketConfig* config = _bracketVisuals->FindBracketConfig(result.BracketId);
    _showMedal = config && config->MedalModelTemplate;
    if (_showMedal) Instantiate(config->MedalModelTemplate.Get(), _medalRoot)->SetActive(true);
    _countryText->SetText(LocalizationHelper::GetCountryName(result.CountryID));
    if (_countryFlagImageLoader) _countryFlagImageLoader->Request(result.CountryID);
    const CharacterOutfitIdentifier selected = AppManagers::Characters().SelectedCharacter();
    _character->EnableFallback = true;
    _character->LoadAndShowCharacter(selected.Character, selected.Outfit, OutfitVisualMode::Menu, false, {});
    // The opening state is the overlay alone; texts, flairs, stars and the closing overlay stay
    // hidden until their step turns them on.
    _textGroup->SetActive(false);
    _objectFlairsGroup->SetActive(false);
    _overlay->SetActive(true);
    _tapToCloseOverlay->SetActive(false);
    if (_stars) _stars->SetActive(false);
}

void GetResultSlice::UpdateSlice() {
    Slice::UpdateSlice();
    // An unprepared slice has nothing to animate. It waits until navigation is possible and goes
    // back once, with _closing keeping later updates from asking again.
    if (!_prepared) {
        if (!_closing && Navigator().IsReadyForNavigation()) {
            _closing = true;
            Navigator().GoBack();
        }
        return;
    }
    Vector3 position = _medalRoot->LocalPosition();
    // The medal bobs around a fixed offset: a curve value of 0.5 gives y = 200 + 0.5 * 100 = 250.
    position.y = MedalVerticalOffset +
                 _medalUndulateCurve.Evaluate(_medalUndulationEvaluator) * MedalUndulateEvaluatorMultiplier;
    _medalRoot->SetLocalPosition(position);
    // The step is per update, not per second, so 0.005 makes a cycle of about 200 updates before
    // the evaluator starts again at 0.
    _medalUndulationEvaluator += MedalUndulateEvaluationSpeed;
    if (_medalUndulationEvaluator >= 1.0f) _medalUndulationEvaluator = 0.0f;
}

void GetResultSlice::PrepareHide() {
    Slice::PrepareHide();
    // The tween's callback captures this slice and moves its medal, so it must stop before the
    // slice goes away.
    _floatTween.Kill();
    _character->CleanLoadRequest();
}

void GetResultSlice::DismissOverlay() {
    // The overlay doubles as the latch: it is switched off right below, so a second tap does not
    // start a second celebration.
    if (!_prepared || !_overlay->ActiveSelf()) return;
    _overlay->SetActive(false);
    _tapToHighFiveText->SetActive(false);
    StartRoutine(Celebrate());
    _firstStepSpeedUpButton->SetActive(true);
    // Start of the speed-up delay, in unscaled time, so a changed game speed does not stretch it.
    _currentTime = Time::UnscaledElapsed();
}

Routine GetResultSlice::Celebrate() {
    if (_stars) _stars->SetActive(true);
    _character->Initialize();
    _character->TriggerTopRunCelebration();
    // Waits a fixed four seconds of real time instead of asking the animation whether it is done.
    // If SpeedUp came first, the call below finds _stepDone set and does nothing.
    co_await RealSeconds(ApproximateAnimationTime);
    SetupNextStep();
}

void GetResultSlice::SpeedUp() {
    // Keeps the tap that dismissed the overlay from skipping the celebration as well. With the
    // overlay gone at 10.0 s and a delay of 0.3 s, a tap at 10.2 s is ignored and one at 10.5 s
    // counts.
    if (_stepDone || Time::UnscaledElapsed() - _currentTime < _speedupDelayTime) return;
    _firstStepSpeedUpButton->SetActive(false);
    SetupNextStep();
}

void GetResultSlice::SetupNextStep() {
    // Both the celebration's timer and SpeedUp lead here; the first to arrive does the work.
    if (std::exchange(_stepDone, true)) return;
    _firstStepSpeedUpButton->SetActive(false);
    _character->SetVisible(false);
    _objectFlairsGroup->SetActive(true);
    // From here on the same field times the delay in Close, so the tap that sped things up cannot
    // also dismiss the result.
    _currentTime = Time::UnscaledElapsed();
    if (_showMedal) {
        BringMedalToFront();
        EnableRankedDisplay();
    } else {
        EnableUnrankedDisplay();
    }
    _tapToCloseOverlay->SetActive(true);
}

void GetResultSlice::BringMedalToFront() {
    // Sets scale 0 before the medal is switched on, so it is not seen at an old size ahead of the
    // tween's first step.
    UpdateScaleAndRotation(0.0f);
    _objectFlairsGroup->SetActive(true);
    _medalRoot->SetActive(true);
    _floatTween.Kill();
    _floatTween =
        Tweens::Progress(this, AnimationLength, [this](float value) { UpdateScaleAndRotation(value); }).SetUnscaled();
}

void GetResultSlice::UpdateScaleAndRotation(float value) {
    _medalRoot->SetLocalScale(Vector3(MedalTargetScale * value));
    // A curve value of 0.25 gives 180 + 90 = 270 degrees. Values 0 and 1 give 180 and 540, the
    // same facing, so a curve from 0 to 1 makes one full turn.
    _medalRotation.y = 180.0f + _medalRotationCurve.Evaluate(value) * 360.0f;
    _medalRoot->SetLocalEulerAngles(_medalRotation);
}

void GetResultSlice::EnableRankedDisplay() {
    _checkMark->SetActive(false);
    _encouragementLabel->SetActive(false);
    _textGroup->SetActive(true);
    _countryGroup->SetActive(true);
}

// Mirror of EnableRankedDisplay. Whatever one of them switches on has to be set in the other too,
// apart from the medal, which BringMedalToFront has already shown in the ranked case.
void GetResultSlice::EnableUnrankedDisplay() {
    _medalRoot->SetActive(false);
    _countryGroup->SetActive(false);
    _textGroup->SetActive(true);
    _checkMark->SetActive(true);
    _encouragementLabel->SetActive(true);
}

void GetResultSlice::Close() {
    // Needs the second step to be reached and, by default, one second to have passed since then.
    // _closing drops further taps while the slice is on its way out.
    if (!_stepDone || _closing || Time::UnscaledElapsed() - _currentTime < _dismissDelayTime) return;
    _closing = true;
    _floatTween.Kill();
    if (_pendingRewards.empty()) {
        Navigator().GoBack();
        return;
    }
    // The exchange leaves the list empty, so the rewards are handed over once. The views are
    // requested before this slice goes back, and the routine puts that off to the end of the
    // frame.
    _rewardViewSystem->ShowMultipleRewardViews(std::exchange(_pendingRewards, {}), RewardPlacement::TopRunResult);
    StartRoutine(GoBackAtEndOfFrame());
}

Routine GetResultSlice::GoBackAtEndOfFrame() {
    co_await EndOfFrame();
    Navigator().GoBack();
}

QUARN_DESCRIBE(TopRunCountryButtonWidget) {
    QUARN_FIELD(_pendingImage, Required);
    QUARN_FIELD(_lastSelectionImage, Required);
    QUARN_FIELD(_countryIconLoader);
}

void TopRunCountryButtonWidget::SetCountrySprite(const std::string& country) {
    if (_countryIconLoader) _countryIconLoader->Request(country);
}

void TopRunCountryButtonWidget::SetPending(bool pending) { _pendingImage->SetActive(pending); }

void TopRunCountryButtonWidget::SetLastSelection(bool lastSelection) { _lastSelectionImage->SetActive(lastSelection); }

QUARN_DESCRIBE(ChangeTopRunCountrySlice) {
    QUARN_FIELD(_currentCountryLabel, Required);
    QUARN_FIELD(_recycleScrolling, Required);
    QUARN_FIELD(_topRunCountryButtonWidget, Required);
    QUARN_FIELD(_widgetRoot, Required);
    QUARN_FIELD(_warningAnimation);
    QUARN_FIELD(_selectedCountryIcon);
}

void ChangeTopRunCountrySlice::PrepareShow() {
    Slice::PrepareShow();
    ShowCurrentCountry();
    // The provider has to be in place before the list is told of new data, since the list gets its
    // count and rows from it.
    _recycleScrolling->SetProvider(this);
    _recycleScrolling->NotifyNewData(true);
}

void ChangeTopRunCountrySlice::ShowCurrentCountry() {
    const std::string current = AppManagers::TopRun().CurrentCountry();
    _currentCountryLabel->SetText(LocalizationHelper::GetCountryName(current));
    if (_selectedCountryIcon) _selectedCountryIcon->Request(current);
}

int ChangeTopRunCountrySlice::GetNumberOfChildren(UIRecycleScrolling&) {
    const auto data = GameDataManager::Instance().TopRun();
    // Without game data the list is empty. BuildElement relies on this, as it reads the countries
    // without testing the data again.
    return data ? static_cast<int>(data->Countries.size()) : 0;
}

Node* ChangeTopRunCountrySlice::GetElementParent(UIRecycleScrolling&, int) { return _widgetRoot; }

UIRecycleScrollingElement* ChangeTopRunCountrySlice::GetElementTemplate(UIRecycleScrolling&, int) {
    return _topRunCountryButtonWidget;
}

void ChangeTopRunCountrySlice::BuildElement(UIRecycleScrollingElement& element, int index) {
    auto& button = dynamic_cast<TopRunCountryButtonWidget&>(element);
    const std::string& country = GameDataManager::Instance().TopRun()->Countries.at(index);
    const std::string current = AppManagers::TopRun().CurrentCountry();
    const std::string& next = CurrentProfile().TopRun().NextCountry;
    // With current "de" and next "fr", "de" is marked as the last selection, "fr" as pending, and
    // no row as selected. With no next country, "de" is simply selected.
    const bool pending = !next.empty() && next != current;
    button.InitializeButton(LocalizationHelper::GetCountryName(country), country);
    button.SetCountrySprite(country);
    button.SetLastSelection(pending && country == current);
    button.SetSelected(!pending && country == current);
    button.SetPending(country == next);
    // Rows are reused, so this handler may already be attached. Removing it first keeps one tap
    // from choosing the country several times.
    button.OnClicked.RemoveListener(this, &ChangeTopRunCountrySlice::HandleOnSelectCountry);
    button.OnClicked.AddListener(this, &ChangeTopRunCountrySlice::HandleOnSelectCountry);
}

void ChangeTopRunCountrySlice::HandleOnSelectCountry(const std::string& country) {
    AppManagers::TopRun().SetWantedCountry(country);
    if (_warningAnimation) _warningAnimation->Play();
    // Rebuilding the rows makes BuildElement read the chosen country again and move the marks. The
    // label above the list is left alone, as it shows the current country.
    _recycleScrolling->RefreshElements();
}

}  // namespace Quarn::Corvane
