#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Quarn {

/// Owns the nodes and components and calls their hooks. Internal to the engine's core.
class World {
public:
    World();
    ~World();
    /// Throws when there is no application.
    static World& Current();

    /// A node that gets no hooks until `Refresh` is called on it or on one above it.
    Node* CreateDormant(std::string name, Node* parent, bool isTemplate = false);
    static void AttachDormant(Node& node, Component* component);
    void Link(Node& node, Node* parent);
    void Unlink(Node& node);

    /// Brings a tree's activity in line with its switches and its parent, and runs the hooks for that.
    void Refresh(Node& node);
    void Refresh(Component& component);

    void Update();
    void LateUpdate();

    void Doom(Object& object);
    void DestroyDoomed();
    void DestroyNow(Object& object);
    void DestroyScenes();
    void DestroyTemplates();

    const std::vector<Node*>& Roots() const { return _roots; }
    const std::vector<Node*>& Templates() const { return _templates; }
    static Node* SceneOf(const Node& root) { return root._scene; }
    static void SetScene(Node& root, Node* scene) { root._scene = scene; }

    Ref<Node> activeScene;

private:
    /// Components in the order of their enabling. Removal leaves a hole, so that it is safe during a pass.
    struct UpdateList {
        int Component::* slot;
        std::vector<Component*> components;
        bool hasHoles = false;

        void Add(Component& component);
        void Remove(Component& component);
        void Run(void (Component::*hook)());
    };

    void SetActivity(Node& node, bool parentIsActive);
    void Create(Component& component);
    void SyncEnabled(Component& component);
    void StartPending();
    void DestroyNode(Node& node);
    void DestroyComponent(Component& component);
    void Delete(Node& node);
    void Delete(Component& component);

    std::vector<Node*> _roots;
    std::vector<Node*> _templates;
    UpdateList _updates{&Component::_updateSlot};
    UpdateList _lateUpdates{&Component::_lateUpdateSlot};
    std::vector<Ref<Component>> _unstarted;
    std::vector<Ref<Object>> _doomed;
    /// The components whose activity is changing. Hooks change other trees, so it is used as a stack.
    std::vector<Ref<Component>> _changing;
};

}  // namespace Quarn
