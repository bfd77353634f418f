/*
 * Declares a screen that decides its layout and product when it is prepared, and keeps the outcome
 * until it closes. The node and asset references are filled through the reflection description,
 * while the members after them are run-time state written by the show, purchase and ad methods.
 * The purchase controller is a plain member, so the slice has to pass its own update and destroy
 * calls on to it.
 */
#pragma once

#include "meta/economy/economy_types.h"
#include "meta/economy/shop/purchase_flow_controller.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn::Corvane {

class AdsButtonWidget;
class EventChannel;
class NotEnoughCurrencySystem;
class PriceDisplay;
class QUARNButton;
class RichTextLocalized;
struct NotEnoughCurrencyStateInfo;

/// Sells a single hoverboard, head start or score booster, or gives one for a video; for character tokens it offers a
/// token box, free the first time. It reports to its state's callback when it closes.
class NotEnoughOtherCurrencySlice : public Slice {
    QUARN_OBJECT(NotEnoughOtherCurrencySlice, Slice)

public:
    // The title and description keys are resolved by
    // LocalizationHelper::GetNotEnoughOtherCurrencyText, whereas FreePurchaseKey and YouHaveKey go
    // straight to the localization manager. The two kinds are not interchangeable.
    static constexpr std::string_view NeedHeadStartTitle = "needHeadstartsTitle";
    static constexpr std::string_view NeedHeadStartDescription = "needHeadstartsDescription";
    static constexpr std::string_view HeadstartProductId = "headstart_single";
    static constexpr std::string_view NeedScoreBoosterTitle = "needScoreBoostersTitle";
    static constexpr std::string_view NeedScoreBoosterDescription = "needScoreBoostersDescription";
    static constexpr std::string_view ScoreboosterProductId = "scoreBooster_single";
    static constexpr std::string_view NeedHoverboardTitle = "needHoverboardsTitle";
    static constexpr std::string_view NeedHoverboardDescription = "needHoverboardsDescription";
    static constexpr std::string_view HoverboardProductId = "hoverboard_single";
    static constexpr std::string_view FreePurchaseKey = "ui.store.free";
    static constexpr std::string_view TokenBoxProductId = "token_box";
    static constexpr std::string_view FreeTokenBoxProductId = "free_token_box";
    static constexpr std::string_view YouHaveKey = "ui.flow.youHave";
    static constexpr std::string_view FreeExclaimationMark = "freeExclamationMark";

    void PrepareShow() override;
    void PrepareHide() override;
    void Hide() override;

    void Close();

protected:
    // A purchase that takes several frames moves on only through this call.
    void OnUpdate() override { _purchaseFlowController.Update(); }
    void OnDestroy() override { _purchaseFlowController.OnDestroy(); }

private:
    void ShowTokenBox();
    void ShowBooster();
    void SetupAdWidget(std::string_view optionId);
    void UpdateYouHave();

    void HandleTryPurchaseProduct();
    void OnProductPurchaseSucceeded();
    void HandleTryPurchaseTokenBox();
    void HandleCollectFreeTokenBox();
    void OnRewardedAdSuccessful();

    Ref<RichTextLocalized> _titleText;
    Ref<RichTextLocalized> _youHaveText;
    Ref<RichTextLocalized> _footerText;
    Ref<PriceDisplay> _tokenBoxPriceDisplay;
    Ref<PriceDisplay> _currencyPriceDisplay;
    Ref<RichTextLocalized> _adWatchButtonText;
    Ref<QUARNButton> _purchaseTokenBoxButton;
    Ref<QUARNButton> _purchaseButton;
    Ref<AdsButtonWidget> _adWatchWidget;
    Ref<Node> _regularWidget;
    Ref<Node> _tokenBoxWidget;
    Ref<Node> _hoverboardModel;
    Ref<Node> _scoreBoosterModel;
    Ref<Node> _headStartModel;
    Ref<NotEnoughCurrencySystem> _notEnoughCurrencySystem;
    Ref<EventChannel> _boostersOpenWindowEvent;
    Ref<EventChannel> _androidBackButtonEvent;

    // Not null once PrepareShow has run, which supplies a default when navigation brought none.
    std::shared_ptr<NotEnoughCurrencyStateInfo> _stateInfo;
    // May be null when the product is not found, so the purchase handlers test it first.
    ProductPtr _buyableProduct;
    RewardPtr _reward;
    // Set when a video has paid out and read by Hide to decide whether the boosters event is
    // raised.
    CurrencyType _freeCurrencyWithAds = CurrencyType::None;
    PurchaseFlowController _purchaseFlowController;
    // Passed on by Close to tell whether the player gained anything here.
    bool _boughtCurrency = false;
    // Members are destroyed in reverse order, so being last this goes before the fields that its
    // lambdas read.
    Scope _listening;
};

}  // namespace Quarn::Corvane
