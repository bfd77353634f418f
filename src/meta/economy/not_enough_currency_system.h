#pragma once

#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "foundation/systems/system_provider.h"
#include "meta/economy/currency.h"
#include "ui/framework/navigation/state_info.h"

namespace Quarn::Corvane {

class ViewConfig;
struct ProductData;

/// What a not-enough screen is opened with.
struct NotEnoughCurrencyStateInfo : StateInfo {
    std::shared_ptr<ProductData> Product;  ///< What the player tried to buy, or null.
    int AmountNeeded = 0;                  ///< The screen lowers it as the player gains some.
    Corvane::CurrencyType CurrencyType = {};
    std::function<void(bool)> Callback;  ///< Says whether the player got what was missing.
    bool DismissWhenClosing = false;     ///< There is no callback to close the screen.
};

/// The one way to the screens that offer a currency of which the player has too little.
class NotEnoughCurrencySystem : public ConfigAssetSystem {
    QUARN_OBJECT(NotEnoughCurrencySystem, ConfigAssetSystem)

public:
    using Callback = std::function<void(bool)>;

    /// Whether a screen sells that currency. Without one, `Show` does nothing.
    bool CanOffer(CurrencyType currencyType) const { return ViewFor(currencyType) != nullptr; }

    /// The screen opens in a later frame. A run is paused for it, unless coins or keys are missing.
    void Show(CurrencyType currencyType, int amountNeeded, std::shared_ptr<ProductData> linkedProduct,
              Callback callback);
    void Show(CurrencyType currencyType, int amountNeeded, Callback callback) {
        Show(currencyType, amountNeeded, nullptr, std::move(callback));
    }
    void Show(CurrencyType currencyType, Callback callback = {}) { Show(currencyType, 1, std::move(callback)); }

    /// Closes the top screen. `unpause` resumes the run that `Show` paused.
    void Dismiss(bool unpause);
    /// How a screen that has no packs to offer ends: it dismisses itself when it was given no callback, and then
    /// reports whether the player got what was missing.
    void Close(const NotEnoughCurrencyStateInfo& info, bool gotWhatWasMissing);

private:
    ViewConfig* ViewFor(CurrencyType currencyType) const;

    Ref<ViewConfig> _notEnoughEventCoinsView;
    Ref<ViewConfig> _notEnoughCoinsOrKeysView;
    Ref<ViewConfig> _notEnoughOtherCurrencyView;
    Ref<EventChannel> _pauseEvent;
    Ref<EventChannel> _unpauseEvent;
    Ref<BoolVariable> _isInPlayVariable;
    Ref<BoolVariable> _isGamePaused;
    bool _isPausedByThis = false;
};

}  // namespace Quarn::Corvane
