/*
 * Simulates particles on the CPU and turns them into camera-relative quads. Each late update moves
 * the living particles, emits new ones for the time that has passed and drops the expired ones;
 * `Build` then reads what is left. Positions and velocities are either in the world or relative to
 * the node's position and rotation, and births, acceleration, bounds and drawing all have to agree
 * on which. The node's scale is applied once, at birth, and to the acceleration.
 */
#include "engine/render/particle_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/draw_queue.h"
#include "engine/resources/content_reader.h"

namespace Quarn {
namespace {

// Prewarming runs in fixed steps: a longest lifetime of 2 seconds takes about 40 of them, and the
// cap below holds it to about 600.
constexpr float PrewarmStep = 0.05f;
constexpr float MaxPrewarmTime = 30;

template <class Range>
void ReadRange(Range& range, const Yaml& yaml, ContentReader& reader) {
    // Only a list of exactly two is a pair. Anything else is read whole into both ends, which
    // makes a range without spread.
    const bool isPair = yaml.IsList() && yaml.Items().size() == 2;
    reader.Read(isPair ? yaml.Items()[0] : yaml, range.min);
    reader.Read(isPair ? yaml.Items()[1] : yaml, range.max);
}

}  // namespace

QUARN_DESCRIBE_VALUE(FloatRange) {
    QUARN_FIELD(min);
    QUARN_FIELD(max);
    type.ShortForm(ReadRange<FloatRange>);
}

QUARN_DESCRIBE_VALUE(ColorRange) {
    QUARN_FIELD(min);
    QUARN_FIELD(max);
    type.ShortForm(ReadRange<ColorRange>);
}

QUARN_DESCRIBE(ParticleSystem) {
    QUARN_FIELD(_playOnEnable);
    QUARN_FIELD(_loop);
    QUARN_FIELD(_prewarm);
    QUARN_FIELD(_worldSpace);
    QUARN_FIELD(_unscaledTime);
    QUARN_FIELD(_duration);
    QUARN_FIELD(_delay);
    QUARN_FIELD(_simulationSpeed);
    QUARN_FIELD(_rate);
    QUARN_FIELD(_burst);
    QUARN_FIELD(_maxParticles);
    QUARN_FIELD(_shape);
    QUARN_FIELD(_angle);
    QUARN_FIELD(_radius);
    QUARN_FIELD(_box);
    QUARN_FIELD(_lifetime);
    QUARN_FIELD(_speed);
    QUARN_FIELD(_size);
    QUARN_FIELD(_sizeX);
    QUARN_FIELD(_rotation);
    QUARN_FIELD(_spin);
    QUARN_FIELD(_color);
    QUARN_FIELD(_palette);
    QUARN_FIELD(_acceleration);
    QUARN_FIELD(_drag);
    QUARN_FIELD(_sizeOverLife);
    QUARN_FIELD(_colorOverLife);
    QUARN_FIELD(_facing);
    QUARN_FIELD(OnStopped);
    QUARN_METHOD(Play);
    QUARN_METHOD(Stop);
    QUARN_METHOD(Clear);
    QUARN_METHOD(Restart);
    QUARN_METHOD(Emit);
}

void ParticleSystem::Play() {
    GetNode()->ForEachInChildren<ParticleSystem>([](ParticleSystem& system) { system.Begin(); });
}

void ParticleSystem::Stop() {
    GetNode()->ForEachInChildren<ParticleSystem>([](ParticleSystem& system) { system._emitting = false; });
}

void ParticleSystem::Clear() {
    GetNode()->ForEachInChildren<ParticleSystem>([](ParticleSystem& system) { system._particles.clear(); });
}

void ParticleSystem::Restart() {
    Stop();
    Clear();
    Play();
}

void ParticleSystem::Emit(int count) {
    // `Spawn` refuses particles once the system is full; the limit here only spares useless turns
    // for a huge count.
    for (int i = 0; i < std::min(count, _maxParticles); ++i) Spawn(GetNode()->Position(), 0);
}

bool ParticleSystem::IsAlive() const {
    bool alive = false;
    GetNode()->ForEachInChildren<ParticleSystem>([&](ParticleSystem& system) { alive |= system.IsPlaying(); });
    return alive;
}

void ParticleSystem::OnEnable() {
    EffectRenderer::OnEnable();
    _particles.reserve(std::max(_maxParticles, 0));
    if (_playOnEnable) Begin();
}

void ParticleSystem::OnDisable() {
    EffectRenderer::OnDisable();
    _particles.clear();
    _emitting = false;
    _owesStopNotice = false;
}

void ParticleSystem::Begin() {
    // A system that is already emitting is left alone, which is why `Restart` has to stop it
    // before it plays.
    if (_emitting || !GetNode()->ActiveInHierarchy() || !Enabled()) return;
    _emitting = _burstIsDue = _owesStopNotice = true;
    // A delay is negative time: with a delay of 2 the clock starts at -2 and emission begins as it
    // passes 0. Prewarming runs through the delay as well.
    _time = -_delay;
    _unspawned = 0;
    _lastOrigin = GetNode()->Position();
    if (!_prewarm || !_loop) return;
    for (float time = 0; time < std::min(_lifetime.max, MaxPrewarmTime); time += PrewarmStep) Simulate(PrewarmStep);
}

void ParticleSystem::ShiftWorld(Vector3 offset) {
    // Without this the next births would be strewn along the shift as if the node had travelled
    // it.
    _lastOrigin += offset;
    if (!_worldSpace) return;
    for (Particle& particle : _particles) particle.position += offset;
}

void ParticleSystem::OnLateUpdate() {
    if (IsPlaying()) Simulate((_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * _simulationSpeed);
    // Asked again after the step, since that may have removed the last particle. The exchange
    // raises the event once for each `Begin`; `OnDisable` drops the debt, so disabling raises
    // nothing.
    if (!IsPlaying() && std::exchange(_owesStopNotice, false)) OnStopped.Raise();
}

void ParticleSystem::Simulate(float seconds) {
    const Vector3 acceleration = Acceleration();
    // The living move before the new are born, because `Spawn` already moves each newborn by its
    // own age and a second move would put it ahead.
    for (Particle& particle : _particles) Advance(particle, seconds, acceleration);
    if (_emitting) EmitOverTime(seconds);
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitOverTime(float seconds) {
    const Vector3 origin = GetNode()->Position();
    const Vector3 from = IsTeleport(_lastOrigin, origin) ? origin : _lastOrigin;
    _lastOrigin = origin;

    // Time within the delay earns nothing: from -0.02 a step of 0.05 ends at 0.03, and only 0.03
    // seconds count.
    const float start = std::max(_time, 0.0f);
    _time += seconds;
    if (_time < 0) return;
    if (std::exchange(_burstIsDue, false)) Emit(_burst);

    // Births are spread over the frame, or a fast emitter would leave them in clumps.
    _unspawned += _rate * std::max((_loop ? _time : std::min(_time, _duration)) - start, 0.0f);
    // The fraction is carried over: a rate of 50 over 0.03 seconds earns 1.5, so one particle is
    // born now and 0.5 waits for the next step.
    const int count = Math::TruncateToInt(_unspawned);
    _unspawned -= static_cast<float>(count);
    for (int i = 1; i <= std::min(count, _maxParticles); ++i) {
        // With four births in 0.02 seconds the shares are 0.25, 0.5, 0.75 and 1, so the ages are
        // 0.015, 0.01, 0.005 and 0. The first is born nearest to where the node came from, the
        // last where it is now.
        const float share = static_cast<float>(i) / static_cast<float>(count);
        Spawn(Math::Lerp(from, origin, share), (1 - share) * seconds);
    }

    if (_time < _duration) return;
    // A loop makes its burst due again, to be fired in the next step.
    _emitting = _burstIsDue = _loop;
    // Keeps the overshoot, so loops do not drift: 1.02 in a duration of 1 goes on at 0.02. A
    // duration of 0 must not reach `fmod`, which would give NaN.
    _time = _loop && _duration > 0 ? std::fmod(_time, _duration) : _duration;
}

void ParticleSystem::Spawn(Vector3 origin, float age) {
    if (ParticleCount() >= _maxParticles) return;
    const float scale = Scale();
    const Ray start = PickStart();
    const float size = Pick(_size);
    // Still in the node's frame, with its scale already applied. Without `_sizeX` the quad is
    // square, using the one size picked above for both sides. The lifetime's lower limit keeps
    // `Build` from dividing by zero.
    Particle particle{.position = start.origin * scale,
                      .velocity = start.direction * (Pick(_speed) * scale),
                      .size = Vector2(_sizeX ? Pick(*_sizeX) : size, size) * scale,
                      .color = Color::Lerp(_color.min, _color.max, _random.Value()),
                      .age = 0,
                      .lifetime = std::max(Pick(_lifetime), 0.001f),
                      .angle = Pick(_rotation),
                      .spin = Pick(_spin)};
    if (!_palette.empty())
        particle.color = particle.color * _palette[_random.Range(0, static_cast<int>(_palette.size()))];
    // Only world-space particles use `origin`; the others stay relative to the node and follow it.
    if (_worldSpace) {
        particle.position = origin + GetNode()->TransformDirection(particle.position);
        particle.velocity = GetNode()->TransformDirection(particle.velocity);
    }
    // Catches up on the part of the frame since its birth.
    Advance(particle, age, Acceleration());
    _particles.push_back(particle);
}

Ray ParticleSystem::PickStart() {
    switch (_shape) {
        case ParticleShape::Sphere: {
            const Vector3 direction = _random.OnUnitSphere();
            // The cube root fills the ball evenly: half the radius encloses an eighth of the
            // volume, and a random 0.125 gives just that half.
            return {direction * (_radius * std::cbrt(_random.Value())), direction};
        }
        case ParticleShape::Circle: {
            const Vector3 direction = Math::AngleAxis(_random.Range(0.0f, 360.0f), Math::Forward) * Math::Right;
            return {direction * _radius, direction};
        }
        case ParticleShape::Box:
            return {(Vector3{_random.Value(), _random.Value(), _random.Value()} - 0.5f) * _box, Math::Forward};
        case ParticleShape::Cone:
            break;
    }
    const Vector2 spot = _random.InsideUnitCircle();
    // The tilt grows with the distance from the axis: an angle of 25 gives 25 degrees at the rim
    // and 12.5 halfway out.
    const float tilt = glm::length(spot) * _angle * Math::Deg2Rad;
    return {Vector3(spot * _radius, 0), Vector3(Math::Normalized(spot) * std::sin(tilt), std::cos(tilt))};
}

void ParticleSystem::Advance(Particle& particle, float seconds, Vector3 acceleration) const {
    // Dividing by the drag slows a particle without ever turning it round, however long the step:
    // a drag of 2 over 0.1 seconds divides by 1.2. The position below uses the new velocity.
    particle.velocity = (particle.velocity + acceleration * seconds) / (1 + _drag * seconds);
    particle.position += particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
    particle.age += seconds;
}

Vector3 ParticleSystem::Acceleration() const {
    if (_acceleration == Math::Zero) return Math::Zero;
    // Particles that follow the node are simulated in its frame, so the world's direction is
    // turned into that frame first.
    return (_worldSpace ? _acceleration : GetNode()->InverseTransformDirection(_acceleration)) * Scale();
}

Matrix4 ParticleSystem::ParticlesToWorld() const {
    // Leaves out the node's scale, which `Spawn` has already put into positions and sizes.
    return _worldSpace ? Matrix4(1) : Math::TRS(GetNode()->Position(), GetNode()->Rotation(), Math::One);
}

Bounds ParticleSystem::WorldBounds() {
    if (_particles.empty()) return {GetNode()->Position()};
    Vector3 min = _particles.front().position;
    Vector3 max = min;
    float largest = 0;
    for (const Particle& particle : _particles) {
        min = glm::min(min, particle.position);
        max = glm::max(max, particle.position);
        // Width plus height is never less than the diagonal, so the margin holds at any rotation:
        // a quad of 3 by 4 has a diagonal of 5 and counts as 7.
        largest = std::max(largest, particle.size.x + particle.size.y);
    }
    float growth = 1;
    for (const Keyframe& key : _sizeOverLife.keys) growth = std::max(growth, key.value);
    Bounds bounds = Bounds::FromMinMax(min, max).Transformed(ParticlesToWorld());
    // Sizes are in world units, so the margin is added after the box has been transformed.
    bounds.Expand(largest * growth);
    return bounds;
}

void ParticleSystem::Build(const View& view) {
    const Matrix4 toWorld = ParticlesToWorld();
    const Quaternion plane = _facing == ParticleFacing::Up ? Math::FromEuler(90, 0, 0) : view.rotation;
    const Vector3 planeRight = plane * Math::Right;
    const Vector3 planeUp = plane * Math::Up;

    for (const Particle& particle : _particles) {
        const float life = particle.age / particle.lifetime;
        // Relative to the camera, as are the vertices made from it.
        const Vector3 center = Math::MultiplyPoint(toWorld, particle.position) - view.position;
        Vector2 half = particle.size * (0.5f * _sizeOverLife.Evaluate(life));
        const float radians = particle.angle * Math::Deg2Rad;
        Vector3 right = planeRight * std::cos(radians) - planeUp * std::sin(radians);
        Vector3 up = planeRight * std::sin(radians) + planeUp * std::cos(radians);
        // Height runs along the path and the width is turned towards the camera, so the particle's
        // own angle has no effect here. The swap makes `size.x` the length along the path.
        if (_facing == ParticleFacing::Velocity) {
            up = Math::Normalized(Math::MultiplyVector(toWorld, particle.velocity));
            right = Math::Normalized(glm::cross(up, view.Towards(center)));
            std::swap(half.x, half.y);
        }

        const Color32 color = particle.color * _colorOverLife.Evaluate(life);
        // Takes the index that the first of the four corners is about to get, so it has to come
        // before they are added.
        AddQuad(_vertices.size());
        for (const Vector2& uv : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 0), Vector2(1, 1)}) {
            // Maps 0 to 1 onto -1 to 1: uv (0, 1) becomes the upper left corner, (-half.x,
            // half.y).
            const Vector2 corner = (uv * 2.0f - 1.0f) * half;
            _vertices.push_back({center + right * corner.x + up * corner.y, color, uv});
        }
    }
}

}  // namespace Quarn
