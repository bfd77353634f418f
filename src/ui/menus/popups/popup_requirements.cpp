/*
 * Decides whether a popup has a reason to appear right now. CreatePopupRequirement maps a
 * PopupType to an object whose Validate looks at the game data, the profile and the managers.
 * Validate is not always a pure query: the video and trial checks also keep the profile up to
 * date, resetting stale values and noting products that are already owned. ChallengesWithPopups is
 * shared with the opening of the challenge popup, so the check and the opening work from the same
 * list.
 */
#include "ads/ad_manager.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "content/data/ads_data.h"
#include "content/data/challenge_data.h"
#include "content/data/game_data.h"
#include "content/data/product_data.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/models/rewarded_popup_model.h"
#include "meta/economy/shop/iap_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/mail/mail_box_manager.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "ui/framework/popups/popup_manager.h"
#include "ui/framework/popups/popup_rules.h"
#include "ui/shop/promotions/promotions_helper.h"

namespace Quarn::Corvane {
namespace {

/// Empty when the game data has no such section.
RewardedPopupDataCollection RewardedPopups() {
    // Returns a copy, so callers can read its members without a null check. The popups in it are
    // shared pointers, which stay valid after the copy is gone.
    const auto popups = GameDataManager::Instance().RewardedPopups();
    return popups ? *popups : RewardedPopupDataCollection();
}

/// A popup that offers a video, unless its placement is capped.
template <class T>
struct CustomPopupRequirementRewardedpopup : ICustomPopupRequirement {
    // The order matters. GetPopup runs first, even when the placement is capped, so anything it
    // refreshes is refreshed regardless; OnValidate runs last and is not reached without data or
    // under a cap. An empty AdPlacementID skips the cap test. Being final, this keeps derived
    // types from bypassing the cap.
    bool Validate() final {
        const std::shared_ptr<T> data = GetPopup();
        if (!data) return false;
        if (!data->AdPlacementID.empty() && AdManager::Instance().IsRewardedAdCapped(data->AdPlacementID)) return false;
        return OnValidate(*data);
    }

    virtual std::shared_ptr<T> GetPopup() = 0;
    // Optional extra condition; by default, having the data and an uncapped placement is enough.
    virtual bool OnValidate(const T& /*popupData*/) { return true; }
};

struct CustomPopupRequirementTimedRiches final : CustomPopupRequirementRewardedpopup<TimedRichesRewardedPopupData> {
    std::shared_ptr<TimedRichesRewardedPopupData> GetPopup() override { return RewardedPopups().TimedRichesPopup; }
};

struct CustomPopupRequirementSurpriseGift final : CustomPopupRequirementRewardedpopup<SurpriseGiftRewardedPopupData> {
    std::shared_ptr<SurpriseGiftRewardedPopupData> GetPopup() override { return RewardedPopups().SurpriseGiftPopup; }
};

struct CustomPopupRequirementOfflineEarnings final
    : CustomPopupRequirementRewardedpopup<OfflineEarningsRewardedPopupData> {
    std::shared_ptr<OfflineEarningsRewardedPopupData> GetPopup() override {
        return RewardedPopups().OfflineEarningsPopup;
    }

    // Passes once the time since the last payout is worth at least one coin. A refusal leaves a
    // clock that is already running alone, so the time goes on adding up between checks.
    bool OnValidate(const OfflineEarningsRewardedPopupData& data) override {
        RewardedPopupModel& model = CurrentProfile().RewardedPopups();
        const DateTime now = AppCore::Time().ClientTime();
        // The first look only starts the clock.
        if (model.LastTimeOfflineEarningsGiven == DateTime()) model.ResetOfflineEarningsDate(now);
        // On the first look the earnings would otherwise be counted from the default DateTime.
        return data.GetCoinsEarned(model.LastTimeOfflineEarningsGiven, now) > 0;
    }
};

struct CustomPopupRequirementTryItems final : CustomPopupRequirementRewardedpopup<TryItemPopupData> {
    /// The first is the one that is opened.
    std::shared_ptr<TryItemPopupData> GetPopup() override {
        RewardedPopupModel& model = CurrentProfile().RewardedPopups();
        const DateTime now = AppCore::Time().ClientTime();
        // Measured as a full day since the last reset, not as a change of date: 23 hours give
        // about 0.96 and keep the states, 24 hours give 1.0 and reset them. It happens before
        // OnValidate reads the state, so that check already sees the fresh one.
        if ((now - model.LastTryItemReset).TotalDays() >= 1.0) model.ResetTryPopupStates(now);
        const auto popups = RewardedPopups().TryItemPopups;
        return popups.empty() ? nullptr : popups.front();
    }

