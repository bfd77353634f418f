// The commands that know nothing of what is on the screen.

#include <compare>

#include "drive/command.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "platform/command_line.h"
#include "serialization/json/json_parser.h"

namespace Quarn::Corvane {
namespace {

constexpr double Day = 24 * 60 * 60;

/// Picks by the word; throws when it is none of the choices.
template <class T>
T Choose(const std::string& word, std::initializer_list<std::pair<std::string_view, T>> choices) {
    for (const auto& [name, value] : choices) {
        if (name == word) return value;
    }
    throw DriveError("\"" + word + "\" is not one of the choices; see --help");
}

/// As a script writes it: JSON, but strings without their quotes.
std::string ValueText(const std::string& key) {
    const JsonDict state = DriveValue::ReadAll();
    const JsonValue* value = state.Find(key);
    if (!value) throw DriveError("the state has no \"" + key + "\"");
    return value->AsString() ? *value->AsString() : JsonParser::SerializeDom(*value);
}

/// Tests KEY OP VALUE. Numbers have an order; other texts are only equal or not.
bool Holds(const DriveArguments& words) {
    const std::string actual = ValueText(words[0]);
    const std::optional<double> left = JsonValue(actual).ToDouble();
    const std::optional<double> right = JsonValue(words[2]).ToDouble();
    std::partial_ordering order = std::partial_ordering::unordered;
    if (left && right) order = *left <=> *right;
    if (actual == words[2]) order = std::partial_ordering::equivalent;
    return Choose<bool>(words[1], {{"==", order == 0},
                                   {"!=", order != 0},
                                   {"<", order < 0},
                                   {"<=", order <= 0},
                                   {">", order > 0},
                                   {">=", order >= 0}});
}

void Wait(Driver& driver, const DriveArguments& words) { driver.Wait(ParseNumber(words[0], 0, Day)); }

void WaitUntil(Driver& driver, const DriveArguments& words) {
    const double seconds = words.size() > 3 ? ParseNumber(words[3], 0, Day) : Driver::Patience;
    if (!driver.WaitUntil([&] { return Holds(words); }, seconds)) {
        throw DriveError(fmt::format("timed out; {} is {}", words[0], ValueText(words[0])));
    }
}

void Expect(Driver&, const DriveArguments& words) {
    if (!Holds(words)) throw DriveError(fmt::format("{} is {}", words[0], ValueText(words[0])));
}

void Swipe(Driver& driver, const DriveArguments& words) {
    driver.Swipe(Choose<Vector2>(words[0], {{"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, 1}}, {"down", {0, -1}}}));
}

void DoubleTap(Driver& driver, const DriveArguments&) { driver.DoubleTap(); }

void PressKey(Driver& driver, const DriveArguments& words) {
    const std::optional<Key> key = Input::KeyNamed(words[0]);
    if (!key) throw DriveError("there is no such key");
    for (const bool down : {true, false}) {
        Input::FeedKey(*key, down);
        driver.Step();
    }
}

void Focus(Driver& driver, const DriveArguments& words) {
    Application::Current().SetFocus(Choose<bool>(words[0], {{"on", true}, {"off", false}}));
    driver.Step();
}

void MoveClock(Driver& driver, const DriveArguments& words) {
    const TimeSpan span = TimeSpan::FromSeconds(ParseNumber(words[0], -1e10, 1e10));
    SimulatedClock& clock = driver.GameClock();
    // Time can only pass; going back is the user changing the device's date.
    span > TimeSpan::Zero() ? clock.Advance(span) : clock.SetUtcNow(clock.UtcNow() + span);
    driver.Step();
}

void Screenshot(Driver& driver, const DriveArguments& words) { driver.Screenshot(words[0]); }
void State(Driver& driver, const DriveArguments&) { driver.Output() << DriveValue::ReadAll().Serialize() << std::endl; }
void Allow(Driver& driver, const DriveArguments& words) { driver.Allow(words[0]); }

const DriveCommand commands[] = {
    {"wait SECONDS", "runs frames", Wait},
    {"wait-until KEY OP VALUE [SECONDS]", "runs frames until the expectation holds", WaitUntil},
    {"expect KEY OP VALUE", "tests a value of the state; OP is == != < <= > or >=", Expect},
    {"swipe left|right|up|down", "swipes from the middle of the screen", Swipe},
    {"double-tap", "taps the middle of the screen twice", DoubleTap},
    {"key NAME", "presses a key, such as escape, space or left", PressKey},
    {"focus on|off", "gives or takes the window's focus", Focus},
    {"clock +SECONDS", "lets time pass without frames; a negative number sets the date back", MoveClock},
    {"screenshot FILE", "saves a PNG", Screenshot},
    {"state", "prints the state as one line of JSON", State},
    {"allow TEXT", "from here on, logged errors that contain the text do not fail the script", Allow},
};

const DriveValue frame("frame", []() -> JsonValue { return Time::FrameCount(); });

}  // namespace
}  // namespace Quarn::Corvane
