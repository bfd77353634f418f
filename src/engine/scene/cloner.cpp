/*
 * Copies a tree of nodes in two passes: first all nodes and components, recorded in a map from
 * original to copy, then the components' described fields. Each copied value is then walked in
 * place, and references into the original tree are turned to their counterparts, while those that
 * lead outside stay. The clone is dormant until the Instantiate functions refresh it, after
 * position and rotation are set.
 */
#include "engine/scene/cloner.h"

#include "engine/core/errors.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/world.h"

namespace Quarn {
namespace {

using BoundCalls = std::vector<BoundCall>;

Node* CloneOrThrow(const Node* original, Node* parent) {
    if (!original) throw EmptyRefError("The template to instantiate is missing.");
    return Cloner().CloneDormant(*original, parent);
}

}  // namespace

// Fields must wait for the whole structure: a component on the first child may refer to the second
// child, whose copy would not yet be in the map.
Node* Cloner::CloneDormant(const Node& original, Node* parent, bool isTemplate) {
    Node* clone = CloneStructure(original, parent, isTemplate, nullptr);
    for (const auto& [from, to] : _components) CopyFields(from->GetType(), to, from);
    return clone;
}

Node* Cloner::CloneStructure(const Node& original, Node* parent, bool isTemplate, const Node* cloneRoot) {
    Node* clone = World::Current().CreateDormant(original.Name(), parent, isTemplate);
    clone->SetTag(original.Tag());
    clone->SetLayer(original.Layer());
    clone->SetActive(original.ActiveSelf());
    clone->SetLocalPose(original.LocalPosition(), original.LocalRotation(), original.LocalScale());
    _objects[&original] = clone;

    for (const Component* component : original.Components()) {
        auto* copy = static_cast<Component*>(component->GetType().Create().release());
        if (!copy) throw std::logic_error("Cannot clone a " + component->GetType().Name() + ".");
        World::AttachDormant(*clone, copy);
        _objects[component] = copy;
        _components.emplace_back(component, copy);
    }
    // The clone may have been put inside the original.
    if (!cloneRoot) cloneRoot = clone;
    // If the parent is the original or lies below it, the new clone is now among the children
    // being visited. Without this check it would be cloned into itself without end.
    for (const Node* child : original.Children()) {
        if (child != cloneRoot) CloneStructure(*child, clone, false, cloneRoot);
    }
    return clone;
}

// Both pointers must be to objects of the given type. Fields that are not stored keep what the new
// object was created with.
void Cloner::CopyFields(const TypeInfo& type, void* to, const void* from) {
    for (const FieldInfo& field : type.Fields()) {
        const ValueType& value = *field.type;
        if (!field.IsStored()) continue;
        // Takes over the calls bound in content, but not the listeners that code added to the
        // original.
        if (value.kind == ValueKind::BoundEvent) {
            *static_cast<BoundCalls*>(value.get(field.Address(to))) =
                *static_cast<BoundCalls*>(value.get(field.Address(from)));
        } else if (value.assign) {
            value.assign(field.Address(to), field.Address(from));
        }
        // Works on the copy, which at this point still refers to the original's objects.
        Remap(value, field.Address(to));
    }
}

void Cloner::Remap(const ValueType& type, void* value) {
    switch (type.kind) {
        case ValueKind::Ref:
            if (Object* target = type.getRef(value)) type.setRef(value, Counterpart(target));
            break;
        case ValueKind::Optional:
            if (void* held = type.get(value)) Remap(type.element(), held);
            break;
        case ValueKind::List:
            for (size_t i = 0, size = type.size(value); i < size; ++i) Remap(type.element(), type.at(value, i));
            break;
        case ValueKind::Map:
            // Only the values of a map are remapped; its keys stay as copied.
            type.forEach(value, [&](const void*, void* element) { Remap(type.element(), element); });
            break;
        case ValueKind::Struct:
            for (const FieldInfo& field : type.type().Fields()) Remap(*field.type, field.Address(value));
            break;
        case ValueKind::Shared:
            RemapShared(type, value);
            break;
        case ValueKind::BoundEvent:
            RemapBoundCalls(type.get(value));
            break;
        default:
            break;
    }
}

// A record is copied with its holder. What is no record stays shared.
void Cloner::RemapShared(const ValueType& type, void* pointer) {
    const std::shared_ptr<Reflected> original = type.getShared ? type.getShared(pointer) : nullptr;
    if (!original || !original->GetType().CanCreate()) return;
    // The copy is entered before its fields are copied, so a record that leads back to itself
    // finds it and the recursion ends. Holders that shared one record share one copy as well. The
    // reference stays valid while nested records are added, since an unordered_map does not move
    // its elements.
    std::shared_ptr<Reflected>& copy = _records[original.get()];
    if (!copy) {
        copy = original->GetType().CreateShared();
        CopyFields(original->GetType(), copy.get(), original.get());
    }
    type.setShared(pointer, copy);
}

void Cloner::RemapBoundCalls(void* calls) {
    for (BoundCall& call : *static_cast<BoundCalls*>(calls)) {
        call.target = Counterpart(call.target);
        const ValueType* parameter = call.method->parameter;
        // An argument that is no reference may stay shared with the original. A reference gets a
        // newly made argument, because writing through the shared pointer would change the
        // original's call too.
        if (!call.argument || parameter->kind != ValueKind::Ref) continue;
        Object* argument = Counterpart(parameter->getRef(call.argument.get()));
        call.argument = parameter->make();
        parameter->setRef(call.argument.get(), argument);
    }
}

// Null and objects outside the cloned tree are not in the map and come back unchanged.
Object* Cloner::Counterpart(Object* original) const {
    const auto found = _objects.find(original);
    return found == _objects.end() ? original : found->second;
}

Node* Instantiate(const Node* original, Node* parent) {
    const Ref<Node> clone = CloneOrThrow(original, parent);
    World::Current().Refresh(*clone);
    return clone;
}

Node* Instantiate(const Node* original, Vector3 position, Quaternion rotation, Node* parent) {
    const Ref<Node> clone = CloneOrThrow(original, parent);
    // The pose is set before Refresh, so that the first hooks already see it.
    clone->SetPosition(position);
    clone->SetRotation(rotation);
    World::Current().Refresh(*clone);
    return clone;
}

Component* Detail::InstantiateComponent(const Component* original, Node* parent) {
    Node* clone = CloneOrThrow(original ? original->GetNode() : nullptr, parent);
    const std::vector<Component*>& siblings = original->GetNode()->Components();
    // Components are cloned in order, so the copy has the same index: the third component is at
    // index 2 in both. It is looked up before Refresh, whose hooks could change the list. A null
    // original has already thrown above.
    const Ref<Component> counterpart = clone->Components()[std::ranges::find(siblings, original) - siblings.begin()];
    World::Current().Refresh(*clone);
    return counterpart;
}

}  // namespace Quarn
