/*
 * Merges meshes into one, swaps or blends the mesh that a renderer shows, and flickers a renderer
 * on and off. `Advance` turns frame time into a position along a list of meshes; the flip book
 * rounds it down to pick one, and the morpher hands it to `SetMorph` to blend two neighbours. The
 * merged mesh and the morpher's working mesh belong to their components, which destroy them with
 * themselves.
 */
#include "presentation/effects/mesh_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "presentation/cosmetic_random.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(MeshCombineGroup) {
    QUARN_FIELD(_material, Required);
    QUARN_FIELD(_renderer);
    QUARN_FIELD(_renderers);
}

void MeshCombineGroup::OnStart() {
    if (!_renderer) _renderer = GetNode()->AddComponent<MeshRenderer>();
    _renderer->SetSharedMaterial(_material);
    if (_renderers.empty()) {
        for (MeshRenderer* below : GetComponentsInChildren<MeshRenderer>()) _renderers.emplace_back(below);
    }

    // Each part goes from its own space through the world into this node's, so the result fits a
    // renderer that shares this node's transform.
    const Matrix4 worldToGroup = GetNode()->WorldToLocal();
    std::vector<Mesh::Placed> parts;
    int vertexCount = 0;
    for (const auto& source : _renderers) {
        const Mesh* mesh = source->SharedMesh();
        if (!mesh || source->MaterialCount() > 1 || source->SharedMaterial() != _material) continue;
        vertexCount += mesh->VertexCount();
        // Parts of 30000, 30000 and 5000 vertices reach 65000 at the third, so two are merged and
        // the third keeps its own renderer on.
        if (vertexCount >= VertexLimit) {
            EngineLog::Warning({}, "Max combined vertex count exceeded {}", Name());
            break;
        }
        parts.push_back({mesh, worldToGroup * source->GetNode()->LocalToWorld()});
        source->SetEnabled(false);
    }

    _mesh = Mesh::Combine(parts);
    _renderer->SetSharedMesh(_mesh);
    // This comes last because the renderer may itself be among the sources that the loop switched
    // off.
    _renderer->SetEnabled(true);
}

void MeshCombineGroup::OnDestroy() { Destroy(_mesh); }

QUARN_DESCRIBE(MeshAnimation) {
    QUARN_FIELD(_renderer, Required);
    QUARN_FIELD(_meshes);
    QUARN_FIELD(_materials);
    QUARN_FIELD(_durationMin);
    QUARN_FIELD(_durationMax);
    QUARN_FIELD(_startDelay);
    QUARN_FIELD(_looping);
    QUARN_FIELD(_randomStart);
    QUARN_FIELD(_onEnded);
}

// With no meshes it must stop here: the division by the count and the routine's size minus one
// both need at least one.
void MeshAnimation::OnEnable() {
    if (_meshes.empty()) return;
    const int count = static_cast<int>(_meshes.size());
    const float duration = std::max(CosmeticRandom().Range(_durationMin, _durationMax), MIN_DURATION);
    _index = _randomStart ? CosmeticRandom().Range(0, count) : 0;
    _renderer->SetSharedMesh(_meshes[_index]);
    _animation = StartRoutine(Animate(duration / static_cast<float>(count)));
}

Routine MeshAnimation::Animate(float secondsPerMesh) {
    co_await Seconds(_startDelay);
    // A single pass over 4 meshes takes 3 steps and wraps round from a random start: 2, 3, 0, 1.
    // Looping never lowers the count, so `_onEnded` is not raised, except with one mesh, where it
    // follows the delay.
    for (size_t left = _meshes.size() - 1; left > 0; left -= _looping ? 0 : 1) {
        _index = (_index + 1) % _meshes.size();
        _renderer->SetSharedMesh(_meshes[_index]);
        if (_materials.size() == _meshes.size()) _renderer->SetSharedMaterial(_materials[_index]);
        co_await Seconds(secondsPerMesh);
    }
    _onEnded.Raise();
}

QUARN_DESCRIBE(MeshSequence) {
    QUARN_FIELD(_targetRenderer, Required);
    QUARN_FIELD(_loopDuration);
    QUARN_FIELD(_wrapMode);
    QUARN_FIELD(_animate);
    QUARN_METHOD(SetAnimate);
}

