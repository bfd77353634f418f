/*
 * Changes scene nodes and renderers frame by frame: visibility by distance, texture offset, spin,
 * orbit and pinned transforms. A further component places rings of particle clones, and acts only
 * when it is called. The components are independent of each other, and each keeps its own state
 * between frames.
 */
#include "presentation/effects/scene_effects.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "presentation/quality/shader_constants.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(OcclusionPlane) {
    QUARN_FIELD(_distance);
    QUARN_FIELD(_showWhenPositive);
    QUARN_FIELD(_useMeshCenter);
    QUARN_FIELD(_enterThreshold);
    QUARN_FIELD(_exitThreshold);
    QUARN_FIELD(_elementRoots);
}

// The wait lets nodes that are added below the roots during the first frame be found too.
// Renderers added after that are not affected.
Routine OcclusionPlane::CollectRenderers() {
    co_await EndOfFrame();
    for (const auto& root : _elementRoots) {
        root->ForEachInChildren<Renderer>([this](Renderer& renderer) { _affectedRenderers.emplace_back(&renderer); });
    }
}

void OcclusionPlane::OnUpdate() {
    for (const auto& renderer : _affectedRenderers) {
        // A collected renderer may be gone by now, hence the check.
        if (renderer) renderer->SetEnabled(ShouldShow(*renderer));
    }
}

// The renderer's own enabled flag chooses the threshold. With a distance of 10, an enter threshold
// of 1 and an exit threshold of -1, a hidden one appears beyond 11 and stays until it is nearer
// than 9. Keep exit no higher than enter, or a renderer between the two toggles every frame.
bool OcclusionPlane::ShouldShow(Renderer& renderer) const {
    const Vector3 point = _useMeshCenter ? renderer.WorldBounds().center : renderer.GetNode()->Position();
    const float beyond = glm::distance(point, GetNode()->Position()) - _distance;
    const float depth = _showWhenPositive ? -beyond : beyond;
    return renderer.Enabled() ? depth >= _exitThreshold : depth > _enterThreshold;
}

QUARN_DESCRIBE(TextureOffsetAnimation) {
    QUARN_FIELD(_speed);
    QUARN_FIELD(_offset);
}

void TextureOffsetAnimation::OnCreate() {
    _renderer = GetComponent<Renderer>();
    ShowOffset();
}

void TextureOffsetAnimation::OnUpdate() {
    _offset += _speed * Time::DeltaTime();
    ShowOffset();
}

void TextureOffsetAnimation::ShowOffset() {
    _renderer->OwnMaterial()->SetTextureOffset(ShaderConstants::_MainTex, _offset);
}

QUARN_DESCRIBE(RotationEffect) {
    QUARN_FIELD(_axis);
    QUARN_FIELD(_speed);
}

// Multiplying on the right turns about the node's own axis. Normalizing keeps rounding errors from
// building up over many frames.
void RotationEffect::OnUpdate() {
    const Quaternion turn = Math::AngleAxis(_speed * Time::DeltaTime(), _axis);
    GetNode()->SetLocalRotation(Math::Normalized(GetNode()->LocalRotation() * turn));
}

QUARN_DESCRIBE(RotateAroundObject) {
    QUARN_FIELD(_pivot);
    QUARN_FIELD(_rotationSpeeds);
    QUARN_FIELD(_invertMouseX);
    QUARN_FIELD(_invertMouseY);
    QUARN_FIELD(_autoRotate);
}

// A speed of 90 in a frame of 0.02 seconds turns 1.8 degrees by itself, or 9 degrees for a drag of
// 5 pixels.
void RotateAroundObject::OnUpdate() {
    if (!_pivot) return;
    const Vector2 degrees = _rotationSpeeds * (_autoRotate ? Vector2(1.0f) : DragFactor()) * Time::DeltaTime();
    Orbit(Math::Up, degrees.x);
    Orbit(Math::Right, degrees.y);
}

// One for each pixel that the pointer has moved in this frame.
Vector2 RotateAroundObject::DragFactor() const {
    if (!Input::PointerHeld()) return Vector2(0.0f);
    return Input::Touches().front().delta * Vector2(_invertMouseX ? -1.0f : 1.0f, _invertMouseY ? -1.0f : 1.0f);
}

// Position and rotation get the same turn, so the node keeps the same side towards the pivot.
// Multiplying on the left makes the axis a world axis.
void RotateAroundObject::Orbit(Vector3 axis, float degrees) {
    const Quaternion turn = Math::AngleAxis(degrees, axis);
    const Vector3 pivot = _pivot->Position();
    GetNode()->SetPosition(pivot + turn * (GetNode()->Position() - pivot));
    GetNode()->SetRotation(Math::Normalized(turn * GetNode()->Rotation()));
}

QUARN_DESCRIBE(FixedTransform) {
    QUARN_FIELD(_fixPosition);
    QUARN_FIELD(_localPosition);
    QUARN_FIELD(_position);
    QUARN_FIELD(_fixRotation);
    QUARN_FIELD(_localRotation);
    QUARN_FIELD(_rotation);
    QUARN_FIELD(_fixScale);
    QUARN_FIELD(_scale);
}

// Running in the late update lets these values win over what was set in the normal update.
void FixedTransform::OnLateUpdate() {
    Node& node = *GetNode();
    if (_fixPosition) _localPosition ? node.SetLocalPosition(_position) : node.SetPosition(_position);
    if (_fixRotation) _localRotation ? node.SetLocalEulerAngles(_rotation) : node.SetEulerAngles(_rotation);
    if (_fixScale) node.SetLocalScale(_scale);
}

QUARN_DESCRIBE(BackgroundCylinderParticles) {
    QUARN_FIELD(_particleTemplate, Required);
    QUARN_FIELD(_cylinderRadius);
    QUARN_FIELD(_particleClones);
    QUARN_METHOD(ShowParticles);
    QUARN_METHOD(HideParticles);
    QUARN_METHOD(SetSimulationSpeed);
}

// Four clones stand at 0, 90, 180 and 270 degrees. A second call without `HideParticles` adds
// another ring over the first.
void BackgroundCylinderParticles::ShowParticles() {
    for (int i = 0; i < _particleClones; ++i) {
        const float angle = 2.0f * Math::Pi / static_cast<float>(_particleClones) * static_cast<float>(i);
        const Vector3 point = Vector3(std::cos(angle), std::sin(angle), 0.0f) * _cylinderRadius;
        ParticleSystem* clone = Instantiate(_particleTemplate, GetNode());
        // Only the node's rotation and position are applied, so its scale does not change the
        // radius.
        clone->GetNode()->SetPosition(GetNode()->Position() + GetNode()->Rotation() * point);
        _currentParticleSystems.emplace_back(clone);
    }
}

void BackgroundCylinderParticles::HideParticles() {
    _currentParticleSystems.clear();
    for (Node* child : GetNode()->Children()) Destroy(child);
}

// This reaches only the clones that exist now, so it has to follow `ShowParticles`.
void BackgroundCylinderParticles::SetSimulationSpeed(float speed) {
    for (const auto& particles : _currentParticleSystems) particles->SetSimulationSpeed(speed);
}

}  // namespace Quarn::Corvane
