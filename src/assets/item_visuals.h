#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "foundation/math/vector3i.h"

// How things that can be won or bought look: an icon, and a template to show in menus.

namespace Quarn {
class Node;
class Sprite;
}  // namespace Quarn

namespace Quarn::Corvane {

enum class CurrencyType : int32_t;
enum class ScoreMultiplierType : int32_t;

class IItemVisualSet {
public:
    virtual ~IItemVisualSet() = default;

    virtual Sprite* Icon() const = 0;
    virtual Node* MenuModel() const = 0;
};

class ItemVisualSet : public Record, public IItemVisualSet {
    QUARN_OBJECT(ItemVisualSet, Record)

public:
    Sprite* Icon() const override { return _icon; }
    Node* MenuModel() const override { return _menuModel; }

private:
    Ref<Sprite> _icon;
    Ref<Node> _menuModel;
};

/// The look of one range of amounts of a currency.
class BaseCurrencyPackVisuals : public Record {
    QUARN_OBJECT(BaseCurrencyPackVisuals, Record)

public:
    virtual const IItemVisualSet& ItemVisualSet() const = 0;

    const IntInterval& CurrencyRange() const { return _currencyRange; }
    /// The range has its end, but not its start.
    bool IsInRange(int amount) const;
    Sprite* GetIcon() const { return ItemVisualSet().Icon(); }
    Node* GetMenuModelTemplate() const { return ItemVisualSet().MenuModel(); }

private:
    IntInterval _currencyRange{0, 100};
};

class CurrencyPackVisuals : public BaseCurrencyPackVisuals {
    QUARN_OBJECT(CurrencyPackVisuals, BaseCurrencyPackVisuals)

public:
    const IItemVisualSet& ItemVisualSet() const override { return _itemVisualSet; }

private:
    Corvane::ItemVisualSet _itemVisualSet;
};

/// The look of one currency.
class BaseCurrencyVisuals : public Asset {
    QUARN_OBJECT(BaseCurrencyVisuals, Asset)

public:
    CurrencyType Type() const { return _currencyType; }
    /// For the amount, in place of a widget's own format; may be empty.
    const std::string& CustomFormat() const { return _customFormat; }
    bool ShowIconWithAmount() const { return _showIconWithAmount; }

    virtual Sprite* Icon() const = 0;
    virtual int PackCount() const = 0;
    virtual const BaseCurrencyPackVisuals& GetPack(int index) const = 0;
    /// The first pack whose range holds the amount, the last pack above its range, and otherwise null.
    const BaseCurrencyPackVisuals* GetPackVisuals(int amount) const;

    /// Only visuals that have something to load call back.
    virtual void PreloadAssets(Delegate<CurrencyType> /*onDone*/) {}
    virtual void CleanupAssets() {}

private:
    CurrencyType _currencyType{};
    std::string _customFormat;
    bool _showIconWithAmount = false;
};

class CurrencyVisuals : public BaseCurrencyVisuals {
    QUARN_OBJECT(CurrencyVisuals, BaseCurrencyVisuals)

public:
    Sprite* Icon() const override { return _icon; }
    int PackCount() const override { return static_cast<int>(_packs.size()); }
    const BaseCurrencyPackVisuals& GetPack(int index) const override { return _packs.at(index); }

private:
    Ref<Sprite> _icon;
    std::vector<CurrencyPackVisuals> _packs;
};

/// The look of one item that has an id.
class IDReferencedItemVisuals : public Asset {
    QUARN_OBJECT(IDReferencedItemVisuals, Asset)

public:
    const std::string& ID() const { return _id; }
    const Corvane::ItemVisualSet& ItemVisualSet() const { return _itemVisualSet; }
    Sprite* GetIcon() const { return _itemVisualSet.Icon(); }
    Node* GetMenuModelTemplate() const { return _itemVisualSet.MenuModel(); }

private:
    std::string _id;
    Corvane::ItemVisualSet _itemVisualSet;
};

/// Its id is the visual id of a loot box.
class LootboxVisuals : public IDReferencedItemVisuals {
    QUARN_OBJECT(LootboxVisuals, IDReferencedItemVisuals)
};

class TrophyVisuals : public IDReferencedItemVisuals {
    QUARN_OBJECT(TrophyVisuals, IDReferencedItemVisuals)
};

struct ScoreMultiplierItemVisual {
    QUARN_VALUE(ScoreMultiplierItemVisual)

    Corvane::ScoreMultiplierType ScoreMultiplierType{};
    ItemVisualSet VisualSet;
    std::string Id;
};

struct IDReferencedIcon {
    QUARN_VALUE(IDReferencedIcon)

    std::string Id;
    Ref<Sprite> Icon;
};

class IconCollection : public Asset {
    QUARN_OBJECT(IconCollection, Asset)

public:
    /// Warns and gives null for an id that it lacks.
    Sprite* GetIcon(std::string_view id) const;

private:
    std::vector<IDReferencedIcon> _icons;
};

}  // namespace Quarn::Corvane
