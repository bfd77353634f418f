/*
 * Builds routes in several cities and checks the chunks, street pieces and sections that come out.
 * Pieces, ExpectEndToEnd and ExpectDressedWithinSight read the world as it stands, so a test first
 * calls Enter and then Advance, Settle or Process to bring it up to date. Play works without a
 * world: it deals a section's chunk names straight from its config. The last tests use that, or
 * ask a scheduler directly, to check order and distance rules.
 */
#include <gmock/gmock.h>

#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "foundation/events/event_channel.h"
#include "profile/profile_model.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/route/authoring.h"
#include "runner/world/route/chunk_builder.h"
#include "runner/world/route/scheduler.h"
#include "runner/world/theme/theme_config.h"
#include "runner/world/theme/theme_system.h"
#include "runner/world/theme/themed_asset.h"
#include "runner/world/world_test.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class Route : public WorldTest {
protected:
    /// Where each piece whose mesh starts with that name stands, and which it is.
    std::map<float, std::string> Pieces(std::string_view prefix) {
        std::map<float, std::string> pieces;
        for (const CorvaneChunk* chunk : Chunks()) {
            for (const MeshRenderer* renderer : chunk->GetComponentsInChildren<MeshRenderer>()) {
                const std::string& name = renderer->SharedMesh()->Name();
                // The map is sorted by z and holds one name for each z: of two matching pieces at
                // the same z, the one visited later stays.
                if (name.starts_with(prefix)) pieces[renderer->GetNode()->Position().z] = name;
            }
        }
        return pieces;
    }

    void ExpectEndToEnd() {
        const auto chunks = Chunks();
        // Starting at 1 leaves nothing to compare for an empty or single-chunk route, and avoids
        // subtracting from an unsigned zero.
        for (size_t i = 1; i < chunks.size(); ++i) {
            EXPECT_EQ(chunks[i]->StartZ(), chunks[i - 1]->ExitAnchorWorldPosition().z);
            EXPECT_EQ(chunks[i]->Previous, chunks[i - 1]);
            EXPECT_EQ(chunks[i - 1]->Next(), chunks[i]);
        }
    }

    void ExpectDressedWithinSight(const std::string& side) {
        auto pieces = Pieces(side);
        // Tunnel walls have names of their own, so a prefix of "Left" misses them. Where both have
        // a piece at the same z, merge keeps the one already there.
        pieces.merge(Pieces("Tunnel" + side));
        std::map<std::string, float> lastSeenAt;
        int count = 0;
        // The range takes in its near end and leaves out its far one. With pieces 90 apart and the
        // observer at 0, it holds those from 0 to 720 and not the one at 810, which makes nine.
        for (auto piece = pieces.lower_bound(observer); piece != pieces.lower_bound(observer + 810.0f);
             ++piece, ++count) {
            const auto& [z, name] = *piece;
            // The same mesh may come back after 450 at the earliest. Tunnel pieces are exempt, as
            // their names do not start with the side.
            if (name.starts_with(side) && lastSeenAt.contains(name)) EXPECT_GE(z - lastSeenAt[name], 450.0f) << name;
            lastSeenAt[name] = z;
        }
        EXPECT_EQ(count, 9) << side << " side at " << observer;
    }

    std::vector<std::string> Play(const std::string& section, int uses = 1) {
        std::vector<std::string> names;
        for (int use = 0; use < uses; ++use) {
            // Each use makes a new instance of the same config, so whatever alternates between
            // uses has to be remembered outside the instance.
            const SectionInstance instance = Resources::Load<SectionConfig>(section)->MakeInstance(random);
            while (instance.Iterator->HasNextChunk())
                names.push_back(instance.Iterator->GetNextChunkTemplate(random)->Name());
        }
        return names;
    }

    QuarnRandom random{std::make_shared<MTRandomGen>(7)};
};

