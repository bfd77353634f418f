// The popups that introduce a feature to a new player, and the items that decide when they come.

#include "analytics/events/app_events.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/product_data.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/not_enough_currency_system.h"
#include "meta/economy/shop/purchase_flow_controller.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/badges/notification_paths.h"
#include "meta/events/missions/missions_model.h"
#include "online/auth/auth_manager.h"
#include "online/connectivity/app_network.h"
#include "online/social/social_integration.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/popups/ui_seen_model.h"
#include "ui/framework/ui_log.h"
#include "ui/menus/ftue/ftue_popup_item.h"
#include "ui/menus/settings/cloud_save.h"

namespace Quarn::Corvane {
namespace {

// Tells whether the player is connected now. ShouldShow asks separately whether the provider is
// allowed at all.
bool IsConnectedToFacebook() { return AppManagers::Auth().IsConnectedToProvider(AuthProvider::Facebook); }

}  // namespace

QUARN_DESCRIBE(FTUEPopupItem) {
    QUARN_FIELD(_notificationPath);
    QUARN_FIELD(_targetView, Required);
    QUARN_FIELD(_id, Required);
    QUARN_FIELD(_runTargets);
    QUARN_FIELD(_requiresSocialProvider);
    QUARN_FIELD(_requiresFacebook);
    QUARN_FIELD(_showWhenConnectedToFacebook);
    QUARN_FIELD(_activeOnExactRuns);
    QUARN_FIELD(_checkRewardsEnabled);
    QUARN_FIELD(_requiresInternetConnection);
    QUARN_FIELD(_debug);
    QUARN_METHOD(ShowPopup);
}

int FTUEPopupItem::TotalRuns() { return CurrentProfile().Stats().TotalRuns; }

// Returns false in every case, so that a test can log and refuse in one statement. The reasons
// start with a space because they are joined directly to the name.
bool FTUEPopupItem::Refuse(std::string_view reason) const {
    if (_debug) UILog().InfoFormat("FTUE popup {}{}", Name(), reason);
    return false;
}

// Works the answer out anew on each call and stores nothing. Callers rely on this:
// FTUEPopupNotification::ShowView asks again right after the popup has been marked as seen and
// gets a no.
bool FTUEPopupItem::ShouldShow() const {
    const AuthSocialIntegration& social = AppManagers::Auth().SocialIntegration();
    if (_requiresInternetConnection && !AppCore::Network().IsAvailable())
        return Refuse(" should not show because is not connected to the internet");
    // The record is kept by id in the profile. FTUEPopupBase::Show writes to the same record under
    // the popup's own id, so the two only meet when the item and its popup carry the same id.
    if (CurrentProfile().UISeen().HasBeenSeen(_id)) return Refuse(" should not show because it's already seen");
    if (_requiresSocialProvider && social.GetAllowedProviders().empty())
        return Refuse(" should not show because no social providers are allowed");
    if (_requiresFacebook && !social.IsProviderAllowed(AuthProvider::Facebook))
        return Refuse(" should not show because facebook is not allowed");
    // The flag is true by default, so a connected player is turned away only by items that switch
    // it off.
    if (!_showWhenConnectedToFacebook && IsConnectedToFacebook())
        return Refuse(" should not show because we are connected to facebook already");
    if (_checkRewardsEnabled && !CurrentProfile().AllowsSocialRewards())
        return Refuse(" should not show because social rewards are disabled");
    const int runs = TotalRuns();
    // One matching target is enough. With targets 3 and 10, exact mode allows run 3 and run 10
    // alone, while the other mode allows each run from 3 on, which makes the smallest target the
    // one that counts. An empty list allows no run.
    for (const int target : _runTargets) {
        if (_activeOnExactRuns ? runs == target : runs >= target) return true;
    }
    return Refuse(" should not show because it's the wrong run number");
}

// The path is tested first, so an item without a badge neither runs nor logs the other tests.
// ShouldShow is virtual, so the extra conditions of the missions and token box items hold for
// their badges too.
bool FTUEPopupItem::ShouldShowNotification() const { return !_notificationPath.empty() && ShouldShow(); }

std::string FTUEPopupItem::BadgePath() const { return InGameNotificationsHelper::NotificationFTUE(_notificationPath); }

void FTUEPopupItem::ShowPopup() const {
    // Comes before the navigation is queued, so ShouldShow already says no when this method
    // returns, whether or not the view has opened by then.
    MarkAsSeen();
    Navigator().QueueNavigation(_targetView.Get(), true);
}

// Clears the badge along with recording the popup. A badge would otherwise outlive its popup,
// since AddOrUpdateNotification does not remove one.
void FTUEPopupItem::MarkAsSeen() const {
    CurrentProfile().UISeen().AddFTUEPopup(_id);
    AppManagers::InGameNotifications().ClearNotifications(BadgePath());
}

void FTUEPopupItem::AddOrUpdateNotification() const {
    // Leaves an existing badge as it is when the popup may no longer show.
    if (!ShouldShowNotification()) return;
    AppManagers::InGameNotifications().AddOrUpdateNotification(BadgePath(), UINotificationType::Generic,
                                                               DateTime::MaxValue(), true);
}

QUARN_DESCRIBE(FTUEMissionsItem) {}

bool FTUEMissionsItem::ShouldShow() const {
    // This refusal does not go through Refuse, so it leaves no line in the log even when the item
    // debugs.
    if (CurrentProfile().Missions().HasVisitedMissionsScreen) return false;
    return FTUEPopupItem::ShouldShow();
}

QUARN_DESCRIBE(FTUETokenBoxItem) {}

bool FTUETokenBoxItem::ShouldShow() const {
    // Tested before the base conditions, so this is the reason logged when several would apply.
    if (!AppManagers::Shop().IsFreeTokenBoxOffered()) return Refuse(" should not show because the box is not offered");
    return FTUEPopupItem::ShouldShow();
}

QUARN_DESCRIBE(FTUEPopupNotification) {
    QUARN_FIELD(_ftuePopupItem, Required);
    QUARN_METHOD(ShowView);
}

// Takes its own node out when the popup may not show. Once inactive, the button depends on its
// owner to switch the node on again, as MainMenuSlice::UpdateContext does.
void FTUEPopupNotification::OnEnable() { GetNode()->SetActive(ShouldShow()); }
bool FTUEPopupNotification::ShouldShow() const { return _ftuePopupItem->ShouldShow(); }
// The popup is seen once it is asked for, so the button goes with it.
void FTUEPopupNotification::ShowView() {
    _ftuePopupItem->ShowPopup();
    GetNode()->SetActive(ShouldShow());
}

/// A popup that introduces a feature. Showing it records it as seen; its button goes back and on to the feature.
class FTUEPopupBase : public Slice {
    QUARN_OBJECT(FTUEPopupBase, Slice)

protected:
    void Show() override {
        Base::Show();
        // ShowPopup has recorded this already when the popup came through its item. Recording it
        // here as well covers a popup that was opened in another way. The badge is not touched
        // here.
        CurrentProfile().UISeen().AddFTUEPopup(_id);
        SendFTUEStepEvent::SendFor(*this, _ftueStepEvent);
    }

