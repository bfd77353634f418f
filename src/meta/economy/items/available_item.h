#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "content/data/item_data.h"
#include "meta/economy/economy_types.h"

namespace Quarn::Corvane {

/// Why an item is listed although the player may not own it.
QUARN_ENUM(ItemAvailability, None, ProductGroup, SpecialContent, SeasonHuntReward, Event, GlyphyWeekend, Promotion,
           Bundle, Challenge);

class ISkinnableItem {
public:
    virtual ~ISkinnableItem() = default;

    virtual std::shared_ptr<SkinnableItemData> ItemData() const = 0;
    virtual int SkinCount() const = 0;
    virtual std::string GetSkinId(int index) const = 0;
    virtual bool IsSkinOwned(std::string_view skinId) const = 0;
    /// One for each skin; null where none sells it.
    virtual ProductList GetSkinProducts() const = 0;
    /// The empty id means "default". Null for an unknown skin too.
    virtual ProductPtr GetProduct(std::string_view skinId) const = 0;
};

class INonConsumableItem {
public:
    virtual ~INonConsumableItem() = default;

    virtual std::string ID() const = 0;
    virtual bool IsOwned() const = 0;
    virtual ItemAvailability Availability() const = 0;
};

/// A character or board that the player owns or can get. Ownership and products are looked up at each call, so a
/// record that a screen keeps stays true across grants, merges and reloads of the game data.
class AvailableItem : public ISkinnableItem, public INonConsumableItem {
public:
    std::string ID() const override { return ItemData()->ItemId(); }
    ItemAvailability Availability() const override { return _availability; }
    void SetAvailability(ItemAvailability availability) { _availability = availability; }

    int SkinCount() const override { return ItemData()->SkinCount(); }
    std::string GetSkinId(int index) const override;
    ProductList GetSkinProducts() const override;
    ProductPtr GetProduct(std::string_view skinId) const override;

private:
    ItemAvailability _availability = ItemAvailability::None;
};

}  // namespace Quarn::Corvane
