#pragma once

#include "engine/scene/component.h"

namespace Quarn::Corvane {

namespace SceneObjectExtensions {

/// The component in the slot; while that is empty, the node is searched and the result stored.
template <class T>
T* CacheComponent(const Node& node, Ref<T>& slot) {
    if (!slot) slot = node.GetComponent<T>();
    return slot;
}

}  // namespace SceneObjectExtensions

/// A base for components that often reach their siblings. Their transform and scene object is `GetNode()`.
class CacheBehavior : public Component {
    QUARN_OBJECT(CacheBehavior, Component)

public:
    /// The sibling of that class, such as a collider or renderer. It is searched for until it is found, then
    /// remembered.
    template <class T>
    T* Cached() {
        return static_cast<T*>(Cached(T::StaticType()));
    }

private:
    Component* Cached(const TypeInfo& type);

    std::vector<std::pair<const TypeInfo*, Ref<Component>>> _siblings;
};

}  // namespace Quarn::Corvane
