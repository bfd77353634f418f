#pragma once

#include "engine/scene/component.h"

namespace Quarn {
class CanvasGroup;
class RectTransform;
}  // namespace Quarn

namespace Quarn::Corvane {

/// Keeps a list's mask below a bar that drops in over the list's top, so that rows end at the bar's lower edge
/// instead of showing around it. Lives beside the `RectMask` of the list.
class ClipUnderCover : public Component {
    QUARN_OBJECT(ClipUnderCover, Component)

public:
    /// The height of the list that the bar takes, in the list's units; 0 while the bar is hidden or above the list.
    float CoveredHeight();

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    Ref<RectTransform> _cover;
    Ref<CanvasGroup> _coverGroup;  ///< The bar counts as hidden while this is fully transparent.
    float _gap = 0.0f;             ///< Extra space kept clear below the bar.
};

}  // namespace Quarn::Corvane
