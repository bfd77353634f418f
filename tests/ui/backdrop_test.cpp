/*
 * Checks how the backdrop takes its colour schema and particle direction from the records in a
 * navigation context. Two table tests ask `ModularBackgroundStateInfo` directly, with contexts
 * filled by the small record builders; two more drive the game to a real screen and compare the
 * colour on the backdrop's image with that of the expected schema. The screen tests can read the
 * backdrop only while its slice is active, so they wait for the screen first.
 */
#include "content/data/reward_data.h"
#include "engine/canvas/image.h"
#include "meta/competitions/challenges/challenge_instance.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/top_run/top_run_group.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "meta/events/achievements/achievement.h"
#include "ui/events/missions/achievement_reward.h"
#include "ui/events/top_run/top_run_result.h"
#include "ui/framework/colours/color_schemas.h"
#include "ui/framework/colours/schema_collection.h"
#include "ui/framework/navigation/slice_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_manager.h"
#include "ui/items/rewards/modular_background.h"
#include "ui/items/rewards/reward_states.h"
#include "ui/menus/map/map_types.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view Blue = ModularBackgroundStateInfo::DefaultSchemaId;
constexpr std::string_view Purple = ModularBackgroundStateInfo::EpicSchemaId;

// Returned as the base type, like the other builders' records, so that one table column can hold
// them all.
std::shared_ptr<StateInfo> Result(std::string bracket) {
    auto state = std::make_shared<GetResultStateInfo>();
    state->Result = std::make_shared<TopRunResult>();
    state->Result->BracketId = std::move(bracket);
    return state;
}

// Tiers count from 0: the table calls 2 the third tier, which stays blue, and 3 the last, which
// turns purple.
std::shared_ptr<StateInfo> AchievementAt(int tier) {
    auto state = std::make_shared<AchievementRewardStateInfo>();
    state->Achievement = std::make_shared<Achievement>();
    state->Achievement->CurrentTier = tier;
    return state;
}

std::shared_ptr<StateInfo> RewardOf(RewardType type) {
    auto state = std::make_shared<RewardSliceStateInfo>();
    // The id is the same for each reward type, so the type alone accounts for different colours
    // between the reward cases.
    state->RewardData = std::make_shared<RewardItemData>(type, "kestin");
    return state;
}

std::shared_ptr<ChallengeInstanceData> Challenge(std::string id) {
    auto challenge = std::make_shared<ChallengeInstanceData>();
    challenge->ChallengeID = std::move(id);
    return challenge;
}

/// Out to the challenge's city; without one, back home from the challenge being played.
std::shared_ptr<TravelingStateInfo> Trip(std::shared_ptr<ChallengeInstanceData> challenge) {
    auto trip = std::make_shared<TravelingStateInfo>();
    trip->TargetChallenge = std::move(challenge);
    // The city is the same in both directions, so a test that tells the way out from the way home
    // can do so only by the target challenge.
    trip->TargetCityID = "peru";
    return trip;
}

class BackdropTest : public PageTest {
protected:
    // Reads the colour from the live image rather than from the state, so it covers the whole way
    // from the chosen schema to what is drawn.
    static Color BackdropColour() {
        const Slice& slice = *Ref(Navigator().SliceManager()->GetActiveSlice("slice_Backdrop"));
        return Ref(slice.GetNode()->FindDescendant("Colour")->GetComponent<Image>())->GetColor();
    }
    static Color SchemaColour(std::string_view id) {
        return Ref(UIManager::Instance()->Schemas()->Get<ModularBackgroundColorSchema>(id))->Background;
    }
};

