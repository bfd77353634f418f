// The popups around the season hunt. Only templates name them.

#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "assets/season_token_loaders.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_helper.h"
#include "localization/localized_text.h"
#include "meta/economy/not_enough_currency_system.h"
#include "meta/events/cities_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "ui/events/season/season_hunt_panel.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/shop/price_display.h"

namespace Quarn::Corvane {
namespace {

// The id "rome" gives "icon_city_rome_01".
std::string CityImageId(const std::string& cityId) { return fmt::format("icon_city_{0}_01", cityId); }

}  // namespace

/// A header and a text of the information popup.
class SeasonInfoWidget : public Component {
    QUARN_OBJECT(SeasonInfoWidget, Component)

public:
    // Virtual, so that SeasonHuntInfoPopup can fill a mixed list of plain and token widgets
    // through the base type. The arguments are keys, not finished text.
    virtual void Init(std::string headerKey, std::string descriptionKey) {
        _headerText->SetKey(std::move(headerKey));
        _descriptionText->SetKey(std::move(descriptionKey));
    }

private:
    Ref<RichTextLocalized> _headerText;
    Ref<RichTextLocalized> _descriptionText;
};
QUARN_DESCRIBE(SeasonInfoWidget) {
    QUARN_FIELD(_headerText, Required);
    QUARN_FIELD(_descriptionText, Required);
}

/// The same, with the season's token.
class SeasonHuntInfoWidget : public SeasonInfoWidget {
    QUARN_OBJECT(SeasonHuntInfoWidget, SeasonInfoWidget)

public:
    // Takes the same keys as the base and needs no token argument, because the loader is asked for
    // the token without one.
    void Init(std::string headerKey, std::string descriptionKey) override {
        SeasonInfoWidget::Init(std::move(headerKey), std::move(descriptionKey));
        _tokenLoader->LoadToken();
    }

private:
    Ref<SeasonHuntTokenImageLoader> _tokenLoader;
};
QUARN_DESCRIBE(SeasonHuntInfoWidget) { QUARN_FIELD(_tokenLoader, Required); }

/// How the season hunt and its event coins work, with the city, the token and the time left.
class SeasonHuntInfoPopup : public Slice {
    QUARN_OBJECT(SeasonHuntInfoPopup, Slice)

public:
    // The first pair fills the first tip widget and the second pair the second one, by position in
    // _tipWidgets.
    static constexpr const char* HuntHeaderKey = "ui.seasonHuntInfoPopup.seasonHunt_header";
    static constexpr const char* HuntDescriptionKey = "ui.seasonHuntInfoPopup.seasonHunt_description";
    static constexpr const char* EventCoinsHeaderKey = "ui.seasonHuntInfoPopup.eventCoins_header";
    static constexpr const char* EventCoinsDescriptionKey = "ui.seasonHuntInfoPopup.eventCoins_description";

    // Runs at each preparation, so the city, the token and the time are read afresh whenever the
    // popup opens. The pictures and tips are optional, while the timer and the two roots are used
    // untested.
    void PrepareShow() override {
        Slice::PrepareShow();
        if (_cityLoader) _cityLoader->Request(CityImageId(AppManagers::Cities().GetFeaturedOrBuiltIn()));
        if (_tokenLoader) _tokenLoader->LoadToken();
        // The template decides how many tips there are: with one widget just the hunt is
        // explained, with none the texts are left out, and a third widget would keep the texts it
        // came with.
        if (_tipWidgets.size() > 0) _tipWidgets[0]->Init(HuntHeaderKey, HuntDescriptionKey);
        if (_tipWidgets.size() > 1) _tipWidgets[1]->Init(EventCoinsHeaderKey, EventCoinsDescriptionKey);
        const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
        // No hunt counts as expired, which is also what allows the timer line below to use the
        // hunt without another test.
        const bool expired = !hunt || hunt->IsExpired();
        // One of the two roots is active at a time, and both are set on each opening because the
        // season may have ended since the last one.
        _timerRoot->SetActive(!expired);
        _seasonEndRoot->SetActive(expired);
        if (!expired) _timer->Init(hunt->TimeSlot().EndTime, true, {}, true);
    }

private:
    Ref<ImageLoader> _cityLoader;
    Ref<SeasonHuntTokenImageLoader> _tokenLoader;
    std::vector<Ref<SeasonInfoWidget>> _tipWidgets;
    Ref<UITimeUpdater> _timer;
    Ref<Node> _timerRoot;
    Ref<Node> _seasonEndRoot;
};
QUARN_DESCRIBE(SeasonHuntInfoPopup) {
    QUARN_FIELD(_cityLoader);
    QUARN_FIELD(_tokenLoader);
    QUARN_FIELD(_tipWidgets);
    QUARN_FIELD(_timer, Required);
    QUARN_FIELD(_timerRoot, Required);
    QUARN_FIELD(_seasonEndRoot, Required);
}

/// Announces a new season with its city. Without a featured city it shows the one that is built in.
class NewSeasonHuntPopupSlice : public Slice {
    QUARN_OBJECT(NewSeasonHuntPopupSlice, Slice)

public:
    // The city is looked up once and used for both the name and the picture, so the two can't
    // disagree.
    void PrepareShow() override {
        Slice::PrepareShow();
        const std::string city = AppManagers::Cities().GetFeaturedOrBuiltIn();
        _cityText->SetText(LocalizationHelper::GetCityName(city));
        if (_imageLoader) _imageLoader->Request(CityImageId(city));
    }

private:
    Ref<Text> _cityText;
    Ref<ImageLoader> _imageLoader;
};
QUARN_DESCRIBE(NewSeasonHuntPopupSlice) {
    QUARN_FIELD(_cityText, Required);
    QUARN_FIELD(_imageLoader);
}

/// After a season: its left-over event coins become coins.
class SeasonOverPopup : public Slice {
    QUARN_OBJECT(SeasonOverPopup, Slice)

public:
    // The exchange is requested before the popup is left, and leaving doesn't depend on how the
    // exchange went.
    void HandleClaim() {
        AppManagers::SeasonHunt().ExchangeEventCoins();
        Navigator().GoBack();
    }

protected:
    // Bound for the whole life of the popup, not per showing, so hiding and showing it again
    // doesn't add a second listener that would exchange twice.
    void OnCreate() override {
        if (_claimButton) _claimButton->OnClick.AddListener(this, &SeasonOverPopup::HandleClaim);
    }

