#pragma once

#include <optional>

#include "content/data/promotion_data.h"
#include "engine/core/date_time.h"
#include "meta/economy/economy_types.h"
#include "ui/shop/shop_widgets.h"

namespace Quarn::Corvane {

class UIElementColorReceiver;
class UITimeIndicator;

/// A currency promotion across the shop page: its headline, what it gives and the time it has left.
class PromotionBannerWidget : public ShopWidget {
    QUARN_OBJECT(PromotionBannerWidget, ShopWidget)

public:
    bool ShouldShowWidget(const Corvane::ShopWidgetData& data) const override;
    /// A banner built for another entry looks for that entry's promotion; a refresh keeps the one it found.
    void BuildElement(std::shared_ptr<Corvane::ShopWidgetData> data, int index, LayoutCallback onUpdateLayout) override;
    virtual std::shared_ptr<ShopPromotionDisplayData> GetPromotionDisplayData() const;

    const std::shared_ptr<Corvane::ScheduledPromotionData>& ScheduledPromotion() const {
        return _scheduledPromotionData;
    }

protected:
    void RefreshWidget() override;
    void OnUpdate() override;

    Ref<RichTextLocalized> _headerText;
    Ref<RichTextLocalized> _descriptionText;
    Ref<UITimeIndicator> _timeIndicator;
    Ref<UIElementColorReceiver> _colorSchemaReceiver;

    std::shared_ptr<Corvane::ScheduledPromotionData> _scheduledPromotionData;
    std::shared_ptr<Corvane::PromotionData> _promotionData;
    std::optional<DateTime> _endTime;  ///< Of the promotion's time slot, once found.
};

/// The banner of a running sale of one currency, found among the promotions when the page names none.
class SalesBannerWidget : public PromotionBannerWidget {
    QUARN_OBJECT(SalesBannerWidget, PromotionBannerWidget)

protected:
    std::shared_ptr<Corvane::ScheduledPromotionData> FindValidPromotionData(
        const Corvane::ShopWidgetData& data) const override;

private:
    CurrencyType _currencyType = CurrencyType::Coins;
};

}  // namespace Quarn::Corvane
