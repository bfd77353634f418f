#include "runner/world/theme/theme.h"

#include <set>

#include <gmock/gmock.h>

#include "analytics/analytics_event.h"
#include "analytics/analytics_manager.h"
#include "app/app_managers.h"
#include "app/data_protection.h"
#include "assets/asset_catalog.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/yaml.h"
#include "runner/world/chunks/block.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/route/world_constants.h"
#include "runner/world/theme/background.h"
#include "runner/world/theme/theme_config.h"
#include "runner/world/theme/theme_system.h"
#include "runner/world/theme/themed_asset.h"
#include "runner/world/world_test.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Themes : public WorldTest {
protected:
    Themes() {
        themes.OnSequenceDone.AddListener(&listener, [this](const std::string& city) { arrivals.push_back(city); });
    }

    void AwaitArrivals(size_t count) {
        ASSERT_TRUE(StepUntil([&] { return arrivals.size() >= count; }));
        Step(30);
    }

    ThemeSystem& themes = ThemeSystem::Instance();
    Scope listener;
    std::vector<std::string> arrivals;
};

TEST_F(Themes, EveryCityLoadsWithArtForEveryKindAndASkyline) {
    const Yaml kinds = Yaml::Parse(Resources::FindFile("world/kinds.yaml")->Read(), "kinds");
    const Node* world = Instantiate(Resources::Load<Node>("world/world"));
    for (const std::string city : {"newYork", "berlin", "bali", "sanfrancisco", "peru", "lapland"}) {
        SCOPED_TRACE(city);
        Enter(city);
        Advance(3000.0f);
        ASSERT_TRUE(themes.IsInCity(city));
        const ThemeConfig& config = *themes.Theme();
        EXPECT_EQ(RenderSettings::Current().fogColor, config.FogColor);
        EXPECT_TRUE(config.BackgroundMusic && config.Skybox && config.GuardMesh && config.DogMesh);
        EXPECT_TRUE(AssetCatalog::Instance().Find<Texture>(ThemeSystem::GetCityIconId(city)));

        for (const Yaml::Entry& kind : kinds.At("assets").Entries()) {
            EXPECT_THAT(config.Theme->RequestAssets(Resources::Load<ThemedAssetType>("world/kinds#" + kind.Name())),
                        testing::Not(IsEmpty()))
                << kind.Name();
        }
        // Four pieces in each of two strips and the landmark, and nothing of the city before.
        EXPECT_THAT(world->GetComponentsInChildren<BackgroundLayerObject>().size(),
                    testing::AllOf(testing::Ge(7u), testing::Le(9u)));
    }
    EXPECT_THAT(warnings, IsEmpty());
}

// A runner in an outer lane is 2.5 either side of the lane's middle, 20 from the track's, and the camera follows at
// 0.8 of that; it rides 32 above the ground or a train's roof and up to 18 higher in a super sneakers jump. Nothing of
// a street reaches over the lanes so far: a frond or a roof there fills the top of the picture with leaves or a flat
// underside, or the camera and the runner pass through it.
TEST_F(Themes, NoStreetPieceReachesIntoTheRunnersOrTheCamerasPath) {
    constexpr float reach = WorldConstants::CellWidth + 4.0f;
    for (const char* city : {"newyork", "berlin", "bali", "sanfrancisco", "peru", "lapland"}) {
        for (const char* side : {"Left", "Right"}) {
            for (int index = 1; index <= 16; ++index) {
                for (const char* detail : {"", "Far"}) {
                    const std::string id = fmt::format("models/world/{}#{}{}{}", city, side, index, detail);
                    const Ref mesh = Resources::Load<Mesh>(id);
                    ASSERT_TRUE(mesh) << id;
                    EXPECT_EQ(std::ranges::count_if(mesh->Vertices(),
                                                    [](Vector3 v) { return std::abs(v.x) < reach && v.y > 1.0f; }),
                              0)
                        << id;
                }
            }
        }
    }
}

