#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/reflection/type_info.h"
#include "engine/scene/node.h"

namespace Quarn {

/// Copies described fields, pointing references at the copies of whatever was copied along. One per copy.
class Cloner {
public:
    /// A copy that gets no hooks until the world refreshes it.
    Node* CloneDormant(const Node& original, Node* parent, bool isTemplate = false);
    void CopyFields(const TypeInfo& type, void* to, const void* from);

private:
    Node* CloneStructure(const Node& original, Node* parent, bool isTemplate, const Node* cloneRoot);
    /// Makes a value that was copied member by member independent of the original.
    void Remap(const ValueType& type, void* value);
    void RemapShared(const ValueType& type, void* pointer);
    void RemapBoundCalls(void* calls);
    Object* Counterpart(Object* original) const;

    std::vector<std::pair<const Component*, Component*>> _components;
    std::unordered_map<const Object*, Object*> _objects;
    std::unordered_map<const Reflected*, std::shared_ptr<Reflected>> _records;
};

}  // namespace Quarn
