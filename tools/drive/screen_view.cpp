/*
 * Takes stock of what the interface shows and finds elements in it by node path or by text. The
 * constructor walks the canvases from back to front and keeps the visible items, and both other
 * methods rely on that order. Find compares a name with paths, shown texts, their English forms,
 * and numbers and countdowns as the current language writes them. Obstacle sends a ray into the
 * live scene and tells why a touch would not arrive.
 */
#include "drive/screen_view.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <tuple>

#include "drive/english_texts.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/text.h"
#include "engine/core/services.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "foundation/text/strings.h"
#include "localization/localization_manager.h"
#include "localization/time_formatter.h"

namespace Quarn::Corvane {
namespace {

// Anything fainter counts as invisible, be it a whole item or the colour of a label.
constexpr float FaintestAlpha = 0.05f;

bool IsButton(const Node* node) {
    return node->GetComponent<IPointerClickHandler>() || node->GetComponent<IPointerDownHandler>();
}

std::vector<Canvas*> CanvasesBackToFront() {
    std::vector<Canvas*> canvases = Scenes::FindAll<Canvas>();
    std::erase_if(canvases, [](Canvas* canvas) {
        return !UIComponent::IfLive(canvas) || (canvas->GetCamera() && !canvas->GetCamera()->IsActiveAndEnabled());
    });
    // False sorts before true, so overlays come last and thus in front. Camera canvases go by
    // depth and then by sorting order. Overlays share a depth of zero, which leaves the sorting
    // order to decide.
    const auto order = [](const Canvas* canvas) {
        return std::tuple(canvas->IsOverlay(), canvas->IsOverlay() ? 0.0f : canvas->GetCamera()->Depth(),
                          canvas->SortingOrder());
    };
    // Canvases that tie keep the order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [&](const Canvas* a, const Canvas* b) { return order(a) < order(b); });
    return canvases;
}

/// Empty when the rectangle is scaled to nothing, clipped away or off the screen.
std::optional<Vector2> VisibleMiddle(const Canvas& canvas, const CanvasItem& item) {
    const Node* space = canvas.GetNode();
    const Rect own = item.component->GetRectTransform()->RectIn(space);
    const Rect bounds = item.state.clip.value_or(canvas.GetRectTransform()->GetRect());
    // The middle is that of the part left after clipping, so a touch lands on something visible.
    // An item from 0 to 100 clipped to 60 to 200 is touched at 80.
    const Vector2 low = glm::max(own.Min(), bounds.Min());
    const Vector2 high = glm::min(own.Max(), bounds.Max());
    if (low.x >= high.x || low.y >= high.y) return std::nullopt;
    const Vector3 world = space->TransformPoint(Vector3((low + high) * 0.5f, 0.0f));
    // World coordinates of an overlay are already pixels, while others go through their camera.
    const Vector2 pixels(canvas.IsOverlay() ? world : canvas.GetCamera()->WorldToScreenPoint(world));
    return Rect(0, 0, Screen::Width(), Screen::Height()).Contains(pixels) ? std::optional(pixels) : std::nullopt;
}

/// The value of a number shortened as English does it, such as 3,600 for "3.6k" or "3.6K".
std::optional<int> ShortenedValue(std::string_view english) {
    if (english.size() < 2 || !std::isdigit(static_cast<unsigned char>(english.front()))) return std::nullopt;
    const char unit = static_cast<char>(std::tolower(static_cast<unsigned char>(english.back())));
    if (unit != 'k' && unit != 'm') return std::nullopt;
    const std::string_view digits = english.substr(0, english.size() - 1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // All characters before the unit must belong to the number. The limit keeps the result within
    // an int, as 2000 million still fits.
    if (error != std::errc() || end != digits.data() + digits.size() || value > 2000.0) return std::nullopt;
    // Rounds, because a product such as 3.6 times 1000 need not be exact.
    return static_cast<int>(std::lround(value * (unit == 'k' ? 1e3 : 1e6)));
}

/// "10,000" as a script writes it in English is also "10.000", "10 000" or "10'000" as another language groups it.
bool IsSameNumber(std::string_view shown, std::string_view english) {
    // "3.6k" is "3,6 mil", "3.6천" or "3600" where another language shortens a number its own way.
    if (const std::optional<int> value = ShortenedValue(english)) {
        // This answer is final: a shortened number is not tried against the rules below.
        return FindService<LocalizationManager>() && shown == ToShortenNumber(*value);
    }
    // "1.5" is "1,5" in a language with a decimal comma.
    const auto decimal = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; };
    if (english.find('.') != std::string_view::npos && !english.empty() &&
        std::isdigit(static_cast<unsigned char>(english.front())) && std::ranges::all_of(english, decimal)) {
        std::string point(shown);
        // Turns a shown "1,5" into "1.5" before the comparison.
        std::ranges::replace(point, ',', '.');
        return point == english;
    }
    if (english.find(',') == std::string_view::npos) return false;
    const std::string digits = GroupedDigits(english, {","});
    // An empty result must not count as equal, or two texts without proper groups would match each
    // other.
    return !digits.empty() && digits == GroupedDigits(shown, GroupSeparators);
}

/// "5d 23h" or "11h 59m", as a script writes a countdown in English, in the words the game's timers use in the
/// current language ("5 Tg. 23 h", "5日 23時間"); empty when `english` is no such countdown.
std::optional<std::string> CountdownInLanguage(std::string_view english) {
    if (english.empty() || !FindService<LocalizationManager>()) return std::nullopt;
    SimpleTimeData time;
    for (const std::string& part : StringUtility::Split(english, ' ')) {
        int64_t count = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), count);
        // Exactly one character must follow the count. In "23h" the parse ends at the 'h', while
        // "23" and "23hh" are refused, as is a count of zero.
        if (error != std::errc() || end + 1 != part.data() + part.size() || count <= 0) return std::nullopt;
        switch (*end) {
            case 'd':
                time.Days = count;
                break;
            case 'h':
                time.Hours = count;
                break;
            case 'm':
                time.Minutes = count;
                break;
            case 's':
                time.Seconds = count;
                break;
            default:
                return std::nullopt;
        }
    }
    return TimeFormatter::FormatTimeSimple(time);
}