// The faces of a model that lie right above a point of the track: the lowest of them, above `floor`, in the model's
// own space; infinity where nothing is above.
float LowestFaceAbove(std::span<const Vector3> corners, std::span<const uint32_t> indices, Vector2 point, float floor) {
    float lowest = Math::Infinity;
    for (size_t first = 0; first + 2 < indices.size(); first += 3) {
        const Vector3 a = corners[indices[first]], b = corners[indices[first + 1]], c = corners[indices[first + 2]];
        const float area = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::abs(area) < 1e-6f) continue;
        const float u = ((b.z - c.z) * (point.x - c.x) + (c.x - b.x) * (point.y - c.z)) / area;
        const float v = ((c.z - a.z) * (point.x - c.x) + (a.x - c.x) * (point.y - c.z)) / area;
        if (u < -1e-4f || v < -1e-4f || u + v > 1.0001f) continue;
        const float y = u * a.y + v * b.y + (1.0f - u - v) * c.y;
        if (y > floor) lowest = std::min(lowest, y);
    }
    return lowest;
}

float TopOfVolume(const std::string& piece) {
    const BoxCollider& volume = *Resources::Load<Node>("world/pieces/" + piece)->GetComponent<BoxCollider>();
    return volume.Center().y + volume.Size().y / 2.0f;
}

// What roofs the track in each city: the tunnel's vault, and a gate's girder with what hangs on it. A super sneakers
// jump from the ground tops out with the runner's head 32 + 11 above it, up to 2.5 beside an outer lane's middle; under
// a roof the camera follows no higher than the top of its volume and no further out than 0.8 of the runner, and its
// picture reaches a little above its eye. Where a roof came lower, the runner's head went through it and the camera
// looked at it from inside.
TEST_F(Themes, WhatRoofsTheTrackStandsAboveTheRunnerAndTheCameraUnderIt) {
    constexpr float jumpTop = 32.0f + 11.0f + 1.0f, runnerReach = WorldConstants::CellWidth + 4.0f;
    constexpr float cameraReach = 0.8f * WorldConstants::CellWidth + 2.0f, cameraClearance = 2.0f;
    const auto expectClear = [&](std::span<const Vector3> corners, std::span<const uint32_t> indices, float cameraTop,
                                 const std::string& what) {
        Bounds around = Bounds::FromMinMax(corners.front(), corners.front());
        for (const Vector3& corner : corners) around.Encapsulate(corner);
        for (float x = -runnerReach; x <= runnerReach; x += 0.5f) {
            for (float z = around.Min().z; z <= around.Max().z; z += 0.5f) {
                const float roof = LowestFaceAbove(corners, indices, {x, z}, 5.0f);
                const float lowest = std::abs(x) <= cameraReach ? cameraTop + cameraClearance : jumpTop;
                ASSERT_GE(roof, std::max(lowest, jumpTop)) << what << " over x " << x << ", z " << z;
            }
        }
    };
    const float tunnelTop = TopOfVolume("tunnel"), gateTop = TopOfVolume("gate");
    for (const char* city : {"newyork", "berlin", "bali", "sanfrancisco", "peru", "lapland"}) {
        SCOPED_TRACE(city);
        for (const char* part : {"TunnelLeft", "TunnelRight", "Gate"}) {
            const Mesh& mesh = *Resources::Load<Mesh>(fmt::format("models/world/{}#{}", city, part));
            expectClear(mesh.Vertices(), mesh.Data().indices, part[0] == 'G' ? gateTop : tunnelTop, part);
        }
        const Theme& theme = *Resources::Load<ThemeConfig>(fmt::format("world/cities/{}_config", city))->Theme;
        const Node* gate =
            Instantiate(theme.RequestAssets(Resources::Load<ThemedAssetType>("world/kinds#Gate")).front())->GetNode();
        for (const MeshRenderer* dressing : gate->GetComponentsInChildren<MeshRenderer>(true)) {
            if (dressing->GetNode() == gate) continue;
            ASSERT_TRUE(dressing->SharedMesh()) << dressing->Name();
            std::vector<Vector3> placed;
            for (const Vector3& local : dressing->SharedMesh()->Vertices()) {
                placed.push_back(dressing->GetNode()->TransformPoint(local));
            }
            expectClear(placed, dressing->SharedMesh()->Data().indices, gateTop, dressing->Name());
        }
    }
}

