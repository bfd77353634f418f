#include "ui/framework/controls/toggle_button.h"

#include "engine/animation/animator.h"
#include "engine/reflection/describe.h"
#include "localization/localized_text.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/ui_log.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view AnimatorParameterToggleState = "ToggleState";

}  // namespace

QUARN_DESCRIBE(ToggleButton) {
    QUARN_FIELD(OnToggle);
    QUARN_FIELD(OnToggledOn);
    QUARN_FIELD(OnToggledOff);
    QUARN_FIELD(IngameNotificationNode);
    QUARN_FIELD(_label);
    QUARN_FIELD(_initializeOnAwake);
    QUARN_FIELD(_animator);
    QUARN_METHOD(SetToggleState);
    QUARN_METHOD(Toggle);
    QUARN_METHOD(SilentToggle);
}

void ToggleButton::OnCreate() {
    if (_initializeOnAwake) Initialize(nullptr);
}

void ToggleButton::OnEnable() { UpdateVisuals(); }

void ToggleButton::Initialize(RadioGroup* radioGroup, bool force) {
    if (_isInitialized && !force) return;
    _radioGroup = radioGroup;
    _hasMappedStringsToHashes = true;
    for (const auto name :
         {AnimatorParameterIsPointerOnTop, AnimatorParameterIsPressed, AnimatorParameterToggleState}) {
        _hasMappedStringsToHashes &= _animator && CheckParameter(*_animator, "ToggleButton", name, name);
    }
    _isInitialized = true;
    if (std::exchange(_updateVisualsOnInitialize, false)) UpdateVisuals();
}

void ToggleButton::SetToggleState(bool state) {
    if (std::exchange(_toggleState, state) == state) return;
    OnToggle.Raise(state);
    if (_toggleState) OnToggledOn.Raise();
    if (!_toggleState) OnToggledOff.Raise();  // Also when a listener has just turned it off again.
    UpdateVisuals();
}

void ToggleButton::SilentToggle(bool state) {
    _toggleState = state;
    UpdateVisuals();
}

void ToggleButton::SetLabel(std::function<std::string()> text) {
    if (_label) _label->SetText(std::move(text));
}

void ToggleButton::Clicked() { SetToggleState(_radioGroup || !_toggleState); }

void ToggleButton::UpdateVisuals() {
    if (!_isInitialized) {
        _updateVisualsOnInitialize = true;
    } else if (!_animator) {
        UILog().Error(
            "ToggleButton was unable to update bool conditions in animator because animator is null - this should not "
            "happen.");
    } else if (!_hasMappedStringsToHashes) {
        UILog().Error(
            "ToggleButton failed to match string to parameters in attached animation controller, unable to update bool "
            "conditions");
    } else {
        _animator->SetBool(AnimatorParameterIsPointerOnTop, _isPointerOnTop);
        _animator->SetBool(AnimatorParameterIsPressed, _isPressed);
        _animator->SetBool(AnimatorParameterToggleState, _toggleState);
    }
}

QUARN_DESCRIBE(RadioGroup) {
    QUARN_FIELD(OnIndexChosen);
    QUARN_FIELD(_initializeOnAwake);
    QUARN_FIELD(_silentInitialize);
    QUARN_FIELD(_activeStartIndex);
}

void RadioGroup::OnStart() {
    if (_initializeOnAwake && !GetComponent<TabController>()) Initialize(_silentInitialize, _activeStartIndex);
}

void RadioGroup::InitializeToggles(bool force) {
    if (std::exchange(_isTogglesInitialized, true) && !force) return;
    const std::vector<ToggleButton*> toggles = GetComponentsInChildren<ToggleButton>();
    _toggleButtons.assign(toggles.begin(), toggles.end());
    if (toggles.size() < 2) {
        UILog().Error(
            "RadioGroup component should reference at least two ToggleButtons to be meaningful. This must be "
            "resolved.");
        return;
    }
    _toggleListeners.Reset();
    for (int index = 0; index < std::ssize(toggles); ++index) {
        toggles[index]->Initialize(this);
        toggles[index]->OnToggle.AddListener(&_toggleListeners,
                                             [this, index](bool state) { HandleButtonToggled(index, state); });
    }
}