// With 5 meshes and a loop duration of 2 seconds the position moves by 2 a second, and `PingPong`
// needs 4 seconds to go there and back.
float MeshSequence::Advance(size_t count) {
    const auto last = static_cast<float>(count - 1);
    _animTime += Time::DeltaTime() * last / _loopDuration;
    switch (_wrapMode) {
        case MeshWrapMode::Once:
            return Math::Clamp(_animTime, 0.0f, last);
        case MeshWrapMode::PingPong:
            return Math::PingPong(_animTime, last);
        default:
            return Math::Repeat(_animTime, last);
    }
}

QUARN_DESCRIBE(MeshFlipBook) { QUARN_FIELD(_meshes); }

void MeshFlipBook::OnCreate() {
    if (!_meshes.empty()) _targetRenderer->SetSharedMesh(_meshes.front());
}

void MeshFlipBook::OnUpdate() {
    if (!Animate() || _meshes.size() < 2) return;
    const int last = static_cast<int>(_meshes.size()) - 1;
    _targetRenderer->SetSharedMesh(_meshes[Math::Clamp(Math::FloorToInt(Advance(_meshes.size())), 0, last)]);
}

QUARN_DESCRIBE(MeshMorpher) {
    QUARN_FIELD(_morphTargets);
    QUARN_METHOD(SetMorph);
    QUARN_METHOD(Reset);
}

// The blend is written into a mesh of its own, so that the first target stays unchanged.
void MeshMorpher::OnCreate() {
    _mesh = Mesh::Create(_morphTargets.empty() ? MeshData() : _morphTargets.front()->Data(), Name());
    _vertices = _mesh->Vertices();
}

void MeshMorpher::OnEnable() {
    _targetRenderer->SetSharedMesh(_mesh);
    if (_wrapMode == MeshWrapMode::Once) _animTime = 0.0f;
}

void MeshMorpher::OnUpdate() {
    if (Animate() && _morphTargets.size() >= 2) SetMorph(Advance(_morphTargets.size()));
}

void MeshMorpher::OnDisable() { _targetRenderer->SetSharedMesh(nullptr); }
void MeshMorpher::OnDestroy() { Destroy(_mesh); }

void MeshMorpher::Reset() {
    _animTime = 0.0f;
    SetMorph(0.0f);
}

void MeshMorpher::SetMorph(float t) {
    if (!_mesh || _morphTargets.size() < 2) return;
    // The pair ends at the last two targets so that `first + 1` exists: with 4 targets, t = 3
    // gives first = 2 and a full blend into the last.
    const int first = Math::Clamp(Math::FloorToInt(t), 0, static_cast<int>(_morphTargets.size()) - 2);
    const std::vector<Vector3>& from = _morphTargets[first]->Vertices();
    const std::vector<Vector3>& to = _morphTargets[first + 1]->Vertices();
    for (size_t i = 0; i < _vertices.size(); ++i) {
        _vertices[i] = Math::Lerp(from.at(i), to.at(i), t - static_cast<float>(first));
    }
    _mesh->SetVertices(_vertices);
}

QUARN_DESCRIBE(MeshFlickering) {
    QUARN_FIELD(_mesh, Required);
    QUARN_FIELD(_flickerSpeed);
    QUARN_FIELD(_flickerPattern);
}

// Any character but '1' counts as off. An empty pattern becomes a single off step, since
// `OnUpdate` takes the remainder by its size.
void MeshFlickering::UpdatePattern() {
    _pattern.clear();
    for (const char step : _flickerPattern) _pattern.push_back(step == '1');
    if (_pattern.empty()) _pattern.push_back(false);
}

// The step follows from elapsed time alone: at 10 steps a second, 0.35 seconds gives step 3, which
// is off in "1110110".
void MeshFlickering::OnUpdate() {
    const auto step = static_cast<size_t>(std::abs(Time::Elapsed() * _flickerSpeed));
    _mesh->SetEnabled(_pattern[step % _pattern.size()]);
}

}  // namespace Quarn::Corvane