/// The steps before the last may skip levels: "Shop/Buy" is any Buy below a Shop.
bool HasPath(const Node* node, std::string_view path) {
    // Without a slash, slash + 1 wraps round to 0 and the whole path is the name.
    const size_t slash = path.rfind('/');
    if (node->Name() != path.substr(slash + 1)) return false;
    if (slash == std::string_view::npos) return true;
    // Goes on upwards after a failed match. For "A/B/C", a nearer B with no A above it does not
    // hide a further B that has one.
    for (const Node* above = node->Parent(); above; above = above->Parent()) {
        if (HasPath(above, path.substr(0, slash))) return true;
    }
    return false;
}

}  // namespace

ScreenView::ScreenView() {
    for (Canvas* canvas : CanvasesBackToFront()) {
        for (const CanvasItem& item : canvas->Items()) {
            const std::optional<Vector2> middle = VisibleMiddle(*canvas, item);
            if (!middle || item.state.alpha < FaintestAlpha) continue;
            Node* node = item.component->GetNode();
            // Neighbouring items of one node become one element, placed at the first visible one,
            // so a label can add its text to a button on the same node.
            if (_elements.empty() || _elements.back().node != node) {
                _elements.push_back({.node = node, .position = *middle, .isButton = IsButton(node)});
            }
            if (auto* label = dynamic_cast<Text*>(item.component); label && label->GetColor().a >= FaintestAlpha) {
                _elements.back().text = label->PlainText();
                // Line breaks become spaces before the English texts are looked up, so that a name
                // written on one line can match.
                std::ranges::replace(_elements.back().text, '\n', ' ');
                _elements.back().englishTexts = InEnglish(_elements.back().text);
            }
        }
    }
}

std::vector<const ScreenElement*> ScreenView::Find(const std::string& name) const {
    std::vector<const ScreenElement*> found;
    // Worked out once for all elements. A name like "5m" is read both as five minutes and as five
    // million, and either may match.
    const std::optional<std::string> countdown = CountdownInLanguage(name);
    // Adding at the front reverses the order, so the frontmost match comes first. The pointers
    // lead into this view and must not outlive it.
    const auto add = [&](const ScreenElement& element) { found.insert(found.begin(), &element); };
    for (const ScreenElement& element : _elements) {
        const auto isName = [&](const std::string& text) { return IsEqualsIgnoreCasing(text, name); };
        if (HasPath(element.node, name) || isName(element.text) || std::ranges::any_of(element.englishTexts, isName) ||
            IsSameNumber(element.text, name) || (countdown && element.text == *countdown)) {
            add(element);
        }
    }
    return found;
}

// Empty means that a touch would arrive. The element must come from this view, since its address
// ends the range of those drawn before it.
std::optional<std::string> ScreenView::Obstacle(const ScreenElement& element) const {
    // A label inside a button is judged by that button, found by climbing the parents.
    const Node* button = element.node;
    while (button && !IsButton(button)) button = button->Parent();
    const CanvasHit hit = EventSystem::Raycast(element.position);
    // Hitting nothing is no obstacle for a plain label, but a button has to catch the touch.
    if (!hit.node) return button ? std::optional<std::string>("it catches no touches") : std::nullopt;

    const bool hitsIt = hit.node->IsChildOf(button ? button : element.node);
    // A label that is part of no button passes the touch to what lies behind it.
    const bool isBehind = !button && std::ranges::any_of(_elements.data(), &element, [&](const ScreenElement& other) {
        return other.node == hit.node;
    });
    // ExpectInSight looks for the words "it is covered" at the start, so they must change
    // together.
    if (!hitsIt && !isBehind) return "it is covered by " + hit.node->Path();
    return hit.interactable ? std::nullopt : std::optional<std::string>("it is not interactable");
}

}  // namespace Quarn::Corvane
