#pragma once

#include <limits>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Quarn {
class Animator;
class Image;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

/// One segment of a speedometer. Its state only rises, until it is enabled anew.
class SpeedometerGear : public Component {
    QUARN_OBJECT(SpeedometerGear, Component)

public:
    enum class GearState { Disabled, Prepared, Inactive, Active };

    GearState State() const { return _state; }
    void Prepare();
    void Enable();
    /// Lights up at once when `discrete`, and else through the animator's trigger "Activate".
    void Activate(bool discrete);

protected:
    void OnEnable() override;

private:
    bool RiseTo(GearState state);
    void ShowLabel(Color color);

    Ref<Animator> _animator;
    Ref<Image> _baseImage;
    Color _basePrepared = Color::White;
    Color _baseInactive = Color::White;
    Color _baseActive = Color::White;
    Ref<Text> _labelText;
    Color _labelInactive = Color::White;
    Color _labelActive = Color::White;

    GearState _state = GearState::Disabled;
};

/// The gauge of a booster: a lit segment for each tier, and a needle on the last of them.
class Speedometer : public Component {
    QUARN_OBJECT(Speedometer, Component)

public:
    bool Visible() const { return _visible; }
    void SetVisible(bool visible);
    /// A tier beyond the segments changes nothing.
    void SetTier(int tier);

private:
    void UpdateTier(bool discrete);

    Ref<Node> _indicator;
    std::vector<Ref<SpeedometerGear>> _gears;  ///< From tier 1. The needle takes their rotations.
    float _indicatorRotationTime = 0.5f;
    Ref<Image> _baseImage;
    Color _basePrepared = Color::White;
    Color _baseActive = Color::White;

    bool _visible = true;
    int _tier = std::numeric_limits<int>::min();  ///< So that any first tier is a change.
    Tween _needleTurn;
};

}  // namespace Quarn::Corvane
