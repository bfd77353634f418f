/*
 * Extends the timed-game fixture so that tests can score runs in the weekly tournament and the
 * challenges. Set-up runs the base's managers first and the three competition managers after them;
 * RunOf builds the finished runs that tests feed to those managers.
 */
#pragma once

#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/leaderboards_manager.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "meta/competitions/top_run/top_run_model.h"
#include "meta/timed_game_test.h"
#include "runner/session/meta_game.h"
#include "runner/session/run_session_data.h"

namespace Quarn::Corvane {

/// A timed game in which the competitions run as well.
class CompetitionTest : public TimedGameTest {
protected:
    using TimedGameTest::TimedGameTest;

    void InitializeManagers() override {
        TimedGameTest::InitializeManagers();
        TopRun().Initialize();
        Challenges().Initialize();
        AppManagers::Leaderboards().Initialize();
    }

    /// A finished run on foot, in which coins are worth no points.
    static std::shared_ptr<RunSessionData> RunOf(int points, int coins = 0) {
        auto run = std::make_shared<RunSessionData>();
        run->AddPoints(static_cast<float>(points));
        run->AddCoins(coins);
        run->SetEndGameScore(0, 1);
        return run;
    }

    static ChallengeManager& Challenges() { return AppManagers::Challenges(); }
    static TopRunManager& TopRun() { return AppManagers::TopRun(); }
    // Looks the round up anew on each call, so after a change of device or day it gives the round
    // of the moment.
    static ChallengePtr Daily() { return Challenges().GetChallenge(ChallengeManager::DailyChallengeId); }
};

}  // namespace Quarn::Corvane
