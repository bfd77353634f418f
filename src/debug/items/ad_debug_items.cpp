/*
 * Drives a debug panel that requests and plays test ads and shows the outcome in its labels. A
 * button press goes to the ad manager or the item's own interstitial, and results return through
 * the rewarded ad's listener calls and the impression event. The item holds the current ad and the
 * source of cancellation tokens, and releases both ties when destroyed. The two buttons work apart
 * from the panel: one switches an ad adapter through a segment value, the other copies a string to
 * the clipboard.
 */
#include "debug/items/ad_debug_items.h"

#include "ads/ad_manager.h"
#include "ads/impression_data.h"
#include "app/app_managers.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "engine/scene/node.h"
#include "foundation/events/event_channel.h"
#include "online/auth/auth_manager.h"
#include "online/auth/auth_records.h"
#include "online/social/social_integration.h"
#include "online/social/social_provider.h"
#include "platform/standins/ad_sdk.h"
#include "ui/ads/interstitials.h"

namespace Quarn::Corvane {
namespace {

constexpr const char* Nothing = "-";

const char* NameOf(RewardedAdStatus status) {
    switch (status) {
        case AdStatus::Ready:
            return "Ready";
        case AdStatus::Loading:
            return "Loading";
        case AdStatus::Playing:
            return "Playing";
        case AdStatus::Success:
            return "Success";
        case AdStatus::Failure:
            break;
    }
    // Also serves as the return for a value outside the listed ones, which the switch lets
    // through.
    return "Failure";
}

bool IsLoggedInToFacebook() {
    const SocialProvider* facebook = AppManagers::Auth().SocialIntegration().GetSocialProvider(AuthProvider::Facebook);
    // A provider that is not there counts as logged out.
    return facebook && facebook->IsConnected();
}

}  // namespace

QUARN_DESCRIBE(AdManagerDebugItem) {
    QUARN_FIELD(_panelLayoutGroup, Required);
    QUARN_FIELD(_labelAppId, Required);
    QUARN_FIELD(_labelSegment, Required);
    QUARN_FIELD(_userDataWarning, Required);
    QUARN_FIELD(_toggleFacebook, Required);
    QUARN_FIELD(_labelFacebookLogin, Required);
    QUARN_FIELD(_lastInfoAboutAds, Required);
    QUARN_FIELD(_lastAdapter, Required);
    QUARN_METHOD(ValidateIntegration);
    QUARN_METHOD(TriggerInsterstitial);
    QUARN_METHOD(TriggerRV);
    QUARN_METHOD(Resize);
}

QUARN_DESCRIBE(AdAdapterToggle) {
    QUARN_FIELD(_toggleImage, Required);
    QUARN_FIELD(_adapter);
    QUARN_FIELD(_enableSprite, Required);
    QUARN_FIELD(_disableSprite, Required);
}

QUARN_DESCRIBE(AdUserDataButton) {
    QUARN_FIELD(_labelUserData, Required);
    QUARN_FIELD(_showDropdownEvent, Required);
    QUARN_FIELD(_userDataString);
}

// The interstitial lives as long as the item, so a request made on one press can serve the next.
AdManagerDebugItem::AdManagerDebugItem() : _interstitial(std::make_unique<BaseInterstitialAd>()) {}

AdManagerDebugItem::~AdManagerDebugItem() {
    // The rewarded ad was given a plain pointer to this item, so it must be detached before the
    // item is gone.
    if (_rewarded) _rewarded->RemoveListener();
    _requests.Cancel();
}

void AdManagerDebugItem::OnEnable() {
    AdManager::Instance().OnAdImpressionSuccess.AddListener(this, &AdManagerDebugItem::OnImpression);
}

void AdManagerDebugItem::OnDisable() {
    AdManager::Instance().OnAdImpressionSuccess.RemoveListener(this, &AdManagerDebugItem::OnImpression);
}

void AdManagerDebugItem::OnStart() {
    _labelAppId->SetText(Nothing);
    _labelSegment->SetText(Nothing);
    _userDataWarning->SetActive(false);
    const bool loggedIn = IsLoggedInToFacebook();
    _toggleFacebook->GetNode()->SetActive(loggedIn);
    _labelFacebookLogin->SetActive(!loggedIn);
    // Comes last because only active children count towards the height, and the lines above decide
    // which are active.
    Resize();
}

void AdManagerDebugItem::Resize() {
    RectTransform* own = RectTransform::Of(GetNode());
    if (!own) return;
    float height = 0;
    for (Node* child : _panelLayoutGroup->GetNode()->Children()) {
        if (!child->ActiveSelf()) continue;
        // Spacing is added after each active child, the last included: heights of 40 and 60 with a
        // spacing of 10 give 120. The width stays as it was.
        if (RectTransform* rect = RectTransform::Of(child)) height += rect->Size().y + _panelLayoutGroup->Spacing();
    }
    own->SetSize({own->Size().x, height});
}

void AdManagerDebugItem::ValidateIntegration() { AdManager::Instance().ValidateIntegration(); }

void AdManagerDebugItem::TriggerInsterstitial() {
    if (_interstitial->IsReady(InterstitialPlacement)) {
        // Playing can still be refused after the ready check, so the text follows the result of
        // the attempt.
        ShowInfo(_interstitial->TryPlayInterstitial(InterstitialPlacement) ? "Insterstitial Shown"
                                                                           : "Insterstitial Not Shown");
        return;
    }
    // Asks for one, for the next press.
    _interstitial->RequestInterstitial(InterstitialPlacement, RequestType::Single, _requests.Token());
    ShowInfo("Insterstitial Not Ready");
}

void AdManagerDebugItem::TriggerRV() {
    AdManager& ads = AdManager::Instance();
    // Thrown before anything changes, so the label and any pending request stay as they were.
    if (!ads.IsInitialized()) throw AdManagerNotInitialized();
    ShowInfo("RV Requested");
    _requests.Cancel();
    // A new source is needed after the cancel, or the next request would carry a token that is
    // already cancelled.
    _requests = CancellationSource();
    ads.RequestRewardedAd(RewardedPlacement, RequestType::Multiple, _requests.Token(),
                          [self = Ref<AdManagerDebugItem>(this)](const AdResponse&) {
                              // The answer may arrive after the item has been destroyed, and the
                              // reference then tests false.
                              if (!self) return;
                              // Detaches the previous ad before it is replaced, so that its late
                              // results do not overwrite the label.
                              if (self->_rewarded) self->_rewarded->RemoveListener();
                              self->_rewarded = AdManager::Instance().CreateRewardedAd(RewardedPlacement, self.Get());
                              if (!AdManager::Instance().Play(self->_rewarded)) self->ShowInfo("RV Not shown");
                          });
}

void AdManagerDebugItem::OnRewardedAdClosed(RewardedAdStatus status, const std::optional<Placement>&) {
    ShowInfo(fmt::format("RV Closed with {0}", NameOf(status)));
}

void AdManagerDebugItem::OnRewardedAdWatchFailure() { ShowInfo("RV Failed"); }

void AdManagerDebugItem::OnImpression(const ImpressionData& impression) { _lastAdapter->SetText(impression.AdNetwork); }

void AdManagerDebugItem::ShowInfo(const std::string& text) { _lastInfoAboutAds->SetText(text); }

bool AdAdapterToggle::IsAdapterEnabled() const {
    const std::string* value = Service<AdSdk>().segment.TryGet(SegmentKey(_adapter));
    // An adapter without a value counts as enabled, and only the exact text "off" disables it. The
    // first click on an untouched adapter therefore writes "off".
    return !value || *value != "off";
}

void AdAdapterToggle::UpdateToggleState() {
    _toggleImage->SetSprite(IsAdapterEnabled() ? _enableSprite.Get() : _disableSprite.Get());
}

void AdAdapterToggle::OnAdapterSegmentChanged(const std::string& adapterId) {
    // Ignores changes to other adapters, so each toggle redraws only for its own.
    if (adapterId == _adapter.Id()) UpdateToggleState();
}

void AdAdapterToggle::Clicked() {
    QUARNButton::Clicked();
    Service<AdSdk>().segment[SegmentKey(_adapter)] = IsAdapterEnabled() ? "off" : "on";
    OnAdapterSegmentChanged(_adapter.Id());
}

void AdUserDataButton::OnStart() {
    _userDataString = Nothing;
    _labelUserData->SetText(Nothing);
}

void AdUserDataButton::Clicked() {
    QUARNButton::Clicked();
    _showDropdownEvent->Raise("Copied Advertising ID to clipboard.");
    ClipboardExtensions::CopyToClipboard(_userDataString);
}

}  // namespace Quarn::Corvane
