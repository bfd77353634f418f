#pragma once

#include "engine/scene/bound_event.h"
#include "ui/framework/controls/clickable.h"

namespace Quarn::Corvane {

/// The push button. Its animator shows its state through the bools IsPointerOnTop, IsPressed, InteractionChanged and,
/// where it has one, IsDisabled.
class QUARNButton : public Clickable {
    QUARN_OBJECT(QUARNButton, Clickable)

public:
    bool IsDisabled() const { return _isDisabled; }
    void SetIsDisabled(bool disabled);

    /// Not raised while the button is disabled or a navigation blocks input.
    BoundEvent<> OnClick;

protected:
    void Clicked() override;
    void UpdateVisuals() override;
    /// For subclasses, at the end of the creation.
    virtual void OnAwake() {}

    void OnCreate() override;
    void OnEnable() override;

private:
    Ref<Animator> _animator;
    bool _isDisabled = false;

    bool _hasMappedStringsToHashes = false;
    bool _hasDisabledVisuals = false;
};

/// Marks the main button of its screen, which Enter presses while that screen is in front, or shows below a view
/// that lets it show, and a tap could reach it.
class MainButton : public Component {
    QUARN_OBJECT(MainButton, Component)

protected:
    void OnUpdate() override;
};

}  // namespace Quarn::Corvane
