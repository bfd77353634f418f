/*
 * Fills the containers that each show one kind of reward: currency, character, board, loot box,
 * city, powerup and season hunt token. SetData reads the reward, sets the icon, model or render
 * image, and hands the label a function instead of a finished string. Those functions mostly hold
 * copies of the values they need, so they can run again after SetData has returned. The display
 * mode has to be set before SetData, as several containers decide there what the name will say.
 */
#include "ui/items/rewards/reward_containers.h"

#include "app/app_managers.h"
#include "assets/item_visuals_system.h"
#include "assets/season_token_loaders.h"
#include "content/data/loot_data.h"
#include "content/data/reward_data.h"
#include "engine/reflection/describe.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "presentation/menu/render_images.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_log.h"
#include "ui/items/rewards/multiplier_widgets.h"
#include "ui/items/rewards/reward_parts.h"
#include "ui/items/rewards/reward_states.h"
#include "ui/shop/currency_displays.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(CurrencyRewardContainer) {
    QUARN_FIELD(_defaultAmountFormat);
    QUARN_FIELD(_currencyImage, Required);
    QUARN_FIELD(_currencyNameText);
    QUARN_FIELD(_inLineCurrencyImage);
    QUARN_FIELD(_ignoreCustomCurrencyFormat);
}

// Without visuals for the currency, the amount uses the default format and the main image stays
// hidden.
void CurrencyRewardContainer::SetData(const RewardPtr& reward) {
    const CurrencyType type = reward->GetCurrencyType();
    const BaseCurrencyVisuals* visuals = RewardParts::FindCurrencyVisuals(ItemVisuals(), type);
    SetCurrency(type, reward->Value, visuals);
    SetCurrencyText(type, reward->Value,
                    visuals ? RewardParts::GetAmountFormat(*visuals, _ignoreCustomCurrencyFormat, _defaultAmountFormat)
                            : _defaultAmountFormat);
}

void CurrencyRewardContainer::SetCurrency(CurrencyType currencyType, int value,
                                          const BaseCurrencyVisuals* currencyVisuals) {
    // A pack is looked up by the amount, so the same currency can look different for different
    // values.
    const BaseCurrencyPackVisuals* pack = currencyVisuals ? RewardParts::FindPack(*currencyVisuals, value) : nullptr;
    const bool showsModel = pack && _show3DModel;
    // Null is passed on purpose when no model is wanted, as it removes the one left by an earlier
    // reward.
    Show3DModel(showsModel ? pack->GetMenuModelTemplate() : nullptr);
    // Image and model exclude each other: the image shows only when there are visuals and no model
    // takes its place.
    _currencyImage->GetNode()->SetActive(currencyVisuals && !showsModel);
    pack ? _currencyImage->SetCurrencyAsPack(currencyType, value) : _currencyImage->SetCurrency(currencyType);
    if (!_inLineCurrencyImage) return;
    _inLineCurrencyImage->SetCurrency(currencyType);
    _inLineCurrencyImage->GetNode()->SetActive(currencyVisuals && currencyVisuals->ShowIconWithAmount());
}

void CurrencyRewardContainer::SetCurrencyText(CurrencyType currencyType, int value, std::string format) {
    if (!ShowNameUnlessHidden()) return;
    // The mode is copied, so a later change of NameDisplayMode has no effect on this text until
    // the next SetData. Modes without a branch of their own, None and ShowOnlyAmount, end at the
    // format: "x{0}" with 5 gives "x5".
    SetName([mode = NameDisplayMode, currencyType, value, format = std::move(format)] {
        const std::string amount = ToFormattedNumber(value);
        if (mode == NameDisplayMode::ShowNameWithAmount)
            return AppManagers::Localization().FormatText("{0} {1}", amount,
                                                          LocalizationHelper::GetCurrencyRewardName(currencyType));
        if (mode == NameDisplayMode::ShowRewardText)
            return LocalizationHelper::GetCurrencyRewardText(currencyType, amount);
        return CompositeFormat(format, amount);
    });
    if (_currencyNameText)
        _currencyNameText->SetText([currencyType] { return LocalizationHelper::GetCurrencyRewardName(currencyType); });
}

