#pragma once

#include "engine/reflection/describe.h"
#include "ui/items/browser/action_buttons.h"
#include "ui/items/browser/select_crew.h"

namespace Quarn::Corvane {

class ImageLoader;
class NotEnoughCurrencySystem;
class UITimeUpdater;
struct PurchaseEventData;

/// Turns an action button into that of a challenge's crew: what the player owns is played with, or rests after its
/// last run until that cooldown ends or is bought off.
template <class ItemButton>
class CrewActionButton : public ItemButton {
    QUARN_TEMPLATE(CrewActionButton, ItemButton)

public:
    static constexpr std::string_view CooldownTextKey = "ui.challenge.cooldown";

    static void Describe(TypeBuilder<CrewActionButton>& type);

    void SetChallenge(const SelectCrewStateInfo& challenge) { _challenge = challenge; }

protected:
    std::string GetButtonType() override;
    void ShowState(const std::string& state) override;
    void OnButtonClicked(std::string state) override;
    void OnCreate() override;

private:
    bool IsCharacter() const;
    void ShowCooldownLength();
    void ShowCooldownButton();
    void PlayChallenge();
    void OnCooldownButtonPressed();
    void OnSkipCooldownResult(const PurchaseEventData& result);

    Ref<UITimeUpdater> _cooldownTimerUpdater;
    Ref<PriceDisplay> _cooldownPriceDisplay;
    Ref<Node> _cooldownElement;  ///< Holds the text that says how long the item rests.
    Ref<Text> _cooldownText;
    Ref<NotEnoughCurrencySystem> _notEnoughCurrencySystem;
    Ref<ImageLoader> _challengeIconLoader;

    SelectCrewStateInfo _challenge;
};

extern template class CrewActionButton<CharacterActionButtonWidget>;
extern template class CrewActionButton<BoardActionButtonWidget>;

class CharacterCrewActionButtonWidget : public CrewActionButton<CharacterActionButtonWidget> {
    QUARN_OBJECT(CharacterCrewActionButtonWidget, CrewActionButton<CharacterActionButtonWidget>)
};

class BoardCrewActionButtonWidget : public CrewActionButton<BoardActionButtonWidget> {
    QUARN_OBJECT(BoardCrewActionButtonWidget, CrewActionButton<BoardActionButtonWidget>)
};

}  // namespace Quarn::Corvane
