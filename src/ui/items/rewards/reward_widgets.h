/*
 * Widgets that present a reward in menus. `RewardItemWidget` handles many types of reward with one
 * set of parts: its public setters all end in the three-argument `SetData`, which cleans up the
 * last reward and shows the next. Subclasses change only how amounts are written, through the
 * protected virtual methods, as `RewardItemWidgetSeparateText` does. `RewardImage` is independent
 * of both and shows nothing but the icon of a reward type.
 */
#pragma once

#include "meta/economy/economy_types.h"
#include "presentation/character/outfit_configs.h"
#include "ui/framework/effects/dynamic_image.h"
#include "ui/framework/widgets/reward_widget.h"

namespace Quarn {
class Camera;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class AddedMultiplierWidget;
class BaseCurrencyVisuals;
class CharacterRenderImage;
class CurrencyImage;
class HoverboardRenderImage;
class ImageLoader;
class RichTextLocalized;
class SeasonHuntTokenImageLoader;
enum class CurrencyType : int32_t;
enum class RewardType : int32_t;

/// The general reward widget, such as ui/widgets/reward_item. All its parts are optional.
class RewardItemWidget : public BaseRewardWidget {
    QUARN_OBJECT(RewardItemWidget, BaseRewardWidget)

public:
    static constexpr const char* DefaultCurrencyFormat = "+{0}";

    // Flat picture, and a loot box shows its name.
    void SetData(const RewardPtr& reward) override { SetData(reward, false, true); }
    void SetFlatData(const RewardPtr& reward, bool showLootBoxName) override {
        SetData(reward, false, showLootBoxName);
    }
    /// `showText` concerns only the name of a loot box.
    void SetData(const RewardPtr& reward, bool show3DModel, bool showText);
    // The camera and root serve the rendered characters and hoverboards. Other rewards do not use
    // them.
    void SetRenderElements(Camera* renderCamera, Node* modelRoot) override;
    void Cleanup() override { CleanupPrevious(); }

protected:
    virtual void SetMultiplierText(int value);
    virtual void SetCurrencyText(const BaseCurrencyVisuals& currencyVisuals, int value);
    // Not overridden by `RewardItemWidgetSeparateText`, so tokens appear there as "+3" in the name
    // label.
    virtual void SetSeasonTokenText(int value);
    /// The function is called again when the language changes.
    void SetName(std::function<std::string()> text);

    void OnDisable() override;

private:
    void CleanupPrevious();
    void ShowModel(const Node* model);
    void ShowLootBox(const std::string& id, bool show3DModel, bool showText);
    void ShowCurrency(CurrencyType currencyType, int value, bool show3DModel);
    void ShowCharacter(const RewardItemData& reward);
    void ShowHoverboard(const RewardItemData& reward);
    void ShowCity(const std::string& cityId);
    void ShowUpgrade(const RewardItemData& reward);
    void ShowSeasonHuntToken(int value, bool show3DModel);
    void ShowScoreMultiplier(const RewardItemData& reward);

    // Off while a city is shown, just as the city's root is off for other rewards.
    Ref<Node> _nonCityRewardDisplayRoot;
    Ref<RichTextLocalized> _nameText;
    Ref<Image> _iconImage;
    // Goes before `_iconImage` for currencies. If it is null, the icon shows the pack or the
    // currency.
    Ref<CurrencyImage> _currencyImage;
    Ref<Image> _inlineTextIcon;
    Ref<Node> _cityRewardDisplayRoot;
    Ref<RichTextLocalized> _cityNameText;
    Ref<Image> _cityIconImage;
    Ref<Node> _3DModelRoot;
    // How the outfit is presented in the rendered picture. It has no effect on other rewards.
    OutfitVisualMode _characterVisualMode = OutfitVisualMode::Menu;
    Ref<CharacterRenderImage> _characterRenderImage;
    Ref<HoverboardRenderImage> _hoverboardRenderImage;
    Ref<AddedMultiplierWidget> _multiplierWidget;
    Ref<ImageLoader> _iconImageLoader;
    Ref<SeasonHuntTokenImageLoader> _tokenLoader;
    Ref<UIItemVisualsSystem> _itemVisualsSystem;  ///< Loot boxes and currencies need it.
    // Matters only while `_showCurrencyType` is off, since the text with the type does not use the
    // amount format.
    bool _ignoreCustomCurrencyFormat = false;
    bool _showCurrencyType = false;  ///< "500 Coins" instead of "+500".

    // The instance under `_3DModelRoot`, owned by this widget and destroyed before the next reward
    // is shown.
    Ref<Node> _model;
};

/// Puts the name and the number into two labels.
class RewardItemWidgetSeparateText : public RewardItemWidget {
    QUARN_OBJECT(RewardItemWidgetSeparateText, RewardItemWidget)

protected:
    void SetMultiplierText(int value) override { SetNumber(value); }
    void SetCurrencyText(const BaseCurrencyVisuals& currencyVisuals, int value) override;

private:
    void SetNumber(int value);

    // 500 becomes "x500". Used for currencies and score multipliers.
    std::string _numberFormat = "x{0}";
};

/// The icon of a type of reward, which follows the season.
class RewardImage : public DynamicImage {
    QUARN_OBJECT(RewardImage, DynamicImage)

public:
    // Replaces the described type until `Cleanup`, and shows the icon at once.
    void SetReward(RewardType type);
    void Cleanup();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void HandleVisualsRefreshed(RewardType type);
    void ShowRewardIcon();

    // The default value after a `Cleanup` that followed `SetReward`.
    RewardType _rewardType{};
};

}  // namespace Quarn::Corvane