QUARN_DESCRIBE(CharacterRewardContainer) {
    QUARN_FIELD(_characterVisualMode);
    QUARN_FIELD(_characterRenderImage);
    QUARN_FIELD(_multiplierWidget);
}

void CharacterRewardContainer::SetData(const RewardPtr& reward) {
    const CharacterOutfitIdentifier id = reward->GetCharacterOutfitId();
    if (ShowNameUnlessHidden()) {
        // The default outfit goes by the character's name; other outfits go by their own.
        SetName([id] {
            return id.IsDefault() ? LocalizationHelper::GetCharacterName(id.Character)
                                  : LocalizationHelper::GetOutfitName(id.Character, id.Outfit);
        });
    }
    if (_characterRenderImage) _characterRenderImage->ShowCharacter(id, _characterVisualMode, true);
    // Looked up by character alone, so the outfit makes no difference to the badge.
    if (_multiplierWidget)
        _multiplierWidget->SetMultipliers(AppManagers::ScoreMultiplier().GetCharacterMultipliers(id.Character));
}

void CharacterRewardContainer::SetRenderElements(Camera* renderCamera, Node* modelRoot) {
    if (_characterRenderImage) _characterRenderImage->SetRenderElements(renderCamera, modelRoot);
}

// Only the render image is cleaned up; the name and the multiplier badge stay until the next
// SetData.
void CharacterRewardContainer::Cleanup() {
    if (_characterRenderImage) _characterRenderImage->Cleanup();
}

QUARN_DESCRIBE(HoverboardRewardContainer) {
    QUARN_FIELD(_hoverboardRenderImage, Required);
    QUARN_FIELD(_multiplierWidget);
}

void HoverboardRewardContainer::SetData(const RewardPtr& reward) {
    const BoardUpgradeIdentifier id = reward->GetBoardUpgradeId();
    // Needs no check of the mode, because SetName itself hides the label under HideName.
    SetName([id] { return RewardParts::GetBoardVariationName(id); });
    _hoverboardRenderImage->ShowBoard(id);
    if (_multiplierWidget)
        _multiplierWidget->SetMultipliers(AppManagers::ScoreMultiplier().GetBoardMultipliers(id.Board));
}

void HoverboardRewardContainer::SetRenderElements(Camera* renderCamera, Node* modelRoot) {
    _hoverboardRenderImage->SetRenderElements(renderCamera, modelRoot);
}

void HoverboardRewardContainer::Cleanup() { _hoverboardRenderImage->Cleanup(); }

QUARN_DESCRIBE(LootBoxRewardContainer) {
    QUARN_FIELD(_showText);
    QUARN_FIELD(_infoButton);
    QUARN_FIELD(_lootBoxContentPopupView);
}

// The button is hooked up here and not in SetData, so new rewards do not add further listeners.
// The handler reads _lootBoxData at the click and so opens the current box.
void LootBoxRewardContainer::OnCreate() {
    if (_infoButton) _infoButton->OnClick.AddListener(this, &LootBoxRewardContainer::HandleInfoButtonClicked);
}

// For an id without loot box data it stops early: icon, model and name stay as they were, and the
// info button does nothing because _lootBoxData is then null.
void LootBoxRewardContainer::SetData(const RewardPtr& reward) {
    _lootBoxData = RewardParts::FindLootBox(reward->ID);
    if (!_lootBoxData) return;
    if (_show3DModel) {
        Show3DModel(ItemVisuals().GetLootBoxMenuModel(_lootBoxData->VisualId));
    } else {
        _iconImage->SetSprite(ItemVisuals().GetLootBoxIcon(_lootBoxData->VisualId));
    }
    // The loot box's Name is a localization key, looked up on each call of the function, so the
    // text can follow the language.
    if (_showText) SetName([key = _lootBoxData->Name] { return AppManagers::Localization().GetString(key); });
}

