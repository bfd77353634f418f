/*
 * Connects the run's event channels to the run manager, the meta game and the interface, and keeps
 * a set of int variables in step with the current profile's wallet. Enabling the component
 * registers its listeners under the `_listening` scope, which disabling resets. A death pauses the
 * run first; then either the revive-cancelled channel is raised after a delay, or a revive screen
 * opens with an offer filled in at the moment of death. Both outcomes run as routines, so the
 * choice is made at once and shown later.
 */
#include "runner/session/flow/game_state_event_controller.h"

#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "engine/reflection/describe.h"
#include "meta/economy/economy_screens.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"
#include "runner/session/boards/hoverboard_system.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/meta_game.h"
#include "runner/session/revive/run_revive_state_info.h"
#include "runner/world/spawning/spawners.h"
#include "ui/framework/navigation/view_config.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(CurrencyVariableMapping) {
    QUARN_FIELD(Type);
    QUARN_FIELD(CurrencyVariable, Required);
}

QUARN_DESCRIBE(GameStateEventController) {
    QUARN_FIELD(_hoverboardSystem, Required);
    QUARN_FIELD(_reviveSystem, Required);
    QUARN_FIELD(_playerStartedRun, Required);
    QUARN_FIELD(_playerDiedEvent, Required);
    QUARN_FIELD(_reviveCancelledEvent, Required);
    QUARN_FIELD(_keyPickedUp, Required);
    QUARN_FIELD(_mysterBoxPickedUp, Required);
    QUARN_FIELD(_superMysterBoxPickedUp, Required);
    QUARN_FIELD(_seasonTokenPickedUp, Required);
    QUARN_FIELD(_wordHuntLetterPickedUp, Required);
    QUARN_FIELD(_characterLetterPickedUp, Required);
    QUARN_FIELD(_endSliceDisplayed, Required);
    QUARN_FIELD(_currencyVariables);
    QUARN_FIELD(_noReviveEndScreenDelay);
    QUARN_FIELD(_reviveEndScreenDelay);
    // The three views are not marked as required, and `OfferReviveLater` tests them for null
    // before it navigates.
    QUARN_FIELD(_emptyViewConfig);
    QUARN_FIELD(_runReviveView);
    QUARN_FIELD(_runMultipleReviveView);
}

void GameStateEventController::OnEnable() {
    // A profile may have been loaded before this component was enabled, and its load event would
    // then not come again, so the current one is handled directly.
    if (ProfileModel* profile = AppManagers::Profiles().Current()) HandleProfileLoaded(profile);
    _playerDiedEvent->AddListener(&_listening, [this] { HandlePlayerDied(); });
    _playerStartedRun->AddListener(&_listening, [this] { HandleRunStarted(); });
    ListenToPickups();
    ListenToManagers();
}

void GameStateEventController::ListenToPickups() {
    // The lambdas keep a reference to the session data, so that object must outlive the listeners.
    // `RunStateEnterRun` resets it in place, which keeps the reference valid from run to run.
    RunSessionData& run = AppManagers::CoreRunner().RunSessionData();
    _keyPickedUp->AddListener(&_listening, [&run] { run.AddKeys(1); });
    _mysterBoxPickedUp->AddListener(&_listening, [&run] { run.AddLootbox("mystery_box", 1); });
    _superMysterBoxPickedUp->AddListener(&_listening, [&run] { run.AddLootbox("super_mystery_box", 0); });
    _seasonTokenPickedUp->AddListener(&_listening, [] { MetaGame::SeasonTokenPickedUp(); });
    _wordHuntLetterPickedUp->AddListener(&_listening, [] { MetaGame::LetterPickedUp(LetterType::WordHunt); });
    _characterLetterPickedUp->AddListener(&_listening, [] { MetaGame::LetterPickedUp(LetterType::CharacterHunt); });
}

void GameStateEventController::ListenToManagers() {
    ProfileManager& profiles = AppManagers::Profiles();
    profiles.OnProfileLoaded.AddListener(&_listening, [this](ProfileModel* profile) { HandleProfileLoaded(profile); });
    // A merge goes through `RefreshCurrencies` alone: the variables are read again, and the wallet
    // listener is left as it is.
    profiles.OnProfileMerged.AddListener(&_listening, [this] { RefreshCurrencies(); });
    MetaGame::AddMissionSetCompletedListener(&_listening,
                                             [this](auto reward) { HandleMissionSetCompleted(std::move(reward)); });

    const auto refreshBoard = [this] { _hoverboardSystem->RefreshSelectedBoard(); };
    AppManagers::Boards().OnSelectedBoardChanged.AddListener(&_listening, refreshBoard);
    AppManagers::Boards().OnBoardUpgradeStateChanged.AddListener(&_listening, refreshBoard);
}

