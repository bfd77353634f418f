// Lends a character for a video, and at the next play offers to buy it.

#include "analytics/analytics_manager.h"
#include "analytics/events/app_events.h"
#include "analytics/events/economy_events.h"
#include "app/app_managers.h"
#include "assets/asset_loader.h"
#include "content/data/ads_data.h"
#include "content/data/game_data.h"
#include "content/data/product_data.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "foundation/math/math_utils.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/item_identifiers.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/rewarded_popup_model.h"
#include "meta/economy/rewards_manager.h"
#include "presentation/character/character_graphics_controller.h"
#include "presentation/character/outfit_configs.h"
#include "presentation/menu/mesh_previews.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "runner/character/character_info.h"
#include "runner/session/main_character_system.h"
#include "ui/events/rewarded/rewarded_popups.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/popups/popup_states.h"
#include "ui/shop/price_display.h"
#include "ui/shop/purchase_popups/lasting_purchase.h"

namespace Quarn::Corvane {
namespace {

// Null when the products are not available. The callers test the result, since ids come from popup
// data and from the saved profile.
ProductPtr Product(std::string_view id) {
    const auto products = GameDataManager::Instance().Products();
    return products ? products->GetProduct(id) : nullptr;
}

/// What one opening of the popup chose. It stays with the navigation, so that a popup that a full-screen view has
/// replaced, as the reward views of its purchase do, comes back to the front with the same offer and changes the
/// profile only once.
struct TryItemOpening : StateInfo {
    // Fixed by `ChooseOffer` for the whole opening; the profile flag it was read from is cleared
    // at once, so the mode cannot be read from there again.
    bool IsPurchase = false;
    std::string ProductId;
    bool DidAccept = false;  ///< The video was watched.
    bool Purchased = false;  ///< The offer was bought: the popup closes as soon as it is at the front.
};

}  // namespace

/// Trial mode: a character for a video, then a run with it. Purchase mode: that character for its price.
class TryItemRewardedPopupSlice : public RewardedPopupSlice {
    QUARN_OBJECT(TryItemRewardedPopupSlice, RewardedPopupSlice)

public:
    void HandleOnClosePopup() override {
        // Once the wait for the run has begun the popup closes by itself in `UpdateSlice`. A tap
        // let through here would report a dismissal and go back, and the timer would then close it
        // again.
        if (_waitingToStart) return;
        RewardedPopupSlice::HandleOnClosePopup();
        RunResultCallback();
    }

    /// The reward views replace the popup, so the purchase is left to a flow that outlasts it, and the popup that is
    /// back at the front then closes.
    void BuyTriedItem() {
        // Ignores the tap when there is no product, in trial mode, and when this opening has
        // already been bought.
        if (!_reward || !_isPurchasePopup || _opening->Purchased) return;
        DoLastingPurchase(
            _reward, [opening = _opening] { opening->Purchased = true; }, {}, RewardOrigin::Default,
            RewardPlacement::Store, true);
    }

    // Calls the base handler, which reports the close and goes back, then tells whoever opened the
    // popup.
    void OnPurchased() {
        RewardedPopupSlice::HandleOnClosePopup();
        RunResultCallback();
    }

    void UpdateSlice() override {
        RewardedPopupSlice::UpdateSlice();
        // Waits until the popup is in the current view and no navigation is running, so that going
        // back leaves this popup and not a reward view shown over it.
        if (_opening && _opening->Purchased && IsInCurrentView() && !Navigator().IsNavigating()) return OnPurchased();
        if (!_waitingToStart) return;
        // Real time, so a slowed or stopped game clock does not hold up the run. From 0.25 with
        // frames of 0.1 seconds the timer goes 0.15, 0.05, -0.05, and the third frame starts the
        // run.
        _waitingTimer -= Time::UnscaledDeltaTime();
        if (_waitingTimer >= 0.0f) return;
        // Cleared first, so that a further update cannot close the popup or raise the event again.
        _waitingToStart = false;
        // Makes the next opening of this popup a purchase offer. It is set here and not when the
        // offer is shown, so a trial dismissed without a video does not lead to one.
        CurrentProfile().RewardedPopups().GetOrCreateTryItemState(_rewardedPopupData->ID).ShouldOfferPurchase = true;
        CurrentProfile().RewardedPopups().NotifyChanges();
        NotifyPopupClosed(PopupClosedEvent::ActionClaim);
        ClosePopup();
        _startRunEvent->Raise();
    }