    bool OnValidate(const TryItemPopupData& data) override {
        TryItemPopupState& state = CurrentProfile().RewardedPopups().GetOrCreateTryItemState(data.ID);
        // A reference into the profile's state, so the push_back below changes the profile and not
        // a copy.
        std::vector<std::string>& offered = state.LastOfferedProducts;
        // Too few runs played, or as many products noted as there are to offer, ends the check
        // early.
        if (CurrentProfile().Stats().TotalRuns < state.MinRunToShow || offered.size() >= data.AvailableProducts.size())
            return false;

        // The loop does not stop at the first offer, so that owned products further on are noted
        // as well. Take three characters, A owned, B not owned and C noted earlier: A is added to
        // the list, B sets hasOffer and C is skipped.
        bool hasOffer = false;
        for (const auto& entry : data.AvailableProducts) {
            const ProductPtr product = GameDataManager::Instance().Products()->GetProduct(entry->ProductId);
            const RewardPtr item = product ? product->GetMainItem() : nullptr;
            // Only a character can be lent for a run.
            if (!item || item->Type != RewardType::Character || std::ranges::count(offered, entry->ProductId) > 0)
                continue;
            // An owned character is noted as if it had been offered, which spares the ownership
            // lookup on later checks until the list is reset.
            if (AppManagers::Shop().IsProductItemOwned(*item)) {
                offered.push_back(entry->ProductId);
            } else {
                hasOffer = true;
            }
        }
        // The store is asked last, so owned products are noted even while its products are still
        // loading.
        return hasOffer && AppManagers::IAP().AreProductsLoaded();
    }
};

struct CustomPopupRequirementBuyTrialItem final : ICustomPopupRequirement {
    bool Validate() override {
        RewardedPopupModel& model = CurrentProfile().RewardedPopups();
        const auto popups = RewardedPopups().TryItemPopups;
        // The stored index can outlive a longer list: with two popups left, an index of 2 is reset
        // before it is used. A negative index then fails the first test below, so the list is not
        // indexed with it.
        if (model.LastTriedPopupIndex >= std::ssize(popups)) model.ResetLastTriedPopupIndex();
        return model.LastTriedPopupIndex >= 0 && model.HasTriedItemReadyToBuy(popups[model.LastTriedPopupIndex]->ID,
                                                                              AppManagers::IAP().AreProductsLoaded());
    }
};

struct CustomPopupRequirementPromotions final : ICustomPopupRequirement {
    bool Validate() override { return PromotionsHelper::CanShowPromotionPopups(); }
};

struct CustomPopupRequirementChallenges final : ICustomPopupRequirement {
    // The opening takes its challenge from this same list, so it finds one as long as nothing
    // changes in between.
    bool Validate() override { return !ChallengesWithPopups().empty(); }
};

struct CustomPopupRequirementMailBox final : ICustomPopupRequirement {
    bool Validate() override { return AppManagers::MailBox().GetFirst(MailStrategy::ImmediatelyShown) != nullptr; }
};

// Only looks whether a request is waiting and leaves it there, so checking repeatedly is harmless;
// the opening is what removes it.
class CustomPopupRequirementExternalPopupRequest final : public ICustomPopupRequirement {
public:
    explicit CustomPopupRequirementExternalPopupRequest(std::string id) : _externalPopupId(std::move(id)) {}

    bool Validate() override { return AppManagers::Popups().HasExternalPopupRequest(_externalPopupId); }

private:
    std::string _externalPopupId;
};

}  // namespace

// Ids of the running main challenges that the player has not entered yet, in sorted order.
// PopupOpeningChallengeStarted steps through them by position, so the sort also fixes whose turn
// comes next. It sits outside the unnamed namespace because popup_openings.cpp calls it.
std::vector<std::string> ChallengesWithPopups() {
    ChallengeList challenges = AppManagers::Challenges().GetActiveMainChallenges();
    AppManagers::Challenges().SortChallenges(challenges);
    std::vector<std::string> ids;
    for (const ChallengePtr& challenge : challenges) {
        const auto data = GameDataManager::Instance().Challenges()->GetById(challenge->ChallengeID);
        // A challenge whose tab the player has opened, or that they have bought into or scored in, has begun for
        // them already.
        const bool entered = challenge->MarkAsSeen || challenge->EndAccessTs > 0 || challenge->CurrentScore > 0;
        // A challenge without game data is passed over, and so is a default one. For example, an
        // unseen challenge with no access time and a score of 0 is listed, and drops out once the
        // score reaches 1.
        if (data && !data->Default && !entered) ids.push_back(challenge->ChallengeID);
    }
    return ids;
}

// A null result means that the type has no custom condition, as with SeasonStarted or Calendar,
// and not that the popup is forbidden; callers must test for it.
std::shared_ptr<ICustomPopupRequirement> CreatePopupRequirement(PopupType type) {
    using External = CustomPopupRequirementExternalPopupRequest;
    switch (type) {
        case PopupType::BuyTrialItems:
            return std::make_shared<CustomPopupRequirementBuyTrialItem>();
        case PopupType::Rewarded_OfflineEarnings:
            return std::make_shared<CustomPopupRequirementOfflineEarnings>();
        case PopupType::Rewarded_TimedRiches:
            return std::make_shared<CustomPopupRequirementTimedRiches>();
        case PopupType::Rewarded_SurpriseGift:
            return std::make_shared<CustomPopupRequirementSurpriseGift>();
        case PopupType::Rewarded_TryItem:
            return std::make_shared<CustomPopupRequirementTryItems>();
        // The three external types share one class and differ only in the id they wait for.
        case PopupType::External_Request_GenericChallenge:
            return std::make_shared<External>(ExternalPopupIds::Challenge);
        case PopupType::External_Request_SeasonHunt:
            return std::make_shared<External>(ExternalPopupIds::SeasonHunt);
        case PopupType::External_Request_Calendar:
            return std::make_shared<External>(ExternalPopupIds::Calendar);
        case PopupType::ChallengeStarted:
            return std::make_shared<CustomPopupRequirementChallenges>();
        case PopupType::Promotions:
            return std::make_shared<CustomPopupRequirementPromotions>();
        case PopupType::MailBox:
            return std::make_shared<CustomPopupRequirementMailBox>();
        default:
            return nullptr;
    }
}

}  // namespace Quarn::Corvane
