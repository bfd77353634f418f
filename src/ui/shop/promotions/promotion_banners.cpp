/*
 * Fills a shop-page banner from a scheduled promotion and keeps its countdown going. A refresh
 * goes from the page entry to the scheduled promotion, then to its promotion data and its display
 * data, and stops with a warning at the first of these that is null. The promotion found is kept
 * between refreshes and dropped when the banner is built for another entry. The sales banner
 * changes the lookup alone: when the entry yields no promotion, it searches the ad hoc ones for a
 * sale of its currency.
 */
#include "ui/shop/promotions/promotion_banners.h"

#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/shop_data.h"
#include "engine/reflection/describe.h"
#include "foundation/diagnostics/logging.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "ui/framework/colours/color_receiver.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/time_widgets.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(PromotionBannerWidget) {
    QUARN_FIELD(_headerText);
    QUARN_FIELD(_descriptionText);
    QUARN_FIELD(_timeIndicator);
    QUARN_FIELD(_colorSchemaReceiver);
}

// Runs the full lookup and neither reads nor fills the kept promotion. The lookup is virtual, so a
// sales banner is also shown for a sale it finds by itself.
bool PromotionBannerWidget::ShouldShowWidget(const Corvane::ShopWidgetData& data) const {
    return FindValidPromotionData(data) != nullptr;
}

void PromotionBannerWidget::BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index,
                                         LayoutCallback onUpdateLayout) {
    // A pooled banner that is built for another entry would otherwise go on showing the promotion of the last one.
    if (data != ShopWidgetData) {
        // Entries are compared by pointer, and before the base call, because the move there leaves
        // data empty.
        _scheduledPromotionData = nullptr;
        _promotionData = nullptr;
        _endTime.reset();
    }
    ShopWidget::BuildElement(std::move(data), index, std::move(onUpdateLayout));
}

// Null until a refresh has set the promotion data, so callers must check the result.
std::shared_ptr<ShopPromotionDisplayData> PromotionBannerWidget::GetPromotionDisplayData() const {
    return _promotionData ? _promotionData->GetShopDisplayDataBySubtype(PromotionShopWidgetType::CurrencyBanner)
                          : nullptr;
}

void PromotionBannerWidget::RefreshWidget() {
    const std::string& widget = ShopWidgetData->Widget;
    if (!_scheduledPromotionData) _scheduledPromotionData = FindValidPromotionData(*ShopWidgetData);
    if (!_scheduledPromotionData) {
        return EngineLog::Warning("UI", "ScheduledPromotionData for this {0} is null. This message shouldn't be seen",
                                  widget);
    }
    _promotionData = _scheduledPromotionData->PromotionData;
    if (!_promotionData) {
        return EngineLog::Warning("UI", "Promotion Data for this {0} is null. This message shouldn't be seen", widget);
    }
    const auto display = GetPromotionDisplayData();
    if (!display) {
        return AppLegacyLoggers::Instance().Meta.WarningFormat(
            "display data for this {0} is null. Currency promotion Game data isnt setup correcly", widget);
    }
    if (const auto& shared = display->SharedDisplayData) {
        const auto bind = [](RichTextLocalized* label, const std::string& key) {
            // The lambda owns a copy of the key, so the label can ask for the text again after
            // this function has returned.
            if (label) label->SetText([key] { return AppManagers::Localization().GetString(key); });
        };
        bind(_headerText, shared->HeadlineTextKey);
        bind(_descriptionText, shared->DescriptionTextKey);
        if (_colorSchemaReceiver) {
            _colorSchemaReceiver->ApplySchema(shared->ColorSchema);
        } else if (!shared->ColorSchema.empty()) {
            UILog().Warning(
                "[PromotionBannerWidget] Missing reference for the ColorSchemaReceiver. Please, check the widget and "
                "fix the null ref in case you want to apply color schemas!");
        }
    }
    // Without an indicator or a time slot the end time isn't set here, and OnUpdate leaves an
    // empty one alone.
    if (_timeIndicator && _scheduledPromotionData->TimeSlotData) {
        _endTime = AppManagers::Scheduler().GetTimeSlotStatus(_scheduledPromotionData->TimeSlotData).EndTime;
        _timeIndicator->SetTargetTime(*_endTime);
    }
}

void PromotionBannerWidget::OnUpdate() {
    ShopWidget::OnUpdate();
    if (_timeIndicator && _endTime) _timeIndicator->SetTargetTime(*_endTime);
}

QUARN_DESCRIBE(SalesBannerWidget) { QUARN_FIELD(_currencyType); }

std::shared_ptr<ScheduledPromotionData> SalesBannerWidget::FindValidPromotionData(
    const Corvane::ShopWidgetData& data) const {
    if (auto named = PromotionBannerWidget::FindValidPromotionData(data)) return named;
    const ShopManager& shop = AppManagers::Shop();
    // The first match in list order wins.
    for (const auto& promotion : GameDataManager::Instance().Promotions()->AdHocPromotions) {
        if (!shop.IsValidPromotion(promotion, DisplayInfoType::ShopWidget)) continue;
        const PromotionData& promotionData = *promotion->PromotionData;
        // GetPromotionDisplayData asks for this same subtype, so a promotion without it would be
        // picked here only to end the refresh with a warning.
        if (!promotionData.GetShopDisplayDataBySubtype(PromotionShopWidgetType::CurrencyBanner)) continue;
        // One product is enough, but only its main item counts. With Coins as the currency, a
        // product whose main item is keys doesn't match, even if it also holds coins.
        const bool sells = std::ranges::any_of(promotionData.ProductsData, [this](const ProductPtr& product) {
            const RewardPtr item = product ? product->GetMainItem() : nullptr;
            return item && item->GetCurrencyType() == _currencyType;
        });
        if (sells) return promotion;
    }
    return nullptr;
}

}  // namespace Quarn::Corvane
