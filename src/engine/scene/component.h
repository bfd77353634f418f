#pragma once

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/node.h"

namespace Quarn {

/// Behaviour on a node. When a tree becomes active, all its created hooks run, then all its enabled hooks, each
/// depth-first with parents first. An exception from a hook is logged and the others go on.
class Component : public Object {
    QUARN_OBJECT(Component, Object)

public:
    const std::string& Name() const override { return _node->Name(); }
    /// Null only inside the constructor.
    Node* GetNode() const { return _node; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// True from just before `OnEnable` until just before `OnDisable`.
    bool IsActiveAndEnabled() const { return _live; }

    template <class T>
    T* GetComponent() const {
        return _node->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return _node->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        return _node->GetComponentInParent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return _node->GetComponents<T>();
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return _node->GetComponentsInChildren<T>(includeInactive);
    }

    /// Runs to its first wait at once. It stops when the node becomes inactive, and does not start on an inactive one.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    /// Once, when the node is first active, even if the component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnStart() {}
    /// Each frame, in the order in which the components were enabled.
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    /// Only after `OnCreate`. The rest of the tree still exists.
    virtual void OnDestroy() {}

    // The hooks below reach only active and enabled components, and must not change the tree.

    /// The node or one above it was given another parent.
    virtual void OnParentChanged() {}
    /// A child was added, removed or moved among its siblings.
    virtual void OnChildrenChanged() {}
    virtual void OnLayerChanged() {}
    /// After `WatchTransform`: the node has moved in the world. It comes once, and not again until somebody has
    /// read the world transform. Only note it here.
    virtual void OnTransformChanged() {}
    void WatchTransform() { _node->_hasWatchers = true; }

private:
    friend class Node;
    friend class World;

    Node* _node = nullptr;
    bool _enabled = true;
    bool _live = false;
    bool _created = false;
    bool _started = false;
    bool _hasRoutines = false;
    int _updateSlot = -1;
    int _lateUpdateSlot = -1;
};

namespace Detail {
bool IsOfType(const Reflected& object, const TypeInfo& type);
}

template <class T>
void* Node::Cast(Component* component) {
    if constexpr (requires { requires std::is_same_v<typename T::Self, T>; } && std::is_base_of_v<Component, T>) {
        return Detail::IsOfType(*component, T::StaticType()) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

/// Clones a template or a live tree, by its described fields. References into the tree point into the clone; all
/// others are shared. The clone keeps its local pose, and hooks run once it is whole and in place. Throws for null.
Node* Instantiate(const Node* original, Node* parent = nullptr);
/// The same at a place in the world.
Node* Instantiate(const Node* original, Vector3 position, Quaternion rotation, Node* parent = nullptr);

namespace Detail {
Component* InstantiateComponent(const Component* original, Node* parent);
}

/// Clones the component's node and returns the clone's counterpart.
template <std::derived_from<Component> T>
T* Instantiate(const T* original, Node* parent = nullptr) {
    return static_cast<T*>(Detail::InstantiateComponent(original, parent));
}
template <std::derived_from<Component> T>
T* Instantiate(const Ref<T>& original, Node* parent = nullptr) {
    return Instantiate(original.Get(), parent);
}

}  // namespace Quarn
