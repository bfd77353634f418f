/*
 * Presents a newly gained board, character or outfit and lets the player dismiss it after a
 * minimum time. The base slice keeps the clock, handles the tap and plays the sound; the derived
 * slices look up the reward in the game data and load the model. Loading goes on in callbacks: the
 * board slice loads the selected character first and the board after it, while the character slice
 * needs one load. The name and the sound wait for the last callback, so they come together with
 * the finished model.
 */
#include "ui/items/rewards/unlock_slices.h"

#include "app/app_managers.h"
#include "assets/season_token_loaders.h"
#include "content/data/game_data.h"
#include "content/data/item_data.h"
#include "content/data/reward_data.h"
#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_helper.h"
#include "localization/localized_text.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "presentation/menu/menu_character.h"
#include "profile/profile_model.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_log.h"
#include "ui/items/rewards/reward_parts.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(UnlockSlice) {
    QUARN_FIELD(_characterModel, Required);
    QUARN_FIELD(_tapToContinueTime);
    QUARN_FIELD(_backHandlingEvent, Required);
    QUARN_FIELD(_celebrationAudioEvent);
    QUARN_METHOD(OnTapToContinue);
}

void UnlockSlice::PrepareShow() {
    _characterModel->EnableFallback = true;
    BaseRewardSlice::PrepareShow();
    _timer = 0.0f;
    // The back event runs the same handler as a tap, so the minimum time holds for it too.
    // PrepareHide takes the listener off again.
    _backHandlingEvent->AddListener(this, &UnlockSlice::OnTapToContinue);
}

void UnlockSlice::PrepareHide() {
    BaseRewardSlice::PrepareHide();
    _characterModel->CleanLoadRequest();
    _backHandlingEvent->RemoveListeners(this);
}

void UnlockSlice::OnUpdate() { _timer += Time::UnscaledDeltaTime(); }

void UnlockSlice::OnTapToContinue() {
    // A tap at exactly the limit is still ignored: with a limit of 2 seconds, the timer has to be
    // above 2.0.
    if (_timer <= _tapToContinueTime || _isClosed) return;
    // A tap refused here leaves _isClosed alone, so a later one can still close the view.
    if (Navigator().IsNavigating() || !IsInCurrentView()) return;
    // Set before the call, so that further taps do not close the view a second time.
    _isClosed = true;
    CloseView();
}

void UnlockSlice::PlayCelebrationSound() const {
    if (_celebrationAudioEvent) _celebrationAudioEvent->Raise();
}

QUARN_DESCRIBE(GetBoardSlice) {
    QUARN_FIELD(_localizedBoardName, Required);
    QUARN_FIELD(_rotatingTransform, Required);
    QUARN_FIELD(_targetAngles);
    QUARN_FIELD(_switchRotationTime);
}

void GetBoardSlice::SetData(const RewardSliceStateInfo& stateInfo) {
    _boardUpgradeId = stateInfo.RewardData->GetBoardUpgradeId();
    _localizedBoardName->GetNode()->SetActive(false);
    _characterModel->SetVisible(false);
    // For an unknown board the name and the model stay hidden and no load starts. The tap handler
    // does not depend on the load, so the view can still be closed.
    if (!GameDataManager::Instance().Boards()->GetBoard(_boardUpgradeId.Board)) {
        return UILog().ErrorFormat("There is no board {0} to show.", _boardUpgradeId.Board);
    }
    const CharacterOutfitIdentifier rider = AppManagers::Characters().SelectedCharacter();
    _characterModel->LoadAndShowCharacter(rider.Character, rider.Outfit, OutfitVisualMode::Menu, false,
                                          Delegate<>(this, &GetBoardSlice::HandleCharacterLoaded));
}

