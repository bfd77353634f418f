/*
 * Keeps the colliders in Bullet's bounding volume tree and turns their movement into trigger
 * events. Changes queue up in _stale until Sync brings them into the tree, which happens before a
 * query or a trigger step reads it. StepTriggers then sweeps what moved, updates _overlaps and
 * reports enter, stay and exit. Queries and trigger steps share the scratch list _found, so a
 * result has to be used up before the next lookup.
 */
#include "engine/physics/physics_world.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>

#include "engine/core/block_pool.h"
#include "engine/resources/content_reader.h"
#include "engine/resources/resources.h"
#include "engine/scene/application.h"

namespace Quarn {
namespace {

/// The room around a collider's bounds within which it can move without changing the tree.
constexpr float LeafMargin = 0.5f;

// The hooks are set before the tree exists, because its nodes must go back to the allocator that
// supplied them.
std::unique_ptr<btDbvt> MakeTree() {
    // Each collider that is switched on takes two nodes, and the tree itself keeps only one spare.
    btAlignedAllocSetCustom(BlockPool::Take, BlockPool::Give);
    return std::make_unique<btDbvt>();
}

btDbvtVolume ToVolume(const Bounds& bounds) {
    const Vector3 min = bounds.Min();
    const Vector3 max = bounds.Max();
    return btDbvtVolume::FromMM({min.x, min.y, min.z}, {max.x, max.y, max.z});
}

struct LeafCollector : btDbvt::ICollide {
    LeafCollector(std::vector<Collider*>& found, LayerMask layers) : found(found), layers(layers) {}

    using ICollide::Process;
    void Process(const btDbvtNode* leaf) override {
        auto* collider = static_cast<Collider*>(leaf->data);
        if (layers.Contains(collider->GetNode()->Layer())) found.push_back(collider);
    }

