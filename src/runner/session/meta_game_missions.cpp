/*
 * Links a run to missions, achievements, notifications, mail, attribution and analytics through
 * small forwarding functions. Calls to a scene system or the analytics helper are skipped when
 * there is none, while those to the app's managers go straight through. The two run-time counters
 * are separate: one feeds mission targets, the other analytics.
 */
#include "analytics/analytics_helper.h"
#include "analytics/attribution/user_attribution.h"
#include "content/data/progression_data.h"
#include "meta/events/achievements/achievement_system.h"
#include "meta/events/achievements/achievements_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/mail/mail_box_manager.h"
#include "meta/events/missions/mission_helpers.h"
#include "meta/events/missions/missions_manager.h"
#include "profile/profile_model.h"
#include "runner/session/meta_game.h"

// What a run has to do with missions, achievements, badges, mail and analytics. A scene may lack any of the systems.

namespace Quarn::Corvane::MetaGame {

void InitializeAchievementTracking() {
    if (auto* system = SystemProvider::GetSystem<AchievementSystem>()) system->Initialize();
}

void SaveAchievements() { AppManagers::Achievements().SaveState(); }
void GatherNotifications() { AppManagers::InGameNotifications().GatherNotifications(); }
void FetchMail() { AppManagers::MailBox().FetchMail(); }

void CountMissionRunTime(float seconds) {
    // Without the system these seconds are dropped, not saved up for later.
    if (auto* targets = SystemProvider::GetSystem<MissionTargetHelper>()) targets->HandleRunTime(seconds);
}

int MissionSetIndex() { return AppManagers::Missions().CurrentMissionSetIndex(); }
int LastSeenScoreMultiplier() { return CurrentProfile().Missions().GetScoreMultiplierLastVisit(); }

void AddMissionSetUpdatedListener(const Delegate<>& listener) {
    AppManagers::Missions().OnActiveMissionSetUpdated.AddListener(listener);
}

void AddMissionSetCompletedListener(const Tracked* owner, std::function<void(RewardPtr)> listener) {
    // The event hands out the whole mission set, and the wrapper passes on only its reward. The
    // listener is moved into the wrapper because that has to outlive this call.
    AppManagers::Missions().OnMissionSetCompleted.AddListener(
        owner, [listener = std::move(listener)](const std::shared_ptr<MissionSetData>& set) { listener(set->Reward); });
}

void CountAnalyticsRunTime(float seconds) {
    if (AnalyticsHelper* helper = AnalyticsHelper::Instance()) helper->UpdateRunTime(seconds);
}

void TrackTutorialStart() { UserAttributionManager::Instance().TrackTutorialStart(); }
void TrackTutorialEnd() { UserAttributionManager::Instance().TrackTutorialEnd(); }

}  // namespace Quarn::Corvane::MetaGame
