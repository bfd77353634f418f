// The commands that know nothing of what is on the screen.

#include <algorithm>
#include <compare>
#include <ranges>

#include "app/app_core.h"
#include "drive/command.h"
#include "engine/core/task.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/bitmap.h"
#include "platform/command_line.h"
#include "platform/files.h"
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

/// Tests ACTUAL OP EXPECTED. Numbers have an order; other texts are only equal or not.
bool Holds(const std::string& actual, const std::string& op, const std::string& expected) {
    const std::optional<double> left = JsonValue(actual).ToDouble();
    const std::optional<double> right = JsonValue(expected).ToDouble();
    std::partial_ordering order = std::partial_ordering::unordered;
    if (left && right) order = *left <=> *right;
    if (actual == expected) order = std::partial_ordering::equivalent;
    return Choose<bool>(op, {{"==", order == 0},
                             {"!=", order != 0},
                             {"<", order < 0},
                             {"<=", order <= 0},
                             {">", order > 0},
                             {">=", order >= 0}});
}

/// A value of a profile file as it lies on disk, by a path of keys and list indices such as "currencies.1.value". A
/// member that an object of the file leaves out, as it does a value at its default, reads as "absent".
std::string SavedValueText(const std::string& file, const std::string& path) {
    const std::filesystem::path location = AppCore::PersistentPath() / "profile" / file;
    if (!Files::Exists(location)) throw DriveError("no profile file " + file + " has been saved");
    JsonValue value = JsonParser::DeserializeDom(Files::ReadAll(location));
    // A model's file holds its data as a JSON text.
    if (const auto dict = value.AsDict(); dict && dict->Find("data") && dict->Find("data")->AsString())
        value = JsonParser::DeserializeDom(*dict->Find("data")->AsString());
    for (const auto part : std::views::split(path, '.')) {
        const std::string key(part.begin(), part.end());
        const JsonValue* next = nullptr;
        if (const auto dict = value.AsDict()) next = dict->Find(key);
        if (const auto list = value.AsList(); list && !key.empty() && std::ranges::all_of(key, ::isdigit)) {
            const size_t index = std::stoul(key);
            if (index < list->size()) next = &(*list)[index];
        }
        const bool isLast = part.end() == path.end();
        if (!next && isLast && value.AsDict()) return "absent";
        if (!next) throw DriveError(file + " has no \"" + path + "\"");
        JsonValue child = *next;  // It belongs to the value that it replaces.
        value = std::move(child);
    }
    return value.AsString() ? *value.AsString() : JsonParser::SerializeDom(value);
}

void ExpectSaved(Driver&, const DriveArguments& words) {
    const std::string actual = SavedValueText(words[0], words[1]);
    if (!Holds(actual, words[2], words[3])) throw DriveError(fmt::format("{} of {} is {}", words[1], words[0], actual));
}

/// A picture that the game saved, by its path in the data folder, must show something: not one colour all over, as
/// a picture of a frame that was never drawn is.
void ExpectPicture(Driver&, const DriveArguments& words) {
    const std::filesystem::path location = AppCore::PersistentPath() / words[0];
    if (!Files::Exists(location)) throw DriveError("no picture " + words[0] + " has been saved");
    const std::string bytes = Files::ReadAll(location);
    const Bitmap picture = Bitmap::Decode(bytes);
    const bool isBlank = std::ranges::all_of(picture.pixels, [&](Color32 pixel) { return pixel == picture.pixels[0]; });
    if (picture.pixels.empty() || isBlank) throw DriveError(words[0] + " is blank");
}

void Wait(Driver& driver, const DriveArguments& words) { driver.Wait(ParseNumber(words[0], 0, Day)); }

void WaitUntil(Driver& driver, const DriveArguments& words) {
    const double seconds = words.size() > 3 ? ParseNumber(words[3], 0, Day) : Driver::Patience;
    if (!driver.WaitUntil([&] { return StateHolds(words); }, seconds)) {
        throw DriveError(fmt::format("timed out; {} is {}", words[0], ValueText(words[0])));
    }
}

void Expect(Driver&, const DriveArguments& words) {
    if (!StateHolds(words)) throw DriveError(fmt::format("{} is {}", words[0], ValueText(words[0])));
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
    // The stand-in server keeps this clock too. A request on its way reaches it before the date moves, as one reaches
    // a real server, whose clock does not leap with the device's.
    FinishWorkerJobs();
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
    {"expect-saved FILE KEY OP VALUE",
     "tests a value of a saved profile file, such as: expect-saved wallet.json currencies.1.value > 0; a member "
     "that the file leaves out is absent",
     ExpectSaved},
    {"expect-picture FILE", "tests that a PNG that the game saved in its data folder is not blank", ExpectPicture},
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

bool StateHolds(const DriveArguments& words) { return Holds(ValueText(words[0]), words[1], words[2]); }

}  // namespace Quarn::Corvane
