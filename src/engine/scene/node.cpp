/*
 * Keeps the tree of nodes: links between parents and children, local poses, and the world matrices
 * worked out from them on demand. A change to a pose marks a node and its fresh descendants stale,
 * and the next read of `LocalToWorld` rebuilds the matrix from the root down. Changes to activity,
 * parent or components are first stored here and then handed to `World::Refresh`, which brings the
 * hooks up to date. Component lookups share one `Search`, and bound event calls are matched to
 * their arguments at the end.
 */
#include "engine/scene/node.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/reflection/describe.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/world.h"

namespace Quarn {
namespace {

// An axis scaled to nearly 0 has no inverse, so it yields 0 and keeps infinities out of the poses.
// A scale of 4 gives 0.25.
float Reciprocal(float scale) { return std::abs(scale) > 1e-12f ? 1.0f / scale : 0.0f; }
Vector3 Reciprocal(Vector3 scale) { return {Reciprocal(scale.x), Reciprocal(scale.y), Reciprocal(scale.z)}; }

}  // namespace

QUARN_DESCRIBE(Node) { QUARN_METHOD(SetActive); }

// The node is linked in while dormant, and `Refresh` then settles whether it is active.
Node* Node::Create(std::string name, Node* parent) {
    Node* node = World::Current().CreateDormant(std::move(name), parent);
    World::Current().Refresh(*node);
    return node;
}

Node* Node::CreateTemplate(std::string name) { return World::Current().CreateDormant(std::move(name), nullptr, true); }

std::string Node::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

// Only live components hear of the change. Setting the same layer again tells nobody.
void Node::SetLayer(int layer) {
    if (layer == _layer) return;
    _layer = layer;
    for (Component* component : _components) {
        if (component->_live) component->OnLayerChanged();
    }
}

// Goes on to the children even when this node already had the layer, since theirs may differ.
void Node::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Node* child : _children) child->SetLayerRecursively(layer);
}

void Node::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) != active) World::Current().Refresh(*this);
}

Node* Node::Root() const { return _parent ? _parent->Root() : const_cast<Node*>(this); }

// Refuses a parent inside the node's own subtree, because a cycle would make `Root` and `Path`
// recurse without end. The world pose is read before anything is changed.
void Node::SetParent(Node* parent, bool keepWorldPose) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) throw std::logic_error("Cannot move " + Path() + " below itself.");
    if (keepWorldPose) {
        const Vector3 position = Position();
        const Quaternion rotation = Rotation();
        const Vector3 scale = LossyScale();
        _localPosition = parent ? parent->InverseTransformPoint(position) : position;
        _localRotation = parent ? glm::conjugate(parent->Rotation()) * rotation : rotation;
        // Divides axis by axis: a world scale of 6 below a parent of scale 2 becomes a local 3.
        // Below a parent flattened to 0 it becomes 0.
        _localScale = parent ? scale * Reciprocal(parent->LossyScale()) : scale;
    }
    World& world = World::Current();
    // The scene is kept on roots, so it is taken from the old root while the old link still
    // stands. A child that becomes a root thus stays in the scene it came from.
    _scene = Root()->_scene;
    world.Unlink(*this);
    _isTemplateRoot = false;
    world.Link(*this, parent);
    MarkMoved();
    NotifyParentChanged();
    world.Refresh(*this);
}

