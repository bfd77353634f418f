#pragma once

#include "engine/scene/bound_event.h"
#include "ui/framework/controls/clickable.h"

namespace Quarn::Corvane {

class BreadcrumbNotificationNode;
class RadioGroup;
class RichTextLocalized;

using ToggleEvent = BoundEvent<bool>;
using RadioEvent = BoundEvent<int>;

/// An on/off control. Its animator shows its state through the bools IsPointerOnTop, IsPressed and ToggleState.
class ToggleButton : public Clickable {
    QUARN_OBJECT(ToggleButton, Clickable)

public:
    /// The toggle works before this, but shows nothing of it. The group may be null.
    void Initialize(RadioGroup* radioGroup, bool force = false);

    bool ToggleState() const { return _toggleState; }
    /// Raises the events when the state changes.
    void SetToggleState(bool state);
    void Toggle() { SetToggleState(!_toggleState); }
    /// Neither listeners nor the group hear of it.
    void SilentToggle(bool state);

    /// Does nothing for a toggle without a label.
    void SetLabel(std::function<std::string()> text);

    ToggleEvent OnToggle;
    BoundEvent<> OnToggledOn;
    BoundEvent<> OnToggledOff;
    Ref<BreadcrumbNotificationNode> IngameNotificationNode;

protected:
    void Clicked() override;
    void UpdateVisuals() override;

    void OnCreate() override;
    void OnEnable() override;

private:
    Ref<RichTextLocalized> _label;
    bool _initializeOnAwake = false;
    Ref<Animator> _animator;

    Ref<RadioGroup> _radioGroup;
    bool _toggleState = false;
    bool _isInitialized = false;
    bool _updateVisualsOnInitialize = false;
    bool _hasMappedStringsToHashes = false;
};

/// Keeps one of the toggles below it on. Those on inactive nodes do not count, and it needs at least two.
class RadioGroup : public Component {
    QUARN_OBJECT(RadioGroup, Component)

public:
    /// Turns the start toggle on, once. Unless it is silent, that raises `OnIndexChosen`.
    void Initialize(bool silentInitialize, int activeStartIndex);
    /// Collects the toggles, once or when forced, as after tabs were added.
    void InitializeToggles(bool force);

    bool IsInitialized() const { return _isInitialized; }
    /// False lets `Initialize` run again.
    void SetIsInitialized(bool initialized) { _isInitialized = initialized; }
    bool IsTogglesInitialized() const { return _isTogglesInitialized; }
    /// Turns that toggle on, as a tap on it does. Out of range, nothing.
    void Choose(int index);

    RadioEvent OnIndexChosen;

protected:
    void OnStart() override;

private:
    void HandleButtonToggled(int index, bool state);

    bool _initializeOnAwake = false;
    bool _silentInitialize = false;
    int _activeStartIndex = 0;

    bool _isInitialized = false;
    bool _isTogglesInitialized = false;
    std::vector<Ref<ToggleButton>> _toggleButtons;
    Scope _toggleListeners;
};

/// Shows a pane, made from a template, for the chosen index of the radio group beside it.
class TabController : public Component {
    QUARN_OBJECT(TabController, Component)

public:
    void Initialize();
    void SetDefaultPane() { HandleIndexChosen(_silentInitializeIndex); }
    void HandleIndexChosen(int index);

protected:
    void OnCreate() override;

private:
    Node* ObtainPane(int index);

    bool _initializeOnAwake = false;
    bool _silentInitialize = false;
    int _silentInitializeIndex = 0;
    Ref<Node> _displayRoot;
    bool _chacheNonCurrentDisplays = false;       ///< Keeps the other tabs' panes instead of destroying them.
    std::vector<Ref<Node>> _tabDisplayTemplates;  ///< By index; an entry may be empty.

    bool _isInitialized = false;
    std::unordered_map<int, Ref<Node>> _cache;
    Ref<Node> _currentDisplay;
};

}  // namespace Quarn::Corvane
