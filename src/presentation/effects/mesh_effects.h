#pragma once

#include <string>
#include <vector>

#include "engine/reflection/enum.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"

// Components that merge, swap and reshape meshes.

namespace Quarn {
class Material;
class Mesh;
class MeshRenderer;
class Renderer;
}  // namespace Quarn

namespace Quarn::Corvane {

/// Merges the meshes that have nothing but its material into one draw, once, and switches their renderers off.
class MeshCombineGroup : public Component {
    QUARN_OBJECT(MeshCombineGroup, Component)

public:
    /// The mesh that would reach this total, and all after it, stay as they are.
    static constexpr int VertexLimit = 65000;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Material> _material;
    Ref<MeshRenderer> _renderer;                ///< Shows the result; one is added when this is empty.
    std::vector<Ref<MeshRenderer>> _renderers;  ///< Empty for all below it.

    Ref<Mesh> _mesh;
};

/// Shows its meshes in turn, at a pace that is drawn each time it is enabled.
class MeshAnimation : public Component {
    QUARN_OBJECT(MeshAnimation, Component)

public:
    static constexpr float MIN_DURATION = 0.01f;

protected:
    void OnEnable() override;
    void OnDisable() override { _animation.Stop(); }

private:
    Routine Animate(float secondsPerMesh);

    Ref<MeshRenderer> _renderer;
    std::vector<Ref<Mesh>> _meshes;
    std::vector<Ref<Material>> _materials;  ///< Used only when there is one for each mesh.
    float _durationMin = MIN_DURATION;      ///< Seconds for a pass through all.
    float _durationMax = MIN_DURATION;
    float _startDelay = 0.0f;
    bool _looping = true;
    bool _randomStart = true;
    BoundEvent<> _onEnded;

    size_t _index = 0;
    RoutineHandle _animation;
};

/// `Once` stops at the end and `PingPong` turns round there; the others start again.
QUARN_ENUM(MeshWrapMode, Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8);

/// Moves a position from the first of some meshes to the last.
class MeshSequence : public Component {
    QUARN_OBJECT(MeshSequence, Component)

public:
    bool Animate() const { return _animate; }
    void SetAnimate(bool animate) { _animate = animate; }

protected:
    /// Steps by this frame's time, and returns the position from 0 to `count` - 1. That must be at least 2.
    float Advance(size_t count);

    Ref<MeshRenderer> _targetRenderer;
    MeshWrapMode _wrapMode = MeshWrapMode::Default;
    float _animTime = 0.0f;

private:
    float _loopDuration = 1.0f;
    bool _animate = false;
};

/// Cuts from mesh to mesh. A repeating one never shows the last, which stands for the first again.
class MeshFlipBook : public MeshSequence {
    QUARN_OBJECT(MeshFlipBook, MeshSequence)

protected:
    void OnCreate() override;
    void OnEnable() override { _animTime = 0.0f; }
    void OnUpdate() override;

private:
    std::vector<Ref<Mesh>> _meshes;
};

/// Blends between meshes that have the same vertices in the same order. With fewer than two it stands still.
class MeshMorpher : public MeshSequence {
    QUARN_OBJECT(MeshMorpher, MeshSequence)

public:
    const std::vector<Ref<Mesh>>& MorphTargets() const { return _morphTargets; }
    /// 0 is the first target, and 1.5 halfway between the second and the third.
    void SetMorph(float t);
    void Reset();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<Ref<Mesh>> _morphTargets;

    Ref<Mesh> _mesh;
    std::vector<Vector3> _vertices;
};

/// Switches a renderer by a pattern such as "1110110", in which "1" is on.
class MeshFlickering : public Component {
    QUARN_OBJECT(MeshFlickering, Component)

public:
    void UpdatePattern();

protected:
    void OnCreate() override { UpdatePattern(); }
    void OnUpdate() override;

private:
    Ref<Renderer> _mesh;
    float _flickerSpeed = 1.0f;  ///< Steps a second.
    std::string _flickerPattern;

    std::vector<bool> _pattern;
};

}  // namespace Quarn::Corvane
