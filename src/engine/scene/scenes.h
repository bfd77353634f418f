#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/task.h"
#include "engine/scene/node.h"

namespace Quarn {

enum class LoadSceneMode { Single, Additive };

/// A scene is a template whose instance is a root node. Nodes that are made without a parent belong to the scene
/// that is active then, and are unloaded with it.
class Scenes {
public:
    /// `Single` unloads the other scenes and makes this one active. Throws `ContentError`.
    static Node* Load(std::string_view id, LoadSceneMode mode = LoadSceneMode::Additive);
    /// Loads in the next frame.
    static Task<Ref<Node>> LoadAsync(std::string id, LoadSceneMode mode = LoadSceneMode::Additive);
    /// Done once the scene's nodes are gone.
    static Task<> Unload(Ref<Node> scene);

    /// By the name of its root, or null.
    static Node* Find(std::string_view name);
    static Node* Active();
    static void SetActive(Node* scene);
    /// Makes the node a root that no unloading touches.
    static void KeepAcrossScenes(Node* node);

    /// All root nodes that are no templates, oldest first.
    static const std::vector<Node*>& Roots();
    /// The first active node of that name, or null.
    static Node* FindNode(std::string_view name);

    template <class T>
    static T* FindFirst(bool includeInactive = false) {
        for (const Node* root : Roots()) {
            if (!includeInactive && !root->ActiveSelf()) continue;
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindAll(bool includeInactive = false) {
        std::vector<T*> found;
        for (const Node* root : Roots()) {
            if (!includeInactive && !root->ActiveSelf()) continue;
            root->ForEachInChildren<T>([&found](T& component) { found.push_back(&component); }, includeInactive);
        }
        return found;
    }
};

}  // namespace Quarn
