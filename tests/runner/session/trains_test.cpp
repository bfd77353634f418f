#include <fmt/format.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "runner/character/layers.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/pickups/pickups.h"
#include "support/game/run_test.h"

namespace Quarn::Corvane {
namespace {

/// A run whose track repeats one chunk.
class TrackTest : public RunTest {
protected:
    explicit TrackTest(std::string layout) : _layout(std::move(layout)) {}

    void SetUp() override {
        Resources::AddFile("world/chunks/special/open_line.yaml",
                           "base: world/chunk\nCorvaneChunk:\n  layout:\n" + _layout);
        Boot();
    }

private:
    std::string _layout;
};

class OnTrains : public TrackTest {
protected:
    // The middle lane runs into a train with coins on its roof; the left one has an arc over the gap between two.
    OnTrains()
        : TrackTest(R"(    track: |
      TTTTTT..TTTTTT..
      ....TTTTTTTTTTTT
      ................
    pickups: |
      ......~.........
      ....oooooooooooo
      ................
)") {}

    /// Coins of the track that hang in the air, with no roof under them or either side of the gap they cross.
    static std::vector<std::string> FloatingCoins() {
        std::vector<std::string> floating;
        for (const CoinPickup* coin : Scenes::FindAll<CoinPickup>()) {
            const Vector3 place = coin->GetNode()->Position();
            if (place.y < 12.0f) continue;
            std::array<Ref<Collider>, 4> roofs;
            const Vector3 under = place + Math::Down * 14.0f;
            if (Physics::OverlapBox(under, {5.0f, 12.0f, 50.0f}, roofs, Math::Identity, Layers::Environment.Mask()) ==
                0) {
                floating.push_back(fmt::format("({:.0f}, {:.0f}, {:.0f})", place.x, place.y, place.z));
            }
        }
        return floating;
    }
};

TEST_F(OnTrains, WhatAReviveClearsTakesItsCoinsWithIt) {
    SetBalance(CurrencyType::Keys, 10);
    StartRun();
    Play("wait-until alive == false 30\nwait-for 130_Revive\nexpect height == 0");
    ASSERT_EQ(FloatingCoins(), std::vector<std::string>{});
    Play("tap ReviveWithKeys\nwait-until runState == Playing 10");
    EXPECT_EQ(FloatingCoins(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Quarn::Corvane
