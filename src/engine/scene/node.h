#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace Quarn {

class Component;

/// A place in the scene: a name, a transform, ordered children and components. A template is a tree of nodes too,
/// but never counts as active, so its components get no hooks.
class Node final : public Object {
    QUARN_OBJECT(Node, Object)

public:
    /// Without a parent it is a root of the active scene.
    static Node* Create(std::string name, Node* parent = nullptr);
    /// The root of a new template, which lives until it is destroyed or the application ends.
    static Node* CreateTemplate(std::string name);

    const std::string& Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// "Root/Child/This", for messages.
    std::string Path() const;
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Runs the created, enabled or disabled hooks before it returns.
    void SetActive(bool active);
    bool IsTemplate() const { return Root()->_isTemplateRoot; }

    Node* Parent() const { return _parent; }
    Node* Root() const;
    /// Becomes the last child. Null makes it a root.
    void SetParent(Node* parent, bool keepWorldPose = true);
    /// Changes when a child is added, moved away or finally destroyed: copy it before doing that in a loop.
    const std::vector<Node*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Node* Child(int index) const { return _children.at(index); }
    int SiblingIndex() const;
    /// Clamps the index.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    /// Also true for the node itself.
    bool IsChildOf(const Node* ancestor) const;
    /// By a path of names such as "Panel/Icon", or null.
    Node* Find(std::string_view path) const;
    /// The first node of that name below this one, depth-first, or null.
    Node* FindDescendant(std::string_view name) const;

    const Vector3& LocalPosition() const { return _localPosition; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale);
    /// In degrees.
    Vector3 LocalEulerAngles() const { return Math::ToEuler(_localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Math::FromEuler(degrees)); }

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    Quaternion Rotation() const;
    /// The scale in the world; exact unless a rotated node is below an unevenly scaled one.
    Vector3 LossyScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Math::ToEuler(Rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Math::FromEuler(degrees)); }
    void LookAt(Vector3 target, Vector3 up = Vector3(0, 1, 0));
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }

    const Matrix4& LocalToWorld() const {
        if (_worldIsStale) UpdateWorld();
        return _localToWorld;
    }
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const;
    /// An axis that is scaled to 0 gives 0.
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const;

    /// On an active node the created and enabled hooks run before this returns.
    template <class T>
    T* AddComponent() {
        auto* component = new T();
        Attach(component);
        return component;
    }
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }
    const std::vector<Component*>& Components() const { return _components; }

    // Searches take a component class or an interface. They go depth-first, parents first, include this node, and
    // skip descendants that are switched off unless told otherwise.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(Search(&Cast<T>, Reach::Self, nullptr));
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(Search(&Cast<T>, includeInactive ? Reach::All : Reach::Active, nullptr));
    }
    template <class T>
    T* GetComponentInParent() const {
        return static_cast<T*>(Search(&Cast<T>, Reach::Parents, nullptr));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return Collect<T>(Reach::Self);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return Collect<T>(includeInactive ? Reach::All : Reach::Active);
    }
    template <class T>
    std::vector<T*> GetComponentsInParent() const {
        return Collect<T>(Reach::Parents);
    }
    /// Calls `visit(T&)` for each, without allocating. It must not add, move or remove nodes.
    template <class T, class Visit>
    void ForEachInChildren(Visit&& visit, bool includeInactive = false) const {
        ForEach<T>(includeInactive ? Reach::All : Reach::Active, visit);
    }
    Component* GetComponent(const TypeInfo& type) const;

    /// Calls the described method of that name on every component here and in the active descendants that has it.
    void Broadcast(std::string_view method);

private:
    friend class World;
    friend class Component;
    enum class Reach { Self, Active, All, Parents };
    struct Visitor {
        void* context;
        void (*call)(void* context, void* found);
    };

    explicit Node(std::string name) : _name(std::move(name)) {}

    template <class T>
    static void* Cast(Component* component);
    template <class T, class Visit>
    void ForEach(Reach reach, Visit& visit) const {
        const Visitor visitor{
            &visit, [](void* context, void* found) { (*static_cast<Visit*>(context))(*static_cast<T*>(found)); }};
        Search(&Cast<T>, reach, &visitor);
    }
    template <class T>
    std::vector<T*> Collect(Reach reach) const {
        std::vector<T*> found;
        auto add = [&found](T& component) { found.push_back(&component); };
        ForEach<T>(reach, add);
        return found;
    }
    /// Returns the first match, or hands all to the visitor.
    void* Search(void* (*cast)(Component*), Reach reach, const Visitor* visitor) const;

    void Attach(Component* component);
    void UpdateWorld() const;
    void MarkMoved();
    void NotifyChildrenChanged();
    void NotifyParentChanged();

    std::string _name;
    std::string _tag;
    Node* _parent = nullptr;
    std::vector<Node*> _children;
    std::vector<Component*> _components;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    mutable Matrix4 _localToWorld{1.0f};
    mutable bool _worldIsStale = true;
    /// Children whose world has been worked out since this node last moved. The others are stale already, so a move
    /// need not visit them: a list of 10,000 rows scrolls past the few that show.
    std::vector<Node*> _freshChildren;
    mutable bool _listedFresh = false;  ///< In the parent's `_freshChildren`.
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isTemplateRoot = false;
    bool _hasWatchers = false;
    int _layer = 0;
    Ref<Node> _scene;  ///< Of a root: the scene that it is unloaded with.
};

}  // namespace Quarn

#include "engine/scene/component.h"
