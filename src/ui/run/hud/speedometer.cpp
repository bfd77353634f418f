/*
 * Drives a gauge of gear segments, a base image and a needle from a single tier number. `SetTier`
 * and `SetVisible` both end in `UpdateTier`, which spreads the tier over the gears, and each gear
 * filters those calls through `RiseTo`, so a repeated or lower request leaves it as it is. Below
 * tier 1 the gauge is only prepared, with the needle hidden.
 */
#include "ui/run/hud/speedometer.h"

#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(SpeedometerGear) {
    QUARN_FIELD(_animator, Required);
    QUARN_FIELD(_baseImage, Required);
    QUARN_FIELD(_basePrepared);
    QUARN_FIELD(_baseInactive);
    QUARN_FIELD(_baseActive);
    QUARN_FIELD(_labelText, Required);
    QUARN_FIELD(_labelInactive);
    QUARN_FIELD(_labelActive);
}

void SpeedometerGear::OnEnable() {
    _baseImage->SetColor(_baseInactive);
    _labelText->SetEnabled(false);
    _state = GearState::Disabled;
}

void SpeedometerGear::Prepare() {
    if (!RiseTo(GearState::Prepared)) return;
    _baseImage->SetColor(_basePrepared);
    _labelText->SetEnabled(false);
}

void SpeedometerGear::Enable() {
    if (!RiseTo(GearState::Inactive)) return;
    _baseImage->SetColor(_baseInactive);
    ShowLabel(_labelInactive);
}

void SpeedometerGear::Activate(bool discrete) {
    if (!RiseTo(GearState::Active)) return;
    if (discrete) {
        _baseImage->SetColor(_baseActive);
        ShowLabel(_labelActive);
    } else {
        _animator->SetTrigger("Activate");
    }
}

// Relies on the declared order of `GearState`. A lit gear refuses `Enable`, so going from tier 3
// to 2 leaves the third segment lit until `OnEnable` resets it.
bool SpeedometerGear::RiseTo(GearState state) {
    if (_state >= state) return false;
    _state = state;
    return true;
}

void SpeedometerGear::ShowLabel(Color color) {
    _labelText->SetColor(color);
    _labelText->SetEnabled(true);
}

QUARN_DESCRIBE(Speedometer) {
    QUARN_FIELD(_indicator, Required);
    QUARN_FIELD(_gears);
    QUARN_FIELD(_indicatorRotationTime);
    QUARN_FIELD(_baseImage, Required);
    QUARN_FIELD(_basePrepared);
    QUARN_FIELD(_baseActive);
}

void Speedometer::SetVisible(bool visible) {
    if (std::exchange(_visible, visible) == visible) return;
    GetNode()->SetActive(visible);
    if (visible) UpdateTier(_tier < 1);
}

void Speedometer::SetTier(int tier) {
    if (std::exchange(_tier, tier) != tier) UpdateTier(false);
}

void Speedometer::UpdateTier(bool discrete) {
    // Also keeps `_gears[_tier - 1]` in range: with five gears tier 5 passes and 6 stops here, and
    // with none tier 1 already does.
    if (_tier > std::ssize(_gears)) return;
    const bool isEngaged = _tier >= 1;
    _baseImage->SetColor(isEngaged ? _baseActive : _basePrepared);
    _indicator->SetActive(isEngaged);
    if (!isEngaged) {
        for (SpeedometerGear* gear : _gears) gear->Prepare();
        return;
    }

    // Ends a turn still under way, or two tweens would rotate the same needle.
    _needleTurn.Kill();
    _needleTurn =
        Tweens::LocalRotate(_indicator, _gears[_tier - 1]->GetNode()->LocalRotation(), _indicatorRotationTime);
    // At tier 3 of 5, gears 0 to 2 light up, while 3 and 4 show as inactive.
    for (int i = 0; i < std::ssize(_gears); ++i) {
        if (i < _tier) {
            _gears[i]->Activate(discrete);
        } else {
            _gears[i]->Enable();
        }
    }
}

}  // namespace Quarn::Corvane
