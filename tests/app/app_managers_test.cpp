/*
 * Checks that the managers are made together at the first read of one of them, and stay the same
 * objects until the services restart. The managers are looked up with FindService, which gives
 * null for what does not exist yet, so that looking does not make them as an accessor of
 * AppManagers would.
 */
#include <gmock/gmock.h>

#include "app/app_managers.h"
#include "engine/core/services.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using ManagerRegistry = EngineTest;

/// Each of the registry's managers, or null where it has not been made.
std::vector<void*> MadeManagers() {
    // The test compares the first entry with Profiles and the last with CoreRunner, so a new
    // manager belongs between them. One that is left out here goes unchecked.
    return {FindService<ProfileManager>(),
            FindService<MissionsManager>(),
            FindService<WordHuntManager>(),
            FindService<CharacterHuntManager>(),
            FindService<SeasonHuntManager>(),
            FindService<ScoreMultiplierManager>(),
            FindService<InGameNotificationsManager>(),
            FindService<DeviceNotificationsManager>(),
            FindService<AchievementsManager>(),
            FindService<SchedulerManager>(),
            FindService<AnalyticsManager>(),
            FindService<AdPlacementsManager>(),
            FindService<AuthManager>(),
            FindService<MailBoxManager>(),
            FindService<TopRunManager>(),
            FindService<CitiesManager>(),
            FindService<ChallengeManager>(),
            FindService<SceneManager>(),
            FindService<LocalizationManager>(),
            FindService<BoardsManager>(),
            FindService<CharactersManager>(),
            FindService<PromoCodesManager>(),
            FindService<DataProtectionManager>(),
            FindService<LeaderboardsManager>(),
            FindService<RewardsManager>(),
            FindService<FriendsManager>(),
            FindService<ShopManager>(),
            FindService<LiveEventsManager>(),
            FindService<PowerupsManager>(),
            FindService<MutatorManager>(),
            FindService<TooltipManager>(),
            FindService<PopupManager>(),
            FindService<CalendarManager>(),
            FindService<CoreRunnerManager>()};
}

TEST_F(ManagerRegistry, TheFirstReadOfAnyManagerMakesThemAllAndEveryReadAfterGivesTheSame) {
    // The registry must not exist yet, or the read of the shop would not be the first.
    ASSERT_FALSE(FindService<AppManagers>());
    ShopManager& shop = AppManagers::Shop();
    EXPECT_TRUE(FindService<AppManagers>());
    const std::vector<void*> made = MadeManagers();
    EXPECT_THAT(made, testing::Not(testing::Contains(nullptr)));
    EXPECT_EQ(made.front(), &AppManagers::Profiles());
    EXPECT_EQ(made.back(), &AppManagers::CoreRunner());
    EXPECT_EQ(&AppManagers::Shop(), &shop);

    // The first read after the restart goes through another manager, which shows that the shop has
    // no special part in making them.
    Restart();
    EXPECT_THAT(MadeManagers(), testing::Each(nullptr));
    AppManagers::Calendars();
    EXPECT_THAT(MadeManagers(), testing::Not(testing::Contains(nullptr)));
}

}  // namespace
}  // namespace Quarn::Corvane