void RadioGroup::Initialize(bool silentInitialize, int activeStartIndex) {
    if (_isInitialized) return;
    InitializeToggles(false);
    _silentInitialize = silentInitialize;
    _activeStartIndex = activeStartIndex;

    int index = activeStartIndex;
    if (index < 0 || index >= std::ssize(_toggleButtons)) {
        UILog().Error(
            "RadioGroup has Active Start Index set to a value that does not match it's amount of buttons. Make sure "
            "the value is non-negative and no larger than the amount of buttons - 1. Enabling first as fallback.");
        if (_toggleButtons.empty()) return;
        index = 0;
    }
    if (silentInitialize) {
        _toggleButtons[index]->SilentToggle(true);
    } else {
        _toggleButtons[index]->SetToggleState(true);
    }
    _isInitialized = true;
}

void RadioGroup::Choose(int index) {
    if (index >= 0 && index < std::ssize(_toggleButtons) && _toggleButtons[index]) {
        _toggleButtons[index]->SetToggleState(true);
    }
}

void RadioGroup::HandleButtonToggled(int index, bool state) {
    if (!state) return;
    for (int other = 0; other < std::ssize(_toggleButtons); ++other) {
        if (other != index && _toggleButtons[other]) _toggleButtons[other]->SetToggleState(false);
    }
    OnIndexChosen.Raise(index);
}

QUARN_DESCRIBE(TabController) {
    QUARN_FIELD(_initializeOnAwake);
    QUARN_FIELD(_silentInitialize);
    QUARN_FIELD(_silentInitializeIndex);
    QUARN_FIELD(_displayRoot, Required);
    QUARN_FIELD(_chacheNonCurrentDisplays);
    QUARN_FIELD(_tabDisplayTemplates);
}

void TabController::OnCreate() {
    if (_initializeOnAwake) Initialize();
}

void TabController::Initialize() {
    if (_isInitialized) return;
    auto* radioGroup = GetComponent<RadioGroup>();
    if (!radioGroup) {
        UILog().Error("TabController was unable to fetch a RadioGroup. This is needed to switch between panes.");
        return;
    }
    _isInitialized = true;
    radioGroup->OnIndexChosen.AddListener(this, &TabController::HandleIndexChosen);
    radioGroup->Initialize(_silentInitialize, _silentInitializeIndex);
    if (_silentInitialize) SetDefaultPane();
}

void TabController::HandleIndexChosen(int index) {
    if (index >= std::ssize(_tabDisplayTemplates)) {
        UILog().ErrorFormat(
            "TabController was unable to instantiate a display or performs a navigation for index {0}, ensure that "
            "either has been set up as intended.",
            index);
        return;
    }
    if (index < 0) {
        UILog().Error(
            "TabController was unable to instantiate a display for index less than 0, this should never happen.");
        return;
    }
    if (_currentDisplay) {
        _currentDisplay->SetActive(false);
        if (!_chacheNonCurrentDisplays) Destroy(_currentDisplay);
    }
    _currentDisplay = ObtainPane(index);
    if (_currentDisplay) _currentDisplay->SetActive(true);
}

Node* TabController::ObtainPane(int index) {
    if (Node* cached = _cache[index]) return cached;
    if (!_tabDisplayTemplates[index]) return nullptr;
    Node* pane = Instantiate(_tabDisplayTemplates[index].Get(), _displayRoot);
    pane->SetLocalPosition(Vector3(0.0f));
    pane->SetRotation(Math::Identity);
    pane->SetLocalScale(Vector3(1.0f));
    if (_chacheNonCurrentDisplays) _cache[index] = pane;
    return pane;
}

}  // namespace Quarn::Corvane
