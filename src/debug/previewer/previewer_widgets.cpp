/*
 * Implements a dropdown and a one-line text field on top of canvas nodes. Both keep their value in
 * a member and redraw from it, and both have a setter that raises the change event and a quiet one
 * that does not. A click on a dropdown row goes through `Choose` into `SetValue`; typed keys are
 * gathered once per update and go through `SetText`. Listeners therefore hear of real changes
 * only.
 */
#include "debug/previewer/previewer_widgets.h"

#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/reflection/describe.h"
#include "engine/scene/node.h"
#include "ui/framework/controls/button.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(PreviewerDropdown) {
    QUARN_FIELD(_caption, Required);
    QUARN_FIELD(_list, Required);
    QUARN_FIELD(_rows, Required);
    QUARN_FIELD(_rowTemplate, Required);
    QUARN_FIELD(OnValueChanged);
    QUARN_METHOD(ToggleList);
    QUARN_METHOD(CloseList);
}

QUARN_DESCRIBE(PreviewerTextInput) {
    QUARN_FIELD(_text, Required);
    QUARN_FIELD(_placeholder);
    QUARN_FIELD(OnValueChanged);
}

void ToggleShown(Node* node) {
    if (node) node->SetActive(!node->ActiveSelf());
}

void ToggleShown(Component* component) {
    if (component) ToggleShown(component->GetNode());
}

void PreviewerDropdown::OnCreate() {
    _list->SetActive(false);
    ShowValue();
}

// The value drops to 0 without an event, so a caller that refills the list has to tell its
// listeners itself.
void PreviewerDropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RebuildRows();
}

void PreviewerDropdown::AddOptions(const std::vector<std::string>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RebuildRows();
}

// The static empty string gives the returned reference something to refer to when there are no
// options.
const std::string& PreviewerDropdown::ChosenText() const {
    static const std::string none;
    return _value < static_cast<int>(_options.size()) ? _options[_value] : none;
}

void PreviewerDropdown::SetValue(int value) {
    const int previous = _value;
    SetValueWithoutNotify(value);
    if (_value != previous) OnValueChanged.Raise(_value);
}

void PreviewerDropdown::SetValueWithoutNotify(int value) {
    // The size is cast to `int` before 1 is taken off, since an unsigned 0 - 1 would wrap round.
    // The outer `max` keeps the upper bound at 0 for an empty list, as `clamp` needs bounds in
    // order. With three options, 7 becomes 2.
    _value = std::clamp(value, 0, std::max(static_cast<int>(_options.size()) - 1, 0));
    ShowValue();
}

void PreviewerDropdown::ToggleList() { ToggleShown(_list.Get()); }
void PreviewerDropdown::CloseList() { _list->SetActive(false); }
bool PreviewerDropdown::IsListOpen() const { return _list->ActiveSelf(); }

void PreviewerDropdown::ShowValue() {
    _caption->SetText(ChosenText());
    _value = std::min(_value, std::max(static_cast<int>(_options.size()) - 1, 0));
}

void PreviewerDropdown::RebuildRows() {
    for (Node* row : _rows->Children()) Destroy(row);
    for (size_t index = 0; index < _options.size(); ++index) {
        Node* row = Instantiate(_rowTemplate.Get(), _rows.Get());
        row->SetName(_options[index]);
        row->SetActive(true);
        if (Node* label = row->FindDescendant("Label")) label->GetComponent<Text>()->SetText(_options[index]);
        // `index` is captured by value, so each row keeps its own position after the loop ends.
        // The button is required on the row's root, whereas a missing label is tolerated.
        row->GetComponent<QUARNButton>()->OnClick.AddListener(this, [this, index] { Choose(static_cast<int>(index)); });
    }
    ShowValue();
}

// Closing comes first and does not depend on the value, so picking the option already chosen still
// closes the list although no event is raised.
void PreviewerDropdown::Choose(int index) {
    CloseList();
    SetValue(index);
}

void PreviewerTextInput::SetText(std::string text) {
    if (text == _value) return;
    SetTextWithoutNotify(std::move(text));
    OnValueChanged.Raise(_value);
}

void PreviewerTextInput::SetTextWithoutNotify(std::string text) {
    _value = std::move(text);
    Show();
}

void PreviewerTextInput::Focus() {
    _focused = true;
    Show();
}

void PreviewerTextInput::Unfocus() {
    _focused = false;
    Show();
}

void PreviewerTextInput::OnPointerClick(const PointerEvent& /*event*/) { Focus(); }

void PreviewerTextInput::OnUpdate() {
    if (!_focused) return;
    // Both keys keep the text as it stands, and whatever was typed in the same frame is dropped.
    if (Input::KeyDown(Key::Enter) || Input::KeyDown(Key::Escape)) return Unfocus();
    const std::string_view typed = Input::TypedText();
    if (typed.empty()) return;
    // Edits collect in a copy, so a frame with several keys raises one event at most, and a letter
    // deleted in the same frame raises none.
    std::string text = _value;
    for (const char character : typed) {
        if (character != '\b') {
            text += character;
            continue;
        }
        // One whole character, however many bytes it has.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        // The loop above has removed the UTF-8 continuation bytes, so this takes the leading byte.
        // For "é", stored as C3 A9, the loop drops A9 and this line C3; a plain "a" loses its
        // single byte here.
        if (!text.empty()) text.pop_back();
    }
    SetText(std::move(text));
}

void PreviewerTextInput::Show() {
    // The bar marks the caret on screen only and never enters `_value`.
    _text->SetText(_focused ? _value + "|" : _value);
    if (_placeholder) _placeholder->SetActive(_value.empty() && !_focused);
}

}  // namespace Quarn::Corvane
