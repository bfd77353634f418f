#pragma once

#include <memory>
#include <vector>

#include "content/data/shop_data.h"

namespace Quarn::Corvane {

struct CorvaneGameData;

/// The edits that events and promotions make to the shop of freshly read game data.
namespace ShopSales {

/// Appends the product, unless that very object is in the group already.
void AddProductToGroup(const std::shared_ptr<ProductData>& product, ProductGroupData& group, ProductOrigin origin);
/// Lists a promoted character, board, or bundle with either, in the groups "characters" and "boards".
void AddPromotedProduct(const std::shared_ptr<ProductData>& product, const ShopData& shop);
/// A product takes the first sale that applies to it, and its own sales come before those of its groups.
void ProcessShopSales(const CorvaneGameData& gameData, std::vector<std::shared_ptr<SalesData>> sales);

}  // namespace ShopSales

}  // namespace Quarn::Corvane
