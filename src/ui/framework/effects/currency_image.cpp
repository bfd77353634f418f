/*
 * Shows the sprite of a currency and refreshes it whenever the visuals system reports new visuals
 * for that type. The setters store the type and the mode, then give the base class a getter, so
 * each later `UpdateImage` asks for the sprite afresh.
 */
#include "ui/framework/effects/currency_image.h"

#include "assets/item_visuals_system.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(CurrencyImage) { QUARN_FIELD(_currencyType); }

void CurrencyImage::OnEnable() {
    DynamicImage::OnEnable();
    _itemVisualsSystem->OnCurrencyVisualsRefreshed.AddListener(this, [this](CurrencyType type) {
        if (type == _currencyType) UpdateImage();
    });
    if (_setAtRuntime) {
        UpdateImage();
    } else {
        // Reached only if no setter ran before the first enable. It sets `_setAtRuntime`, so later
        // enables just refresh and keep a pack icon chosen meanwhile.
        SetCurrency(_currencyType);
    }
}

void CurrencyImage::OnDisable() {
    if (_itemVisualsSystem) _itemVisualsSystem->OnCurrencyVisualsRefreshed.RemoveListeners(this);
}

void CurrencyImage::SetCurrency(CurrencyType type) {
    _usePackIcon = false;
    SetCurrencyInternal(type);
}

void CurrencyImage::SetCurrencyAsPack(CurrencyType type, int value) {
    _usePackIcon = true;
    _packValue = value;
    SetCurrencyInternal(type);
}

void CurrencyImage::SetCurrencyInternal(CurrencyType type) {
    _currencyType = type;
    _setAtRuntime = true;
    // Comes last because `SetSprite` runs the getter at once, and the getter reads the fields.
    SetSprite([this] { return GetSprite(); });
}

void CurrencyImage::Cleanup() {
    if (_setAtRuntime) _currencyType = CurrencyType::None;
    SetSprite({});
}

Sprite* CurrencyImage::GetSprite() const {
    // Without a pack picture for the amount, the plain icon is shown.
    Sprite* pack = _usePackIcon ? _itemVisualsSystem->GetCurrencyPackIcon(_currencyType, _packValue) : nullptr;
    return pack ? pack : _itemVisualsSystem->GetCurrencyIcon(_currencyType);
}

}  // namespace Quarn::Corvane
