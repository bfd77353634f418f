/*
 * Initializes the managers of the timed events before the game data is processed, and lets a test
 * move the clock and buy products. Travelling sets the clock first and then processes the data, so
 * that the pass sees the new time.
 */
#include "meta/timed_game_test.h"

#include "content/data/product_data.h"
#include "content/data_processor.h"
#include "meta/economy/shop/iap_manager.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/calendars/calendar_manager.h"
#include "meta/events/cities_manager.h"
#include "meta/events/hunts/character_hunt_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "platform/standins/stand_in_store.h"
#include "support/game/test_game_data.h"

namespace Quarn::Corvane {

void TimedGameTest::InitializeManagers() {
    AppManagers::Scheduler().Initialize();
    AppManagers::Cities().Initialize();
    AppManagers::WordHunt().Initialize();
    AppManagers::SeasonHunt().Initialize();
    AppManagers::CharacterHunt().Initialize();
    AppManagers::Calendars().Initialize();
    DataProcessor::ProcessPreparedData();
}

void TimedGameTest::SetTime(DateTime localTime) {
    clock.AdvanceSeconds(2);  // Outlasts the cached client time.
    // The given time is taken as the device's local time, while the clock itself is kept in UTC.
    clock.SetUtcNow(localTime.WithKind(DateTimeKind::Local).ToUniversalTime());
}

void TimedGameTest::TravelTo(DateTime localTime) {
    SetTime(localTime);
    DataProcessor::ProcessGameData(*LoadTestGameData(_gameData));
    GameData().OnGameDataProcessed.Raise();
}

ProductPtr TimedGameTest::Product(std::string_view id) { return GameData().Products()->GetProduct(id); }

// The callback writes to the local `outcome`, so the purchase has to complete before the return. A
// callback that does not run leaves the default outcome.
PurchaseEventData TimedGameTest::Buy(const ProductPtr& product) {
    PurchaseEventData outcome;
    const Task<> purchase =
        AppManagers::Shop().TryPurchaseProduct(product, [&](const PurchaseEventData& result) { outcome = result; });
    if (!purchase.IsCompleted()) Await(purchase);
    return outcome;
}

void TimedGameTest::OpenStore() {
    dynamic_cast<StandInStore&>(Store::Current()).confirm = [](std::string, std::string) -> Task<bool> {
        co_return true;
    };
    ASSERT_TRUE(StepUntil([] { return AppManagers::IAP().AreProductsLoaded(); }));
}

}  // namespace Quarn::Corvane
