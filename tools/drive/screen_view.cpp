#include "drive/screen_view.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/text.h"
#include "engine/core/services.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "engine/text/locale.h"
#include "foundation/text/strings.h"
#include "localization/korean_particles.h"
#include "localization/localization_manager.h"
#include "localization/text_files.h"
#include "localization/time_formatter.h"

namespace Quarn::Corvane {
namespace {

constexpr float FaintestAlpha = 0.05f;

bool IsButton(const Node* node) {
    return node->GetComponent<IPointerClickHandler>() || node->GetComponent<IPointerDownHandler>();
}

std::vector<Canvas*> CanvasesBackToFront() {
    std::vector<Canvas*> canvases = Scenes::FindAll<Canvas>();
    std::erase_if(canvases, [](Canvas* canvas) {
        return !UIComponent::IfLive(canvas) || (canvas->GetCamera() && !canvas->GetCamera()->IsActiveAndEnabled());
    });
    const auto order = [](const Canvas* canvas) {
        return std::tuple(canvas->IsOverlay(), canvas->IsOverlay() ? 0.0f : canvas->GetCamera()->Depth(),
                          canvas->SortingOrder());
    };
    std::stable_sort(canvases.begin(), canvases.end(),
                     [&](const Canvas* a, const Canvas* b) { return order(a) < order(b); });
    return canvases;
}

/// Empty when the rectangle is scaled to nothing, clipped away or off the screen.
std::optional<Vector2> VisibleMiddle(const Canvas& canvas, const CanvasItem& item) {
    const Node* space = canvas.GetNode();
    const Rect own = item.component->GetRectTransform()->RectIn(space);
    const Rect bounds = item.state.clip.value_or(canvas.GetRectTransform()->GetRect());
    const Vector2 low = glm::max(own.Min(), bounds.Min());
    const Vector2 high = glm::min(own.Max(), bounds.Max());
    if (low.x >= high.x || low.y >= high.y) return std::nullopt;
    const Vector3 world = space->TransformPoint(Vector3((low + high) * 0.5f, 0.0f));
    const Vector2 pixels(canvas.IsOverlay() ? world : canvas.GetCamera()->WorldToScreenPoint(world));
    return Rect(0, 0, Screen::Width(), Screen::Height()).Contains(pixels) ? std::optional(pixels) : std::nullopt;
}

/// A text as a label shows it: without tags, and with its line breaks as blanks.
std::string Plain(std::string_view text) {
    std::string plain;
    for (size_t at = 0; at < text.size(); ++at) {
        const size_t close = text[at] == '<' ? text.find('>', at) : std::string_view::npos;
        if (close != std::string_view::npos) {
            at = close;
        } else if (text.substr(at, 2) == "\\n") {
            plain += ' ';
            ++at;
        } else {
            plain += text[at] == '\n' ? ' ' : text[at];
        }
    }
    return plain;
}

/// The digits of a whole number that groups them with any of `separators`, or empty when `text` is no such number.
std::string GroupedDigits(std::string_view text, std::initializer_list<std::string_view> separators) {
    std::string digits;
    for (size_t at = 0; at < text.size();) {
        if (std::isdigit(static_cast<unsigned char>(text[at]))) {
            digits += text[at++];
            continue;
        }
        const auto separator = std::ranges::find_if(
            separators, [&](std::string_view s) { return !digits.empty() && text.substr(at).starts_with(s); });
        if (separator == separators.end()) return {};
        at += separator->size();
    }
    return digits;
}

/// A text with placeholders: the words between them, and the number in each.
struct Format {
    std::vector<std::string> words;  ///< One more than the placeholders.
    std::vector<char> slots;
    std::string english;