int Node::SiblingIndex() const {
    const std::vector<Node*>& siblings = _parent ? _parent->_children : World::Current().Roots();
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

// The index counts places after the node has been taken out: in A, B, C, moving A to 2 leaves B, C
// and gives B, C, A. Roots keep their order, as the call does nothing for them.
void Node::SetSiblingIndex(int index) {
    if (!_parent) return;
    index = std::clamp(index, 0, _parent->ChildCount() - 1);
    if (index == SiblingIndex()) return;
    std::erase(_parent->_children, this);
    _parent->_children.insert(_parent->_children.begin() + index, this);
    _parent->NotifyChildrenChanged();
}

bool Node::IsChildOf(const Node* ancestor) const {
    return this == ancestor || (_parent && _parent->IsChildOf(ancestor));
}

// Siblings may share a name. If the first "Panel" has no "Icon", the search for "Panel/Icon" goes
// on with the next "Panel".
Node* Node::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (Node* child : _children) {
        if (child->_name != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child;
        if (Node* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Node* Node::FindDescendant(std::string_view name) const {
    for (Node* child : _children) {
        if (child->_name == name) return child;
        if (Node* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

void Node::SetLocalPosition(Vector3 position) { SetLocalPose(position, _localRotation, _localScale); }
void Node::SetLocalRotation(Quaternion rotation) { SetLocalPose(_localPosition, rotation, _localScale); }
void Node::SetLocalScale(Vector3 scale) { SetLocalPose(_localPosition, _localRotation, scale); }

// An unchanged pose returns early, so the matrices below stay valid and no watcher is told.
void Node::SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale) {
    if (position == _localPosition && rotation == _localRotation && scale == _localScale) return;
    _localPosition = position;
    _localRotation = rotation;
    _localScale = scale;
    MarkMoved();
}

Quaternion Node::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }
Vector3 Node::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

void Node::SetPosition(Vector3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Node::SetRotation(Quaternion rotation) {
    SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

void Node::LookAt(Vector3 target, Vector3 up) { SetRotation(Math::LookRotation(target - Position(), up)); }

Matrix4 Node::WorldToLocal() const { return glm::inverse(LocalToWorld()); }
Vector3 Node::TransformPoint(Vector3 local) const { return Math::MultiplyPoint(LocalToWorld(), local); }

// Undoes the transforms from the root down to this node, taking off position, then rotation, then
// scale. For an unrotated root at x = 2 with scale 2, a world x of 6 gives (6 - 2) / 2 = 2.
Vector3 Node::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    return (glm::conjugate(_localRotation) * (inParent - _localPosition)) * Reciprocal(_localScale);
}

Vector3 Node::InverseTransformDirection(Vector3 world) const { return glm::conjugate(Rotation()) * world; }

// Asking the parent for its matrix refreshes the parent first, so a fresh node never has a stale
// parent. The node then lists itself with the parent, once, so that `MarkMoved` can reach it.
void Node::UpdateWorld() const {
    _localToWorld = Math::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) _localToWorld = _parent->LocalToWorld() * _localToWorld;
    _worldIsStale = false;
    if (_parent && !std::exchange(_listedFresh, true)) _parent->_freshChildren.push_back(const_cast<Node*>(this));
}

// A stale node has only stale descendants, whose watchers were told when they went stale.
void Node::MarkMoved() {
    if (std::exchange(_worldIsStale, true)) return;
    // A watcher may work out a child's world again meanwhile, which lists the child anew.
    const size_t count = _freshChildren.size();
    for (size_t i = 0; i < count; ++i) {
        Node* child = _freshChildren[i];
        child->_listedFresh = false;
        child->MarkMoved();
    }
    // Removes just the entries handled above. Children listed anew during the loop stand behind
    // them and must stay, or the next move would miss them.
    _freshChildren.erase(_freshChildren.begin(), _freshChildren.begin() + static_cast<std::ptrdiff_t>(count));
    if (!_hasWatchers) return;
    for (Component* component : _components) {
        if (component->_live) component->OnTransformChanged();
    }
}

void Node::NotifyChildrenChanged() {
    for (Component* component : _components) {
        if (component->_live) component->OnChildrenChanged();
    }
}

// An inactive node ends the walk, as nothing below it can be active either.
void Node::NotifyParentChanged() {
    if (!_activeInHierarchy) return;
    for (Component* component : _components) {
        if (component->_live) component->OnParentChanged();
    }
    for (Node* child : _children) child->NotifyParentChanged();
}

// The type check comes first, because the `static_cast` is valid only for a component. `release`
// gives up the pointer, which the node takes over in `Attach`.
Component* Node::AddComponent(const TypeInfo& type) {
    if (!type.IsA(Component::StaticType()) || !type.CanCreate()) {
        throw std::invalid_argument(type.Name() + " is not a component that can be created.");
    }
    auto* component = static_cast<Component*>(type.Create().release());
    Attach(component);
    return component;
}

// The component is in place on its node before `Refresh` may run its hooks, so they can already
// use the node.
void Node::Attach(Component* component) {
    World::AttachDormant(*this, component);
    World::Current().Refresh(*component);
}

Component* Node::GetComponent(const TypeInfo& type) const {
    for (Component* component : _components) {
        if (component->GetType().IsA(type)) return component;
    }
    return nullptr;
}

// Without a visitor the first match ends the search. With one, the result stays null, so the
// recursion covers the whole reach. `Reach::Active` tests the children it descends into, not the
// node it starts from.
void* Node::Search(void* (*cast)(Component*), Reach reach, const Visitor* visitor) const {
    for (Component* component : _components) {
        void* found = cast(component);
        if (found && !visitor) return found;
        if (found) visitor->call(visitor->context, found);
    }
    if (reach == Reach::Self) return nullptr;
    if (reach == Reach::Parents) return _parent ? _parent->Search(cast, reach, visitor) : nullptr;
    for (const Node* child : _children) {
        if (reach == Reach::Active && !child->_activeSelf) continue;
        if (void* found = child->Search(cast, reach, visitor)) return found;
    }
    return nullptr;
}

void Node::Broadcast(std::string_view method) {
    // Goes by index and reads the size anew, since a called method may add components and so move
    // the vector's storage. An exception in one component does not keep the message from the rest.
    for (size_t i = 0; i < _components.size(); ++i) Guarded([&] { CallMethod(*_components[i], method); });
    for (size_t i = 0; i < _children.size();) {
        Node* child = _children[i];
        if (child->_activeSelf) child->Broadcast(method);
        // A child may have left in answer to the message.
        if (i < _children.size() && _children[i] == child) ++i;
    }
}

QUARN_DESCRIBE(Component) {
    // Being described, the flag is copied to clones, so a clone of a disabled component starts
    // disabled.
    QUARN_FIELD(_enabled);
    QUARN_METHOD(SetEnabled);
}

// Before `OnCreate` it is enough to store the flag. In the constructor there is no node yet.
void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (_node && _created) World::Current().Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_node->ActiveInHierarchy()) return {};
    // Set before the start, because the routine runs to its first wait at once and may itself call
    // `StopAllRoutines`.
    _hasRoutines = true;
    return Quarn::StartRoutine(this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (std::exchange(_hasRoutines, false)) StopRoutines(this);
}

bool Detail::IsOfType(const Reflected& object, const TypeInfo& type) { return object.GetType().IsA(type); }

// An argument stored with the call wins over the one from the event. Otherwise the event's
// argument is passed on if its type matches exactly, or else as an object reference if the
// parameter accepts that object. A call that fits none is logged, and the later ones still run.
void Detail::InvokeBoundCalls(const std::vector<BoundCall>& calls, const std::type_info& argumentType,
                              const void* argument, Object* objectArgument) {
    for (const BoundCall& call : calls) {
        Object* target = call.target;
        if (!target) continue;
        const ValueType* parameter = call.method->parameter;
        if (!parameter || call.argument) {
            call.method->invoke(target, call.argument.get());
        } else if (*parameter->native == argumentType) {
            call.method->invoke(target, argument);
        } else if (const auto ref = parameter->make();
                   parameter->setRef && parameter->setRef(ref.get(), objectArgument)) {
            call.method->invoke(target, ref.get());
        } else {
            EngineLog::Error("content", "{}: the bound call of {} needs an argument", target->Name(),
                             call.method->name);
        }
    }
}

}  // namespace Quarn
