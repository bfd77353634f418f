/*
 * Declares the widgets that each present one reward. Every container overrides SetData, which is
 * where the reward comes in. The character and hoverboard containers also take a camera and a
 * model root through SetRenderElements, because they show a rendered image, and like the power-up
 * container they override Cleanup. The season hunt containers share a base that holds the token
 * loaders.
 */
#pragma once

#include "ui/items/rewards/modular_reward_widget.h"

// One container for each kind of reward. Their templates are in data/ui/rewards.
namespace Quarn::Corvane {

// Forward declarations are enough, as the classes below hold these types only through Ref or
// shared_ptr. Code that uses their members must include the full headers.
class QUARNButton;
class SeasonHuntTokenLoader;
class ViewConfig;
struct LootBoxData;

class CurrencyRewardContainer : public ModularRewardContainer3D {
    QUARN_OBJECT(CurrencyRewardContainer, ModularRewardContainer3D)

public:
    void SetData(const RewardPtr& reward) override;

private:
    void SetCurrency(CurrencyType currencyType, int value, const BaseCurrencyVisuals* currencyVisuals);
    // The format comes by value, so it can be changed here without touching the caller's string.
    void SetCurrencyText(CurrencyType currencyType, int value, std::string format);

    // The placeholder stands for the amount, so this default shows the bare number.
    std::string _defaultAmountFormat = "{0}";
    Ref<CurrencyImage> _currencyImage;
    Ref<RichTextLocalized> _currencyNameText;
    Ref<CurrencyImage> _inLineCurrencyImage;
    bool _ignoreCustomCurrencyFormat = false;
};

class CharacterRewardContainer : public ModularRewardContainer {
    QUARN_OBJECT(CharacterRewardContainer, ModularRewardContainer)

public:
    void SetData(const RewardPtr& reward) override;
    // Camera and model root come from outside, and the class has no member for either. Only the
    // image widget is kept.
    void SetRenderElements(Camera* renderCamera, Node* modelRoot) override;
    void Cleanup() override;

private:
    OutfitVisualMode _characterVisualMode = OutfitVisualMode::Menu;
    Ref<CharacterRenderImage> _characterRenderImage;
    Ref<AddedMultiplierWidget> _multiplierWidget;
};

/// It shows its name in every mode.
class HoverboardRewardContainer : public ModularRewardContainer {
    QUARN_OBJECT(HoverboardRewardContainer, ModularRewardContainer)

public:
    void SetData(const RewardPtr& reward) override;
    void SetRenderElements(Camera* renderCamera, Node* modelRoot) override;
    void Cleanup() override;

private:
    Ref<HoverboardRenderImage> _hoverboardRenderImage;
    Ref<AddedMultiplierWidget> _multiplierWidget;
};

class LootBoxRewardContainer : public ModularRewardContainer3D {
    QUARN_OBJECT(LootBoxRewardContainer, ModularRewardContainer3D)

public:
    void SetData(const RewardPtr& reward) override;

protected:
    void OnCreate() override;

private:
    void HandleInfoButtonClicked();

    bool _showText = true;
    Ref<QUARNButton> _infoButton;  ///< Opens the list of prizes.
    Ref<ViewConfig> _lootBoxContentPopupView;

    // Shared ownership keeps the box data alive after SetData returns, for as long as this
    // container holds it.
    std::shared_ptr<LootBoxData> _lootBoxData;
};

class CityRewardContainer : public ModularRewardContainer {
    QUARN_OBJECT(CityRewardContainer, ModularRewardContainer)

public:
    void SetData(const RewardPtr& reward) override;

private:
    Ref<ImageLoader> _iconLoader;
};

class PowerupRewardContainer : public ModularRewardContainer {
    QUARN_OBJECT(PowerupRewardContainer, ModularRewardContainer)

public:
    void SetData(const RewardPtr& reward) override;
    void Cleanup() override;

private:
    Ref<ImageLoader> _iconLoader;
};

/// Shows the current season's token.
class BaseSeasonHuntTokenRewardContainer : public ModularRewardContainer3D {
    QUARN_OBJECT(BaseSeasonHuntTokenRewardContainer, ModularRewardContainer3D)

public:
    void SetData(const RewardPtr& reward) override;

private:
    // Both loaders are private, so a derived container reaches them only by calling this class's
    // SetData from its own override.
    Ref<SeasonHuntTokenLoader> _tokenModelLoader;
    Ref<SeasonHuntTokenImageLoader> _tokenImageLoader;
};

class SeasonHuntTokenRewardContainer : public BaseSeasonHuntTokenRewardContainer {
    QUARN_OBJECT(SeasonHuntTokenRewardContainer, BaseSeasonHuntTokenRewardContainer)

public:
    void SetData(const RewardPtr& reward) override;

private:
    std::string GetAmountText(int value) const;

    std::string _amountFormat = "{0}";
    bool _isFormattedString = false;  ///< Whether the format is the key of a text.
};

class SeasonHuntTokenMultiplierRewardContainer : public BaseSeasonHuntTokenRewardContainer {
    QUARN_OBJECT(SeasonHuntTokenMultiplierRewardContainer, BaseSeasonHuntTokenRewardContainer)

public:
    void SetData(const RewardPtr& reward) override;

private:
    std::string _productName;  ///< A key.
};

}  // namespace Quarn::Corvane