    std::vector<Collider*>& found;
    LayerMask layers;
};

/// When in its travel a shape, now at its end, began to overlap another.
std::optional<float> EntryFraction(const Shape& shape, Vector3 travel, const Shape& other) {
    const bool overlapsNow = Separate(shape, other).distance <= 0.0f;
    if (travel == Math::Zero) return overlapsNow ? std::optional(0.0f) : std::nullopt;

    // The shape already stands at its end, so the sweep starts one travel back. With a travel of
    // 2, a hit at fraction 0.25 means contact after 0.5.
    const std::optional<SweepHit> hit = Sweep(shape.Translated(-travel), travel, other);
    // An overlap for which the sweep finds no hit counts as entered at the very end of the travel.
    if (overlapsNow) return hit ? hit->fraction : 1.0f;
    // Rounding can put the start back inside a trigger that was left in the frame before.
    const bool passedThrough = hit && glm::dot(hit->normal, travel) < 0.0f && hit->fraction < 0.999f;
    return passedThrough ? std::optional(hit->fraction) : std::nullopt;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : _tree(MakeTree()) {
    LoadMatrix();
    Application::Current().Phase(FramePhase::Triggers).AddListener(this, &PhysicsWorld::StepTriggers);
}

// Defined here, where btDbvt is a complete type that the unique_ptr can delete.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::LoadMatrix() {
    const Yaml* settings = Resources::LoadYaml("config/physics");
    if (!settings) throw ContentError("config/physics.yaml is missing");
    for (const Yaml::Entry& entry : settings->At("collisions").Entries()) {
        const int layer = Layers::IndexOf(entry.Name());
        if (layer < 0) entry.key.Fail(fmt::format("unknown layer \"{}\"", entry.Name()));
        const auto others = ContentReader().Read<LayerMask>(entry.value);
        // Both directions are set, so a pair needs listing under just one of its layers and the
        // order of arguments in later lookups does not matter. Combining with the old bits keeps
        // what an earlier entry put into this row.
        _matrix[layer] = _matrix[layer] | others;
        for (int other = 0; other < Layers::Count; ++other) {
            if (others.Contains(other)) _matrix[other] = _matrix[other] | LayerMask::OfLayer(layer);
        }
    }
}

void PhysicsWorld::MarkChanged(Collider& collider) {
    // The flag keeps a collider from being queued twice between two syncs.
    if (!std::exchange(collider._isStale, true)) _stale.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._leaf) _tree->remove(std::exchange(collider._leaf, nullptr));
    // Emptied rather than erased: this may be called while the overlaps are being reported.
    for (Overlap& overlap : _overlaps) {
        if (overlap.first == &collider || overlap.second == &collider) overlap = {};
    }
}

void PhysicsWorld::AddTravel(Node& node, Vector3 travel) { _travels.push_back({&node, travel}); }

void PhysicsWorld::Sync() {
    for (Collider* collider : _stale) {
        if (!collider) continue;
        // Cleared before the check for activity, so that a collider switched off while queued can
        // be queued again once it is back on.
        collider->_isStale = false;
        if (!collider->IsActiveAndEnabled()) continue;

        collider->_placedShape = collider->WorldShape();
        btDbvtVolume volume = ToVolume(collider->_placedShape.GetBounds());
        if (collider->_leaf) {
            // Bullet leaves the tree alone while the stored volume still contains the new one, and
            // otherwise stores the new one widened by the margin. Bounds of 0.2 to 1.2 are kept as
            // -0.3 to 1.7. What the tree finds is therefore a candidate that still needs an exact
            // test.
            _tree->update(collider->_leaf, volume, LeafMargin);
        } else {
            collider->_leaf = _tree->insert(volume, collider);
            // Track is laid in order along z, which by itself would grow the tree into a chain.
            _tree->optimizeIncremental(1);
        }
        // A collider that was just inserted counts as moved too, so switching one on inside a
        // trigger is noticed.
        if (!std::exchange(collider->_movedThisFrame, true)) _moved.push_back(collider);
    }
    _stale.clear();
}

void PhysicsWorld::Collect(const Bounds& bounds, LayerMask layers) {
    _found.clear();
    if (layers.bits == 0) return;
    LeafCollector collector(_found, layers);
    _tree->collideTV(_tree->m_root, ToVolume(bounds), collector);
    // The tree's order depends on addresses; this one is the same in every run.
    std::ranges::sort(_found, {}, &Collider::InstanceId);
}

// The returned span looks into _found, which the next call of Near or Collect overwrites.
std::span<Collider* const> PhysicsWorld::Near(const Bounds& bounds, LayerMask layers, QueryTriggers triggers) {
    Sync();
    Collect(bounds, layers);
    std::erase_if(_found, [triggers](const Collider* collider) {
        return !collider->IsTangible() || (collider->_isTrigger && triggers == QueryTriggers::Ignore);
    });
    return _found;
}

// Finished overlaps of the previous step go first, since they had to stay in the list while being
// reported. The moved flags are cleared only after FindEndedOverlaps has read them. Reporting
// comes last, so whatever a listener moves is counted towards the next step.
void PhysicsWorld::StepTriggers() {
    Sync();
    std::erase_if(_overlaps, [](const Overlap& overlap) { return !overlap.first || overlap.hasEnded; });
    for (Collider* collider : _moved) {
        if (collider && collider->_leaf) FindOverlaps(*collider);
    }
    FindEndedOverlaps();
    for (Collider* collider : _moved) {
        if (collider) collider->_movedThisFrame = false;
    }
    _moved.clear();
    _travels.clear();
    ReportOverlaps();
}

void PhysicsWorld::FindOverlaps(Collider& collider) {
    const Vector3 travel = TravelOf(collider);
    // Covers the path as well as the end, so a fast collider still finds a thin trigger that it
    // crossed. Movement that was not passed to AddTravel is tested at its end position alone.
    Collect(ShapeOf(collider).GetSweptBounds(-travel), LayersMeeting(collider.GetNode()->Layer()));
    for (Collider* other : _found) {
        // If both colliders of a pair moved, the pair comes up twice, and IsKnown drops the second
        // find.
        if (!CanTrigger(collider, *other) || IsKnown(&collider, other)) continue;
        // The sweep uses relative motion: 3 against 2 in the same direction leaves 1.
        const std::optional<float> entry = EntryFraction(ShapeOf(collider), travel - TravelOf(*other), ShapeOf(*other));
        if (!entry) continue;
        // New overlaps are kept in order of entry, behind the ones already running. With new ones
        // at 0.2 and 0.7, an entry at 0.5 goes between them.
        const auto isLater = [&](const Overlap& overlap) { return overlap.isNew && overlap.fraction > *entry; };
        _overlaps.insert(std::ranges::find_if(_overlaps, isLater), {&collider, other, *entry});
    }
}

void PhysicsWorld::FindEndedOverlaps() {
    for (Overlap& overlap : _overlaps) {
        const Collider& first = *overlap.first;
        const Collider& second = *overlap.second;
        if (!first._movedThisFrame && !second._movedThisFrame) continue;
        // A trigger crossed within one step is marked as ended here at once, so its enter and exit
        // are reported together.
        overlap.hasEnded = !CanTrigger(first, second) || Separate(ShapeOf(first), ShapeOf(second)).distance > 0.0f;
    }
}

void PhysicsWorld::ReportOverlaps() {
    for (Overlap& overlap : _overlaps) {
        // A listener that switches a collider off empties the overlap; its partner is still told of this step.
        const auto report = [&overlap](void (ITriggerListener::*method)(Collider&)) {
            const Overlap pair = overlap;
            if (pair.first && pair.second) NotifyComponents(*pair.first->GetNode(), method, *pair.second);
            if (pair.first && pair.second) NotifyComponents(*pair.second->GetNode(), method, *pair.first);
        };
        // The first step gives an enter and no stay, and the last gives an exit and no stay.
        if (std::exchange(overlap.isNew, false)) {
            report(&ITriggerListener::OnTriggerEnter);
        } else if (!overlap.hasEnded) {
            report(&ITriggerListener::OnTriggerStay);
        }
        if (overlap.hasEnded) report(&ITriggerListener::OnTriggerExit);
    }
}

// Sums the node's own moves and those of its ancestors: a parent that went 2 and a child that went
// 1 the same way make 3.
Vector3 PhysicsWorld::TravelOf(const Collider& collider) const {
    Vector3 total(0.0f);
    for (const Travel& travel : _travels) {
        if (travel.node && collider.GetNode()->IsChildOf(travel.node)) total += travel.offset;
    }
    return total;
}

bool PhysicsWorld::CanTrigger(const Collider& first, const Collider& second) const {
    const Node* one = first.GetNode();
    const Node* other = second.GetNode();
    const bool ridesOnTheOther = one->IsChildOf(other) || other->IsChildOf(one);
    return (first._isTrigger || second._isTrigger) && !ridesOnTheOther &&
           LayersMeeting(one->Layer()).Contains(other->Layer());
}

bool PhysicsWorld::IsKnown(const Collider* first, const Collider* second) const {
    // A pair has no fixed order, since whichever collider was searched from is stored first.
    return std::ranges::any_of(_overlaps, [&](const Overlap& overlap) {
        return (overlap.first == first && overlap.second == second) ||
               (overlap.first == second && overlap.second == first);
    });
}

}  // namespace Quarn