TEST_F(Themes, ARepeatedRequestWaitsForTheLoadAndAnotherCityReplacesIt) {
    themes.TravelTo("peru");
    themes.TravelTo("bali");
    themes.TravelTo("Bali");
    EXPECT_THAT(arrivals, IsEmpty());
    AwaitArrivals(1);
    EXPECT_THAT(arrivals, ElementsAre("bali"));

    Settle();
    themes.TravelTo("BALI");
    EXPECT_THAT(arrivals, ElementsAre("bali", "bali"));
    EXPECT_THAT(Chunks(), testing::Not(IsEmpty()));
}

TEST_F(Themes, ArrivingMayStartTheNextTravel) {
    themes.OnSequenceDone.AddListener(&listener, [this](const std::string& city) {
        if (city == "peru") themes.TravelTo("berlin");
    });
    themes.TravelTo("peru");
    AwaitArrivals(2);
    EXPECT_THAT(arrivals, ElementsAre("peru", "berlin"));
}

TEST_F(Themes, AnUnknownCityGivesWayToTheFeaturedOrBuiltInOne) {
    themes.TravelTo("atlantis");
    AwaitArrivals(1);
    EXPECT_THAT(arrivals, ElementsAre(ThemeSystem::GetFeaturedOrBuiltInCityID()));
    EXPECT_FALSE(themes.HasTravelled());
    TakeErrors();
}

// Each trip's analytics name the city it came from: coming home from Peru was reported as from the featured city.
TEST_F(Themes, ATravelSaysWhichCityItCameFrom) {
    std::vector<std::string> trips;
    AppManagers::Analytics().OnEvent.AddListener(&listener, [&](const AnalyticsDataEvent& event) {
        if (event.Name() != "city_travel") return;
        std::map<std::string, std::string> values;
        for (const AnalyticsParameter& parameter : event.GetParameters()) {
            if (const auto* text = std::get_if<std::string>(&parameter.value)) values[parameter.key] = *text;
        }
        trips.push_back(values["previous_city"] + " > " + values["city"]);
    });
    const std::string home = ThemeSystem::GetFeaturedOrBuiltInCityID();
    Enter(home);
    trips.clear();
    themes.TravelTo("peru");
    AwaitArrivals(1);
    // A trip given up on the way is no stop: the next one still comes from Peru.
    themes.TravelTo("bali");
    themes.TravelTo("berlin");
    AwaitArrivals(2);
    themes.TravelTo(home);
    AwaitArrivals(3);
    EXPECT_THAT(trips, ElementsAre(home + " > peru", "peru > berlin", "berlin > " + home));
}

TEST_F(Themes, ATravelEndsEvenWhenNoCityLoads) {
    for (const AssetFile* file : Resources::Files("world/cities/")) Resources::AddFile(file->Name(), "type: Curve");
    themes.TravelTo("bali");
    AwaitArrivals(1);
    EXPECT_THAT(arrivals, ElementsAre(""));
    EXPECT_EQ(themes.CurrentCity(), "");
    EXPECT_TRUE(TakeError("No city could be loaded"));
    TakeErrors();
}

TEST_F(Themes, ARouteWithoutASectionDoesNotHoldUpTheTravel) {
    SystemProvider::Register(
        *Author<RouteGenerationSystem>("bare", "{type: RouteGenerationSystem, routeConfig: {type: RouteConfig}}"));
    SystemProvider::GetSystem<RouteGenerationSystem>()->Initialize();
    themes.Initialize();
    themes.TravelTo("bali");
    AwaitArrivals(1);
    EXPECT_TRUE(themes.IsRouteReady());
    EXPECT_TRUE(TakeError("The route is empty"));
}

