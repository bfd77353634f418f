/*
 * Turns a PopupType into an object whose Open brings up that popup. CreatePopupOpening picks the
 * object; Open then gathers what the view needs from the managers, the game data or the profile
 * and passes it to QueuePopup, while the video and promotion popups go through their own helpers.
 * Where an opening queues the view itself, false means that nothing was queued because the data
 * behind the popup was missing. External requests are used up by the opening that serves them.
 */
#include "app/app_managers.h"
#include "content/data/ads_data.h"
#include "content/data/game_data.h"
#include "meta/economy/models/rewarded_popup_model.h"
#include "meta/events/calendars/calendar_manager.h"
#include "meta/events/cities_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/mail/mail_box_manager.h"
#include "profile/profile_model.h"
#include "ui/events/rewarded/rewarded_popups.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/navigation/view_config_library.h"
#include "ui/framework/popups/popup_manager.h"
#include "ui/framework/popups/popup_rules.h"
#include "ui/framework/popups/popup_states.h"
#include "ui/framework/popups/ui_seen_model.h"
#include "ui/shop/promotions/promotions_helper.h"

namespace Quarn::Corvane {
namespace {

/// It is accepted even in a frame that has had a navigation.
bool QueuePopup(const PopupEntry& entry, std::shared_ptr<StateInfo> state = nullptr) {
    const auto* library = SystemProvider::GetSystem<ViewConfigLibrary>();
    ViewConfig* view = library ? library->GetViewForPopup(entry.ViewConfig) : nullptr;
    // Without the library, or without a view for the entry's ViewConfig, nothing is queued and the
    // caller gets false.
    if (!view) return false;
    const auto context = std::make_shared<NavigationContext>(view);
    // State is optional: the basic popups pass none, and their context goes out without it.
    if (state) context->Set(std::move(state));
    Navigator().QueueNavigation(context, true);
    return true;
}

// Reads and consumes a request in one step. The text is copied out first, because the removal
// takes away the request it belongs to.
std::string TakeExternalRequest(const std::string& id) {
    std::string data = AppManagers::Popups().GetExternalPopupRequest(id);
    AppManagers::Popups().RemoveExternalPopupRequest(id);
    return data;
}

/// An empty id is the active calendar.
bool ShowCalendar(const PopupEntry& entry, const std::string& calendarId) {
    const CalendarManager& calendars = AppManagers::Calendars();
    const auto state = std::make_shared<CalendarStateInfo>();
    state->InstanceData = calendarId.empty() ? calendars.GetActiveCalendar() : calendars.GetCalendar(calendarId);
    // With no calendar found, the && stops before QueuePopup, so the view is not queued with a
    // null InstanceData.
    return state->InstanceData && QueuePopup(entry, state);
}

// For popups whose view needs no state: the entry alone decides what is queued.
struct PopupOpeningBasic final : PopupOpening {
    bool Open(const PopupEntry& entry) override { return QueuePopup(entry); }
};

struct PopupOpeningBuyTrialItems final : PopupOpening {
    bool Open(const PopupEntry& entry) override {
        const auto popups = GameDataManager::Instance().RewardedPopups();
        const int index = CurrentProfile().RewardedPopups().LastTriedPopupIndex;
        // The index comes from the profile and the list from the game data, so both ends are
        // checked before indexing: with two popups, 0 and 1 pass while -1 and 2 do not. std::ssize
        // is signed, which keeps a negative index from turning into a huge unsigned number in the
        // comparison.
        if (!popups || index < 0 || index >= std::ssize(popups->TryItemPopups)) return false;
        const auto state = std::make_shared<RewardedPopupStateInfo>();
        state->RewardedPopupData = popups->TryItemPopups[index];
        // Read before queueing, while the view that the popup will open over is still the current
        // one.
        state->ParentViewConfig = Navigator().CurrentView();
        // The pointer form of any_cast gives null instead of throwing when _extraData is empty or
        // holds another type, so the callback is optional.
        if (const auto* data = std::any_cast<BuyTrialItemData>(&_extraData)) state->ResultCallback = data->Callback;
        return QueuePopup(entry, state);
    }
};

/// One of the popups that offer a video.
struct PopupOpeningRewarded final : PopupOpening {
    explicit PopupOpeningRewarded(PopupType type) : _type(type) {}