void GameStateEventController::HandleRunStarted() {
    AppManagers::CoreRunner().StartRun();
    _endSliceDisplayed->SetValue(false);
    MetaGame::ResetEndRunVideoViews();
}

void GameStateEventController::HandleProfileLoaded(ProfileModel* profile) {
    // The same profile can arrive here twice, from `OnEnable` and from the load event. Dropping
    // the old listener first keeps a balance change from being handled twice.
    profile->Wallet().OnCurrencyUpdated.RemoveListeners(&_listening);
    profile->Wallet().OnCurrencyUpdated.AddListener(&_listening, [this](const Currency& balance, int, RewardOrigin) {
        const auto mapping =
            std::ranges::find(_currencyVariables, balance.CurrencyType, &CurrencyVariableMapping::Type);
        // A currency without an entry in `_currencyVariables` is ignored. With an entry, a new
        // balance of 250 sets that entry's variable to 250, not to the difference.
        if (mapping != _currencyVariables.end()) mapping->CurrencyVariable->SetValue(balance.Value);
    });
    // The listener reports later changes, so the balances that the wallet already holds are copied
    // once here.
    RefreshCurrencies();
}

void GameStateEventController::RefreshCurrencies() {
    for (const CurrencyVariableMapping& mapping : _currencyVariables) {
        mapping.CurrencyVariable->SetValue(CurrentProfile().Wallet().GetCurrency(mapping.Type));
    }
}

void GameStateEventController::HandleMissionSetCompleted(std::shared_ptr<RewardItemData> reward) {
    // A set completed during an active run shows nothing from here, so the reward screen does not
    // cut into play. A null reward is dropped too.
    if (reward && !AppManagers::CoreRunner().IsInActiveRun()) StartRoutine(ShowRewardNextFrame(std::move(reward)));
}

// Static, as it needs nothing of the component. The reward is taken by value, so the routine's own
// share keeps it alive across the wait.
Routine GameStateEventController::ShowRewardNextFrame(std::shared_ptr<RewardItemData> reward) {
    co_await NextFrame();
    EconomyScreens::ShowRewards({reward});
}

// Each way of reviving has its own first run number and its own second condition, and one open way
// is enough for an offer. With a first run of 3 for keys and a cap of 8, run 5 at a cost of 4
// allows keys; at a cost of 16 it does not, and without a video the run then ends.
void GameStateEventController::HandlePlayerDied() {
    AppManagers::CoreRunner().Pause();

    const auto costs = GameDataManager::Instance().RunConfiguration()->ReviveCosts;
    const int cost = _reviveSystem->ReviveCost();
    const int run = CurrentProfile().Stats().CurrentRun();
    const bool forAds = run >= costs->FirstAllowedRunForAdsRevive && MetaGame::IsReviveVideoAvailable();
    const bool forKeys = run >= costs->FirstAllowedRunForKeysRevive && cost <= costs->KeyCostCap;
    if (!forAds && !forKeys) {
        StartRoutine(EndRunLater());
        return;
    }

    _reviveSystem->SelectReviveHint();
    auto offer = std::make_shared<RunReviveStateInfo>(_reviveSystem->CreateActiveBonus());
    // The keys at hand do not enter the decision above. They travel with the offer beside the
    // cost, so a player with too few keys can still be given the offer.
    offer->CurrentKeys = AppManagers::CoreRunner().GetAvailableKeysForUse();
    offer->KeyCost = cost;
    offer->ReviveForAds = forAds;
    offer->ReviveForKeys = forKeys;
    StartRoutine(OfferReviveLater(std::move(offer)));
}

Routine GameStateEventController::EndRunLater() {
    // Real time passes whatever the time scale is; a scaled wait would not end while the scale is
    // 0.
    co_await RealSeconds(_noReviveEndScreenDelay);
    _reviveCancelledEvent->Raise();
}

Routine GameStateEventController::OfferReviveLater(std::shared_ptr<RunReviveStateInfo> offer) {
    // Navigates to the empty view before the wait, so the revive screen follows it after the
    // delay.
    if (_emptyViewConfig) _emptyViewConfig->NavigateToHere();
    co_await RealSeconds(_reviveEndScreenDelay);
    // The run waits for this screen: another navigation started in the same frame must not drop it.
    if (ViewConfig* view = offer->HasMultipleRewards() ? _runMultipleReviveView : _runReviveView) {
        view->NavigateToHere(offer, false, true);
    }
}

}  // namespace Quarn::Corvane
