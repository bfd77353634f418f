/*
 * Adapts the character and board buttons to choosing a crew for a challenge. For an owned item in
 * an owned skin, GetButtonType gives Play or Cooldown in place of the usual states; everything
 * else is left to the wrapped class. ShowState fills the extra faces from the challenge's data,
 * and OnButtonClicked either starts the challenge or asks to skip the rest. An expired timer and a
 * successful skip both end in TryRefreshButton, which works out the state anew.
 */
#include "ui/items/browser/crew_action_buttons.h"

#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "content/data/challenge_data.h"
#include "content/data/item_data.h"
#include "engine/canvas/text.h"
#include "localization/localization_manager.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/items/available_item.h"
#include "meta/economy/not_enough_currency_system.h"
#include "meta/economy/shop/purchase_result.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/shop/price_display.h"

namespace Quarn::Corvane {
namespace {

using Action = SkinnableItemActionButton::ActionButtonType;

}  // namespace

template <class ItemButton>
void CrewActionButton<ItemButton>::Describe(TypeBuilder<CrewActionButton>& type) {
    QUARN_FIELD(_cooldownTimerUpdater, Required);
    QUARN_FIELD(_cooldownPriceDisplay, Required);
    QUARN_FIELD(_cooldownElement, Required);
    QUARN_FIELD(_cooldownText, Required);
    QUARN_FIELD(_notEnoughCurrencySystem, Required);
    // Optional, so ShowState checks for it before requesting an icon.
    QUARN_FIELD(_challengeIconLoader);
}

template <class ItemButton>
void CrewActionButton<ItemButton>::OnCreate() {
    ItemButton::OnCreate();
    // The timer expires up to a second early. The refresh starts it again, until the rest is really over.
    _cooldownTimerUpdater->OnTimeExpired.AddListener(this, [this] { this->TryRefreshButton(); });
}

template <class ItemButton>
std::string CrewActionButton<ItemButton>::GetButtonType() {
    const AvailableItem& item = *this->Item();
    // Both parts must be owned. An owned character in an outfit that is not owned still gets, say,
    // Purchase from the wrapped class.
    if (!item.IsOwned() || !item.IsSkinOwned(this->SelectedSkin())) return ItemButton::GetButtonType();
    const auto& requirements = _challenge.ChallengeRequirements;
    // Cooldown is asked by item id, so all skins of an item rest together. A challenge without
    // requirements has no cooldown and gives Play.
    return requirements && requirements->IsInCooldown(item.ID()) ? Action::Cooldown : Action::Play;
}

template <class ItemButton>
void CrewActionButton<ItemButton>::ShowState(const std::string& state) {
    ItemButton::ShowState(state);
    // Runs for every state, so the label is also set or hidden when the face is not Cooldown.
    ShowCooldownLength();
    if (state == Action::Cooldown) ShowCooldownButton();
    if (state == Action::Play && _challengeIconLoader && _challenge.UIData && !_challenge.UIData->Icon.empty()) {
        _challengeIconLoader->Request(_challenge.UIData->Icon);
    }
}

template <class ItemButton>
void CrewActionButton<ItemButton>::OnButtonClicked(std::string state) {
    if (state == Action::Play) {
        PlayChallenge();
    } else if (state == Action::Cooldown) {
        OnCooldownButtonPressed();
    } else {
        // The wrapped class keeps its own states, such as buying a missing skin.
        ItemButton::OnButtonClicked(std::move(state));
    }
}

template <class ItemButton>
bool CrewActionButton<ItemButton>::IsCharacter() const {
    return this->Item()->ItemData()->ItemType() == RewardType::Character;
}

template <class ItemButton>
void CrewActionButton<ItemButton>::ShowCooldownLength() {
    // Without requirements this stays at -1 and the label is hidden. A cooldown of 0 hides it too,
    // and 1 is the least that is shown.
    int seconds = -1;
    if (const auto& requirements = _challenge.ChallengeRequirements) {
        const std::string id = this->Item()->ID();
        seconds = IsCharacter() ? requirements->GetCharactersCooldownTime(id) : requirements->GetBoardCooldownTime(id);
    }
    _cooldownElement->SetActive(seconds >= 1);
    if (seconds < 1) return;
    _cooldownText->SetText(AppManagers::Localization().FormatString(CooldownTextKey, UIHelper::FormatTime(seconds)));
}

template <class ItemButton>
void CrewActionButton<ItemButton>::ShowCooldownButton() {
    // Needs the requirements to be set. That holds for the Cooldown state, which GetButtonType
    // gives only when they are.
    const ChallengeRequirements& requirements = *_challenge.ChallengeRequirements;
    const std::string id = this->Item()->ID();
    // No skip cost means no price on the button, though the timer below still starts.
    if (const auto cost = IsCharacter() ? requirements.GetCharacterSkipCost(id) : requirements.GetBoardSkipCost(id)) {
        _cooldownPriceDisplay->SetPrice(*cost);
    } else {
        _cooldownPriceDisplay->HidePrice();
    }
    _cooldownTimerUpdater->Init(requirements.GetCoolDownEndTime(id), false, "ui.challenge.readyIn02", true);
}

template <class ItemButton>
void CrewActionButton<ItemButton>::PlayChallenge() {
    // The item is selected before travelling, so that the player arrives with the crew just
    // chosen.
    this->OnSelectButtonPressed();
    // Runs a copy, which stays valid even if the call replaces the challenge or closes this
    // button. Without a handler only the selection happens.
    if (const auto travel = _challenge.HandleTravel) travel();
}

template <class ItemButton>
void CrewActionButton<ItemButton>::OnCooldownButtonPressed() {
    const AvailableItem& item = *this->Item();
    AppManagers::Challenges().SkipCooldown(item.ItemData()->ItemType(), _challenge.ChallengeId, item.ID(),
                                           [self = Ref(this)](const PurchaseEventData& result) {
                                               if (self) self->OnSkipCooldownResult(result);
                                           });
}

// Success refreshes the button, and missing funds open the dialog with the currency and the amount
// lacking. Other results leave the button unchanged.
template <class ItemButton>
void CrewActionButton<ItemButton>::OnSkipCooldownResult(const PurchaseEventData& result) {
    if (result.Status == PurchaseStatus::Success) {
        this->TryRefreshButton();
    } else if (result.Status == PurchaseStatus::InsufficientFunds) {
        _notEnoughCurrencySystem->Show(result.MissingCurrency.CurrencyType, result.MissingCurrency.Value,
                                       [system = _notEnoughCurrencySystem](bool) { system->Dismiss(true); });
    }
}

// The member bodies are in this source file only, so each button type used with the template has
// to be instantiated here.
template class CrewActionButton<CharacterActionButtonWidget>;
template class CrewActionButton<BoardActionButtonWidget>;

QUARN_DESCRIBE(CharacterCrewActionButtonWidget) {}
QUARN_DESCRIBE(BoardCrewActionButtonWidget) {}

}  // namespace Quarn::Corvane
