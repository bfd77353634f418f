#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "drive/script.h"
#include "engine/resources/resources.h"
#include "foundation/systems/system_provider.h"
#include "meta/economy/currency.h"

namespace Quarn::Corvane {

class CharacterGraphicsController;
class CharacterInfo;
class CharacterMotor;
class CharacterStumble;
class RunSessionData;

/// The whole game, started by a player who has done the tutorial, on a track with nothing on it but a line of coins in
/// the middle lane now and then. A logged error throws from whatever runs frames.
class RunTest : public testing::Test {
protected:
    RunTest();
    /// Frames in a simulated second, for what must behave the same at any frame rate.
    explicit RunTest(int framesPerSecond);

    /// Ends on the home screen. A test that must prepare something first overrides this and calls `Boot` itself.
    void SetUp() override { Boot(); }
    void Boot();

    /// Lines of a `corvane-drive` script.
    void Play(const std::string& lines) { ScriptRunner(driver).Run(lines); }
    /// Ends in the first frame of play, with the pursuers still close.
    void StartRun();
    /// By way of the pause screen. The screens that follow a run are left open.
    void QuitRun();
    /// Grants and selects a board.
    void SelectBoard(const std::string& id);
    /// Puts something of that entity type into the runner's lane, that far ahead. It is too high to jump.
    Node* PlaceObstacle(float distance = 30.0f, const std::string& entityType = "Train");

    /// Of channels/run.
    static void Raise(const std::string& channel);
    /// Counts the raises of such a channel from now on.
    const int& Count(const std::string& channel);
    static std::string State();
    static int Balance(CurrencyType type);
    static void SetBalance(CurrencyType type, int amount);

    template <class T>
    static T& System() {
        return *Ref(SystemProvider::GetSystem<T>());
    }
    static RunSessionData& RunData();
    static CharacterInfo& Runner();
    static CharacterMotor& Motor();
    static CharacterStumble& Stumble();
    static CharacterGraphicsController& Look();

private:
    std::ostringstream _output;

protected:
    Driver driver;
    Scope scope;
};

}  // namespace Quarn::Corvane
