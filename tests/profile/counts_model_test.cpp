#include <gtest/gtest.h>

#include "support/game/counts_model.h"
#include "support/game/player_devices.h"
#include "support/sanitizers.h"

namespace Quarn::Corvane {
namespace {

/// The random model of a player's devices, in process: many installations in little time. Longer runs are played by
/// hand, such as CORVANE_COUNT_SEEDS=1-5 CORVANE_COUNT_INSTALLATIONS=600 CORVANE_COUNT_STEPS=600 with a filter of
/// CountsModelTest.*, which prints what each seed played.
class CountsModelTest : public PlayerDevicesTest {
protected:
    CountsModel model{*this};
};

TEST_F(CountsModelTest, UnderRandomPlayOfHundredsOfInstallationsEveryDeviceEndsWithWhatThePlayEarnedLessWhatItSpent) {
    model.PlaySeeds(UnderAddressSanitizer ? 1 : 3, [](unsigned seed) {
        return ModelKind{.installations = 150 + static_cast<int>(seed * 7919 % 151)};
    });
}

TEST_F(CountsModelTest, UnderRandomPlayOnFourAccountsThatDevicesMoveBetweenOftenEveryDeviceEndsWithTheLedger) {
    // The moves are among the steps; installations only add names.
    model.PlaySeeds(UnderAddressSanitizer ? 1 : 3, [](unsigned seed) {
        return ModelKind{.installations = 40 + static_cast<int>(seed * 7919 % 41), .movesOften = true};
    });
}

TEST_F(CountsModelTest, UnderRandomPlayOfAThousandInstallationsEveryDeviceEndsWithWhatThePlayEarnedLessWhatItSpent) {
    // Under the sanitizer a launch takes several times as long: there a third of them stands for all.
    model.PlaySeeds(1, [](unsigned) { return ModelKind{.installations = UnderAddressSanitizer ? 340 : 1024}; });
}

}  // namespace
}  // namespace Quarn::Corvane
