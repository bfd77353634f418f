/*
 * Gathers stateless helpers for rectangles, markup and time texts, and a component that spawns
 * list elements. The geometry functions compare rectangles in a shared space, be it the world, a
 * node, the screen or a canvas, and return a result without moving anything. The spawner keeps one
 * piece of state, its pool, which it looks up on first use; its pool flag decides both how an
 * element is made and how it is given back.
 */
#include "ui/framework/ui_helpers.h"

#include "app/app_managers.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/text/parsing.h"
#include "foundation/pooling/pool_manager.h"
#include "foundation/pooling/spawn_pool.h"
#include "localization/localization_manager.h"
#include "localization/time_formatter.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/widgets/safe_area.h"

namespace Quarn::Corvane {

void UIExtensions::CopyLayout(LayoutElement& layoutElement, const LayoutElement& otherLayoutElement) {
    layoutElement.SetIgnoreLayout(otherLayoutElement.IgnoreLayout());
    layoutElement.SetMinHeight(otherLayoutElement.MinHeight());
    layoutElement.SetMinWidth(otherLayoutElement.MinWidth());
    layoutElement.SetPreferredHeight(otherLayoutElement.PreferredHeight());
    layoutElement.SetPreferredWidth(otherLayoutElement.PreferredWidth());
    layoutElement.SetFlexibleHeight(otherLayoutElement.FlexibleHeight());
    layoutElement.SetFlexibleWidth(otherLayoutElement.FlexibleWidth());
    layoutElement.SetLayoutPriority(otherLayoutElement.LayoutPriority());
}

// Reads just two opposite corners, so the result covers the element as long as it is not rotated
// in the world.
Rect UIExtensions::GetWorldRect(RectTransform& rectTransform) {
    const auto corners = rectTransform.WorldCorners();
    return Rect::FromMinMax(Vector2(corners[0]), Vector2(corners[2]));
}

Rect UIExtensions::GetLocalRectRelativeTo(RectTransform& source, const Node& target) {
    const auto corners = source.WorldCorners();
    return Rect::FromMinMax(Vector2(target.InverseTransformPoint(corners[0])),
                            Vector2(target.InverseTransformPoint(corners[2])));
}

bool UIExtensions::IsInsideViewport(RectTransform& target, const Camera* camera, RectTransform* viewport) {
    const Rect bounds =
        viewport ? viewport->ScreenRect(camera) : Rect::FromMinMax(Vector2(0.0f), SafeAreaProvider::CurrentScreen());
    const Rect area = target.ScreenRect(camera);
    // A partial overlap is enough. With bounds from 0 to 1080, a target that starts at 1079 still
    // counts and one that starts at 1079.5 does not.
    return glm::all(glm::lessThanEqual(area.Min(), bounds.Max() - 1.0f)) &&
           glm::all(glm::greaterThanEqual(area.Max(), bounds.Min() + 1.0f));
}

Vector2 UIExtensions::ShiftIntoCanvas(RectTransform& target, const Canvas& canvas, float margin) {
    const Rect room = canvas.GetRectTransform()->GetRect();
    const Rect area = target.RectIn(canvas.GetNode());
    Vector2 shift(0.0f);
    for (const Axis axis : {AxisX, AxisY}) {
        // Without room for both margins the sums below would pull both ways, so the axis is
        // centred instead: in a canvas 1000 wide with a margin of 40, that starts above a width of
        // 920.
        if (area.Size()[axis] > room.Size()[axis] - 2.0f * margin) {
            shift[axis] = room.Center()[axis] - area.Center()[axis];
            continue;
        }
        // At most one of the two terms is above zero, as the target fits between the margins here.
        // In a room from -500 to 500 with a margin of 40, a target from -520 to -320 gets 60, and
        // one from 400 to 600 gets -140.
        shift[axis] = std::max(0.0f, room.Min()[axis] + margin - area.Min()[axis]) -
                      std::max(0.0f, area.Max()[axis] - (room.Max()[axis] - margin));
    }
    return shift;
}

std::string UIHelper::EscapeRichText(std::string_view text) {
    // A word joiner after each '<' keeps it from opening a tag, and draws nothing.
    std::string escaped;
    escaped.reserve(text.size());
    // Going byte by byte is enough for UTF-8, where '<' cannot occur inside a longer character.
    for (const char character : text) {
        escaped += character;
        if (character == '<') escaped += "\u2060";
    }
    return escaped;
}

std::string UIHelper::ColorText(std::string_view text, Color color) {
    // Tags within the text stay active, so coloured parts and links can be nested; text to be
    // shown literally has to go through EscapeRichText first.
    return fmt::format("<color=#{0}>{1}</color>", color.ToHtmlRgba(), text);
}

std::string UIHelper::FormatLink(std::string_view url, std::string_view name) {
    return fmt::format("<link={0}>{1}</link>", url, name);
}

bool UIHelper::TryFormatTime(TimeSpan previous, TimeSpan current, std::string& result, int showNumbers) {
    return TimeFormatter::TryFormatTimeShowNumbers(previous, current, result, showNumbers);
}

bool UIHelper::TryFormatTime(double previousTimeLeft, double currentTimeLeft, std::string& result, int showNumbers) {
    return TryFormatTime(TimeSpan::FromSeconds(previousTimeLeft), TimeSpan::FromSeconds(currentTimeLeft), result,
                         showNumbers);
}

std::string UIHelper::FormatTimeAgo(TimeSpan previous, TimeSpan current, int showNumbers) {
    std::string time;
    // The returned flag is not needed: an empty string already tells that there is nothing to
    // name.
    TryFormatTime(previous, current, time, showNumbers);
    // Less than a second has no units to name.
    if (time.empty()) return AppManagers::Localization().GetString("ui.time.justNow");
    return AppManagers::Localization().FormatString("ui.time.ago", time);
}

std::string UIHelper::FormatTime(double timeLeft) {
    // Rounding up comes before the split into units, so 3599.4 seconds count as 3600, a full hour.
    return TimeFormatter::FormatTimeSimple(TimeSpan::FromSeconds(std::ceil(timeLeft)),
                                           SimpleTimeFormat::DaysHoursMinutes);
}

int UIHelper::TryGetScreenNumber() {
    const ViewConfig* view = UIManager::Instance()->NavigationManager()->CurrentView();
    const std::string_view name = view ? std::string_view(view->Name()) : std::string_view();
    const std::string_view digits = name.substr(0, name.find('_'));
    // Without an underscore, find gives npos and digits is the whole name, which the second test
    // rejects: "12_Pause" gives 12, a bare "12" gives the warning and 0. A missing view ends there
    // too, with an empty name.
    if (const auto number = TryParseNumber<int>(digits); number && digits != name) return *number;
    UILog().WarningFormat("Attempted conversion of {0} failed. The format of the screenName is NOT valid!", digits);
    return 0;
}

void RichTextExtensions::TrySetHtmlColor(Text& text, std::string_view colorRGB) {
    if (const auto color = Color::Parse(colorRGB)) text.SetColor(*color);
}

QUARN_DESCRIBE(UIElementSpawner) {
    QUARN_FIELD(_elementsRoot, Required);
    QUARN_FIELD(_useSpawnPool);
    QUARN_FIELD(_spawnPoolName);
}

// Can be called early or repeatedly, since it returns once the pool is known. Spawners with the
// same pool name share one pool.
void UIElementSpawner::PrepareSpawning() {
    if (!_useSpawnPool || _spawnPool) return;
    _spawnPool = PoolManager::Pools().Find(_spawnPoolName);
    if (!_spawnPool) _spawnPool = PoolManager::Pools().Create(_spawnPoolName);
}

Node* UIElementSpawner::SpawnNode(Node& original) {
    if (!_useSpawnPool) return Instantiate(&original, _elementsRoot);
    PrepareSpawning();
    const Ref instance = _spawnPool->Spawn(&original, _elementsRoot.Get());
    // A pooled instance may still have the pose of its last use, so it takes that of the template.
    // The anchored position follows separately, because for a rectangle the local position also
    // depends on the anchors and the parent's size.
    instance->SetLocalPose(original.LocalPosition(), original.LocalRotation(), original.LocalScale());
    if (auto* rect = original.GetComponent<RectTransform>()) {
        RectTransform::Of(instance)->SetAnchoredPosition(rect->AnchoredPosition());
    }
    return instance;
}

void UIElementSpawner::Despawn(Node* instance) {
    if (_useSpawnPool) {
        PoolManager::Despawn(instance);
    } else {
        instance->SetActive(false);
        Destroy(instance);
    }
}

/// Marks a copy that was made while editing a template, and that must never reach the game.
class TemplateConnectionBreaker : public Component {
    QUARN_OBJECT(TemplateConnectionBreaker, Component)

protected:
    // Reports the component but leaves the node as it is.
    void OnStart() override {
        UILog().Error(
            "Using the TemplateConnectionBreaker component in a non-intended context. You might have saved a template "
            "with this component attached.");
    }
};

QUARN_DESCRIBE(TemplateConnectionBreaker) {}

}  // namespace Quarn::Corvane
