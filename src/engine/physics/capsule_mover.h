#pragma once

#include <array>
#include <span>

#include "engine/physics/shape.h"

namespace Quarn {

/// The geometry of one move of a character: sweeps a capsule among solids and slides it along what it meets.
class CapsuleMover {
public:
    struct Contact {
        size_t solid = 0;  ///< Index into the solids.
        Vector3 point{0.0f};
        Vector3 normal{0.0f};
        Vector3 travel{0.0f};  ///< How far the capsule had come when it touched.
    };

    /// The capsule keeps `skin` clear of every solid. It climbs slopes of up to `slopeLimit` degrees.
    CapsuleMover(const Shape& capsule, float skin, float slopeLimit, std::span<const Shape> solids);

    /// Pushes the capsule out of whatever it was put into. That makes no contact.
    void ResolveOverlaps();
    void Move(Vector3 motion);

    /// How far the capsule has come.
    Vector3 Travel() const { return _travel; }
    /// The surfaces that it moved into, each once, in order.
    std::span<const Contact> Contacts() const { return {_contacts.data(), _contactCount}; }

private:
    static constexpr size_t MaxSlides = 8;

    struct Obstruction {
        size_t solid = 0;
        SweepHit hit;
    };

    Shape Solid(size_t index) const;
    std::optional<Obstruction> FirstObstruction(Vector3 motion) const;
    std::optional<SweepHit> SweepAgainst(const Shape& solid, Vector3 motion) const;
    Vector3 Slide(Vector3 motion, Vector3 normal) const;
    void Record(const Obstruction& obstruction);

    Vector3 _origin;  ///< Where the capsule began. All else is relative to it, which keeps tiny moves exact.
    Shape _capsule;
    float _skin;
    float _minGroundNormalY;
    std::span<const Shape> _solids;
    Vector3 _travel{0.0f};
    std::array<Contact, MaxSlides> _contacts;
    size_t _contactCount = 0;
};

}  // namespace Quarn
