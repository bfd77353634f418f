#pragma once

#include "meta/economy/models/wallet_model.h"
#include "meta/economy/shop/purchase_result.h"
#include "support/game/game_test.h"

namespace Quarn::Corvane {

/// A game whose scheduler, live events, hunts, calendars and cities all run, on processed game data. It starts on
/// Wednesday, 15 January 2025, at noon.
class TimedGameTest : public GameTest {
protected:
    explicit TimedGameTest(std::string gameData = {}, bool online = false)
        : GameTest({gameData, true, online}), _gameData(std::move(gameData)) {}

    void InitializeManagers() override;

    /// Sets the device's wall clock, and tells nobody.
    void SetTime(DateTime localTime);
    /// The same, followed by a pass over fresh game data.
    void TravelTo(DateTime localTime);

    static int Balance(CurrencyType type) { return Profile().Wallet().GetCurrency(type); }
    static int Coins() { return Balance(CurrencyType::Coins); }
    static ProductPtr Product(std::string_view id);
    /// Runs frames only when the outcome needs them.
    PurchaseEventData Buy(const ProductPtr& product);
    /// Connects the stand-in store, with a player who confirms every purchase.
    void OpenStore();

private:
    std::string _gameData;
};

}  // namespace Quarn::Corvane
