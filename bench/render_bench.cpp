/*
 * Measures drawing a street scene to an offscreen display, along with its triangles and draw
 * calls. The scene is built once before the timing, and no application frame runs afterwards, so
 * each iteration draws the same still view.
 */
#include <benchmark/benchmark.h>

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/application.h"

namespace Quarn {
namespace {

constexpr int Triangles = 50'000;

void Place(const std::string& model, Vector3 position) {
    Instantiate(Resources::Load<Node>("models/" + model), position, Math::Identity);
}

/// A run's view of a real street, with rows of coins added until enough triangles are in view.
void BuildStreet() {
    Node* eye = Node::Create("Camera");
    eye->SetLocalPose({0, 24, -30}, Math::FromEuler(14, 0, 0), Math::One);
    eye->AddComponent<Camera>()->SetFieldOfView(68);
    Material* sky = Resources::Load<Material>("materials/sky");
    RenderSettings::Current() = {true, sky->GetColor("_BottomColor"), 250, 950, sky};
    Shader::SetGlobalFloat("_BendX", -0.0005f);
    Shader::SetGlobalFloat("_BendY", -0.0003f);

    Place("characters/rig", Math::Zero);
    for (int block = 0; block < 11; ++block) {
        // Starts one block behind the origin: block 0 lies at z -90 and block 10 at 810, while the
        // model names count from 1.
        const float z = static_cast<float>(block - 1) * 90;
        Place(fmt::format("world/newyork#Left{}", block + 1), {0, 0, z});
        Place(fmt::format("world/newyork#Right{}", block + 1), {0, 0, z});
        Place(block % 2 ? "world/shared#JumpBarrier" : "world/shared#RollBarrier", {0, 0, z + 160});
        // Every third block from 0 gets a boxcar and the others a cab, on alternating sides: block
        // 3 has a boxcar at x -20, z 310.
        Place(block % 3 ? "world/newyork#Cab1" : "world/newyork#Boxcar1", {block % 2 ? -20 : 20, 0, z + 130});
        if (block % 2 != 0) continue;
        for (const int lane : {-20, 0, 20}) Place("world/newyork#TrackNormal", {lane, 0, z});
    }
    // The triangle count comes from drawing, so each new row is drawn before the next test. The
    // limit of 500 rows ends the loop even if the target is not reached.
    for (int row = 0; row < 500 && Graphics::Stats().triangles < Triangles; ++row) {
        // Forty rows lie 12 apart, then the next forty start again 28 higher: row 45 is at y 33, z
        // 80.
        for (const int lane : {-20, 0, 20}) Place("pickups/coin", {lane, 5 + row / 40 * 28, 20 + row % 40 * 12});
        Graphics::DrawFrame();
    }
}

// Must stay within 16 ms and 150 draw calls on the software renderer.
void DrawStreet(benchmark::State& state) {
    const auto display = Display::OpenOffscreen({540, 960});
    const Application application;
    Screen::SetSize(display->Size());
    BuildStreet();
    // Presents what building the street has drawn, so that it is not left to the first timed
    // iteration.
    display->Present();
    for (auto _ : state) {
        Graphics::DrawFrame();
        display->Present();
    }
    state.counters["triangles"] = Graphics::Stats().triangles;
    state.counters["draw_calls"] = Graphics::Stats().drawCalls;
}
// Wall time also counts waiting for other threads, which the main thread's CPU time would leave
// out.
BENCHMARK(DrawStreet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Quarn
