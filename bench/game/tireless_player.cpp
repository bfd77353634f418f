/*
 * Plays the game through short scripts of touches and keys, so that a caller can ask for run after
 * run whatever screens come between. The current view's name decides whether a run is on, which
 * touches leave a screen and when home is reached. The autoplayer is made once a run is playing
 * and dropped as soon as the way home begins.
 */
#include "tireless_player.h"

#include <iostream>

#include "drive/script.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/scene/scenes.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/game_links.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view RunView = "100_Hud";

}  // namespace

// A view without a case of its own gets the back key, and so does an empty name.
std::string WayOutOf(std::string_view view) {
    if (view == RunView) return "key escape\ntap Quit\ntap Leave";
    if (view == "800_NewHighScore") return "wait-for Hint\ntap Continue";
    if (view == "700_WorldMap") return "tap Home";
    // A box opens, and its prizes go, by taps: the back key alone leaves a box shut.
    if (view == "410_OpenLootbox") return "wait 1\ntap Box\nwait-for 401_RewardDetails\nwait 3\ntap Box";
    return "key escape";
}

std::string CurrentViewName() {
    // The check comes first, so that asking before the UI exists gives an empty name without going
    // to the navigator.
    const NavigationContextPtr context = UIManager::IsInstantiated() ? Navigator().CurrentViewContext() : nullptr;
    return context ? context->ViewName() : "";
}

TirelessPlayer::TirelessPlayer(DriveOptions options) : _driver(std::move(options), std::cout) {
    ScriptRunner(_driver).Run(fmt::format("skip-tutorial\nwait-for {}\nwait 1", HomeView));
}

void TirelessPlayer::Steer() {
    // After a crash the autoplayer is still set but the view has changed, so this starts a new
    // run, by way of home.
    if (!IsRunning()) StartRun();
    _autoplayer->Play(1.0f / FramesPerSecond);
}

void TirelessPlayer::GoHome() {
    _autoplayer.reset();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string view = CurrentViewName();
        // Drawn before the test, so that the home screen is drawn as well.
        Draw();
        if (view == HomeView) return;
        // The wait gives the next view time to appear before its name is read. After 100 tries the
        // loop gives up and throws.
        ScriptRunner(_driver).Run(WayOutOf(view) + "\nwait 1");
    }
    throw DriveError("found no way home from " + CurrentViewName());
}

void TirelessPlayer::Draw() {
    Graphics::DrawFrame();
    if (Display* display = Display::Current()) display->Present();
}

bool TirelessPlayer::IsRunning() const { return _autoplayer && CurrentViewName() == RunView; }

void TirelessPlayer::StartRun() {
    GoHome();
    ScriptRunner(_driver).Run("tap Play\nwait-until runState == Playing 10");
    // The motor is fetched only after the script has waited for the run to be playing.
    _autoplayer.emplace(*GameLinks::MainMotor());
}

}  // namespace Quarn::Corvane