TEST_F(Themes, AThemeInheritsReplacesAndRemovesItsParentsPieces) {
    const Theme* theme = Author<Theme>("child", R"(
type: Theme
parent: world/themes#Base
parentOverride: [{type: world/kinds#Signal, inheritParentAssets: false}, {type: world/kinds#Ramp}]
groups: [{entries: [{type: world/kinds#Shutter, templates: [world/blanks/piece]}, {type: world/kinds#PowerBox}]}]
)");
    const std::pair<std::string, std::string> cases[] = {
        {"Signal", ""}, {"Ramp", "Ramp"}, {"Shutter", "piece"}, {"PowerBox", "PowerBox"}, {"Cab", ""}};
    for (const auto& [kind, piece] : cases) {
        const ThemedAssets assets = theme->RequestAssets(Resources::Create<ThemedAssetType>(kind));
        EXPECT_EQ(assets.empty() ? "" : assets.front()->Name(), piece) << kind;
    }

    Author<Theme>("loop", "{type: Theme, parent: loop}");
    EXPECT_TRUE(TakeError("More than 10 parents"));
}

// What a piece shows is chosen again at each placement: the gate's lantern hangs over either outer lane, beside the
// clocks rather than in front of their hands (the railway's, 7 across the middle of the girder, and the side ones or
// the pennants), and a tunnel's adverts are there only for a player of an age to see them.
TEST_F(Themes, PiecesAreDressedAfreshAtEachPlacement) {
    const Theme& theme = *Resources::Load<ThemeConfig>("world/cities/newyork_config")->Theme;
    auto piece = [&](const std::string& kind) {
        return Instantiate(theme.RequestAssets(Resources::Load<ThemedAssetType>("world/kinds#" + kind)).front());
    };
    auto across = [](const Node* node) {
        const Bounds bounds = node->GetComponent<MeshRenderer>()->WorldBounds();
        return std::pair{bounds.Min().x, bounds.Max().x};
    };
    Node* gateway = Spawn("TriggerBase: {}");
    ThemedAsset* gate = piece("Gate");
    std::set<float> lanes;
    for (int use = 0; use < 40; ++use) {
        gate->OnAssetDespawned.Raise();
        gate->PlaceAssetAtParent(gateway, Math::Zero);
        lanes.insert(gate->GetNode()->Find("Lantern")->LocalPosition().x);
        const auto [left, right] = across(gate->GetNode()->Find("Lantern/Glass"));
        EXPECT_TRUE(left > 7.0f || right < -7.0f) << left << " to " << right;
        for (const char* name : {"ClockLeft", "ClockRight", "PennantLeft", "PennantRight"}) {
            const auto [from, to] = across(gate->GetNode()->Find(name));
            EXPECT_TRUE(right < from || left > to) << name << " at " << from << " to " << to;
        }
    }
    EXPECT_EQ(lanes, (std::set<float>{-20.0f, 20.0f}));

    ThemedAsset* portal = piece("TunnelPortal");
    for (const auto& [age, shown] : {std::pair{30, true}, {8, false}}) {
        AppManagers::DataProtection().SetUserAge(age);
        portal->PlaceAssetAtParent(nullptr, Math::Zero);
        EXPECT_EQ(portal->GetNode()->Find("Adverts/Left")->ActiveSelf(), shown) << age;
    }
}

TEST_F(Themes, AFilledSkylineWrapsWithoutGaps) {
    const ThemeConfig& city = *Resources::Load<ThemeConfig>("world/cities/newyork_config");
    Node* parent = Node::Create("Background");
    const auto layer = BackgroundLayerController::CreateLayerController(
        *parent, city.BackgroundLayers[1], *Resources::Load<Material>("materials/skyline"));
    layer->Prepare(city.Limits);
    const float halfViewWidth = 0.66f * city.DistanceFromPlayer;
    for (int step = 0; step < 300; ++step) {
        layer->Update(700.0f);
        std::map<float, float> spans;
        for (const auto* piece : parent->GetComponentsInChildren<BackgroundLayerObject>()) {
            spans[piece->GetBounds().Min().x] = piece->GetBounds().Max().x;
        }
        float covered = -halfViewWidth;
        for (const auto [left, right] : spans) {
            ASSERT_LE(left, covered + 0.1f);
            covered = right;
        }
        ASSERT_GE(covered, halfViewWidth);
    }
}

}  // namespace
}  // namespace Quarn::Corvane
