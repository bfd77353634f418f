/*
 * Plays the listed cities in the real game, each on its own date, and checks that the city loads,
 * keeps the runner in view and stays within the drawing budget. The driver's date decides which
 * city ThemeSystem reports. A script starts the run and an autoplayer steers it for 15 seconds,
 * then for 6 more after a jetpack. The highest counts of both stretches gather in one FrameStats,
 * which is judged at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "drive/autoplayer.h"
#include "drive/script.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/scene/scenes.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/theme/theme_system.h"

namespace Quarn::Corvane {
namespace {

struct Visit {
    const char* city;
    int month;
    int dayOfMonth;  ///< On which it is featured.
};

/// The real game on a screen of 3:4, the shape that shows the most.
class City : public testing::TestWithParam<Visit> {
protected:
    void Play(const std::string& lines) { ScriptRunner(driver).Run(lines); }

    /// Draws five frames a second, and checks in every frame that the runner is well inside the picture.
    void RunAndMeasure(int seconds) {
        CharacterMotor& motor = *Scenes::FindFirst<CharacterMotor>();
        Autoplayer player(motor);
        // Every frame is stepped, but only frames 0, 12, 24 and so on are drawn: 15 seconds give
        // 900 steps and 75 pictures.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            player.Play(1.0f / 60.0f);
            driver.Step();
            const Vector2 onScreen(Camera::Main()->WorldToViewportPoint(motor.WorldBodyCenterPosition()));
            ASSERT_LT(glm::distance(onScreen, Vector2(0.5f)), 0.45f) << "the camera has lost the runner";
            if (frame % 12 != 0) continue;
            Graphics::DrawFrame();
            most.triangles = std::max(most.triangles, Graphics::Stats().triangles);
            most.drawCalls = std::max(most.drawCalls, Graphics::Stats().drawCalls);
        }
    }

    std::ostringstream output;
    // The order of output, driver and display matters, as each initialiser uses the member before
    // it.
    Driver driver{{.size = {96, 128}, .date = DateTime(2027, GetParam().month, GetParam().dayOfMonth, 12)}, output};
    std::unique_ptr<Display> display = Display::OpenOffscreen(driver.Options().size);
    FrameStats most;
};

TEST_P(City, LoadsOnItsDayAndIsDrawnWithinTheBudget) {
    Play("skip-tutorial\nwait-for 020_MainMenu");
    ASSERT_EQ(ThemeSystem::Instance().CurrentCity(), GetParam().city);

    Play("tap Play");
    RunAndMeasure(15);
    Play("raise JetpackPickedUp");
    RunAndMeasure(6);

    Play("expect distance > 1500");
    // The lower bound catches an almost empty picture, which would pass both upper ones.
    EXPECT_GT(most.triangles, 10'000);
    EXPECT_LE(most.triangles, 50'000);
    EXPECT_LE(most.drawCalls, 150);
}

INSTANTIATE_TEST_SUITE_P(All, City,
                         testing::Values(Visit{"berlin", 2, 3}, Visit{"bali", 1, 9}, Visit{"sanfrancisco", 1, 15},
                                         Visit{"peru", 1, 21}, Visit{"newyork", 1, 27}, Visit{"lapland", 12, 24}),
                         [](const auto& info) { return std::string(info.param.city); });

}  // namespace
}  // namespace Quarn::Corvane
