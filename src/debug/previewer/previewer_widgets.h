#pragma once

#include <string>
#include <vector>

#include "engine/canvas/pointer_events.h"
#include "engine/canvas/ui_component.h"
#include "engine/scene/bound_event.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

/// A button that shows the chosen option and opens the list of all of them. Its rows are clones of a template with a
/// `QUARNButton` on the root and a text at "Label", named after their option.
class PreviewerDropdown : public Component {
    QUARN_OBJECT(PreviewerDropdown, Component)

public:
    const std::vector<std::string>& Options() const { return _options; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    /// The index of the chosen option; 0 when there is none.
    int Value() const { return _value; }
    /// Raises the event when the index changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    const std::string& ChosenText() const;

    void ToggleList();
    void CloseList();
    bool IsListOpen() const;

    BoundEvent<int> OnValueChanged;

protected:
    void OnCreate() override;

private:
    void RebuildRows();
    void ShowValue();
    void Choose(int index);

    Ref<Text> _caption;
    Ref<Node> _list;
    Ref<Node> _rows;
    Ref<Node> _rowTemplate;
    std::vector<std::string> _options;
    int _value = 0;
};

/// Shows a hidden node, or hides a shown one; nothing for none. For the fold buttons of the previewer's panels.
void ToggleShown(Node* node);
void ToggleShown(Component* component);

/// A one-line text field. A click puts the keyboard into it, until Enter or Escape; Backspace deletes.
class PreviewerTextInput : public UIComponent, public IPointerClickHandler {
    QUARN_OBJECT(PreviewerTextInput, UIComponent)

public:
    const std::string& GetText() const { return _value; }
    /// Raises the event when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    void Focus();
    void Unfocus();
    bool IsFocused() const { return _focused; }

    void OnPointerClick(const PointerEvent& event) override;
    bool CatchesTouches() override { return true; }

    BoundEvent<std::string> OnValueChanged;

protected:
    void OnUpdate() override;
    void OnDisable() override { Unfocus(); }

private:
    void Show();

    Ref<Text> _text;
    Ref<Node> _placeholder;  ///< Shown while it is empty and not being typed in.
    std::string _value;
    bool _focused = false;
};

}  // namespace Quarn::Corvane
