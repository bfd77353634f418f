#pragma once

#include "content/data/promotion_data.h"

namespace Quarn::Corvane {

class QuarnRandom;
struct ResolvedPromotionInstance;

using SalesList = std::vector<std::shared_ptr<SalesData>>;

/// A copy of a template product, with the sale's price and amount.
std::shared_ptr<DynamicProductData> FillTemplateProduct(const ProductData& product, const SalesData& sale);

/// Decides what a promotion offers this player now.
class IPromotionResolutionStrategy {
public:
    virtual ~IPromotionResolutionStrategy() = default;

    /// Refills the promotion's `ProductsData`, appends its sales to `activeSales`, and stores the choice in the profile
    /// where it has to be remembered.
    virtual void ResolveProductSales(ScheduledPromotionData& promotion, SalesList& activeSales,
                                     const TimeSlotStatus& status) = 0;
};

class AbstractPromotionStrategy : public IPromotionResolutionStrategy {
public:
    void SetProductCollection(std::shared_ptr<ProductDataCollection> products) { _products = std::move(products); }

protected:
    std::shared_ptr<ProductData> GetProduct(std::string_view productId) const {
        return _products->GetProduct(productId);
    }
    virtual void TryAdd(const std::shared_ptr<SalesData>& sale, ScheduledPromotionData& promotion,
                        SalesList& activeSales);
    /// Whether the stored instance is the one that applies now.
    virtual bool IsInstanceActive(const ScheduledPromotionData& promotion, const ResolvedPromotionInstance* instance,
                                  const TimeSlotStatus& status) const;
    bool ShouldSaveToProfile(const ScheduledPromotionData& promotion, const TimeSlotStatus& status) const;

private:
    std::shared_ptr<ProductDataCollection> _products;
};

/// Offers every sale.
class DefaultPromotionStrategy : public AbstractPromotionStrategy {
public:
    void ResolveProductSales(ScheduledPromotionData& promotion, SalesList& activeSales,
                             const TimeSlotStatus& status) override;
};

/// Offers the next sale at each occurrence of the time slot.
class RecurringPromotionStrategy : public AbstractPromotionStrategy {
public:
    void ResolveProductSales(ScheduledPromotionData& promotion, SalesList& activeSales,
                             const TimeSlotStatus& status) override;

protected:
    bool IsInstanceActive(const ScheduledPromotionData& promotion, const ResolvedPromotionInstance* instance,
                          const TimeSlotStatus& status) const override;
};

/// Offers one sale, drawn by weight from those with something that the player lacks.
class RandomNotOwnedPromotionStrategy : public AbstractPromotionStrategy {
public:
    explicit RandomNotOwnedPromotionStrategy(QuarnRandom& random) : _random(random) {}

    void ResolveProductSales(ScheduledPromotionData& promotion, SalesList& activeSales,
                             const TimeSlotStatus& status) override;

private:
    std::shared_ptr<SalesData> ChooseRandomNotOwned(const ScheduledPromotionData& promotion,
                                                    const ResolvedPromotionProduct* previous) const;

    QuarnRandom& _random;
};

/// The same, where each sale stands for another promotion and brings that one's displays.
class RandomNotOwnedNestedPromotionStrategy : public RandomNotOwnedPromotionStrategy {
public:
    using RandomNotOwnedPromotionStrategy::RandomNotOwnedPromotionStrategy;

    void ResolveProductSales(ScheduledPromotionData& promotion, SalesList& activeSales,
                             const TimeSlotStatus& status) override;

protected:
    void TryAdd(const std::shared_ptr<SalesData>& sale, ScheduledPromotionData& promotion,
                SalesList& activeSales) override;
};

}  // namespace Quarn::Corvane
