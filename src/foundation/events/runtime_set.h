#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/component.h"

namespace Quarn::Corvane {

/// An asset that objects join and leave at run time. It holds each element once, in order of arrival.
template <class T>
class RuntimeSet : public Asset {
public:
    const std::vector<T>& Elements() const { return _elements; }
    int Count() const { return static_cast<int>(_elements.size()); }

    void Add(const T& element) {
        if (std::find(_elements.begin(), _elements.end(), element) == _elements.end()) _elements.push_back(element);
    }
    void Remove(T element) { std::erase(_elements, element); }

private:
    std::vector<T> _elements;
};

class SceneObjectRuntimeSet : public RuntimeSet<Ref<Node>> {
    QUARN_OBJECT(SceneObjectRuntimeSet, RuntimeSet<Ref<Node>>)
};

/// Keeps its node in a set while it is enabled.
class SceneObjectRuntimeSetElement : public Component {
    QUARN_OBJECT(SceneObjectRuntimeSetElement, Component)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SceneObjectRuntimeSet> _runtimeSet;
};

}  // namespace Quarn::Corvane
