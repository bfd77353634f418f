/*
 * Connects the run's data and events to the widgets of the HUD. OnEnable subscribes to coins,
 * points and power-up indicators, and OnDisable undoes that. PrepareShow brings every part up to
 * date for a new showing, including after a pause or a revive, and from there the listeners keep
 * it current. The indicators that are now visible are held in _activeIndicators, which is sorted
 * and laid out again whenever one comes or goes.
 */
#include "ui/run/hud/game_screen.h"

#include "app/app_managers.h"
#include "app/environment/environments.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "platform/key_value_store.h"
#include "platform/platform.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/revive/revive_system.h"
#include "ui/framework/widgets/text_widgets.h"
#include "ui/run/hud/booster_panel.h"
#include "ui/run/hud/challenge_banners.h"
#include "ui/run/hud/milestone_ticker.h"
#include "ui/run/hud/powerup_indicator.h"
#include "ui/run/hud/score_multiplier_effects.h"
#include "ui/run/hud/season_token_display.h"

namespace Quarn::Corvane {
namespace {

// Fetched anew on each call, so no reference to a run's data is kept between calls.
RunSessionData& Run() { return AppManagers::CoreRunner().RunSessionData(); }

}  // namespace

QUARN_DESCRIBE(GameScreen) {
    QUARN_FIELD(_playerPausedRun, Required);
    QUARN_FIELD(_seasonTokenPickedUp);
    QUARN_FIELD(_characterDiedEvent);
    QUARN_FIELD(_boosterPanel, Required);
    QUARN_FIELD(_coinsText, Required);
    QUARN_FIELD(_pauseButton, Required);
    QUARN_FIELD(_autoSizedScoreText, Required);
    QUARN_FIELD(_scoreMultiplierEffects, Required);
    QUARN_FIELD(_powerupIndicators);
    QUARN_FIELD(_powerupsOffsetX);
    QUARN_FIELD(_powerupsOffsetY);
    QUARN_FIELD(_powerupBasePos);
    QUARN_FIELD(_seasonTokenDisplay, Required);
    QUARN_FIELD(_challengeObjectiveBanner, Required);
    QUARN_FIELD(_challengeMilestoneWidget, Required);
    QUARN_FIELD(_debugGroup);
    QUARN_METHOD(PauseButtonClicked);
}

void GameScreen::OnCreate() {
    // Without a base node the indicators are laid out from (0, 0).
    if (_powerupBasePos) _basePosition = _powerupBasePos->AnchoredPosition();
    _activeIndicators.reserve(_powerupIndicators.size());
}

void GameScreen::OnEnable() {
    for (PowerupIndicator* indicator : _powerupIndicators) {
        indicator->Initialize();
        indicator->Shown.AddListener(this, &GameScreen::HandlePowerupIndicatorShown);
        indicator->Hidden.AddListener(this, &GameScreen::HandlePowerupIndicatorHidden);
        // An indicator that is already up will not raise Shown again for this listener, so it is
        // added here. The list starts empty because OnDisable clears it, which rules out
        // duplicates.
        if (indicator->IsShown()) _activeIndicators.emplace_back(indicator);
    }
    Run().Coins.Current.OnChanged.AddListener(this, &GameScreen::ShowCoins);
    Run().Points.Current.OnChanged.AddListener(this, &GameScreen::ShowScore);
    if (_seasonTokenPickedUp) _seasonTokenPickedUp->AddListener(this, &GameScreen::HandleOnSeasonTokenPickedUp);
    if (_characterDiedEvent) _characterDiedEvent->AddListener(this, &GameScreen::HandleOnCharacterDied);
    // Accepts no challenge at all, and does not keep the pointer. It has to happen before
    // PrepareShow calls UpdateVisuals, which shows nothing until the banner has loaded.
    _challengeObjectiveBanner->Initialize(AppManagers::Challenges().GetCurrentChallenge().get());
    SortActivePowerupIndicators();
}

void GameScreen::OnDisable() {
    for (PowerupIndicator* indicator : _powerupIndicators) {
        // An indicator may already be gone when the screen is disabled, so empty references are
        // skipped.
        if (!indicator) continue;
        indicator->Shown.RemoveListeners(this);
        indicator->Hidden.RemoveListeners(this);
    }
    _activeIndicators.clear();
    Run().Coins.Current.OnChanged.RemoveListeners(this);
    Run().Points.Current.OnChanged.RemoveListeners(this);
    if (_seasonTokenPickedUp) _seasonTokenPickedUp->RemoveListeners(this);
    if (_characterDiedEvent) _characterDiedEvent->RemoveListeners(this);
}

void GameScreen::PrepareShow() {
    Slice::PrepareShow();
    // With -1 as the last value, even a count of 0 differs from it, so both texts are written on
    // each showing.
    _lastCoinPickup = _lastPointsEarned = -1;
    _scoreMultiplierEffects->Initialize();
    ShowCoins();
    ShowScore();
    _boosterPanel->Prepare();
    _seasonTokenDisplay->UpdateSeasonHuntDisplay(false);
    EnvironmentHandler::RequestClientEnvironment(
        this, [this](const ClientEnvironment* environment) { HandleEnvironmentRequest(environment); });

    // The objective banner belongs to the start of a run. A screen that returns after a revive or
    // a pause gets false and does not play it again.
    const bool isFirstShowing = !SystemProvider::GetSystem<ReviveSystem>()->HasRevived() && !Run().PausedRunOnce;
    _challengeObjectiveBanner->AssignMilestoneWidget(_challengeMilestoneWidget);
    _challengeObjectiveBanner->UpdateVisuals(isFirstShowing);
}

void GameScreen::PauseButtonClicked() { _playerPausedRun->Raise(); }

// An int's digits fit inside a string object, so neither counter allocates.
void GameScreen::ShowCoins(int64_t /*delta*/) {
    const int coins = Run().Coins.Current.Value();
    if (std::exchange(_lastCoinPickup, coins) != coins)
        _coinsText->SetText(AppManagers::Localization().FormatNumber(coins));
}

void GameScreen::ShowScore(int64_t /*delta*/) {
    const int points = Run().Points.Current.Value();
    if (std::exchange(_lastPointsEarned, points) == points) return;
    // Pads to at least six digits: 1234 becomes 001234, while 1234567 is shown in full.
    _autoSizedScoreText->SetRapidNumberText(fmt::format("{:06}", points));
}

void GameScreen::HandleOnSeasonTokenPickedUp() { _seasonTokenDisplay->UpdateSeasonHuntDisplay(true); }

// Shown can arrive for an indicator that is already listed. It is not added twice, but the order
// is still worked out again, as its fill may have changed.
void GameScreen::HandlePowerupIndicatorShown(PowerupIndicator* indicator) {
    if (std::ranges::find(_activeIndicators, indicator, &Ref<PowerupIndicator>::Get) == _activeIndicators.end()) {
        _activeIndicators.emplace_back(indicator);
    }
    SortActivePowerupIndicators();
}

void GameScreen::HandlePowerupIndicatorHidden(PowerupIndicator* indicator) {
    // An indicator that was not listed erases nothing, and then the layout is left alone.
    if (std::erase(_activeIndicators, Ref(indicator)) > 0) SortActivePowerupIndicators();
}

// No environment hides the debug group. With one that allows labels, the stored setting can still
// turn them off with 0; a setting that was never stored counts as 1.
void GameScreen::HandleEnvironmentRequest(const ClientEnvironment* environment) {
    if (!_debugGroup) return;
    _debugGroup->SetActive(environment && environment->ShowDebugLabels &&
                           Platform::Current().KeyValues().GetInt("showChunkInfo", 1) != 0);
}

void GameScreen::SortActivePowerupIndicators() {
    // The fill is compared only at this moment. Indicators do not swap places as they run down,
    // only when one is shown or hidden or the screen is enabled.
    std::ranges::sort(_activeIndicators, std::greater(), [](const auto& indicator) { return indicator->FillDegree(); });
    for (int i = 0; i < std::ssize(_activeIndicators); ++i) {
        // The remainder gives the column and the whole division the row. With the default offsets,
        // index 2 lands at (0, 220) from the base and index 3 at (646, 220).
        const Vector2 cell(i % 2, i / 2);
        _activeIndicators[i]->SetPosition(_basePosition + cell * Vector2(_powerupsOffsetX, _powerupsOffsetY));
    }
}

}  // namespace Quarn::Corvane
