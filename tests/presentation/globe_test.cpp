#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "drive/driver.h"
#include "drive/script.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"

namespace Quarn::Corvane {
namespace {

/// The world map in the real game on a screen of 3:4, the shape that shows the most of the globe.
TEST(Globe, IsDrawnWithinTheBudgetWhileItTurnsAndZooms) {
    std::ostringstream output;
    Driver driver({.size = {96, 128}}, output);
    const std::unique_ptr<Display> display = Display::OpenOffscreen(driver.Options().size);
    ScriptRunner(driver).Run(
        "skip-tutorial\nwait-for 020_MainMenu\nwait 1\ntap OpenMap\nwait-for 700_WorldMap\nwait 1");

    FrameStats most;
    const auto measure = [&] {
        Graphics::DrawFrame();
        most.triangles = std::max(most.triangles, Graphics::Stats().triangles);
        most.drawCalls = std::max(most.drawCalls, Graphics::Stats().drawCalls);
    };
    measure();
    ScriptRunner(driver).Run("drag Surface 400 0\nwait 0.5");
    measure();
    ScriptRunner(driver).Run("tap Berlin\nwait 1.5");
    measure();

    EXPECT_GT(most.triangles, 10'000) << "the globe is drawn";
    EXPECT_LE(most.triangles, 50'000);
    EXPECT_LE(most.drawCalls, 150);
}

}  // namespace
}  // namespace Quarn::Corvane
