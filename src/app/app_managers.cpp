/*
 * Creates the game's managers, initializes them and ticks them each frame, in three separate
 * orders that are fixed here. The first use of a manager through AppManager makes the whole
 * registry, whose constructor then asks for each manager in turn. A flag local to the thread keeps
 * those inner requests from starting the registry again. Construction comes first, Update may
 * begin right after it, and Initialize follows once, before a profile is current.
 */
#include "app/app_managers.h"

#include "ads/ad_placements_manager.h"
#include "app/app_manager_access.h"
#include "engine/core/services.h"
#include "engine/scene/application.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/leaderboards_manager.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/promo_codes_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/economy/upgrades.h"
#include "meta/events/achievements/achievements_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/calendars/calendar_manager.h"
#include "meta/events/cities_manager.h"
#include "meta/events/hunts/character_hunt_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/hunts/word_hunt_manager.h"
#include "meta/events/mail/mail_box_manager.h"
#include "meta/events/missions/missions_manager.h"
#include "meta/events/reminders/device_notifications_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "online/auth/auth_manager.h"
#include "profile/profile_manager.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/framework/popups/popup_manager.h"
#include "ui/framework/tooltips/tooltip_manager.h"

namespace Quarn::Corvane {
namespace {

/// While the registry is made, its accessors make each manager alone: the registry is not stored until it is whole.
thread_local bool isMakingManagers = false;

}  // namespace

// Returning early is not a failure: AppManager then goes on to fetch the one service it was asked
// for. Exists is tested first, so that Current is not called without an application.
void MakeAppManagers() {
    // A manager asked for while the application ends comes alone, or its end would make the registry anew.
    if (isMakingManagers || (Application::Exists() && Application::Current().IsQuitting())) return;
    AppManagers::Instance();
}

AppManagers::AppManagers() {
    isMakingManagers = true;
    // The destructor clears the flag even if a manager's constructor throws. Otherwise this thread
    // would count as still making the registry, and later reads would never create it.
    const struct Made {
        ~Made() { isMakingManagers = false; }
    } made;
    // The calls are made for their side effect of creating the service. IAP is absent because the
    // shop takes care of it.
    Profiles();
    Missions();
    WordHunt();
    CharacterHunt();
    SeasonHunt();
    ScoreMultiplier();
    InGameNotifications();
    DeviceNotifications();
    Achievements();
    Scheduler();
    Analytics();
    AdPlacements();
    Auth();
    MailBox();
    TopRun();
    Cities();
    Challenges();
    Scenes();
    Localization();
    Boards();
    Characters();
    PromoCodes();
    DataProtection();
    Leaderboards();
    Rewards();
    Friends();
    Shop();
    LiveEvents();
    Powerups();
    Mutators();
    Tooltips();
    Popups();
    Calendars();
    CoreRunner();
}

AppManagers& AppManagers::Instance() { return Service<AppManagers>(); }

// This is also the order in which the managers hear of a loaded profile and of new game data.
void AppManagers::Initialize() {
    // Not a copy of the creation order: CoreRunner is made last but initialized sixth. Profiles,
    // Analytics, Scenes, Localization, DataProtection, Rewards, Friends, LiveEvents and Mutators
    // are created above but get no call here. Moving a line changes who reacts first to a loaded
    // profile; Missions, for example, hears of it before Achievements.
    Missions().Initialize();
    InGameNotifications().Initialize();
    DeviceNotifications().Initialize();
    Scheduler().Initialize();
    AdPlacements().Initialize();
    CoreRunner().Initialize();
    TopRun().Initialize();
    Challenges().Initialize();
    Auth().Initialize();
    Achievements().Initialize();
    Boards().Initialize();
    Characters().Initialize();
    Leaderboards().Initialize();
    Cities().Initialize();
    WordHunt().Initialize();
    SeasonHunt().Initialize();
    CharacterHunt().Initialize();
    Powerups().Initialize();
    PromoCodes().Initialize();
    ScoreMultiplier().Initialize();
    Tooltips().Initialize();
    Popups().Initialize();
    Shop().Initialize();
    MailBox().Initialize();
    Calendars().Initialize();
}

// CoreRunner goes first, so what it changes in a frame is in place when Profiles updates. It alone
// receives the frame's time. A manager added here must cope with being ticked before its own
// Initialize.
void AppManagers::Update(float unscaledDeltaTime) {
    CoreRunner().Update(unscaledDeltaTime);
    Profiles().Update();
    Scheduler().Update();
    DeviceNotifications().Update();
    Powerups().Update();
    MailBox().Update();
}

}  // namespace Quarn::Corvane