    // The graphics belong to the main character and not to the popup, so the listener has to be
    // taken off here; `InitializeRewardedPopup` adds it again on the next showing.
    void Hide() override {
        RewardedPopupSlice::Hide();
        if (CharacterGraphicsController* graphics = MainGraphics()) graphics->OnLoadingDone.RemoveListeners(this);
        _assetLoader.ReleaseAll();
    }

protected:
    bool AcceptsData(const RewardedPopupData& data) const override {
        return dynamic_cast<const TryItemPopupData*>(&data) != nullptr;
    }

    void InitializeRewardedPopup() override {
        RewardedPopupSlice::InitializeRewardedPopup();
        // Starts from the loading look whatever was shown before. `OnAssetsLoadedInternal` or
        // `OnAssetsFailureInternal` then switches to the content or to the failed state.
        _loadingContent->SetActive(true);
        _loadingAds->SetActive(true);
        _contentRoot->SetActive(false);
        _adsButton->SetActive(false);
        _failedState->SetActive(false);
        _purchaseRoot->SetActive(false);
        if (CharacterGraphicsController* graphics = MainGraphics())
            graphics->OnLoadingDone.AddListener(this, &TryItemRewardedPopupSlice::OnCharacterLoadDone);

        _opening = TryGetState<TryItemOpening>();
        // `ChooseOffer` writes to the profile, so it runs only when the navigation has no opening
        // yet. Otherwise a popup coming back would use up the purchase offer or lend another
        // character.
        if (!_opening) {
            _opening = ChooseOffer();
            NavigationContext()->Set(_opening);
        }
        _isPurchasePopup = _opening->IsPurchase;
        // Restored as well, so that a popup coming back after its video does not offer the video
        // again.
        _didAccept = _opening->DidAccept;
        _headerLocale->GetNode()->SetActive(!_isPurchasePopup);
        _reward = Product(_opening->ProductId);
        // With no product there is nothing to describe or load. The failed state is shown, and the
        // popup can still be closed.
        if (!_reward) return OnAssetsFailureInternal();

        const std::string key =
            _isPurchasePopup ? "ui.tryCharacter.offer_header_getNow" : "ui.tryCharacter.trial_subheader_trial";
        const std::string description =
            _isPurchasePopup ? "ui.tryCharacter.offer_description_getNow" : "ui.tryCharacter.trial_description";
        _subHeaderLocale->SetText([key, name = _reward->Name] {
            const LocalizationManager& texts = AppManagers::Localization();
            return texts.FormatString(key, texts.GetString(name));
        });
        _descriptionLocale->SetText([description, name = _reward->Name] {
            const LocalizationManager& texts = AppManagers::Localization();
            return texts.FormatString(description, texts.GetString(name));
        });
        PreloadAssets();
    }

    void HandleOnWatchedAdSuccess() override {
        const RewardPtr item = _reward ? _reward->GetMainItem() : nullptr;
        if (!item || !RewardsManager::NamesSomethingOfTheGame(*item)) return;
        // Set in both places before the character is lent: `OnCharacterLoadDone` ignores loads
        // while `_didAccept` is false, even one reported from within `TryCharacter`, and the
        // opening carries the flag over to a later showing.
        _didAccept = _opening->DidAccept = true;
        Destroy(_adsButton.Get());
        const auto& data = Data<TryItemPopupData>();
        AppManagers::Characters().TryCharacter(CharacterOutfitIdentifier::FromID(item->ID), RewardOrigin::TryAnItem,
                                               data.ItemExpirationType, data.ItemExpirationValue);
    }