    // The overrides call this first, so the step back is asked for before they queue their own
    // screen.
    virtual void ButtonAction() { Navigator().GoBack(); }

private:
    Ref<SendFTUEStepEvent> _ftueStepEvent;
    std::string _id;
};
QUARN_DESCRIBE(FTUEPopupBase) {
    QUARN_FIELD(_ftueStepEvent);
    QUARN_FIELD(_id, Required);
    QUARN_METHOD(ButtonAction);
}

// The button only leads to the missions. It does not set HasVisitedMissionsScreen, the flag that
// ends the introduction in FTUEMissionsItem.
class FTUEMissionsSlice : public FTUEPopupBase {
    QUARN_OBJECT(FTUEMissionsSlice, FTUEPopupBase)

    void ButtonAction() override {
        Base::ButtonAction();
        Navigator().QueueNavigation(_missionsView.Get());
    }

    Ref<ViewConfig> _missionsView;
};
QUARN_DESCRIBE(FTUEMissionsSlice) { QUARN_FIELD(_missionsView, Required); }

class FTUECloudSave : public FTUEPopupBase {
    QUARN_OBJECT(FTUECloudSave, FTUEPopupBase)

    void ButtonAction() override {
        Base::ButtonAction();
        // The settings need a CloudSaveInView with them, which a bare view config cannot carry, so
        // this popup builds a whole navigation context.
        auto settings = std::make_shared<Corvane::NavigationContext>(_cloudSaveView.Get());
        settings->Set(std::make_shared<CloudSaveInView>());
        Navigator().QueueAndGoBack(std::move(settings));
    }

    Ref<ViewConfig> _cloudSaveView;
};
QUARN_DESCRIBE(FTUECloudSave) { QUARN_FIELD(_cloudSaveView, Required); }

class FTUEFacebook : public FTUEPopupBase {
    QUARN_OBJECT(FTUEFacebook, FTUEPopupBase)

