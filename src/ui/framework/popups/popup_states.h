#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/ref.h"
#include "ui/framework/navigation/state_info.h"

// What the scheduled popups are told when they are opened.
namespace Quarn::Corvane {

class ViewConfig;
struct CalendarInstanceData;
struct Mail;
struct RewardItemData;
struct RewardedPopupData;

struct RewardedPopupStateInfo : StateInfo {
    std::shared_ptr<Corvane::RewardedPopupData> RewardedPopupData;
    Ref<ViewConfig> ParentViewConfig;
    std::function<void()> ResultCallback;
};

struct CalendarStateInfo : StateInfo {
    std::shared_ptr<CalendarInstanceData> InstanceData;
};

struct ChallengeStartedPopupStateInfo : StateInfo {
    std::string ChallengeId;
};

struct SeasonHuntPanelStateInfo : StateInfo {
    /// The list scrolls to the tier that offers this very record, when one does.
    std::shared_ptr<RewardItemData> AutoScrollReward;
};

struct MailboxNavigationStateInfo : StateInfo {
    std::shared_ptr<Corvane::Mail> Mail;
    /// The popup is done; a reward view covered it, and when the player comes back it closes.
    bool Done = false;
};

struct WelcomeCityPopupStateInfo : StateInfo {
    std::string cityId;
    std::string tokenVisualsId;
    DateTime endSeasonTime;
};

}  // namespace Quarn::Corvane
