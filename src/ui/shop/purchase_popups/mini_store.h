#pragma once

#include "meta/economy/economy_types.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn::Corvane {

class ShopWidgetCollection;
struct ShopWidgetData;

/// A small store of the coin and key packs, the smallest first, and the character of the first purchase while the
/// player does not have it.
class MiniStoreSlice : public Slice {
    QUARN_OBJECT(MiniStoreSlice, Slice)

public:
    static constexpr std::string_view SingleCurrencyItemId = "singleCurrencyItems";

    void PrepareShow() override;
    void PrepareHide() override;

private:
    void SelectValidWidgets(const std::vector<std::shared_ptr<ShopWidgetData>>& widgets);

    Ref<Node> _scrollViewContent;
    Ref<ShopWidgetCollection> _shopWidgetCollection;
    Ref<Node> _gizmoidWidget;

    std::vector<std::shared_ptr<ShopWidgetData>> _coinWidgets;
    std::vector<std::shared_ptr<ShopWidgetData>> _keyWidgets;
    Scope _listening;
};

}  // namespace Quarn::Corvane
