/*
 * Builds trees of nodes and drives the hooks of their components from creation through updates to
 * destruction. Nodes start dormant; Refresh works out which ones are active, then runs OnCreate
 * and OnEnable in separate passes. Live components sit in the update lists, and their OnStart
 * waits for the next Update or LateUpdate. Destroy only queues an object for DestroyDoomed, while
 * DestroyImmediate acts at once. A hook may destroy the very objects being worked on, so the code
 * holds Refs, which turn null then, and checks them after a hook returns.
 */
#include "engine/scene/world.h"

#include "engine/reflection/describe.h"
#include "engine/resources/asset_store.h"
#include "engine/scene/scenes.h"

namespace Quarn {
namespace {

World* currentWorld = nullptr;

/// Searches from the back, so that a list emptied from its end finds each node at once.
void EraseLast(std::vector<Node*>& nodes, const Node* node) {
    if (const auto found = std::ranges::find(nodes.rbegin(), nodes.rend(), node); found != nodes.rend()) {
        // The base of a reverse iterator lies one past its element, so it moves on once before
        // converting. For B in {A, B, C} that gives the position of B, not C.
        nodes.erase(std::next(found).base());
    }
}

Routine DestroyLater(Object* object, float delay) {
    co_await Seconds(delay);
    Destroy(object);
}

}  // namespace

QUARN_DESCRIBE(Object) {}

Object::Object() {
    static std::atomic<int> lastInstanceId = 0;
    _instanceId = ++lastInstanceId;
}

void Destroy(Object* object) {
    if (object) World::Current().Doom(*object);
}

void Destroy(Object* object, float delay) {
    if (object) StartRoutine(object, DestroyLater(object, delay));
}

void DestroyImmediate(Object* object) {
    if (object) World::Current().DestroyNow(*object);
}

World::World() {
    // Throwing before the assignment keeps the first world in place, as a constructor that throws
    // gets no destructor call.
    if (currentWorld) throw std::logic_error("There can be only one Application at a time.");
    currentWorld = this;
}

World::~World() {
    DestroyScenes();
    DestroyTemplates();
    // Cleared last, because hooks run by the two calls above may still need Current.
    currentWorld = nullptr;
}

World& World::Current() {
    if (!currentWorld) throw std::logic_error("Nodes need an Application.");
    return *currentWorld;
}

Node* World::CreateDormant(std::string name, Node* parent, bool isTemplate) {
    auto* node = new Node(std::move(name));
    // The flag must be set before Link, which picks the list by it. A template's child is found
    // through its parent and carries no flag.
    node->_isTemplateRoot = isTemplate && !parent;
    node->_scene = activeScene;
    Link(*node, parent);
    return node;
}

void World::AttachDormant(Node& node, Component* component) {
    component->_node = &node;
    node._components.push_back(component);
}

// Appends to the parent's children, or to the templates or roots when there is no parent. The node
// must not be in another list, and its activity stays as it was until Refresh.
void World::Link(Node& node, Node* parent) {
    node._parent = parent;
    (parent ? parent->_children : node._isTemplateRoot ? _templates : _roots).push_back(&node);
    if (parent) parent->NotifyChildrenChanged();
}

void World::Unlink(Node& node) {
    Node* parent = std::exchange(node._parent, nullptr);
    EraseLast(parent ? parent->_children : node._isTemplateRoot ? _templates : _roots, &node);
    if (parent && std::exchange(node._listedFresh, false)) EraseLast(parent->_freshChildren, &node);
    if (parent) parent->NotifyChildrenChanged();
}

// Works on its own slice of _changing, from first to last. If that is 0 to 3 and a hook calls
// Refresh again, the inner call fills from 3 and cuts back to 3, so the outer slice survives.
// Indices are used because the vector may reallocate meanwhile.
void World::Refresh(Node& node) {
    const size_t first = _changing.size();
    // A root counts as having an active parent, but a template root as having an inactive one, so
    // nothing in a template can become active.
    SetActivity(node, node._parent ? node._parent->_activeInHierarchy : !node._isTemplateRoot);
    const size_t last = _changing.size();
    for (size_t i = first; i < last; ++i) {
        if (Component* component = _changing[i]) Create(*component);
    }
    // A second pass, so that OnEnable can rely on OnCreate having been tried on the whole slice.
    for (size_t i = first; i < last; ++i) {
        if (Component* component = _changing[i]) SyncEnabled(*component);
    }
    _changing.resize(first);
}

void World::Refresh(Component& component) {
    const Ref<Component> alive = &component;
    Create(component);
    if (alive) SyncEnabled(component);
}

void World::SetActivity(Node& node, bool parentIsActive) {
    const bool active = parentIsActive && node._activeSelf;
    // Children depend on this node only through its flag, so an unchanged node ends the descent.
    if (active == node._activeInHierarchy) return;
    node._activeInHierarchy = active;
    for (Component* component : node._components) {
        _changing.emplace_back(component);
        // Routines end here, before the OnDisable hooks, which run only once the whole tree has
        // been marked.
        if (!active) component->StopAllRoutines();
    }
    for (Node* child : node._children) SetActivity(*child, active);
}

// Waits for the node to be active but ignores the component's own switch, so a disabled component
// still gets OnCreate.
void World::Create(Component& component) {
    if (component._created || !component._node->_activeInHierarchy) return;
    component._created = true;
    Guarded([&] { component.OnCreate(); });
}

void World::SyncEnabled(Component& component) {
    const bool live = component._created && component._enabled && component._node->_activeInHierarchy;
    if (live == component._live) return;
    // Stored before the hooks run, so that a nested call from one of them compares against the new
    // state.
    component._live = live;
    if (!live) {
        _updates.Remove(component);
        _lateUpdates.Remove(component);
        Guarded([&] { component.OnDisable(); });
        return;
    }
    const TypeInfo& type = component.GetType();
    // The type info then describes another class than the object's own and may miss its hooks, so
    // the component joins both lists.
    const bool isUndescribed = typeid(component) != type.Native();
    if (type.HasUpdate() || isUndescribed) _updates.Add(component);
    if (type.HasLateUpdate() || isUndescribed) _lateUpdates.Add(component);
    // Enabling, disabling and enabling again before the next pass queues the component twice;
    // StartPending lets only the first entry through.
    if (!component._started) _unstarted.emplace_back(&component);
    // Comes after the lists are filled, so that an OnEnable that disables its component finds the
    // entries to remove.
    Guarded([&] { component.OnEnable(); });
}

void World::StartPending() {
    // The size is read anew each turn, so components enabled by an OnStart are started in this
    // pass too.
    for (size_t i = 0; i < _unstarted.size(); ++i) {
        Component* component = _unstarted[i];
        // _started is set only for live components. One that was disabled in the meantime is
        // dropped, and enabling it queues it again.
        if (!component || !component->_live || std::exchange(component->_started, true)) continue;
        Guarded([&] { component->OnStart(); });
    }
    _unstarted.clear();
}

void World::Update() {
    StartPending();
    _updates.Run(&Component::OnUpdate);
}

void World::LateUpdate() {
    StartPending();
    _lateUpdates.Run(&Component::OnLateUpdate);
}

void World::UpdateList::Add(Component& component) {
    component.*slot = static_cast<int>(components.size());
    components.push_back(&component);
}

void World::UpdateList::Remove(Component& component) {
    if (component.*slot < 0) return;
    // The hole keeps all other slots valid. Removing B from A, B, C leaves C at slot 2 until the
    // next Run moves it to 1.
    components[std::exchange(component.*slot, -1)] = nullptr;
    hasHoles = true;
}

void World::UpdateList::Run(void (Component::*hook)()) {
    if (std::exchange(hasHoles, false)) {
        std::erase(components, nullptr);
        for (size_t i = 0; i < components.size(); ++i) components[i]->*slot = static_cast<int>(i);
    }
    // The count is fixed up front, so components added during the pass wait for the next one.
    for (size_t i = 0, count = components.size(); i < count; ++i) {
        if (Component* component = components[i]) Guarded([&] { (component->*hook)(); });
    }
}

void World::Doom(Object& object) {
    if (!std::exchange(object._doomed, true)) _doomed.emplace_back(&object);
}

void World::DestroyDoomed() {
    // Objects doomed by a hook during the loop are destroyed in it as well, and those that already
    // went with their parent read as null.
    for (size_t i = 0; i < _doomed.size(); ++i) {
        if (Object* object = _doomed[i]) DestroyNow(*object);
    }
    _doomed.clear();
}

void World::DestroyNow(Object& object) {
    object._doomed = true;
    if (auto* node = dynamic_cast<Node*>(&object)) {
        DestroyNode(*node);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponent(*component);
    } else if (auto* asset = dynamic_cast<Asset*>(&object)) {
        AssetStore::Current().Remove(*asset);
    }
}

void World::DestroyNode(Node& node) {
    const Ref<Node> alive = &node;
    // Runs the OnDisable hooks of the whole tree before the first OnDestroy.
    node.SetActive(false);
    if (!alive) return;

    const size_t first = _changing.size();
    node.ForEachInChildren<Component>([this](Component& component) { _changing.emplace_back(&component); }, true);
    for (size_t i = first, last = _changing.size(); i < last; ++i) {
        Component* component = _changing[i];
        // An earlier hook may have moved it to safety.
        if (!component || !alive || !component->_node->IsChildOf(&node)) continue;
        // OnDestroy goes only to components that were created. Clearing the flag first stops a
        // nested destruction from calling it twice.
        if (std::exchange(component->_created, false)) Guarded([&] { component->OnDestroy(); });
    }
    _changing.resize(first);

    if (!alive) return;
    Unlink(node);
    Delete(node);
}

void World::DestroyComponent(Component& component) {
    const Ref<Component> alive = &component;
    // With the switch off, SyncEnabled takes a live component out of the lists and runs OnDisable.
    component._enabled = false;
    SyncEnabled(component);
    if (alive && std::exchange(component._created, false)) Guarded([&] { component.OnDestroy(); });
    if (!alive) return;
    std::erase(component._node->_components, &component);
    Delete(component);
}

// Frees the tree from the leaves up without OnDisable or OnDestroy; the callers have dealt with
// those.
void World::Delete(Node& node) {
    for (Node* child : std::exchange(node._children, {})) Delete(*child);
    for (Component* component : std::exchange(node._components, {})) Delete(*component);
    delete &node;
}

void World::Delete(Component& component) {
    _updates.Remove(component);
    _lateUpdates.Remove(component);
    component.StopAllRoutines();
    component.EndLifetime();
    delete &component;
}

void World::DestroyScenes() {
    // All are switched off first, so that every disabled hook still finds the objects of other trees.
    for (const Ref<Node>& root : std::vector<Ref<Node>>(_roots.rbegin(), _roots.rend())) {
        // An earlier root's hook may have destroyed this one, so the loop goes over a copy made of
        // Refs.
        if (root) root->SetActive(false);
    }
    while (!_roots.empty()) DestroyNode(*_roots.back());
}

void World::DestroyTemplates() {
    while (!_templates.empty()) DestroyNode(*_templates.back());
}

}  // namespace Quarn