    // Adds the trial's own event to each close, whether dismissed, bought or started. It is left
    // out when no character product was found. If the reference product is missing, the offered
    // product is logged in both places.
    void ClosePopup() override {
        RewardedPopupSlice::ClosePopup();
        if (!_reward || _reward->ProductType != ProductType::Character) return;
        const ProductPtr reference = Product(Data<TryItemPopupData>().GetReferenceProductId(_reward->Id));
        AppManagers::Analytics().LogEvent(
            TryCharacterEvent().Configure(_isPurchasePopup, _didAccept, reference ? *reference : *_reward, *_reward));
    }

private:
    /// The purchase offer of the runner lent last, or the next runner to lend.
    std::shared_ptr<TryItemOpening> ChooseOffer() const {
        auto opening = std::make_shared<TryItemOpening>();
        const auto& data = Data<TryItemPopupData>();
        RewardedPopupModel& model = CurrentProfile().RewardedPopups();
        TryItemPopupState& state = model.GetOrCreateTryItemState(data.ID);
        opening->IsPurchase = state.ShouldOfferPurchase;
        if (opening->IsPurchase) {
            // `back()` on an empty list is undefined, hence the test.
            opening->ProductId = state.LastOfferedProducts.empty() ? "" : state.LastOfferedProducts.back();
            state.ShouldOfferPurchase = false;
            model.ResetLastTriedPopupIndex();
        } else {
            // The cooldown counts runs: after 40 runs, a cooldown of 5 gives 45. The sum stops at
            // the type's limit instead of overflowing.
            state.MinRunToShow = MathUtils::SaturatedAdd(CurrentProfile().Stats().TotalRuns, data.GetRandomCooldown());
            opening->ProductId = data.GetNextProductId(WithoutUnlendable(data, state.LastOfferedProducts));
            const auto& popups = GameDataManager::Instance().RewardedPopups()->TryItemPopups;
            const auto index = std::ranges::find(popups, _rewardedPopupData) - popups.begin();
            // A popup that is not in the list gives an index equal to the list's size, which is
            // stored as -1. With three popups, the second gives 1 and an unlisted one gives 3, so
            // -1.
            model.LastTriedPopupIndex = index < std::ssize(popups) ? static_cast<int>(index) : -1;
            // An empty pick is not recorded, so the last entry remains a product that was really
            // offered.
            if (!opening->ProductId.empty()) state.LastOfferedProducts.push_back(opening->ProductId);
        }
        model.NotifyChanges();
        return opening;
    }

    /// Only characters can be lent; the offered ones and every other product are left out of the pick.
    static std::vector<std::string> WithoutUnlendable(const TryItemPopupData& data, std::vector<std::string> excluded) {
        for (const auto& entry : data.AvailableProducts) {
            const ProductPtr product = Product(entry->ProductId);
            const RewardPtr item = product ? product->GetMainItem() : nullptr;
            if (!item || item->Type != RewardType::Character) excluded.push_back(entry->ProductId);
        }
        return excluded;
    }

    // Looked up on each call instead of being stored, and null if the system, the character or its
    // graphics is missing.
    static CharacterGraphicsController* MainGraphics() {
        auto* system = SystemProvider::GetSystem<MainCharacterSystem>();
        CharacterInfo* character = system ? system->MainCharacter() : nullptr;
        return character ? character->Graphics() : nullptr;
    }

    void PreloadAssets() {
        _assetLoader.ReleaseAll();
        // Removed before they are added, so that a second preload does not call the handlers
        // twice.
        _assetLoader.OnRequestsSuccess.RemoveListeners(this);
        _assetLoader.OnRequestsError.RemoveListeners(this);
        _assetLoader.OnRequestsSuccess.AddListener(this, &TryItemRewardedPopupSlice::OnAssetsLoadedInternal);
        _assetLoader.OnRequestsError.AddListener(this, &TryItemRewardedPopupSlice::OnAssetsFailureInternal);
        const RewardPtr item = _reward->GetMainItem();
        // Trials are picked among characters, but a purchase offer takes its id from the saved
        // history, so the type is tested again before the id is read as an outfit.
        if (!item || item->Type != RewardType::Character) return OnAssetsFailureInternal();
        const CharacterOutfitIdentifier character = CharacterOutfitIdentifier::FromID(item->ID);
        // Both configurations are registered before the one `Load`, and the content stays hidden
        // until the group reports success.
        for (const OutfitVisualMode mode : {OutfitVisualMode::Run, OutfitVisualMode::Menu}) {
            _assetLoader.Register<OutfitBaseConfig>(
                OutfitBaseConfig::IdToOutfitConfig(character.Character, character.Outfit, mode));
        }
        _assetLoader.Load();
    }

