#pragma once

#include <vector>

#include "engine/scene/component.h"

// Components that hide, turn and pin things by themselves.

namespace Quarn {
class ParticleSystem;
class Renderer;
}  // namespace Quarn

namespace Quarn::Corvane {

/// Shows the renderers below some nodes only while they are further from it than a distance, or only while nearer.
/// It collects them once, at the end of its first frame.
class OcclusionPlane : public Component {
    QUARN_OBJECT(OcclusionPlane, Component)

protected:
    void OnStart() override { StartRoutine(CollectRenderers()); }
    void OnUpdate() override;

private:
    Routine CollectRenderers();
    bool ShouldShow(Renderer& renderer) const;

    float _distance = 1.0f;
    bool _showWhenPositive = false;  ///< Shows what is nearer.
    bool _useMeshCenter = true;
    float _enterThreshold = 0.0f;  ///< How far into the shown side a hidden one must come.
    float _exitThreshold = 0.0f;   ///< A shown one stays down to this.
    std::vector<Ref<Node>> _elementRoots;

    std::vector<Ref<Renderer>> _affectedRenderers;
};

/// Scrolls the main texture of the renderer beside it.
class TextureOffsetAnimation : public Component {
    QUARN_OBJECT(TextureOffsetAnimation, Component)

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void ShowOffset();

    Vector2 _speed{0.0f};  ///< Textures a second.
    Vector2 _offset{0.0f};

    Ref<Renderer> _renderer;
};

/// Spins about an axis of its own.
class RotationEffect : public Component {
    QUARN_OBJECT(RotationEffect, Component)

protected:
    void OnUpdate() override;

private:
    Vector3 _axis{1.0f};
    float _speed = 10.0f;  ///< Degrees a second.
};

/// Orbits a pivot, by itself or as the pointer drags.
class RotateAroundObject : public Component {
    QUARN_OBJECT(RotateAroundObject, Component)

protected:
    void OnUpdate() override;

private:
    Vector2 DragFactor() const;
    void Orbit(Vector3 axis, float degrees);

    Ref<Node> _pivot;
    Vector2 _rotationSpeeds{0.0f};  ///< Degrees a second about the world's y, and about its x.
    bool _invertMouseX = false;
    bool _invertMouseY = false;
    bool _autoRotate = false;
};

/// Holds parts of its transform against whatever else moves it.
class FixedTransform : public Component {
    QUARN_OBJECT(FixedTransform, Component)

protected:
    void OnLateUpdate() override;

private:
    bool _fixPosition = false;
    bool _localPosition = false;
    Vector3 _position{0.0f};
    bool _fixRotation = false;
    bool _localRotation = false;
    Vector3 _rotation{0.0f};
    bool _fixScale = false;
    Vector3 _scale{1.0f};
};

/// Puts copies of a particle system on a circle in its xy plane, behind a menu.
class BackgroundCylinderParticles : public Component {
    QUARN_OBJECT(BackgroundCylinderParticles, Component)

public:
    void ShowParticles();
    /// Destroys all its children.
    void HideParticles();
    void SetSimulationSpeed(float speed);

private:
    Ref<ParticleSystem> _particleTemplate;
    float _cylinderRadius = 1.0f;
    int _particleClones = 1;

    std::vector<Ref<ParticleSystem>> _currentParticleSystems;
};

}  // namespace Quarn::Corvane
