#pragma once

#include "meta/economy/currency.h"
#include "ui/framework/effects/dynamic_image.h"

namespace Quarn {
class Sprite;
}  // namespace Quarn

namespace Quarn::Corvane {

/// The icon of a currency, or the picture of the pack that fits an amount. It follows the season's visuals.
class CurrencyImage : public DynamicImage {
    QUARN_OBJECT(CurrencyImage, DynamicImage)

public:
    void SetCurrency(CurrencyType type);
    void SetCurrencyAsPack(CurrencyType type, int value);
    /// Shows no sprite.
    void Cleanup();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetCurrencyInternal(CurrencyType type);
    Sprite* GetSprite() const;

    CurrencyType _currencyType = {};

    bool _usePackIcon = false;
    int _packValue = 0;
};

}  // namespace Quarn::Corvane