    static std::optional<Format> Of(const std::string& text, std::string english) {
        Format format{.words = {""}, .english = std::move(english)};
        for (size_t at = 0; at < text.size(); ++at) {
            const size_t close = text.find('}', at);
            if (text[at] == '{' && at + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 1])) &&
                close != std::string::npos) {
                format.slots.push_back(text[at + 1]);
                format.words.emplace_back();
                at = close;
            } else {
                format.words.back() += text[at];
            }
        }
        if (format.slots.empty()) return std::nullopt;
        size_t letters = 0;
        for (const std::string& words : format.words) letters += words.size();
        // Between two placeholders there must be words to tell them apart, and a format of hardly any words would
        // match every number.
        const bool separated = std::ranges::all_of(format.words.begin() + 1, format.words.end() - 1,
                                                   [](const std::string& words) { return !words.empty(); });
        if (!separated || letters < 3) return std::nullopt;
        return format;
    }

    /// The English text with the values of `shown`, each put in English by `inEnglish`, or empty when `shown` is not
    /// this text.
    template <class InEnglish>
    std::string Translate(std::string_view shown, const InEnglish& inEnglish) const {
        if (!shown.starts_with(words.front()) || !shown.ends_with(words.back()) ||
            shown.size() < words.front().size() + words.back().size()) {
            return {};
        }
        std::vector<std::string_view> values;
        size_t at = words.front().size();
        for (size_t index = 1; index < words.size(); ++index) {
            const bool last = index + 1 == words.size();
            const size_t found = last ? shown.size() - words.back().size() : shown.find(words[index], at);
            if (found == std::string_view::npos || found < at) return {};
            values.push_back(shown.substr(at, found - at));
            at = found + words[index].size();
        }
        std::string result = english;
        for (size_t index = 0; index < slots.size(); ++index) {
            result = StringUtility::ReplaceAll(result, std::string{'{', slots[index], '}'}, inEnglish(values[index]));
        }
        return result;
    }
};

/// What a label of the current language says in English, so that a script written against the English texts plays
/// in every language: several texts when their translations are alike, none when the label is not one of the texts
/// or the language is English. A value in a text with placeholders is put in English too where it is a text itself,
/// in any case ("Day 3" in "Day 3 opens later", "CHAMPION" in "CHAMPION REWARDS").
std::vector<std::string> InEnglish(const std::string& shown) {
    static std::tuple<std::string, size_t, std::string> installed;
    static std::unordered_map<std::string, std::vector<std::string>> english;
    static std::unordered_map<std::string, std::string> lowered;  ///< Empty where two texts read alike.
    static std::vector<Format> formats;
    const auto* texts = FindService<LocalizationManager>();
    if (!texts || shown.empty() || texts->CurrentCulture().Name() == "en") return {};
    // The culture changes when a load starts, the texts when it ends.
    const auto probe = texts->Locales().find("ui.common.cancel");
    auto now = std::tuple(texts->CurrentCulture().Name(), texts->Locales().size(),
                          probe == texts->Locales().end() ? "" : probe->second);
    if (installed != now) {
        static const TextTable englishTexts = TextFiles::MergeSources("en");
        installed = std::move(now);
        english.clear();
        lowered.clear();
        formats.clear();
        // Korean texts show one form of each particle, chosen by the word put in before it.
        const bool korean = texts->CurrentCulture().LowerCaseName() == "ko";
        const auto add = [&](const std::string& written, const std::string& inEnglish) {
            for (const std::string& text : korean ? KoreanParticleSpellings(written) : std::vector{written}) {
                english[text].push_back(inEnglish);
                const auto [at, added] = lowered.try_emplace(Locale::ToLower(text), inEnglish);
                if (!added && at->second != inEnglish) at->second.clear();
                if (auto format = Format::Of(text, inEnglish)) formats.push_back(std::move(*format));
            }
        };
        for (const auto& [key, text] : texts->Locales()) {
            const auto found = englishTexts.find(key);
            if (found == englishTexts.end()) continue;
            // A label shows one plural form, and languages count their forms differently, so each form of the
            // language stands for each English one.
            const std::vector<std::string> englishForms = StringUtility::Split(found->second, texts->PluralDelimiter());
            if (englishForms.size() < 2) {
                add(Plain(text), Plain(found->second));
                continue;
            }
            for (const std::string& form : StringUtility::Split(text, texts->PluralDelimiter())) {
                for (const std::string& englishForm : englishForms) add(Plain(form), Plain(englishForm));
            }
        }
    }
    if (const auto found = english.find(shown); found != english.end()) return found->second;
    const auto asItStands = [](std::string_view value) { return std::string(value); };
    const auto valueInEnglish = [&](std::string_view value) {
        if (const auto found = lowered.find(Locale::ToLower(value)); found != lowered.end() && !found->second.empty()) {
            return found->second;
        }
        for (const Format& format : formats) {
            if (std::string translated = format.Translate(value, asItStands); !translated.empty()) return translated;
        }
        // "8 550" in "Нужно 8 550 монет" is "8,550" in English.
        const std::string digits = GroupedDigits(value, {",", ".", " ", "'", "\u00a0", "\u202f"});
        if (!digits.empty() && digits != value && digits.size() <= 18) {
            return CultureInfo("en").FormatNumber(std::stoll(digits));
        }
        return std::string(value);
    };
    // Several formats may fit ("必要な{1}：{0}" and "必要なコイン：{0}"), and only one of them may be the text.
    std::vector<std::string> translations;
    for (const Format& format : formats) {
        std::string translated = format.Translate(shown, valueInEnglish);
        if (!translated.empty() && std::ranges::find(translations, translated) == translations.end()) {
            translations.push_back(std::move(translated));
        }
    }
    return translations;
}