TEST_F(BackdropTest, TheScreensRecordsChooseItsColoursInOrder) {
    // A trip home carries no challenge of its own; its `snowfall_background` has to come from this
    // current challenge. The trips out name another challenge and must not pick it up.
    AppManagers::Challenges().SetCurrentChallenge(Challenge("snowfall"));
    // The table fixes the precedence: a record that calls for the epic colours beats the screen's
    // own schema, as the diamond bracket does over `night_background`, whereas gold and coins have
    // no say and leave the screen's own in place. A trip to a challenge that has no schema falls
    // back to blue.
    const std::tuple<const char*, std::shared_ptr<StateInfo>, std::string, std::string_view> cases[] = {
        {"no record", nullptr, "", Blue},
        {"a schema of its own", nullptr, "night_background", "night_background"},
        {"the second champions", Result("champion2"), "", Purple},
        {"the diamond bracket", Result("diamond"), "night_background", Purple},
        {"the super champions", Result("superchampion"), "", Purple},
        {"the gold bracket", Result("gold"), "night_background", "night_background"},
        {"no bracket", Result("none"), "", Blue},
        {"an achievement's last tier", AchievementAt(3), "", Purple},
        {"an achievement's third tier", AchievementAt(2), "", Blue},
        {"a board", RewardOf(RewardType::Hoverboard), "", Purple},
        {"a character", RewardOf(RewardType::Character), "", Purple},
        {"coins", RewardOf(RewardType::Currency), "night_background", "night_background"},
        {"out to the expedition", Trip(Challenge("expedition")), "", "expedition_background"},
        {"home from the snowfall", Trip(nullptr), "", "snowfall_background"},
        {"out to a challenge without colours", Trip(Challenge("dailyChallenge")), "", Blue},
    };
    for (const auto& [what, record, own, expected] : cases) {
        // A context needs no view for this, since only its records are under test. Each case gets
        // a new one, so no record carries over to the next.
        const auto context = std::make_shared<NavigationContext>(nullptr);
        // Without a record the context stays empty, which is a different case from the null
        // context checked after the loop.
        if (record) context->Set(record);
        ModularBackgroundStateInfo backdrop;
        backdrop.SchemaId = own;
        EXPECT_EQ(backdrop.GetSchemaByContext(context.get()), expected) << what;
    }
    ModularBackgroundStateInfo backdrop;
    EXPECT_EQ(backdrop.GetSchemaByContext(nullptr), Blue);

    // Two records that both have a say: the epic colours of the one come first.
    const auto context = std::make_shared<NavigationContext>(nullptr);
    // Alone, this trip gives `expedition_background`, as in the table above; the result added next
    // must override it.
    context->Set(Trip(Challenge("expedition")));
    context->Set(Result("champion"));
    EXPECT_EQ(backdrop.GetSchemaByContext(context.get()), Purple);
}

TEST_F(BackdropTest, ParticlesThatFollowTheScreenFlowInwardsOnTheWayOutOnly) {
    // Both trips carry the same type of record, so its presence is not enough: only the one with a
    // target challenge reverses the flow.
    const std::tuple<const char*, std::shared_ptr<StateInfo>, bool> cases[] = {
        {"no record", nullptr, false},
        {"out to a challenge", Trip(Challenge("expedition")), true},
        {"home from it", Trip(nullptr), false},
        {"a result", Result("champion"), false},
    };
    for (const auto& [what, record, inwards] : cases) {
        const auto context = std::make_shared<NavigationContext>(nullptr);
        if (record) context->Set(record);
        EXPECT_EQ(ModularBackgroundStateInfo::CheckReverseParticlesByContext(context.get()), inwards) << what;
    }
    EXPECT_FALSE(ModularBackgroundStateInfo::CheckReverseParticlesByContext(nullptr));
}

TEST_F(BackdropTest, TheTripToAChallengeShowsItsColoursAndDrawsTheParticlesIn) {
    // Goes straight to the loading screen with the trip as its record, without passing through the
    // challenges screen or paying for a pass.
    Resources::Load<ViewConfig>("ui/views/704_ChallengeLoading")->NavigateToHere(Trip(Challenge("expedition")), true);
    Play("wait-for 704_ChallengeLoading\nwait 0.3");
    const Slice& slice = *Ref(Navigator().SliceManager()->GetActiveSlice("slice_Backdrop"));
    EXPECT_EQ(BackdropColour(), SchemaColour("expedition_background"));
    // Particles are counted as children of the node for their direction. Checking that the other
    // node is empty as well rules out a backdrop that emits both ways.
    EXPECT_GT(slice.GetNode()->FindDescendant("Inwards")->ChildCount(), 0);
    EXPECT_EQ(slice.GetNode()->FindDescendant("Outwards")->ChildCount(), 0);
}

TEST_F(BackdropTest, AChampionsWeekCollectedOnTheTournamentScreenIsShownInTheEpicColours) {
    // The tournament is visited once before the clock moves on; the second visit then waits for
    // the button that collects the results.
    Play("tap OpenTopRun\nwait-for 320_TopRun\nwait 2\nkey escape\nwait-for 020_MainMenu\nclock +700000\nwait 1");
    Play("tap OpenTopRun\nwait-for GetResults\nwait 1");
    // The bracket is changed on the live run before the tap, because the result screen that the
    // tap opens is expected to show the colours for it.
    AppManagers::TopRun().ActiveTopRun()->Me->CurrentBracket = "champion";
    Play("tap GetResults\nwait-for 321_TopRunResult\nwait 0.3");
    EXPECT_EQ(BackdropColour(), SchemaColour(Purple));
    const Slice& slice = *Ref(Navigator().SliceManager()->GetActiveSlice("slice_Backdrop"));
    EXPECT_GT(slice.GetNode()->FindDescendant("Outwards")->ChildCount(), 0);
}

}  // namespace
}  // namespace Quarn::Corvane
