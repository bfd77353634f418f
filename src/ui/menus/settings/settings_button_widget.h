#pragma once

#include "engine/core/event.h"
#include "ui/framework/lists/recycle_scrolling.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

/// One row of a list of choices, such as tunes or languages. Its check box shows while it is the chosen one.
class SettingsButtonWidget : public UIRecycleScrollingElement {
    QUARN_OBJECT(SettingsButtonWidget, UIRecycleScrollingElement)

public:
    void InitializeButton(std::string buttonText, std::string buttonData);
    void SetSelected(bool selected);
    /// What the row stands for.
    const std::string& Data() const { return _data; }

    /// With `Data`.
    Event<std::string> OnClicked;

protected:
    /// Bound to the row's button.
    void HandleClick();

private:
    Ref<Text> _buttonText;
    Ref<Node> _checkBox;
    std::string _data;
};

}  // namespace Quarn::Corvane