/// The value of a number shortened as English does it, such as 3,600 for "3.6k" or "3.6K".
std::optional<int> ShortenedValue(std::string_view english) {
    if (english.size() < 2 || !std::isdigit(static_cast<unsigned char>(english.front()))) return std::nullopt;
    const char unit = static_cast<char>(std::tolower(static_cast<unsigned char>(english.back())));
    if (unit != 'k' && unit != 'm') return std::nullopt;
    const std::string_view digits = english.substr(0, english.size() - 1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value > 2000.0) return std::nullopt;
    return static_cast<int>(std::lround(value * (unit == 'k' ? 1e3 : 1e6)));
}

/// "10,000" as a script writes it in English is also "10.000", "10 000" or "10'000" as another language groups it.
bool IsSameNumber(std::string_view shown, std::string_view english) {
    // "3.6k" is "3,6 mil", "3.6천" or "3600" where another language shortens a number its own way.
    if (const std::optional<int> value = ShortenedValue(english)) {
        return FindService<LocalizationManager>() && shown == ToShortenNumber(*value);
    }
    // "1.5" is "1,5" in a language with a decimal comma.
    const auto decimal = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; };
    if (english.find('.') != std::string_view::npos && !english.empty() &&
        std::isdigit(static_cast<unsigned char>(english.front())) && std::ranges::all_of(english, decimal)) {
        std::string point(shown);
        std::ranges::replace(point, ',', '.');
        return point == english;
    }
    if (english.find(',') == std::string_view::npos) return false;
    const std::string digits = GroupedDigits(english, {","});
    return !digits.empty() && digits == GroupedDigits(shown, {",", ".", " ", "'", "\u00a0", "\u202f"});
}

/// "5d 23h" or "11h 59m", as a script writes a countdown in English, in the words the game's timers use in the
/// current language ("5 Tg. 23 h", "5日 23時間"); empty when `english` is no such countdown.
std::optional<std::string> CountdownInLanguage(std::string_view english) {
    if (english.empty() || !FindService<LocalizationManager>()) return std::nullopt;
    SimpleTimeData time;
    for (const std::string& part : StringUtility::Split(english, ' ')) {
        int64_t count = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), count);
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
    const size_t slash = path.rfind('/');
    if (node->Name() != path.substr(slash + 1)) return false;
    if (slash == std::string_view::npos) return true;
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
            if (_elements.empty() || _elements.back().node != node) {
                _elements.push_back({.node = node, .position = *middle, .isButton = IsButton(node)});
            }
            if (auto* label = dynamic_cast<Text*>(item.component); label && label->GetColor().a >= FaintestAlpha) {
                _elements.back().text = label->PlainText();
                std::ranges::replace(_elements.back().text, '\n', ' ');
                _elements.back().englishTexts = InEnglish(_elements.back().text);
            }
        }
    }
}

std::vector<const ScreenElement*> ScreenView::Find(const std::string& name) const {
    std::vector<const ScreenElement*> found;
    const std::optional<std::string> countdown = CountdownInLanguage(name);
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

std::optional<std::string> ScreenView::Obstacle(const ScreenElement& element) const {
    const Node* button = element.node;
    while (button && !IsButton(button)) button = button->Parent();
    const CanvasHit hit = EventSystem::Raycast(element.position);
    if (!hit.node) return button ? std::optional<std::string>("it catches no touches") : std::nullopt;

    const bool hitsIt = hit.node->IsChildOf(button ? button : element.node);
    // A label that is part of no button passes the touch to what lies behind it.
    const bool isBehind = !button && std::ranges::any_of(_elements.data(), &element, [&](const ScreenElement& other) {
        return other.node == hit.node;
    });
    if (!hitsIt && !isBehind) return "it is covered by " + hit.node->Path();
    return hit.interactable ? std::nullopt : std::optional<std::string>("it is not interactable");
}

}  // namespace Quarn::Corvane
