#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/physics.h"

struct btDbvt;

namespace Quarn {

/// The live colliders, in Bullet's bounding-volume tree, and the overlaps of triggers. Work is done only for colliders
/// that changed. The game asks `Physics` instead.
class PhysicsWorld : public Tracked {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    /// Adds a collider, or notes that its place, shape or layer is new.
    void MarkChanged(Collider& collider);
    void Remove(Collider& collider);
    /// Notes that the colliders at and below `node` came to their place by this path, rather than by a teleport.
    void AddTravel(Node& node, Vector3 travel);
    void Sync();

    LayerMask LayersMeeting(int layer) const { return _matrix.at(layer); }
    /// The colliders that may touch `bounds`. Valid until the next call.
    std::span<Collider* const> Near(const Bounds& bounds, LayerMask layers, QueryTriggers triggers);
    static const Shape& ShapeOf(const Collider& collider) { return collider._placedShape; }

private:
    struct Overlap {
        Ref<Collider> first;
        Ref<Collider> second;
        float fraction = 0.0f;  ///< Of the frame's travel, when it began.
        bool isNew = true;
        bool hasEnded = false;
    };
    struct Travel {
        Ref<Node> node;
        Vector3 offset{0.0f};
    };

    void LoadMatrix();
    void Collect(const Bounds& bounds, LayerMask layers);
    void StepTriggers();
    void FindOverlaps(Collider& collider);
    void FindEndedOverlaps();
    void ReportOverlaps();
    Vector3 TravelOf(const Collider& collider) const;
    bool CanTrigger(const Collider& first, const Collider& second) const;
    bool IsKnown(const Collider* first, const Collider* second) const;

    std::unique_ptr<btDbvt> _tree;
    std::array<LayerMask, Layers::Count> _matrix;
    std::vector<Ref<Collider>> _stale;
    std::vector<Ref<Collider>> _moved;
    std::vector<Travel> _travels;
    std::vector<Overlap> _overlaps;
    std::vector<Collider*> _found;
};

/// Calls a method on each enabled component of the node that has the interface.
template <class Listener, class Parameter, class Argument>
void NotifyComponents(const Node& node, void (Listener::*method)(Parameter), Argument& argument) {
    // By index, because a listener may add a component.
    for (size_t index = 0; index < node.Components().size(); ++index) {
        Component* component = node.Components()[index];
        auto* listener = dynamic_cast<Listener*>(component);
        if (listener && component->IsActiveAndEnabled()) Guarded([&] { (listener->*method)(argument); });
    }
}

}  // namespace Quarn
