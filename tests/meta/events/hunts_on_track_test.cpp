/*
 * Plays a scripted run on a Saturday and checks that the track itself offers the pickups of all
 * three hunts and that the profile counts them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "drive/script.h"
#include "engine/scene/scenes.h"
#include "meta/events/hunts/letter_hunt_models.h"
#include "meta/events/hunts/season_hunt_model.h"
#include "profile/profile_model.h"
#include "runner/session/pickups/pickups.h"
#include "runner/world/game_links.h"

namespace Quarn::Corvane {
namespace {

template <class Kind>
void PickUpEvery() {
    // PickUp is called directly, so a pickup counts wherever it lies on the track.
    for (Kind* pickup : Scenes::FindAll<Kind>()) pickup->PickUp(GameLinks::MainMotor());
}

TEST(HuntsOnTrackTest, ARunAtTheWeekendOffersBothWordsLettersAndSeasonTokens) {
    std::ostringstream output;
    Driver driver({.date = DateTime(2027, 1, 9, 12)}, output);
    ScriptRunner script(driver);
    script.Run(
        "skip-tutorial\nwait-for 020_MainMenu\nwait 1\nraise PlayerStartedRun\nwait-until runState == Playing 5");

    const ProfileModel& profile = CurrentProfile();
    const auto hasFoundAll = [&] {
        return profile.WordHunt().CurrentLetterIndex > 0 && profile.CharacterHunt().CurrentLetterIndex > 0 &&
               profile.SeasonHunt().CollectedTokens > 0;
    };
    // Pickups turn up as the run goes on, so it plays 5 seconds at a time and takes what is there,
    // for at most 48 rounds.
    for (int seconds = 0; seconds < 240 && !hasFoundAll(); seconds += 5) {
        script.Run("autoplay 5");
        PickUpEvery<LetterPickup>();
        PickUpEvery<SeasonTokenPickup>();
    }
    EXPECT_GT(profile.WordHunt().CurrentLetterIndex, 0);
    EXPECT_GT(profile.CharacterHunt().CurrentLetterIndex, 0);
    EXPECT_GT(profile.SeasonHunt().CollectedTokens, 0);
}

}  // namespace
}  // namespace Quarn::Corvane
