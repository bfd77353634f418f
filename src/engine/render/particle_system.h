#pragma once

#include <optional>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/random.h"
#include "engine/render/effect_renderer.h"
#include "engine/scene/bound_event.h"

namespace Quarn {

/// A number that is drawn at random for each particle. In YAML: one number, or `[min, max]`.
struct FloatRange {
    QUARN_VALUE(FloatRange)

    float min = 0;
    float max = 0;
};

/// The same for a colour. In YAML: one colour, or `[min, max]`.
struct ColorRange {
    QUARN_VALUE(ColorRange)

    Color min;
    Color max;
};

/// Where particles start and where they head. A cone and a box send them along z; a circle lies in the xy plane.
QUARN_ENUM(ParticleShape, Cone, Sphere, Circle, Box);
/// A particle faces the camera, does that with its height along its path, or lies flat on the ground.
QUARN_ENUM(ParticleFacing, Camera, Velocity, Up);

/// Emits, moves and draws quads (docs/rendering.md). Sizes and speeds grow with the node's scale. Playing, stopping
/// and clearing reach the systems on active nodes below it too.
class ParticleSystem : public EffectRenderer {
    QUARN_OBJECT(ParticleSystem, EffectRenderer)

public:
    /// Starts from time 0, unless it is emitting already.
    void Play();
    /// Ends the emission; the particles live on.
    void Stop();
    /// Removes the particles.
    void Clear();
    /// Clears, rewinds and plays.
    void Restart();
    /// Adds particles at once, playing or not.
    void Emit(int count);
    /// For when the whole world is moved: takes along the particles that do not follow the node.
    void ShiftWorld(Vector3 offset);

    bool IsEmitting() const { return _emitting; }
    /// Emitting, or with particles left.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    /// Whether this or a system below it is playing.
    bool IsAlive() const;
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    float Duration() const { return _duration; }
    bool Loops() const { return _loop; }
    /// Seconds into its duration.
    float PlaybackTime() const { return _time; }
    void SetPlaybackTime(float seconds) { _time = seconds; }

    FloatRange StartSpeed() const { return _speed; }
    void SetStartSpeed(float speed) { _speed = {speed, speed}; }
    FloatRange StartSize() const { return _size; }
    void SetStartSize(float size) { _size = {size, size}; }
    /// The width, or the length of particles that face along their velocity; otherwise it follows the size.
    std::optional<FloatRange> StartSizeX() const { return _sizeX; }
    void SetStartSizeX(float size) { _sizeX = FloatRange{size, size}; }
    ColorRange StartColor() const { return _color; }
    void SetStartColor(Color min, Color max) { _color = {min, max}; }
    float SimulationSpeed() const { return _simulationSpeed; }
    void SetSimulationSpeed(float speed) { _simulationSpeed = speed; }
    void SetEmissionRate(float perSecond) { _rate = perSecond; }

    Bounds WorldBounds() override;

    /// The emission is over and its last particle has died.
    BoundEvent<> OnStopped;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void Build(const View& view) override;

private:
    struct Particle {
        Vector3 position;  ///< In the world, or relative to the node's position and rotation.
        Vector3 velocity;
        Vector2 size;
        Color color;
        float age;
        float lifetime;
        float angle;
        float spin;
    };

    void Begin();
    void Simulate(float seconds);
    void EmitOverTime(float seconds);
    void Spawn(Vector3 origin, float age);
    Ray PickStart();
    void Advance(Particle& particle, float seconds, Vector3 acceleration) const;
    Vector3 Acceleration() const;
    Matrix4 ParticlesToWorld() const;
    float Pick(FloatRange range) { return _random.Range(range.min, range.max); }

    bool _playOnEnable = true;
    bool _loop = true;
    bool _prewarm = false;
    bool _worldSpace = false;
    bool _unscaledTime = false;
    float _duration = 1;
    float _delay = 0;
    float _simulationSpeed = 1;
    float _rate = 0;  ///< Per second.
    int _burst = 0;   ///< At the start of each loop.
    int _maxParticles = 200;

    ParticleShape _shape = ParticleShape::Cone;
    float _angle = 25;
    float _radius = 0;
    Vector3 _box{1};

    FloatRange _lifetime{1, 1};
    FloatRange _speed;
    FloatRange _size{1, 1};
    std::optional<FloatRange> _sizeX;
    FloatRange _rotation;  ///< Degrees.
    FloatRange _spin;      ///< Degrees per second.
    ColorRange _color;
    std::vector<Color> _palette;  ///< When given, each particle is tinted with one of these.

    Vector3 _acceleration{0};  ///< Along the world's axes.
    float _drag = 0;           ///< Per second.
    AnimationCurve _sizeOverLife = AnimationCurve::Constant(0, 1, 1);
    Gradient _colorOverLife;
    ParticleFacing _facing = ParticleFacing::Camera;

    std::vector<Particle> _particles;
    RandomStream _random{static_cast<uint64_t>(InstanceId())};
    bool _emitting = false;
    bool _burstIsDue = false;
    bool _owesStopNotice = false;
    float _time = 0;
    float _unspawned = 0;  ///< The fraction of a particle that the rate has earned.
    Vector3 _lastOrigin{0};
};

}  // namespace Quarn
