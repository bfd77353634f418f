#pragma once

#include "engine/core/color.h"
#include "engine/core/date_time.h"
#include "engine/scene/component.h"

namespace Quarn {
class Camera;
class Canvas;
class LayoutElement;
class RectTransform;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class SpawnPool;

/// Geometry of rectangles. None of it allocates.
namespace UIExtensions {

/// Gives the first element the values of the second.
void CopyLayout(LayoutElement& layoutElement, const LayoutElement& otherLayoutElement);
/// From the lower left corner to the upper right one.
Rect GetWorldRect(RectTransform& rectTransform);
Rect GetLocalRectRelativeTo(RectTransform& source, const Node& target);
/// Whether the target reaches at least a pixel into the viewport, or without one into the screen.
bool IsInsideViewport(RectTransform& target, const Camera* camera, RectTransform* viewport = nullptr);
/// How far the target must move, in the canvas's units, to keep the margin from each side of the canvas; on an axis
/// where it is too large for that, to its middle.
Vector2 ShiftIntoCanvas(RectTransform& target, const Canvas& canvas, float margin);

}  // namespace UIExtensions

namespace UIHelper {

std::string ColorText(std::string_view text, Color color);
std::string FormatLink(std::string_view url, std::string_view name);
/// Shows as it is inside a text with markup: its own tags stay text.
std::string EscapeRichText(std::string_view text);

/// False, with an empty result, when the two spans have the same days, hours, minutes and seconds.
bool TryFormatTime(TimeSpan previous, TimeSpan current, std::string& result, int showNumbers);
/// The same in seconds.
bool TryFormatTime(double previousTimeLeft, double currentTimeLeft, std::string& result, int showNumbers);
std::string FormatTimeAgo(TimeSpan previous, TimeSpan current, int showNumbers);
/// Days, hours and minutes of some seconds, which are rounded up.
std::string FormatTime(double timeLeft);

/// The number in front of the current view's name, as in "12_Pause"; 0 when there is none.
int TryGetScreenNumber();

}  // namespace UIHelper

namespace RichTextExtensions {

/// Ignores a colour that does not parse.
void TrySetHtmlColor(Text& text, std::string_view colorRGB);

}  // namespace RichTextExtensions

/// Makes the elements of a short list, from a named pool or by plain cloning.
class UIElementSpawner : public Component {
    QUARN_OBJECT(UIElementSpawner, Component)

public:
    /// The new element is the last child of the root, placed as its template is.
    template <class T>
    T* Spawn(const Ref<T>& original) {
        return Spawn(original.Get());
    }

    template <class T>
    T* Spawn(T* original) {
        return SpawnNode(*Ref(original)->GetNode())->template GetComponent<T>();
    }

    void Despawn(Node* instance);
    void PrepareSpawning();

private:
    Node* SpawnNode(Node& original);

    Ref<Node> _elementsRoot;
    bool _useSpawnPool = true;
    std::string _spawnPoolName;

    Ref<SpawnPool> _spawnPool;
};

}  // namespace Quarn::Corvane
