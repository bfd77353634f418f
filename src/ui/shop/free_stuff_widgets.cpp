/*
 * Draws the shop cards that give something away: a reward for a video, a weekly Facebook gift, and
 * the social channels with their header and banner. RefreshWidget fills a card from
 * ShopWidgetData. For the gift and the channels, a tap ends in TryToPurchase, and
 * HandlePurchaseCompleted then brings the card up to date from what the shop manager reports. The
 * social widgets appear only while data protection allows social providers. Most listeners live
 * from OnEnable to OnDisable, but a channel card binds its taps anew at each refresh and lets go
 * of them in OnDestroy.
 */
#include "ui/shop/free_stuff_widgets.h"

#include "ads/ad_placements_manager.h"
#include "app/app_managers.h"
#include "app/data_protection.h"
#include "assets/image_loaders.h"
#include "content/data/reward_data.h"
#include "content/data/shop_data.h"
#include "engine/reflection/describe.h"
#include "foundation/systems/system_provider.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/badges/notification_paths.h"
#include "online/auth/auth_manager.h"
#include "online/auth/auth_records.h"
#include "platform/platform.h"
#include "platform/system_ui.h"
#include "profile/profile_model.h"
#include "ui/ads/ad_watching_controls.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/dialog_state_info.h"
#include "ui/framework/navigation/view_config_library.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/connect_social_provider_widget.h"
#include "ui/items/rewards/reward_widgets.h"

