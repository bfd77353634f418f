/*
 * Describes the fields of the visual assets to the engine's reflection and implements the searches
 * over them. A currency picks a pack by asking its packs in turn whether their range holds the
 * amount, so the order of the packs matters; an icon collection searches its entries by id.
 */
#include "assets/item_visuals.h"

#include "engine/canvas/sprite.h"
#include "engine/reflection/describe.h"
#include "engine/scene/node.h"
#include "meta/economy/currency.h"
#include "runner/session/score/score_multiplier_type.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ItemVisualSet) {
    QUARN_FIELD(_icon);
    QUARN_FIELD(_menuModel);
}

QUARN_DESCRIBE(BaseCurrencyPackVisuals) { QUARN_FIELD(_currencyRange); }

// The open start lets neighbours share a bound: with ranges 0 to 100 and 100 to 500, the amount
// 100 belongs to the first alone and 101 to the second.
bool BaseCurrencyPackVisuals::IsInRange(int amount) const {
    return _currencyRange.Start() < amount && amount <= _currencyRange.End();
}

QUARN_DESCRIBE(CurrencyPackVisuals) { QUARN_FIELD(_itemVisualSet); }

QUARN_DESCRIBE(BaseCurrencyVisuals) {
    QUARN_FIELD(_currencyType);
    QUARN_FIELD(_customFormat);
    QUARN_FIELD(_showIconWithAmount);
}

const BaseCurrencyPackVisuals* BaseCurrencyVisuals::GetPackVisuals(int amount) const {
    for (int index = 0; index < PackCount(); ++index) {
        const BaseCurrencyPackVisuals& pack = GetPack(index);
        const bool isLast = index == PackCount() - 1;
        // The last pack has no upper limit, so with those ranges 900 still gets the second pack,
        // while 0 is in neither and gives null.
        if (pack.IsInRange(amount) || (isLast && amount > pack.CurrencyRange().End())) return &pack;
    }
    return nullptr;
}

QUARN_DESCRIBE(CurrencyVisuals) {
    QUARN_FIELD(_icon);
    QUARN_FIELD(_packs);
}

QUARN_DESCRIBE(IDReferencedItemVisuals) {
    QUARN_FIELD(_id);
    QUARN_FIELD(_itemVisualSet);
}

QUARN_DESCRIBE(LootboxVisuals) {}

QUARN_DESCRIBE(TrophyVisuals) {}

QUARN_DESCRIBE_VALUE(ScoreMultiplierItemVisual) {
    QUARN_FIELD(ScoreMultiplierType);
    QUARN_FIELD(VisualSet);
    QUARN_FIELD(Id);
}

QUARN_DESCRIBE_VALUE(IDReferencedIcon) {
    QUARN_FIELD(Id);
    QUARN_FIELD(Icon);
}

QUARN_DESCRIBE(IconCollection) { QUARN_FIELD(_icons); }

Sprite* IconCollection::GetIcon(std::string_view id) const {
    // Ids are compared exactly, case included, and the first of two equal ids wins.
    const auto found = std::ranges::find(_icons, id, &IDReferencedIcon::Id);
    if (found != _icons.end()) return found->Icon;
    EngineLog::Warning("IconCollection", "No icon found for id {} in collection {}", id, Name());
    return nullptr;
}

}  // namespace Quarn::Corvane
