// The commands that look at the interface.

#include "drive/command.h"
#include "drive/screen_view.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scenes.h"
#include "platform/command_line.h"

namespace Quarn::Corvane {
namespace {

/// Long enough for any transition to end, in seconds.
constexpr double TouchPatience = 10;

/// Whether it is visible in the interface, the name of the current view, or an active node of the world.
bool IsPresent(const std::string& name) {
    if (!ScreenView().Find(name).empty() || DriveValue::ReadAll()["view"] == name) return true;
    const Node* node = Scenes::FindNode(name);
    return node && !node->GetComponentInChildren<UIComponent>();
}

/// Waits, as a player would, until it can be touched and has stopped sliding.
Vector2 PlaceToTouch(Driver& driver, const std::string& name) {
    std::string obstacle;
    std::optional<Vector2> place;
    const auto isReady = [&] {
        const ScreenView view;
        const std::optional<Vector2> before = std::exchange(place, std::nullopt);
        obstacle = "it is not on the screen";
        for (const ScreenElement* element : view.Find(name)) {
            const std::optional<std::string> inTheWay = view.Obstacle(*element);
            obstacle = inTheWay.value_or("it keeps moving");
            if (inTheWay) continue;
            place = element->position;
            break;
        }
        return place && before && glm::distance(*place, *before) < 2.0f;
    };
    if (!driver.WaitUntil(isReady, TouchPatience)) throw DriveError(obstacle);
    return *place;
}

void WaitFor(Driver& driver, const DriveArguments& words) {
    if (!driver.WaitUntil([&] { return IsPresent(words[0]); })) throw DriveError("timed out");
}

void WaitGone(Driver& driver, const DriveArguments& words) {
    if (!driver.WaitUntil([&] { return !IsPresent(words[0]); })) throw DriveError("timed out");
}

void Tap(Driver& driver, const DriveArguments& words) { driver.Tap(PlaceToTouch(driver, words[0])); }

/// Fails when nothing of that name shows, or something drawn over it would take a touch meant for it.
void ExpectInSight(Driver&, const DriveArguments& words) {
    const ScreenView view;
    const auto found = view.Find(words[0]);
    if (found.empty()) throw DriveError("it is not on the screen");
    for (const ScreenElement* element : found) {
        const std::optional<std::string> inTheWay = view.Obstacle(*element);
        if (inTheWay && inTheWay->starts_with("it is covered")) throw DriveError(*inTheWay);
    }
}

Rect OnScreen(const ScreenElement& element) {
    const Canvas* canvas = element.node->GetComponentInParent<Canvas>();
    return RectTransform::Of(element.node)->ScreenRect(canvas ? canvas->GetCamera() : nullptr);
}

/// Fails when nothing of either name shows, or when anything of the one overlaps anything of the other.
void ExpectApart(Driver&, const DriveArguments& words) {
    const ScreenView view;
    const auto first = view.Find(words[0]);
    const auto second = view.Find(words[1]);
    if (first.empty() || second.empty())
        throw DriveError(fmt::format("{} is not on the screen", words[first.empty() ? 0 : 1]));
    for (const ScreenElement* one : first) {
        for (const ScreenElement* other : second) {
            if (OnScreen(*one).Overlaps(OnScreen(*other))) {
                throw DriveError(fmt::format("{} overlaps {}", one->node->Path(), other->node->Path()));
            }
        }
    }
}

void Drag(Driver& driver, const DriveArguments& words) {
    const Vector2 offset(ParseNumber(words[1], -1e4, 1e4), ParseNumber(words[2], -1e4, 1e4));
    const Vector2 scale = Vector2(driver.Options().size) / Vector2(Canvas::ReferenceWidth, Canvas::ReferenceHeight);
    const Vector2 from = PlaceToTouch(driver, words[0]);
    // Resting before the lift keeps a list from coasting on.
    driver.Drag(from, from + offset * std::min(scale.x, scale.y), 0.3, 0.3);
}

void Tree(Driver& driver, const DriveArguments&) {
    const ScreenView view;
    for (const ScreenElement& element : view.Elements()) {
        if (!element.isButton && element.text.empty()) continue;
        const std::optional<std::string> obstacle = element.isButton ? view.Obstacle(element) : std::nullopt;
        driver.Output() << fmt::format("{} {}{} at {:.0f},{:.0f}{}\n", element.isButton ? "button" : "text  ",
                                       element.node->Path(), element.text.empty() ? "" : " \"" + element.text + '"',
                                       element.position.x, element.position.y, obstacle ? " (" + *obstacle + ")" : "");
    }
    driver.Output().flush();
}

const DriveCommand commands[] = {
    {"wait-for NAME", "runs frames until a node, Ancestor/Node, label or view of that name shows", WaitFor},
    {"wait-gone NAME", "runs frames until it no longer shows", WaitGone},
    {"tap NAME", "touches a node or label at its place, once nothing covers it", Tap},
    {"expect-in-sight NAME", "tests that whatever shows of that name is covered by nothing", ExpectInSight},
    {"expect-apart NAME NAME", "tests that nothing of the one name overlaps anything of the other on the screen",
     ExpectApart},
    {"drag NAME DX DY", "drags from there, in canvas units with y up", Drag},
    {"tree", "prints the visible buttons and texts", Tree},
};

}  // namespace
}  // namespace Quarn::Corvane