void GetBoardSlice::HandleCharacterLoaded() {
    // Hides the character again until the board has loaded too, so that it is not seen without it.
    _characterModel->SetVisible(false);
    _characterModel->LoadAndShowHoverboard(_boardUpgradeId.Board,
                                           CurrentProfile().Boards().GetBoardActiveUpgrades(_boardUpgradeId.Board),
                                           Delegate<>(this, &GetBoardSlice::HandleBoardLoaded));
}

void GetBoardSlice::HandleBoardLoaded() {
    _characterModel->SetVisible(true);
    _characterModel->PrepareForHoverboardPreview();
    // The function holds its own copy of the id, so the text can be made again without reading the
    // slice.
    _localizedBoardName->SetText([board = _boardUpgradeId] { return RewardParts::GetBoardVariationName(board); });
    _localizedBoardName->GetNode()->SetActive(true);
    PlayCelebrationSound();
    _characterModel->PlayHoverboardUnlockAnimation();
}

void GetBoardSlice::OnUpdate() {
    UnlockSlice::OnUpdate();
    // Keeps the division and the modulo below defined. Without angles or a positive time the
    // transform is left as it stands.
    if (_targetAngles.empty() || _switchRotationTime <= 0.0f) return;
    // With 1.5 seconds an angle and three angles, a timer of 4.0 gives step 2, the third angle; at
    // 4.5 step 3 wraps around to the first.
    const auto step = static_cast<size_t>(_timer / _switchRotationTime);
    _rotatingTransform->SetLocalEulerAngles(_targetAngles[step % _targetAngles.size()]);
}

QUARN_DESCRIBE(GetCharacterSlice) {
    QUARN_FIELD(_outfitNameLabel, Required);
    QUARN_FIELD(_seasonHuntTitle, Required);
    QUARN_FIELD(_tokenImageLoader, Required);
}

void GetCharacterSlice::PrepareShow() {
    UnlockSlice::PrepareShow();
    const bool isOfSeason = TryGetState<SeasonHuntRewardStateInfo>() != nullptr;
    // Set in both cases, so that a title left on by an earlier reward goes away.
    _seasonHuntTitle->SetActive(isOfSeason);
    if (isOfSeason) _tokenImageLoader->LoadToken();
}

void GetCharacterSlice::SetData(const RewardSliceStateInfo& stateInfo) {
    _displayedCharacter = stateInfo.RewardData->GetCharacterOutfitId();
    // Removes an earlier name, which would otherwise stand there during the load, or for good when
    // the character is unknown.
    _outfitNameLabel->SetText("");
    const auto character = GameDataManager::Instance().Characters()->GetCharacter(_displayedCharacter.Character);
    _characterModel->SetVisible(character != nullptr);
    if (!character) return UILog().ErrorFormat("There is no character {0} to show.", _displayedCharacter.Character);

    // An empty outfit and the default outfit's id both count as the character itself.
    // OnCharacterLoaded then shows the character's name instead of the outfit's.
    _isDefaultOutfit =
        _displayedCharacter.Outfit.empty() || _displayedCharacter.Outfit == character->GetDefaultOutfitId();
    // Fills in an empty id, since the load below needs a definite outfit.
    if (_isDefaultOutfit) _displayedCharacter.Outfit = character->GetDefaultOutfitId();
    _characterModel->LoadAndShowCharacter(_displayedCharacter.Character, _displayedCharacter.Outfit,
                                          OutfitVisualMode::Idle, true,
                                          Delegate<>(this, &GetCharacterSlice::OnCharacterLoaded));
}

void GetCharacterSlice::OnCharacterLoaded() {
    const auto& [character, outfit] = std::tie(_displayedCharacter.Character, _displayedCharacter.Outfit);
    _outfitNameLabel->SetText(_isDefaultOutfit ? LocalizationHelper::GetCharacterName(character)
                                               : LocalizationHelper::GetOutfitName(character, outfit));
    _characterModel->TriggerUnlockOutfitIdles();
    PlayCelebrationSound();
}

}  // namespace Quarn::Corvane