namespace Quarn::Corvane {
namespace {

// The label gets a lookup instead of a finished string, and the lookup holds its own copy of the
// key, so it does not depend on the caller's string living on. An empty key hides the label's
// whole node.
void ShowKey(RichTextLocalized* label, const std::string& key) {
    if (!label) return;
    label->GetNode()->SetActive(!key.empty());
    if (!key.empty()) label->SetText([key] { return AppManagers::Localization().GetString(key); });
}

bool SocialProvidersAllowed() { return AppManagers::DataProtection().AreSocialProvidersAllowed(); }

}  // namespace

// A video's reward.

QUARN_DESCRIBE(FreeRewardAdBasedShop) {
    QUARN_FIELD(_adsWatchingControl);
    QUARN_FIELD(_headlineText, Required);
    QUARN_FIELD(_descriptionText);
}

void FreeRewardAdBasedShop::RefreshWidget() {
    ShowKey(_headlineText, ShopWidgetData->Text);
    if (_descriptionText) ShowKey(_descriptionText, ShopWidgetData->Description);
    UpdateAd();
}

// Runs at each refresh and again after a video was watched, so that the control is set up anew
// with the placement's current data.
void FreeRewardAdBasedShop::UpdateAd() {
    // Without a control or a valid placement id there is no video to offer, so the whole card is
    // switched off.
    if (!_adsWatchingControl || !_adsWatchingControl->GetAdPlacementOptionsId().IsValid()) {
        GetNode()->SetActive(false);
        return;
    }
    _adsWatchingControl->Initialize(
        AppManagers::AdPlacements().GetAdPlacementData(_adsWatchingControl->GetAdPlacementOptionsId()));
}

void FreeRewardAdBasedShop::OnEnable() {
    ShopWidget::OnEnable();
    if (_adsWatchingControl)
        _adsWatchingControl->OnAdWatchedSuccess.AddListener(this, &FreeRewardAdBasedShop::UpdateAd);
}

// Undoes OnEnable in reverse: the own listener goes first and the base class last. The removal has
// to name the same object and method as the AddListener call, or it would not match.
void FreeRewardAdBasedShop::OnDisable() {
    if (_adsWatchingControl) {
        _adsWatchingControl->OnAdWatchedSuccess.RemoveListener(this, &FreeRewardAdBasedShop::UpdateAd);
    }
    ShopWidget::OnDisable();
}

void FreeRewardAdBasedShop::OnDestroy() {
    ShopWidget::OnDestroy();
    if (_adsWatchingControl) _adsWatchingControl->Dismiss();
}

// The weekly social gift.

QUARN_DESCRIBE(FreeStuffSocialProviderEntry) {
    QUARN_FIELD(_rewardButton, Required);
    QUARN_FIELD(_getRewardWidgets, Required);
    QUARN_FIELD(_connectWidgets, Required);
    // Optional, so RefreshWidget tests it before use. The Required fields above are used without a
    // null check.
    QUARN_FIELD(_imageLoader);
    QUARN_METHOD(CollectWeeklyReward);
}

// The entry has two reasons to show: a gift is ready, or the player could still connect. A
// connected player who already took this week's gift fails both tests, so the entry stays away
// until the next gift. A player who is not connected sees it as an invitation, provided the
// profile allows social rewards.
bool FreeStuffSocialProviderEntry::ShouldShowWidget(const Corvane::ShopWidgetData&) const {
    if (!SocialProvidersAllowed()) return false;
    if (AppManagers::Shop().IsFacebookWeeklyGiftAvailable()) return true;
    return !AppManagers::Auth().IsConnectedToProvider(AuthProvider::Facebook) && CurrentProfile().AllowsSocialRewards();
}

std::string FreeStuffSocialProviderEntry::GetBreadcrumbNotificationPath(const Corvane::ShopWidgetData&) const {
    return InGameNotificationsHelper::WeeklyFacebookGift();
}

// The connection is read again at each call and not stored, so a refresh is all it takes to follow
// a change of it. ShopWidgetData must be set, since it is used here without a check.
void FreeStuffSocialProviderEntry::RefreshWidget() {
    const bool connected = AppManagers::Auth().IsConnectedToProvider(AuthProvider::Facebook);
    if (_imageLoader && ShopWidgetData->Product && !ShopWidgetData->Product->Icon.empty()) {
        _imageLoader->Request(ShopWidgetData->Product->Icon, nullptr);
    }
    // One flag drives both groups, so exactly one of them is active: the gift for a connected
    // player, the connect buttons for the others.
    _getRewardWidgets->SetActive(connected);
    _connectWidgets->SetActive(!connected);
    // The connect button links only once it knows whether the provider can be reached now.
    for (ConnectSocialProviderWidget* widget :
         _connectWidgets->GetComponentsInChildren<ConnectSocialProviderWidget>()) {
        widget->RefreshState();
    }
}

void FreeStuffSocialProviderEntry::OnEnable() {
    ShopWidget::OnEnable();
    _rewardButton->OnClick.AddListener(this, &FreeStuffSocialProviderEntry::CollectWeeklyReward);
    AppManagers::Auth().OnProviderConnected.AddListener(this, &FreeStuffSocialProviderEntry::HandleProviderConnected);
}

void FreeStuffSocialProviderEntry::OnDisable() {
    _rewardButton->OnClick.RemoveListener(this, &FreeStuffSocialProviderEntry::CollectWeeklyReward);
    AppManagers::Auth().OnProviderConnected.RemoveListener(this,
                                                           &FreeStuffSocialProviderEntry::HandleProviderConnected);
    ShopWidget::OnDisable();
}

// The provider that connected is ignored, because RefreshWidget asks about Facebook itself. The
// event can come while the widget holds no entry, and a refresh would then read through a null
// ShopWidgetData.
void FreeStuffSocialProviderEntry::HandleProviderConnected(const AuthProvider&) {
    if (ShopWidgetData) RefreshWidget();
}

// The badge goes away with the tap, before the outcome of the purchase is known.
void FreeStuffSocialProviderEntry::CollectWeeklyReward() {
    InGameNotificationsManager().RemoveNotification(InGameNotificationsHelper::WeeklyFacebookGift(),
                                                    UINotificationType::Generic);
    TryToPurchase(ShopWidgetData ? ShopWidgetData->Product : nullptr, RewardOrigin::FacebookConnect);
}

// Asks the visibility rule again after the gift was given. For a connected player with no further
// gift the rule now says no, and the entry leaves the layout; otherwise it stays and is redrawn.
void FreeStuffSocialProviderEntry::HandlePurchaseCompleted(const ProductPtr& bought) {
    if (!bought || !InterestedInProduct(*bought)) return;
    if (ShouldShowWidget(*ShopWidgetData)) {
        RefreshWidget();
    } else {
        HideAndUpdateLayout();
    }
}

// The channels.

QUARN_DESCRIBE(SocialMediaRewardWidget) {
    QUARN_FIELD(_claimRoot, Required);
    QUARN_FIELD(_visitRoot, Required);
    QUARN_FIELD(_claimButton, Required);
    QUARN_FIELD(_visitButton, Required);
    QUARN_FIELD(_iconSmallLoader);
    QUARN_FIELD(_iconBigLoader);
    QUARN_FIELD(_rewardItemWidget);
    QUARN_FIELD(_channelName);
}

bool SocialMediaRewardWidget::ShouldShowWidget(const Corvane::ShopWidgetData&) const {
    return SocialProvidersAllowed();
}

// Compares ids and not pointers, so another object for the same product still matches. A widget
// without an entry or product matches nothing.
bool SocialMediaRewardWidget::InterestedInProduct(const Corvane::ProductData& bought) const {
    return ShopWidgetData && ShopWidgetData->Product && bought.Id == ShopWidgetData->Product->Id;
}

void SocialMediaRewardWidget::RefreshWidget() {
    const ProductPtr& product = ShopWidgetData->Product;
    // The shop manager keeps the claim, not the widget, so this refresh also turns the card from
    // claim to visit after a purchase.
    const bool claimed = product && AppManagers::Shop().IsSocialMediaRewardClaimed(product->Id);
    _claimRoot->SetActive(!claimed);
    _visitRoot->SetActive(claimed);
    ShowKey(_channelName, ShopWidgetData->Text);
    // A card may be refreshed many times. Dropping this widget's listeners before they are added
    // again below keeps one tap from opening several dialogs.
    _claimButton->OnClick.RemoveListeners(this);
    _visitButton->OnClick.RemoveListeners(this);

    // The whole list is kept in the member, but the card shows only the first reward. With no
    // product or an empty list the reward is null, and its widget is hidden instead of filled.
    _rewards = product ? product->Items : std::vector<RewardPtr>{};
    const RewardPtr reward = _rewards.empty() ? nullptr : _rewards.front();
    if (_rewardItemWidget) {
        _rewardItemWidget->GetNode()->SetActive(reward != nullptr);
        if (reward) _rewardItemWidget->SetData(reward, false, true);
    }
    const std::string icon = product ? product->Icon : std::string();
    if (_iconSmallLoader && !icon.empty()) _iconSmallLoader->Request(icon, nullptr);
    _claimButton->OnClick.AddListener(this, &SocialMediaRewardWidget::HandleClaimReward);
    if (_iconBigLoader && !icon.empty()) _iconBigLoader->Request(icon, nullptr);
    _visitButton->OnClick.AddListener(this, &SocialMediaRewardWidget::HandleVisitSite);
}

// Puts the question before anything leaves the game, and runs the given action only on one answer.
// Without the view library no dialog can be shown, and the action does not run either.
void SocialMediaRewardWidget::AskToLeave(std::function<void()> onLeave) const {
    const auto* library = SystemProvider::GetSystem<ViewConfigLibrary>();
    if (!library) return;
    const auto info = UIDialogWindowStateInfo::AsChoice(
        LocalizationHelper::GetUILeavingTitle(),
        LocalizationHelper::GetUILeavingSocialNetwork(AppManagers::Localization().GetString(ShopWidgetData->Text)),
        LocalizationHelper::GetCommonText("stay"), LocalizationHelper::GetCommonText("leave"), false,
        UIDialogWindowResult::Positive, [onLeave = std::move(onLeave)](UIDialogWindowResult result) {
            // "Stay" is the positive choice and "leave" the negative one, so the action belongs to
            // Negative. Swapping the labels without this test would turn the answers around.
            if (result == UIDialogWindowResult::Negative) onLeave();
        });
    library->ShowDialog(info);
}

void SocialMediaRewardWidget::HandleClaimReward() {
    if (!ShopWidgetData) return;
    // Keeps the entry that was tapped. If the slot is filled with another entry while the dialog
    // is open, the purchase still uses the product and link the player was asked about.
    const auto data = ShopWidgetData;
    // The dialog may outlive this widget's slot, so it buys only while the widget is there.
    AskToLeave([this, data, alive = Ref<SocialMediaRewardWidget>(this)] {
        if (alive) TryToPurchase(data->Product, ShopManager::GetSourceFromSocialMediaLink(data->Url));
    });
}

void SocialMediaRewardWidget::HandleVisitSite() {
    if (!ShopWidgetData) return;
    // Needs no check that the widget is still there: the link is copied into the callback, and
    // OpenChannelLink is static.
    AskToLeave([url = ShopWidgetData->Url] { OpenChannelLink(url); });
}

// Last step of a claim: the dialog led to the purchase, and only a completed purchase opens the
// channel. The refresh then shows the visit button if the shop manager counts the reward as
// claimed.
void SocialMediaRewardWidget::HandlePurchaseCompleted(const ProductPtr& bought) {
    if (!bought || !InterestedInProduct(*bought)) return;
    OpenChannelLink(ShopWidgetData->Url);
    RefreshWidget();
}

bool SocialMediaRewardWidget::OpenChannelLink(const std::string& url) {
    // Compares the start of the link without regard to case, by lowering the link's letters only,
    // so the scheme passed in must be in lower case. A link that begins in capitals passes, a link
    // shorter than the scheme does not, and an empty one is refused.
    const auto hasScheme = [&](std::string_view scheme) {
        return url.size() >= scheme.size() && std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    if (!hasScheme("http://") && !hasScheme("https://")) {
        UILog().Warning("A social channel's link is not a web address, and stays closed: '" + url + "'");
        return false;
    }
    // The result is the platform's own answer, so false can also mean that the system did not open
    // the link.
    return Platform::Current().Ui().OpenUrl(url);
}

void SocialMediaRewardWidget::OnDestroy() {
    // The taps were bound in RefreshWidget and not in OnEnable, so they are released here.
    ShopWidget::OnDestroy();
    _claimButton->OnClick.RemoveListeners(this);
    _visitButton->OnClick.RemoveListeners(this);
}

// The header and banner.

QUARN_DESCRIBE(SocialMediaSectionHeaderWidget) {}

bool SocialMediaSectionHeaderWidget::ShouldShowWidget(const Corvane::ShopWidgetData&) const {
    return SocialProvidersAllowed();
}

std::string SocialMediaSectionHeaderWidget::LocalizedReplacementHeadline() const {
    return AppManagers::Localization().GetString(HeadlineAllRewardsClaimed);
}

void SocialMediaSectionHeaderWidget::UpdateHeader() {
    if (!_headerText) return;
    // The choice between the two headlines sits inside the lookup, so it is made when the text is
    // fetched and not when the lookup is handed over.
    _headerText->SetText([this] {
        return AppManagers::Shop().AllSocialMediaRewardsClaimed() ? LocalizedReplacementHeadline()
                                                                  : LocalizedHeadline();
    });
}

void SocialMediaSectionHeaderWidget::OnEnable() {
    SectionHeaderWidget::OnEnable();
    // The last channel can be claimed while the header is on screen, so the header listens for it
    // and refreshes at once.
    AppManagers::Shop().OnAllSocialMediaClaimed.AddListener(this, &SocialMediaSectionHeaderWidget::Refresh);
}

void SocialMediaSectionHeaderWidget::OnDisable() {
    AppManagers::Shop().OnAllSocialMediaClaimed.RemoveListener(this, &SocialMediaSectionHeaderWidget::Refresh);
    SectionHeaderWidget::OnDisable();
}

QUARN_DESCRIBE(SocialMediaBannerWidget) {}

// Uses the same condition as the channels and their header, so the banner does not remain alone
// when they are hidden.
bool SocialMediaBannerWidget::ShouldShowWidget(const Corvane::ShopWidgetData&) const {
    return SocialProvidersAllowed();
}

}  // namespace Quarn::Corvane