    void OnAssetsLoadedInternal() {
        _loadingContent->SetActive(false);
        _loadingAds->SetActive(false);
        _contentRoot->SetActive(true);
        // Three cases: an offer shows the purchase part, a trial shows the ad button, and a trial
        // whose video was watched shows neither, since it is waiting for the character.
        if (_isPurchasePopup) {
            _purchaseRoot->SetActive(true);
            if (_reward->Cost) _priceDisplay->SetPrice(*_reward->Cost, false);
        } else if (!_didAccept) {
            _adsButton->SetActive(true);
        }
        _previewController->ShowFromRewardItem(*_reward);
    }

    // Also called directly when the product is missing or is not a character, not just by the
    // loader. The purchase part needs no hiding, as it is turned on only after a successful load.
    void OnAssetsFailureInternal() {
        _loadingContent->SetActive(false);
        _loadingAds->SetActive(false);
        _contentRoot->SetActive(false);
        _adsButton->SetActive(false);
        _failedState->SetActive(true);
    }

    /// A reload of the graphics that no video asked for starts nothing.
    void OnCharacterLoadDone(bool) {
        if (_isPurchasePopup || !_didAccept) return;
        // Starts the short wait that `UpdateSlice` counts down. Another finished load during the
        // wait sets the timer back to its full length.
        _waitingToStart = true;
        _waitingTimer = 0.25f;
    }

    void RunResultCallback() const {
        const auto state = TryGetState<RewardedPopupStateInfo>();
        if (state && state->ResultCallback) state->ResultCallback();
    }

    Ref<Node> _loadingContent;
    Ref<Node> _loadingAds;
    Ref<Node> _contentRoot;
    // The node that is shown or hidden; the ad events come from the base's `_adsButtonWidget`.
    Ref<Node> _adsButton;
    Ref<Node> _failedState;
    Ref<RichTextLocalized> _headerLocale;
    Ref<RichTextLocalized> _subHeaderLocale;
    Ref<RichTextLocalized> _descriptionLocale;
    Ref<Node> _purchaseRoot;
    Ref<PriceDisplay> _priceDisplay;
    Ref<MeshPreviewController> _previewController;
    Ref<EventChannel> _startRunEvent;

    AbstractAssetLoaderGroup _assetLoader{this};
    std::shared_ptr<TryItemOpening> _opening;
    bool _isPurchasePopup = false;
    // The product on offer, from which the character is taken with `GetMainItem`. Null when the
    // product was not found.
    ProductPtr _reward;
    bool _waitingToStart = false;
    float _waitingTimer = 0.0f;  ///< Real seconds.
    bool _didAccept = false;     ///< The video was watched.
};
QUARN_DESCRIBE(TryItemRewardedPopupSlice) {
    QUARN_FIELD(_loadingContent, Required);
    QUARN_FIELD(_loadingAds, Required);
    QUARN_FIELD(_contentRoot, Required);
    QUARN_FIELD(_adsButton, Required);
    QUARN_FIELD(_failedState, Required);
    QUARN_FIELD(_headerLocale, Required);
    QUARN_FIELD(_subHeaderLocale, Required);
    QUARN_FIELD(_descriptionLocale, Required);
    QUARN_FIELD(_purchaseRoot, Required);
    QUARN_FIELD(_priceDisplay, Required);
    QUARN_FIELD(_previewController, Required);
    QUARN_FIELD(_startRunEvent, Required);
    // The close and ad button handlers are not listed here because the base describes them, and
    // the override of the close handler is reached through the virtual call.
    QUARN_METHOD(BuyTriedItem);
}

}  // namespace Quarn::Corvane
