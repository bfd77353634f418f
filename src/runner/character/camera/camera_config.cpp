/*
 * Turns camera settings into a shot and reports when settings are switched on or off. Modifiers
 * run in list order on one shared context, so a later one can build on or replace what an earlier
 * one set. Event channels can drive the switch between Initialize and Uninitialize.
 */
#include "runner/character/camera/camera_config.h"

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(CameraModifier) {}

// The bias scales the whole world position: a runner at x 10 with offset 0 and bias 0.8 gives 8.
Vector3 CameraModifier::BasePosition(const CameraContext& context) const {
    return AddBias(context.Anchor->Position() + Config->Offset(), Config->OffsetBias());
}

Vector3 CameraModifier::ClampPosition(Vector3 position, const CameraContext& context) const {
    const float usualY = context.Anchor->Position().y + Config->Offset().y * Config->OffsetBias().y;
    position.y = Math::Clamp(position.y, usualY + FrameCapYMin, usualY + FrameCapYMax);
    return position;
}

QUARN_DESCRIBE(CameraConfig) {
    QUARN_FIELD(_priority);
    QUARN_FIELD(_speed);
    QUARN_FIELD(_offset);
    QUARN_FIELD(_offsetBias);
    QUARN_FIELD(_fieldOfView);
    QUARN_FIELD(_applyInstantly);
    QUARN_FIELD(_modifiers);
}

void CameraConfig::ApplyModifiers(CameraContext& context) {
    for (const Ref<CameraModifier>& modifier : _modifiers) {
        // Set before each Apply, because BasePosition and ClampPosition read the offset and bias
        // through it, and another configuration may have applied the same asset.
        modifier->Config = this;
        modifier->Apply(context);
    }
}

QUARN_DESCRIBE(CameraConfigWrapper) { QUARN_FIELD(_config, Required); }

void CameraConfigWrapper::SetIsActive(bool active) {
    // Raised only on a change, and after the new state is stored, so that listeners can read it.
    if (std::exchange(_isActive, active) != active) StateChanged.Raise(_config);
}

QUARN_DESCRIBE(CameraConfigEventWrapper) {
    QUARN_FIELD(_onEvent);
    QUARN_FIELD(_offEvent);
}

void CameraConfigEventWrapper::Initialize() {
    CameraConfigWrapper::Initialize();
    if (_onEvent) _onEvent->AddListener(this, [this] { SetIsActive(true); });
    if (_offEvent) _offEvent->AddListener(this, [this] { SetIsActive(false); });
}

void CameraConfigEventWrapper::Uninitialize() {
    if (_onEvent) _onEvent->RemoveListeners(this);
    if (_offEvent) _offEvent->RemoveListeners(this);
}

}  // namespace Quarn::Corvane