void LootBoxRewardContainer::HandleInfoButtonClicked() {
    if (_lootBoxData)
        _lootBoxContentPopupView->NavigateToHere(std::make_shared<LootTableContentPopupStateInfo>(_lootBoxData));
}

QUARN_DESCRIBE(CityRewardContainer) { QUARN_FIELD(_iconLoader, Required); }

void CityRewardContainer::SetData(const RewardPtr& reward) {
    // The id is copied into the function, so the label does not depend on the reward afterwards.
    SetName([cityId = reward->ID] { return LocalizationHelper::GetCityName(cityId); });
    if (_iconImage) _iconLoader->Request(reward->ID);
}

QUARN_DESCRIBE(PowerupRewardContainer) { QUARN_FIELD(_iconLoader, Required); }

void PowerupRewardContainer::SetData(const RewardPtr& reward) {
    // Captures a copy of the pointer, not the reference parameter, since the function reads the
    // reward again whenever it is called.
    SetName([reward] { return LocalizationHelper::GetReviveBonusName(*reward); });
    _iconLoader->Request(reward->ID);
}

void PowerupRewardContainer::Cleanup() { _iconLoader->Clean(); }

QUARN_DESCRIBE(BaseSeasonHuntTokenRewardContainer) {
    QUARN_FIELD(_tokenModelLoader);
    QUARN_FIELD(_tokenImageLoader);
}

// Without a current season hunt it logs an error and loads no token. The derived classes still go
// on to set their names, as nothing is reported back to them. Otherwise _show3DModel chooses
// between image and model, and a model without a loader is left out silently.
void BaseSeasonHuntTokenRewardContainer::SetData(const RewardPtr& reward) {
    if (!AppManagers::SeasonHunt().CurrentSeasonHunt()) {
        UILog().Error("No season hunt data found for " + reward->ID + ". Skipping reward item display.");
    } else if (!_show3DModel) {
        _tokenImageLoader->LoadToken();
    } else if (_tokenModelLoader) {
        _tokenModelLoader->LoadToken();
    }
}

QUARN_DESCRIBE(SeasonHuntTokenRewardContainer) {
    QUARN_FIELD(_amountFormat);
    QUARN_FIELD(_isFormattedString);
}

void SeasonHuntTokenRewardContainer::SetData(const RewardPtr& reward) {
    BaseSeasonHuntTokenRewardContainer::SetData(reward);
    // ShowNameUnlessHidden has to come first, because it also switches the label on or off. With
    // the mode None the label is therefore shown, but keeps the text it already has.
    if (!ShowNameUnlessHidden() || NameDisplayMode == NameDisplayMode::None) return;
    // Unlike the currency text, this one captures the container, so the mode and format are read
    // at the time of each call. Only the value is fixed here.
    SetName([this, value = reward->Value] { return GetAmountText(value); });
}

std::string SeasonHuntTokenRewardContainer::GetAmountText(int value) const {
    const std::string amount = ToFormattedNumber(value);
    if (NameDisplayMode == NameDisplayMode::ShowOnlyAmount) return amount;
    // _isFormattedString tells what _amountFormat holds: a localization key when it is set,
    // otherwise the pattern itself, so that "x{0}" with 3 gives "x3".
    return _isFormattedString ? AppManagers::Localization().FormatString(_amountFormat, amount)
                              : CompositeFormat(_amountFormat, amount);
}

QUARN_DESCRIBE(SeasonHuntTokenMultiplierRewardContainer) { QUARN_FIELD(_productName); }

void SeasonHuntTokenMultiplierRewardContainer::SetData(const RewardPtr& reward) {
    BaseSeasonHuntTokenRewardContainer::SetData(reward);
    // The name comes from the configured key and not from the reward, so its amount is not shown.
    SetName([key = _productName] { return AppManagers::Localization().GetString(key); });
}

}  // namespace Quarn::Corvane