    void ButtonAction() override {
        Base::ButtonAction();
        // Decided at the press, so a player who has connected since the popup opened goes to the
        // top run view.
        Navigator().QueueNavigation(IsConnectedToFacebook() ? _topRunView.Get() : _facebookView.Get());
    }

    Ref<ViewConfig> _facebookView;
    Ref<ViewConfig> _topRunView;
};
QUARN_DESCRIBE(FTUEFacebook) {
    QUARN_FIELD(_facebookView, Required);
    QUARN_FIELD(_topRunView, Required);
}

class FTUEConnectFBCollectTavik : public FTUEPopupBase {
    QUARN_OBJECT(FTUEConnectFBCollectTavik, FTUEPopupBase)

    void ButtonAction() override {
        Base::ButtonAction();
        Navigator().QueueNavigation(_connectView.Get());
    }

    Ref<ViewConfig> _connectView;
};
QUARN_DESCRIBE(FTUEConnectFBCollectTavik) { QUARN_FIELD(_connectView, Required); }

// One constant feeds both the button's text and the gift, so the number promised and the number
// given stay the same.
class FTUEHoverboardSlice : public FTUEPopupBase {
    QUARN_OBJECT(FTUEHoverboardSlice, FTUEPopupBase)
    static constexpr int FreeHoverboardCount = 3;
    static constexpr const char* FtueHoverboardsEntry = "ftueHoverboards";
    static constexpr const char* ButtonTextId = "buttonText";

    void PrepareShow() override {
        Base::PrepareShow();
        const std::string key = fmt::format("ftuePopups.{}.{}", FtueHoverboardsEntry, ButtonTextId);
        const LocalizationManager& texts = AppManagers::Localization();
        // The count is used twice: first to choose the plural form for 3, then to fill the number
        // into that text.
        _buttonText->SetText(texts.FormatText(texts.GetPluralForm(key, FreeHoverboardCount), FreeHoverboardCount));
    }

    void ButtonAction() override {
        Base::ButtonAction();
        // Credited before the currency system is shown, so the wallet already holds the three
        // boards by then.
        CurrentProfile().Wallet().AddCurrency(CurrencyType::Hoverboards, FreeHoverboardCount, RewardOrigin::Run);
        _notEnoughCurrencySystem->Show(CurrencyType::Hoverboards);
    }

    // Leaves without the gift. Show has already recorded the popup as seen, so closing it this way
    // counts as well.
    void Close() { Navigator().GoBack(); }

    Ref<Text> _buttonText;
    Ref<NotEnoughCurrencySystem> _notEnoughCurrencySystem;
};
QUARN_DESCRIBE(FTUEHoverboardSlice) {
    QUARN_FIELD(_buttonText, Required);
    QUARN_FIELD(_notEnoughCurrencySystem, Required);
    QUARN_METHOD(Close);
}

class FTUETokenBox : public FTUEPopupBase {
    QUARN_OBJECT(FTUETokenBox, FTUEPopupBase)
    static constexpr const char* FreeTokenBoxProduct = "free_token_box";

    void PrepareShow() override {
        Base::PrepareShow();
        // Opening the popup is enough to clear this badge, whether or not the box is taken. The
        // gift badge stays until the button is pressed.
        AppManagers::InGameNotifications().ClearNotifications(InGameNotificationsHelper::FreeTokenBoxMain());
    }

    void ButtonAction() override {
        Base::ButtonAction();
        Navigator().GoBack();
        _purchaseFlowController.DoPurchase(GameDataManager::Instance().Products()->GetProduct(FreeTokenBoxProduct), {},
                                           {}, RewardOrigin::FTUE, RewardPlacement::Store, true);
        InGameNotificationsManager& badges = AppManagers::InGameNotifications();
        // Cleared as soon as DoPurchase returns. The code here does not look at the outcome of the
        // purchase.
        badges.ClearNotifications(InGameNotificationsHelper::FreeTokenBoxGift());
        badges.ClearNotifications(InGameNotificationsHelper::FreeTokenBoxMain());
    }

    // The controller is held by value and gets its updates and its end from this slice, so both
    // calls have to be passed on for a purchase to run its course.
    void OnUpdate() override { _purchaseFlowController.Update(); }
    void OnDestroy() override { _purchaseFlowController.OnDestroy(); }

    PurchaseFlowController _purchaseFlowController;
};
QUARN_DESCRIBE(FTUETokenBox) {}

}  // namespace Quarn::Corvane
