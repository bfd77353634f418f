// Plays at random, to find what no script thought of.

#include <random>
#include <set>

#include "drive/command.h"
#include "drive/screen_view.h"
#include "drive/script.h"
#include "platform/command_line.h"

namespace Quarn::Corvane {
namespace {

// One player lasts for the whole command, so its random sequence and its set of views carry on
// from round to round. The standard fixes what mt19937_64 yields for a seed, so the same seed
// gives the same numbers.
class Monkey {
public:
    explicit Monkey(Driver& driver) : _driver(driver), _random(driver.Options().seed) {}

    void PlayRound() {
        for (int action = 0; action < ActionsInRound; ++action) {
            Act();
            // Often too fast for a transition to end.
            _driver.Step(Below(3) == 0 ? Below(60) : Below(6));
            _viewsSeen.insert(View());
        }
        Run("focus on");
        FindTheWayHome();
    }

    const std::set<std::string>& ViewsSeen() const { return _viewsSeen; }

private:
    static constexpr int ActionsInRound = 80;
    // Each try waits 0.6, so a round gives up after some 600 seconds of waiting.
    static constexpr int TriesToGetHome = 1000;

    static std::string View() { return DriveValue::ReadAll().GetString("view"); }
    // The limit must not be zero, as it is the divisor. Below(3) yields 0, 1 or 2.
    int Below(size_t limit) { return static_cast<int>(_random() % limit); }
    const char* OneOf(std::initializer_list<const char*> choices) { return choices.begin()[Below(choices.size())]; }
    Vector2 Anywhere() { return {Below(_driver.Options().size.x), Below(_driver.Options().size.y)}; }
    void Run(const std::string& lines) { ScriptRunner(_driver).Run(lines); }

    // One roll from 0 to 99 is held against rising bounds, so the gap between two bounds is the
    // chance in percent: 50 for a button, 58 - 50 = 8 for a tap anywhere, down to 2 for the clock.
    void Act() {
        const int roll = Below(100);
        if (roll < 50) return TapAButton();
        if (roll < 58) return _driver.Tap(Anywhere());
        if (roll < 63) return _driver.Drag(Anywhere(), Anywhere(), 0.2);
        if (roll < 82) return Run(OneOf({"swipe left", "swipe right", "swipe up", "swipe down", "double-tap"}));
        if (roll < 91) return Run("key escape");
        if (roll < 95) return Run("wait 3");
        // The second script moves the clock while focus is off, as when a player comes back after
        // more than an hour.
        if (roll < 98) return Run(OneOf({"focus off\nfocus on", "focus off\nwait 1\nclock +4000\nfocus on"}));
        Run(OneOf({"clock +3600", "clock +86400", "clock +3000000", "clock -7200", "clock -200000"}));
    }

    void TapAButton() {
        const ScreenView view;
        std::vector<Vector2> places;
        for (const ScreenElement& element : view.Elements()) {
            if (element.isButton && !view.Obstacle(element)) places.push_back(element.position);
        }
        // The test for an empty list must come first, or Below would divide by zero.
        _driver.Tap(places.empty() ? Anywhere() : places[Below(places.size())]);
    }

    /// As a lost player would: any button, or the back key.
    void FindTheWayHome() {
        for (int attempt = 0; attempt < TriesToGetHome; ++attempt) {
            _driver.Wait(0.6);
            const bool isHome = View() == "020_MainMenu" || View() == "021_MainMenuFTUE";
            // The view and the run state must both say menu, since one may change before the
            // other.
            if (isHome && DriveValue::ReadAll()["runState"] == "MainMenu") return;
            Below(4) == 0 ? Run("key escape") : TapAButton();
        }
        throw DriveError("found no way out of " + View());
    }

    Driver& _driver;
    std::mt19937_64 _random;
    std::set<std::string> _viewsSeen;
};

const DriveCommand monkey(
    "monkey ROUNDS", "taps, swipes, goes back, loses focus and moves the clock at random; each round must get home",
    [](Driver& driver, const DriveArguments& words) {
        Monkey player(driver);
        // A round that throws ends the command here, before any views are printed.
        for (double rounds = ParseNumber(words[0], 0, 1e6); rounds >= 1; --rounds) player.PlayRound();
        for (const std::string& view : player.ViewsSeen()) driver.Output() << view << ' ';
        driver.Output() << std::endl;
    });

}  // namespace
}  // namespace Quarn::Corvane
