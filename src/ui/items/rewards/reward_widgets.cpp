/*
 * Fills reward widgets with the name, amount and picture of a reward. `RewardItemWidget::SetData`
 * first resets the parts that the last reward may have changed, and then hands over to one method
 * for each supported type. Names are mostly passed as functions, so that the text can be built
 * again in another language; these run after the method has returned and therefore capture values.
 * Amounts pass through virtual methods, which `RewardItemWidgetSeparateText` overrides to split
 * name and number. `RewardImage` stands apart: it shows the icon of a type and refreshes it when
 * the visuals system reports a change.
 */
#include "ui/items/rewards/reward_widgets.h"

#include "app/app_managers.h"
#include "assets/item_visuals_system.h"
#include "assets/season_token_loaders.h"
#include "content/data/game_data.h"
#include "content/data/loot_data.h"
#include "content/data/product_data.h"
#include "content/data/reward_data.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/upgrades.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "presentation/menu/render_images.h"
#include "ui/items/rewards/multiplier_widgets.h"
#include "ui/items/rewards/reward_parts.h"
#include "ui/shop/currency_displays.h"

namespace Quarn::Corvane {
namespace {

// Keeps the key and not the translation, so each call looks up the text in the language of that
// moment.
std::function<std::string()> Localized(std::string key) {
    return [key = std::move(key)] { return AppManagers::Localization().GetString(key); };
}

}  // namespace

// Every field but `_model` is listed: that one is filled at run time by `ShowModel`.
QUARN_DESCRIBE(RewardItemWidget) {
    QUARN_FIELD(_nonCityRewardDisplayRoot);
    QUARN_FIELD(_nameText);
    QUARN_FIELD(_iconImage);
    QUARN_FIELD(_currencyImage);
    QUARN_FIELD(_inlineTextIcon);
    QUARN_FIELD(_cityRewardDisplayRoot);
    QUARN_FIELD(_cityNameText);
    QUARN_FIELD(_cityIconImage);
    QUARN_FIELD(_3DModelRoot);
    QUARN_FIELD(_characterVisualMode);
    QUARN_FIELD(_characterRenderImage);
    QUARN_FIELD(_hoverboardRenderImage);
    QUARN_FIELD(_multiplierWidget);
    QUARN_FIELD(_iconImageLoader);
    QUARN_FIELD(_tokenLoader);
    QUARN_FIELD(_itemVisualsSystem);
    QUARN_FIELD(_ignoreCustomCurrencyFormat);
    QUARN_FIELD(_showCurrencyType);
}

// Only the icon loader is cleaned here. A model or a rendered picture stays until the next
// `SetData` or `Cleanup`.
void RewardItemWidget::OnDisable() {
    if (_iconImageLoader) _iconImageLoader->Clean();
}

// Both pictures get the same camera and model root, because which of them is needed is known only
// once a reward is set.
void RewardItemWidget::SetRenderElements(Camera* renderCamera, Node* modelRoot) {
    if (_characterRenderImage) _characterRenderImage->SetRenderElements(renderCamera, modelRoot);
    if (_hoverboardRenderImage) _hoverboardRenderImage->SetRenderElements(renderCamera, modelRoot);
}

// Brings the shared parts back to a neutral state. Both display roots go off, and the methods that
// need one turn it on again, so a city never shows together with the parts of another reward.
void RewardItemWidget::CleanupPrevious() {
    if (_characterRenderImage) _characterRenderImage->Cleanup();
    if (_hoverboardRenderImage) _hoverboardRenderImage->Cleanup();
    if (_inlineTextIcon) _inlineTextIcon->GetNode()->SetActive(false);
    if (_cityRewardDisplayRoot) _cityRewardDisplayRoot->SetActive(false);
    if (_nonCityRewardDisplayRoot) _nonCityRewardDisplayRoot->SetActive(false);
    // Characters, hoverboards and currencies without visuals switch the icon off, so it has to be
    // switched on again for the rewards that use it.
    if (_iconImage) _iconImage->SetEnabled(true);
    // This is the widget's own instance, made by `ShowModel`, and not the template it came from.
    if (_model) Destroy(_model);
    // A picture that is still on its way must not replace the next reward's.
    if (_iconImageLoader) _iconImageLoader->Clean();
    if (_tokenLoader) _tokenLoader->Clean();
}

void RewardItemWidget::SetData(const RewardPtr& reward, bool show3DModel, bool showText) {
    CleanupPrevious();
    // A null reward is treated like the default type: the widget has been cleaned and stays that
    // way. The same goes for types without a case.
    switch (reward ? reward->Type : RewardType::Default) {
        case RewardType::LootBox:
            return ShowLootBox(reward->ID, show3DModel, showText);
        case RewardType::Currency:
            return ShowCurrency(reward->GetCurrencyType(), reward->Value, show3DModel);
        case RewardType::Character:
            return ShowCharacter(*reward);
        case RewardType::Hoverboard:
            return ShowHoverboard(*reward);
        case RewardType::City:
            return ShowCity(reward->ID);
        case RewardType::Upgrade:
            return ShowUpgrade(*reward);
        case RewardType::SeasonHuntToken:
            return ShowSeasonHuntToken(reward->Value, show3DModel);
        case RewardType::ScoreMultiplier:
            return ShowScoreMultiplier(*reward);
        default:
            return;
    }
}

void RewardItemWidget::SetName(std::function<std::string()> text) {
    if (_nameText) _nameText->SetText(std::move(text));
}

// Without a template or a root nothing is created. The widget must have been cleaned before, since
// `_model` remembers just one instance to destroy.
void RewardItemWidget::ShowModel(const Node* model) {
    if (!model || !_3DModelRoot) return;
    _model = Instantiate(model, _3DModelRoot);
    // The instance takes the layer of its new parent, so that a camera which draws by layer treats
    // the two alike.
    _model->SetLayerRecursively(_3DModelRoot->Layer());
}

// An unknown id leaves the display root on, but sets neither a picture nor a name. The model and
// the icon exclude each other.
void RewardItemWidget::ShowLootBox(const std::string& id, bool show3DModel, bool showText) {
    if (!_itemVisualsSystem) return;
    if (_nonCityRewardDisplayRoot) _nonCityRewardDisplayRoot->SetActive(true);
    const auto box = RewardParts::FindLootBox(id);
    if (!box) return;
    if (show3DModel) {
        ShowModel(_itemVisualsSystem->GetLootBoxMenuModel(box->VisualId));
    } else if (_iconImageLoader) {
        _iconImageLoader->Request(box->VisualId);
    }
    if (showText) SetName(Localized(box->Name));
}

// The picture is chosen in this order: the pack's model if one is wanted, the currency image, the
// plain icon. An amount that matches no pack gets a flat picture even when a model was asked for.
void RewardItemWidget::ShowCurrency(CurrencyType currencyType, int value, bool show3DModel) {
    if (!_itemVisualsSystem) return;
    if (_nonCityRewardDisplayRoot) _nonCityRewardDisplayRoot->SetActive(true);
    const BaseCurrencyVisuals* visuals = RewardParts::FindCurrencyVisuals(*_itemVisualsSystem, currencyType);
    // Without visuals there is no icon and no custom format, so just the amount is shown: 500
    // becomes "+500". This bypasses `SetCurrencyText`, so a subclass gets it in the name label
    // too.
    if (!visuals) {
        if (_iconImage) _iconImage->SetEnabled(false);
        return SetName([value] { return CompositeFormat(DefaultCurrencyFormat, ToFormattedNumber(value)); });
    }

    const BaseCurrencyPackVisuals* pack = RewardParts::FindPack(*visuals, value);
    if (pack && show3DModel) {
        ShowModel(pack->GetMenuModelTemplate());
    } else if (_currencyImage) {
        pack ? _currencyImage->SetCurrencyAsPack(currencyType, value) : _currencyImage->SetCurrency(currencyType);
    } else if (_iconImage) {
        _iconImage->SetSprite(pack ? pack->GetIcon() : visuals->Icon());
    }
    SetCurrencyText(*visuals, value);
    if (!_inlineTextIcon) return;
    _inlineTextIcon->SetSprite(visuals->Icon());
    // `CleanupPrevious` has hidden this icon, and it returns only for currencies whose visuals ask
    // for it beside the amount.
    _inlineTextIcon->GetNode()->SetActive(visuals->ShowIconWithAmount());
}

void RewardItemWidget::SetCurrencyText(const BaseCurrencyVisuals& currencyVisuals, int value) {
    if (_showCurrencyType) {
        // The type is copied out, because the function may be called long after the reference to
        // the visuals is gone.
        SetName(
            [type = currencyVisuals.Type(), value] { return LocalizationHelper::GetCurrencyRewardText(type, value); });
    } else {
        // The format is settled once, here. Only the number is formatted again at each call.
        const std::string format =
            RewardParts::GetAmountFormat(currencyVisuals, _ignoreCustomCurrencyFormat, DefaultCurrencyFormat);
        SetName([format, value] { return CompositeFormat(format, ToFormattedNumber(value)); });
    }
}

// The name needs no render image, but the multipliers are set only when there is one. The flat
// icon gives way to the rendered character.
void RewardItemWidget::ShowCharacter(const RewardItemData& reward) {
    const CharacterOutfitIdentifier id = reward.GetCharacterOutfitId();
    SetName([id] { return LocalizationHelper::GetCharacterName(id.Character); });
    if (_iconImage) _iconImage->SetEnabled(false);
    if (!_characterRenderImage) return;
    _characterRenderImage->ShowCharacter(id, _characterVisualMode, true);
    if (_multiplierWidget)
        _multiplierWidget->SetMultipliers(AppManagers::ScoreMultiplier().GetCharacterMultipliers(id.Character));
}

// Works like `ShowCharacter`, with the board's picture and multipliers.
void RewardItemWidget::ShowHoverboard(const RewardItemData& reward) {
    const BoardUpgradeIdentifier id = reward.GetBoardUpgradeId();
    SetName([id] { return LocalizationHelper::GetBoardName(id.Board); });
    if (_iconImage) _iconImage->SetEnabled(false);
    if (!_hoverboardRenderImage) return;
    _hoverboardRenderImage->ShowBoard(id);
    if (_multiplierWidget)
        _multiplierWidget->SetMultipliers(AppManagers::ScoreMultiplier().GetBoardMultipliers(id.Board));
}

// Cities have a root and a name label of their own, so this does not go through `SetName`.
void RewardItemWidget::ShowCity(const std::string& cityId) {
    if (_cityRewardDisplayRoot) _cityRewardDisplayRoot->SetActive(true);
    if (_cityNameText) _cityNameText->SetText([cityId] { return LocalizationHelper::GetCityName(cityId); });
    if (_cityIconImage) _cityIconImage->SetEnabled(false);
}

// Only the coin doubler and the token multiplier are known here. Any other upgrade sets no name
// and no picture.
void RewardItemWidget::ShowUpgrade(const RewardItemData& reward) {
    if (UpgradesMetaHelper::IsDoubleCoins(reward.ID)) {
        SetName(Localized("products.coinDoubler.name"));
        if (_iconImageLoader) _iconImageLoader->Request("icon_upgrade_double_coins");
    } else if (UpgradesMetaHelper::IsTokenMultiplier(reward.ID)) {
        SetName(Localized("ui.tokenDoubler.name"));
        if (_tokenLoader) _tokenLoader->LoadToken();
    }
}

void RewardItemWidget::ShowSeasonHuntToken(int value, bool show3DModel) {
    // Tokens belong to the current season hunt. Outside of one the widget stays empty.
    const auto& season = AppManagers::SeasonHunt().CurrentSeasonHunt();
    if (!season) return;
    if (_nonCityRewardDisplayRoot) _nonCityRewardDisplayRoot->SetActive(true);
    if (show3DModel) {
        if (!_tokenLoader) return;
        _tokenLoader->LoadToken();
    } else if (_iconImageLoader) {
        _iconImageLoader->Request(season->TokenPreviewId());
    }
    SetSeasonTokenText(value);
}

void RewardItemWidget::SetSeasonTokenText(int value) {
    // The label may have been hidden, and setting its text alone would not bring it back.
    if (_nameText) _nameText->GetNode()->SetActive(true);
    SetName([value] { return AppManagers::Localization().FormatText("+{0}", ToFormattedNumber(value)); });
}

// The number comes from the product's modifier and not from the reward's value. The total is
// truncated, so 2.9 gives "+2", and an unknown id gives "+0".
void RewardItemWidget::ShowScoreMultiplier(const RewardItemData& reward) {
    const auto products = GameDataManager::Instance().Products();
    const auto modifier = products->Modifiers.find(reward.ID);
    const bool isKnown = modifier != products->Modifiers.end();
    SetMultiplierText(
        isKnown ? Math::TruncateToInt(modifier->second->GetTotalAddedModifier(ModifierSubType::ScoreMultiplier, true))
                : 0);
    // Looked up from the provider and not from `_itemVisualsSystem`, so the icon does not depend
    // on that field being assigned.
    const auto* visuals = SystemProvider::GetSystem<UIItemVisualsSystem>();
    if (!_iconImage || !visuals) return;
    _iconImage->SetSprite(visuals->GetScoreMultiplierIcon(ScoreMultiplierType::PermanentMissionSetMultiplier));
    _iconImage->GetNode()->SetActive(true);
}

void RewardItemWidget::SetMultiplierText(int value) {
    SetName([value] { return AppManagers::Localization().FormatText("+{0}", ToFormattedNumber(value)); });
}

QUARN_DESCRIBE(RewardItemWidgetSeparateText) { QUARN_FIELD(_numberFormat); }

// Splits what the base class writes into one label: an amount of 500 coins puts the currency's
// name into the name label and, with the default format, "x500" into the number label.
void RewardItemWidgetSeparateText::SetCurrencyText(const BaseCurrencyVisuals& currencyVisuals, int value) {
    SetName([type = currencyVisuals.Type()] { return LocalizationHelper::GetCurrencyName(type); });
    SetNumber(value);
}

void RewardItemWidgetSeparateText::SetNumber(int value) {
    // Unlike the names, this is a finished string, formatted once when the reward is set.
    if (NumberText())
        NumberText()->SetText(AppManagers::Localization().FormatText(_numberFormat, ToFormattedNumber(value)));
}

QUARN_DESCRIBE(RewardImage) { QUARN_FIELD(_rewardType); }

void RewardImage::OnEnable() {
    DynamicImage::OnEnable();
    if (_itemVisualsSystem)
        _itemVisualsSystem->OnRewardVisualsRefreshed.AddListener(this, &RewardImage::HandleVisualsRefreshed);
    // Follows the subscription and runs at every enabling, so a change of visuals that was missed
    // while disabled is caught up with.
    Refresh();
}

void RewardImage::OnDisable() {
    // Undoes the subscription of `OnEnable`. Without this, each new enabling would add another
    // listener.
    if (_itemVisualsSystem) _itemVisualsSystem->OnRewardVisualsRefreshed.RemoveListeners(this);
}

void RewardImage::HandleVisualsRefreshed(RewardType type) {
    if (type == _rewardType) Refresh();
}

// A type given by `SetReward` already has its sprite function in place and needs just an update.
// One that comes from the described field has it installed here.
void RewardImage::Refresh() { _setAtRuntime ? UpdateImage() : ShowRewardIcon(); }

void RewardImage::ShowRewardIcon() {
    // The function reads `_rewardType` when it is called, so it follows later changes of the type
    // as well as of the visuals.
    SetSprite([this] { return _itemVisualsSystem ? _itemVisualsSystem->GetRewardIcon(_rewardType) : nullptr; });
}

void RewardImage::SetReward(RewardType type) {
    _setAtRuntime = true;
    _rewardType = type;
    ShowRewardIcon();
}

// A type set at run time is forgotten, while a described one is kept, so that the next `Refresh`
// can show its icon again.
void RewardImage::Cleanup() {
    if (_setAtRuntime) _rewardType = RewardType::Default;
    SetSprite(nullptr);
}

}  // namespace Quarn::Corvane