    void OnDestroy() override {
        if (_claimButton) _claimButton->OnClick.RemoveListeners(this);
    }

private:
    Ref<QUARNButton> _claimButton;
};
QUARN_DESCRIBE(SeasonOverPopup) { QUARN_FIELD(_claimButton); }

/// Buys the tokens that the current tier still misses.
class SkipSeasonTierPopup : public Slice {
    QUARN_OBJECT(SkipSeasonTierPopup, Slice)

public:
    // Takes over what HandleTrySkipTier put into the state. The price shown is the one from the
    // moment of that click.
    void PrepareShow() override {
        Slice::PrepareShow();
        const auto state = TryGetState<SkipSeasonTierPopupStateInfo>();
        // Without a state the popup keeps its earlier price and manager. If it never had one, the
        // manager is still null and confirming does nothing.
        if (!state) return;
        _skipPriceDisplay->SetPrice(state->SkipPrice, false);
        _seasonHuntManager = state->SeasonHuntManager;
    }

    // The purchase may conclude after the popup is gone, so the callback holds a Ref and tests it
    // instead of trusting a plain this.
    void OnConfirmSkip() {
        if (!_seasonHuntManager) return;
        _seasonHuntManager->SkipCurrentTier([self = Ref(this)](const PurchaseEventData& result) {
            if (self) self->HandlePurchaseConcluded(result);
        });
    }

    void Close() { Navigator().GoBack(); }

private:
    // Each outcome except a lack of funds closes the popup, a failed purchase included. With too
    // little currency it stays open behind the shortage view, so the player can confirm again
    // afterwards.
    void HandlePurchaseConcluded(const PurchaseEventData& result) {
        if (result.Status != PurchaseStatus::InsufficientFunds) return Close();
        NotEnoughCurrencySystem* shortage = _notEnoughCurrencySystem.Get();
        // Passes on the currency and the amount that are missing, as the purchase result reports
        // them, not the full price.
        shortage->Show(result.MissingCurrency.CurrencyType, result.MissingCurrency.Value,
                       [shortage = Ref(shortage)](bool) {
                           // The shortage view is dismissed whatever the flag says. It is held by
                           // a Ref for the same reason as above: it may be gone by the time the
                           // answer comes.
                           if (shortage) shortage->Dismiss(true);
                       });
    }

    Ref<PriceDisplay> _skipPriceDisplay;
    Ref<NotEnoughCurrencySystem> _notEnoughCurrencySystem;
    // Null until a state has been received, which OnConfirmSkip tests.
    ISeasonHuntManager* _seasonHuntManager = nullptr;
};
QUARN_DESCRIBE(SkipSeasonTierPopup) {
    QUARN_FIELD(_skipPriceDisplay, Required);
    QUARN_FIELD(_notEnoughCurrencySystem, Required);
    QUARN_METHOD(OnConfirmSkip);
    QUARN_METHOD(Close);
}

}  // namespace Quarn::Corvane