TEST_F(Route, StaysWholeAndDressedAcrossAWorldShift) {
    Enter("newYork");
    EXPECT_EQ(Chunks().front()->StartZ(), -180.0f);
    Advance(200.0f);
    // In all 200 + 130 * 400 = 52200 units are run, enough to go past the 50000 of one world shift
    // but not of two.
    for (int leg = 0; leg < 130; ++leg) {
        Advance(400.0f);
        ExpectEndToEnd();
        ExpectDressedWithinSight("Left");
        ExpectDressedWithinSight("Right");
        EXPECT_TRUE(Physics::Raycast({0, 1, observer + 1500}, Math::Down, 2, LayerMask::Of({"Ground"}))) << observer;
        // The helpers' expectations do not stop the test, so this ends it at the first bad leg
        // instead of repeating the failure for the rest.
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_EQ(route.StartPos().z, -50000.0f);
    EXPECT_THAT(warnings, IsEmpty());
}

TEST_F(Route, ANewRouteIsDressedAfterALongOneAndRepeatsItsSeed) {
    route.DefaultRouteConfig()->OverrideSeed(42);
    std::vector<std::map<float, std::string>> streets;
    for (int run = 0; run < 2; ++run) {
        Enter("bali");
        Advance(8000.0f);
        streets.push_back(Pieces("Left"));
    }
    // Two empty streets would be equal as well, so there must be something to compare.
    EXPECT_THAT(streets[0], testing::SizeIs(testing::Gt(10u)));
    EXPECT_EQ(streets[0], streets[1]);
}

TEST_F(Route, WorkLeftOverFromAnOldRouteIsDropped) {
    Enter("peru");
    observer = 3000.0f;
    // One Process call at the new place, with no Settle after it, leaves work pending when the
    // next city is entered.
    route.Process({0, 0, observer});
    Enter("berlin");
    EXPECT_THAT(Chunks().front()->Name(), StartsWith("depot"));
    EXPECT_LT(Chunks().back()->StartZ(), RouteGenerationSystem::DefaultPlaceDistance);
}

TEST_F(Route, ALandingIsInsertedAmongPlacedChunksOrAppendedBeyondThem) {
    for (const float requested : {900.0f, 5000.0f}) {
        Enter("newYork");
        Scope listener;
        // Starts below both requests, so the test fails if no landing is ever announced.
        float landing = 0.0f;
        Resources::Load<EventChannelFloat>("world/channels#LandingPlaced")->AddListener(&listener, [&](float z) {
            landing = z;
        });
        Resources::Load<EventChannelFloat>("world/channels#ScheduleLanding")->Raise(requested);
        Settle();

        EXPECT_GE(landing, requested);
        EXPECT_LE(landing, requested + 1440.0f);
        // One unit further on, because a position exactly on the border between two chunks belongs
        // to neither.
        EXPECT_THAT(route.Context().ChunkBuilder->FindCurrentChunk({0, 0, landing + 1})->Name(), StartsWith("landing"));
        ExpectEndToEnd();
    }
}

TEST_F(Route, FindsChunksByPositionAndRemovesThoseLeftBehind) {
    Enter("newYork");
    const ChunkBuilder& builder = *route.Context().ChunkBuilder;
    const auto chunks = Chunks();
    EXPECT_EQ(builder.FindCurrentChunk({0, 0, 0}), chunks[0]);
    // The first chunk ends at 180. The border itself is in no chunk, and the chunk only becomes
    // the previous one once it is passed.
    EXPECT_EQ(builder.FindCurrentChunk({0, 0, 180}), nullptr);
    EXPECT_EQ(builder.FindPreviousChunk({0, 0, 180}), nullptr);
    EXPECT_EQ(builder.FindPreviousChunk({0, 0, 181}), chunks[0]);
    EXPECT_EQ(route.FindReviveSpot({20, 5, 0}), Vector3(0, 0, 180));
    EXPECT_EQ(route.FindReviveSpot({0, 0, 9000}), Vector3(0, 70, 9112.5f));

    route.Process({0, 0, 480.0f});
    EXPECT_EQ(Chunks().front(), chunks[0]);
    // A chunk goes when its end is more than 300 behind: at 480 the distance from 180 is exactly
    // 300 and it stays, half a unit later it is gone.
    route.Process({0, 0, 480.5f});
    EXPECT_EQ(Chunks().front(), chunks[1]);
}

TEST_F(Route, ATunnelGetsAPortalAndAShadowThatFadesAtItsEnds) {
    QuickPlayChunkManager::SetAsset(Resources::Load<Chunk>("world/chunks/medium/long_tunnel"));
    Enter("berlin");
    auto lanes = Pieces("Track");
    // Looking up a place without a piece gives an empty name, which fails the comparison rather
    // than the lookup.
    EXPECT_THAT((std::vector{lanes[-180], lanes[0], lanes[180], lanes[360]}),
                ElementsAre("TrackNormal", "TrackShadowStart", "TrackShadowEnd", "TrackNormal"));
    const auto portals = Pieces("TunnelPortal");
    EXPECT_EQ(portals.begin()->first, 0.0f);
    EXPECT_EQ(std::next(portals.begin())->first, 720.0f);

    ThemeSystem::Instance().Theme()->Boundaries = nullptr;
    Enter("berlin");
    EXPECT_THAT(Pieces("TunnelPortal"), IsEmpty()) << "a city may do without boundary rules";
}

TEST_F(Route, ForcedSidesApplyToSectionsWithoutPairsAndBadKindsDoNotStall) {
    Enter("newYork");
    route.PrepareRoute(Author<RouteConfig>("forced", R"(
base: world/route
forceConstraints:
  left: {type: BoundarySlotAssetType, name: Unlisted}
  right: {type: BoundarySlotAssetType, name: Flat, side: Right, cellDepth: 0}
)"));
    Settle();
    EXPECT_THAT(Pieces("Left"), IsEmpty());
    EXPECT_THAT(Pieces("Right"), IsEmpty());
    // A piece of zero depth brings a side no nearer to being filled, so spawned graphics show that
    // dressing came to an end all the same.
    EXPECT_TRUE(Chunks()[1]->GraphicsSpawned());
    EXPECT_TRUE(TakeError("'Flat' covers no cells"));
}

TEST_F(Route, EachKindOfSectionDealsItsChunks) {
    const auto turns = Play("world/sections#FirstRamps", 4);
    // Needed beside the next check, which four equal names would pass too.
    EXPECT_NE(turns[0], turns[1]);
    EXPECT_THAT(turns, ElementsAre(turns[0], turns[1], turns[0], turns[1]));

    const auto deck = Play("world/sections#RushHour");
    EXPECT_EQ(deck.front(), "boost_run");
    EXPECT_THAT(deck, testing::UnorderedElementsAre("boost_run", "rush_hour", "last_lane"));

    Author<SectionConfig>("chain", R"(
type: SectionCompositeConfig
sections:
  - {type: SectionSequentialConfig, chunks: [world/chunks/easy/siding, world/chunks/easy/plaza]}
  - world/sections#Crates
)");
    EXPECT_THAT(Play("chain"), ElementsAre("siding", "plaza", "crates"));
    EXPECT_EQ(Resources::Load<SectionConfig>("chain")->MaxSize(), 1080.0f);
}

TEST_F(Route, TheSchedulerPlaysItsQueueThenWhatSuitsTheDistance) {
    auto* scheduler = Author<Scheduler>("scheduler", R"(
type: WeightedScheduler
introSection: world/sections#Intro
tutorialSection: world/sections#Tutorial
landingSection: world/sections#Landing
fallbackSection: world/sections#Fallback
scheduleLandingEvent: world/channels#ScheduleLanding
entries: [[world/sections#Crates, 1, 2000, 8000]]
)");
    CurrentProfile().Tutorial().PlayTutorialOverride(DateTime::UtcNow());
    scheduler->OnPrepare(random);
    // Preparing twice must not queue the opening twice: Intro and Tutorial come up once each
    // below.
    scheduler->OnPrepare(random);
    // Raised with the farther one first; they are expected back in order of position.
    for (const float z : {9500.0f, 9000.0f})
        Resources::Load<EventChannelFloat>("world/channels#ScheduleLanding")->Raise(z);

    // Distance asked at, section expected and position requested, 0 where none is. The scheduler
    // remembers earlier answers, so the rows depend on their order. Crates is open between 2000
    // and 8000 with both limits left out, and returns 2440 after its use at 2001, not 2439. The
    // landings are already known from the first row but wait until the distance has reached them.
    const std::tuple<int, std::string_view, float> expected[] = {
        {0, "Intro", 0},         {180, "Tutorial", 0}, {2000, "Fallback", 0}, {2001, "Crates", 0},
        {4440, "Fallback", 0},   {4441, "Crates", 0},  {8000, "Fallback", 0}, {9900, "Landing", 9000},
        {9900, "Landing", 9500}, {9900, "Fallback", 0}};
    for (const auto& [distance, name, position] : expected) {
        // A value no row expects, so the scheduler has to write the position even when there is
        // none to request.
        float requested = -1.0f;
        EXPECT_EQ(scheduler->GetNextSection(distance, random, requested)->Name(), name) << distance;
        EXPECT_EQ(requested, position) << distance;
    }
}

}  // namespace
}  // namespace Quarn::Corvane