    // The entry goes unused, since the helper is given the popup's data and not a view.
    bool Open(const PopupEntry&) override {
        const auto popups = GameDataManager::Instance().RewardedPopups();
        if (!popups) return false;
        std::shared_ptr<RewardedPopupData> data;
        switch (_type) {
            case PopupType::Rewarded_TimedRiches:
                data = popups->TimedRichesPopup;
                break;
            case PopupType::Rewarded_OfflineEarnings:
                data = popups->OfflineEarningsPopup;
                break;
            case PopupType::Rewarded_SurpriseGift:
                data = popups->SurpriseGiftPopup;
                break;
            // Rewarded_TryItem lands here: CreatePopupOpening makes this object for four types,
            // and the other three have their own case. The first popup of the list is also the one
            // that CustomPopupRequirementTryItems checks.
            default:
                data = popups->TryItemPopups.empty() ? nullptr : popups->TryItemPopups.front();
                break;
        }
        return data && RewardedPopupHelper::TryShowRewardedPopup(data);
    }

private:
    PopupType _type;
};

struct PopupOpeningCalendarStarted final : PopupOpening {
    bool Open(const PopupEntry& entry) override { return ShowCalendar(entry, {}); }
};

struct PopupOpeningExternalCalendar final : PopupOpening {
    bool Open(const PopupEntry& entry) override {
        // The request's text is the calendar id. It is consumed even if no such calendar is found,
        // so a request that cannot be met is not tried again.
        return ShowCalendar(entry, TakeExternalRequest(ExternalPopupIds::Calendar));
    }
};

struct PopupOpeningSeasonHunt final : PopupOpening {
    bool Open(const PopupEntry& entry) override {
        // Only the removal matters here; the returned text is dropped. Left in place, the request
        // would keep satisfying its requirement after the popup was opened.
        TakeExternalRequest(ExternalPopupIds::SeasonHunt);
        return QueuePopup(entry, std::make_shared<SeasonHuntPanelStateInfo>());
    }
};

/// The running challenges take turns.
struct PopupOpeningChallengeStarted final : PopupOpening {
    bool Open(const PopupEntry& entry) override {
        const std::vector<std::string> ids = ChallengesWithPopups();
        if (ids.empty()) return false;
        const auto last = std::ranges::find(ids, CurrentProfile().UISeen().LastChallengePopupSeen.value_or(""));
        const auto state = std::make_shared<ChallengeStartedPopupStateInfo>();
        // Takes the id after the one last seen and wraps round to the first. With a, b and c
        // running, a last id of b gives c, and c gives a; an id that is no longer in the list also
        // gives a. The test for end() must come first, as end() cannot be advanced.
        state->ChallengeId = last == ids.end() || last + 1 == ids.end() ? ids.front() : *(last + 1);
        return QueuePopup(entry, state);
    }
};

struct PopupOpeningPromotions final : PopupOpening {
    bool Open(const PopupEntry&) override { return PromotionsHelper::TryShowPromotionPopup(); }
};

/// The first unread mail that asks to be shown at once.
struct PopupOpeningMailBox final : PopupOpening {
    bool Open(const PopupEntry& entry) override {
        const auto state = std::make_shared<MailboxNavigationStateInfo>();
        // The same lookup as in CustomPopupRequirementMailBox, made afresh here, so a mail that
        // has gone since that check gives false and not an empty popup.
        state->Mail = AppManagers::MailBox().GetFirst(MailStrategy::ImmediatelyShown);
        return state->Mail && QueuePopup(entry, state);
    }
};

struct PopupOpeningSeasonStart final : PopupOpening {
    bool Open(const PopupEntry& entry) override {
        const auto& season = AppManagers::SeasonHunt().CurrentSeasonHunt();
        const MapCityPtr& city = AppManagers::Cities().FeaturedCity();
        // The popup shows a city together with the season's token and end time, so both the season
        // and the featured city must exist.
        if (!season || !city) return false;
        const auto state = std::make_shared<WelcomeCityPopupStateInfo>();
        state->cityId = city->ID();
        state->tokenVisualsId = season->TokenId();
        state->endSeasonTime = season->TimeSlot().EndTime;
        return QueuePopup(entry, state);
    }
};

}  // namespace

// Makes a new object on each call. A null result means that the type has no opening here, so
// callers must test for it.
std::shared_ptr<PopupOpening> CreatePopupOpening(PopupType type) {
    switch (type) {
        case PopupType::DeferredPayment:
        case PopupType::RateUs:
        case PopupType::FTUE_CloudSave:
        case PopupType::FTUE_Connect:
        case PopupType::AppUpdate:
        case PopupType::SeasonOver:
        case PopupType::XPromo_Vex:
            return std::make_shared<PopupOpeningBasic>();
        case PopupType::BuyTrialItems:
            return std::make_shared<PopupOpeningBuyTrialItems>();
        case PopupType::Rewarded_TimedRiches:
        case PopupType::Rewarded_OfflineEarnings:
        case PopupType::Rewarded_SurpriseGift:
        case PopupType::Rewarded_TryItem:
            return std::make_shared<PopupOpeningRewarded>(type);
        case PopupType::SeasonStarted:
            return std::make_shared<PopupOpeningSeasonStart>();
        case PopupType::External_Request_SeasonHunt:
            return std::make_shared<PopupOpeningSeasonHunt>();
        case PopupType::External_Request_Calendar:
            return std::make_shared<PopupOpeningExternalCalendar>();
        case PopupType::ChallengeStarted:
            return std::make_shared<PopupOpeningChallengeStarted>();
        case PopupType::MailBox:
            return std::make_shared<PopupOpeningMailBox>();
        case PopupType::Calendar:
            return std::make_shared<PopupOpeningCalendarStarted>();
        case PopupType::Promotions:
            return std::make_shared<PopupOpeningPromotions>();
        default:
            return nullptr;
    }
}

}  // namespace Quarn::Corvane
