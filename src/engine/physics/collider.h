#pragma once

#include "engine/physics/shape.h"
#include "engine/scene/component.h"

struct btDbvtNode;

namespace Quarn {

/// A volume that rays, overlaps and characters meet while it is active and enabled. Its layer and tag are its node's.
class Collider : public Component {
    QUARN_OBJECT(Collider, Component)

public:
    /// A trigger stops nothing; it tells `ITriggerListener`s what enters it.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger) { Change(_isTrigger, isTrigger); }
    /// In the node's space.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { Change(_center, center); }

    virtual Shape WorldShape() const = 0;
    Bounds WorldBounds() const { return WorldShape().GetBounds(); }
    /// The point itself when it is inside.
    Vector3 ClosestPoint(Vector3 point) const { return WorldShape().ClosestPoint(point); }

    void OnFieldsChanged() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override { OnFieldsChanged(); }
    void OnLayerChanged() override { OnFieldsChanged(); }

    /// Whether it stops a character, and can be hit by a query.
    virtual bool IsTangible() const { return true; }

    template <class T>
    void Change(T& field, T value) {
        field = value;
        OnFieldsChanged();
    }

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    Vector3 _center{0.0f};

    btDbvtNode* _leaf = nullptr;
    Shape _placedShape;  ///< As the broad phase knows it.
    bool _isStale = false;
    bool _movedThisFrame = false;
};

class BoxCollider : public Collider {
    QUARN_OBJECT(BoxCollider, Collider)

public:
    /// In the node's space.
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { Change(_size, size); }

    Shape WorldShape() const override;

private:
    Vector3 _size{1.0f};
};

class SphereCollider : public Collider {
    QUARN_OBJECT(SphereCollider, Collider)

public:
    /// Grows with the largest of the node's scales.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { Change(_radius, radius); }

    Shape WorldShape() const override;

private:
    float _radius = 0.5f;
};

/// Lies along the node's y axis.
class CapsuleCollider : public Collider {
    QUARN_OBJECT(CapsuleCollider, Collider)

public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { Change(_radius, radius); }
    /// With both caps.
    float Height() const { return _height; }
    void SetHeight(float height) { Change(_height, height); }

    Shape WorldShape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

/// For a component on the node of a trigger, or of a collider that meets one. The two layers must collide
/// (data/config/physics.yaml). Calls come once a frame, after animation. A collider that is switched off gives no exit.
class ITriggerListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// Each later frame of the overlap.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    virtual ~ITriggerListener() = default;
};

}  // namespace Quarn
