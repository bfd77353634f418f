#pragma once

#include "engine/reflection/describe.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/controls/toggle_button.h"

namespace Quarn::Corvane {

/// Several buttons and toggles as one control, which shows those that belong to the current value of `T`.
template <class T>
class MultiStateButton : public Component {
public:
    /// Several may have the same value; then all of them show.
    struct State {
        QUARN_VALUE_TEMPLATE(State)

        static void Describe(TypeBuilder<State>& type) {
            QUARN_FIELD(StateType);
            QUARN_FIELD(RootVisuals, Required);
            QUARN_FIELD(Button);
            QUARN_FIELD(Toggle);
        }

        T StateType{};
        Ref<Node> RootVisuals;
        Ref<QUARNButton> Button;
        Ref<ToggleButton> Toggle;
        std::function<void()> OnShow;
    };

    const T& ButtonType() const { return _buttonType; }
    bool IsCurrentType(const T& type) const { return _buttonType == type; }

    void RefreshButton() {
        _buttonType = GetButtonType();
        UpdateButton(_buttonType);
    }

    void HookOnShowCallback(const T& type, std::function<void()> callback) {
        for (State& state : GetButtonStates()) {
            if (state.StateType == type) state.OnShow = callback;
        }
    }

protected:
    /// The subclass's field, which must not change size once the component is created.
    virtual std::vector<State>& GetButtonStates() = 0;
    /// What to show now.
    virtual T GetButtonType() = 0;

    virtual void UpdateButton(T type) {
        for (State& state : GetButtonStates()) {
            const bool isShown = state.StateType == type;
            state.RootVisuals->SetActive(isShown);
            if (isShown && state.OnShow) state.OnShow();
        }
    }

    virtual void OnButtonClicked(T /*type*/) {}
    virtual void OnToggleClicked(T /*type*/, bool /*isOn*/) {}

    /// An override calls this too.
    void OnCreate() override {
        for (State& state : GetButtonStates()) {
            if (state.Button) {
                state.Button->OnClick.AddListener(this, [this, &state] { OnButtonClicked(state.StateType); });
            }
            if (state.Toggle) {
                state.Toggle->OnToggle.AddListener(
                    this, [this, &state](bool isOn) { OnToggleClicked(state.StateType, isOn); });
            }
        }
    }

private:
    T _buttonType{};
};

}  // namespace Quarn::Corvane
