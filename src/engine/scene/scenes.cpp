/*
 * Loads, finds and unloads scenes, and turns layer names into indices and masks. A scene is a
 * cloned template whose root is marked as belonging to itself, and other roots carry a reference
 * to the scene they are unloaded with. Loading and unloading therefore come down to walking the
 * world's roots and comparing that mark. Layer names are positions in the configured list, read
 * through `LayerNames`.
 */
#include "engine/scene/scenes.h"

#include "engine/reflection/describe.h"
#include "engine/resources/content_reader.h"
#include "engine/resources/resources.h"
#include "engine/scene/cloner.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace Quarn {
namespace {

// A node that is switched off hides its whole subtree from the search.
Node* FindActiveNode(Node& node, std::string_view name) {
    if (!node.ActiveSelf()) return nullptr;
    if (node.Name() == name) return &node;
    for (Node* child : node.Children()) {
        if (Node* found = FindActiveNode(*child, name)) return found;
    }
    return nullptr;
}

std::span<const Yaml> LayerNames() {
    const Yaml* file = Resources::LoadYaml("config/layers");
    return file ? std::span(file->At("layers").Items()) : std::span<const Yaml>();
}

// A single name is read as a list of one. Layers 3 and 5 give bits 8 | 32 = 40. A listed layer
// that is itself called "all" would win over the keyword.
void ReadLayerMask(LayerMask& mask, const Yaml& yaml, ContentReader&) {
    mask = {};
    for (const Yaml& name : yaml.IsList() ? std::span(yaml.Items()) : std::span(&yaml, 1)) {
        const int layer = Layers::IndexOf(name.AsString());
        if (layer < 0 && name.AsString() != "all") name.Fail("unknown layer " + name.AsString());
        mask = mask | (layer < 0 ? LayerMask::All() : LayerMask::OfLayer(layer));
    }
}

}  // namespace

Node* Scenes::Load(std::string_view id, LoadSceneMode mode) {
    const Node* source = Resources::Load<Node>(id);
    World& world = World::Current();
    if (mode == LoadSceneMode::Single) {
        for (Node* root : world.Roots()) {
            // Roots without a scene survive, which is what `KeepAcrossScenes` relies on. `Destroy`
            // waits for the end of the frame, so the list can be walked meanwhile.
            if (World::SceneOf(*root)) Destroy(root);
        }
    }
    const Ref<Node> scene = Cloner().CloneDormant(*source, nullptr);
    World::SetScene(*scene, scene);
    // Must come before `Refresh`: nodes that the new scene's hooks create without a parent belong
    // to the scene active then.
    if (mode == LoadSceneMode::Single || !Active()) SetActive(scene);
    world.Refresh(*scene);
    return scene;
}

Task<Ref<Node>> Scenes::LoadAsync(std::string id, LoadSceneMode mode) {
    co_await NextFrame();
    co_return Load(id, mode);
}

Task<> Scenes::Unload(Ref<Node> scene) {
    if (!scene) co_return;
    for (Node* root : Roots()) {
        if (World::SceneOf(*root) == scene) Destroy(root);
    }
    // Also covers a scene root that was moved below another node and is no longer among the roots.
    // Repeating `Destroy` does no harm.
    Destroy(scene);
    co_await NextFrame();
}

Node* Scenes::Find(std::string_view name) {
    for (Node* root : Roots()) {
        if (World::SceneOf(*root) == root && root->Name() == name) return root;
    }
    return nullptr;
}

Node* Scenes::Active() { return World::Current().activeScene; }
void Scenes::SetActive(Node* scene) { World::Current().activeScene = scene; }

// The order matters, since `SetParent` gives a former child the scene of its old root, which is
// then cleared.
void Scenes::KeepAcrossScenes(Node* node) {
    node->SetParent(nullptr);
    World::SetScene(*node, nullptr);
}

const std::vector<Node*>& Scenes::Roots() { return World::Current().Roots(); }

Node* Scenes::FindNode(std::string_view name) {
    for (Node* root : Roots()) {
        if (Node* found = FindActiveNode(*root, name)) return found;
    }
    return nullptr;
}

int Layers::IndexOf(std::string_view name) {
    if (name == "Default") return 0;
    const std::span<const Yaml> names = LayerNames();
    const auto found = std::ranges::find(names, name, &Yaml::AsString);
    // An empty name marks an unused layer, so it must not match one.
    return found == names.end() || name.empty() ? -1 : static_cast<int>(found - names.begin());
}

std::string Layers::NameOf(int layer) {
    if (layer == 0) return "Default";
    // The cast turns a negative layer into a huge number, which fails the comparison and gives an
    // empty name.
    return static_cast<size_t>(layer) < LayerNames().size() ? LayerNames()[layer].AsString() : "";
}

QUARN_DESCRIBE_VALUE(LayerMask) {
    QUARN_FIELD(bits);
    type.ShortForm(&ReadLayerMask);
}

// Unlike the YAML form, this has no keyword for all layers. An empty list gives an empty mask.
LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        const int layer = Layers::IndexOf(name);
        if (layer < 0) throw ContentError(fmt::format("config/layers.yaml has no layer {}", name));
        mask = mask | OfLayer(layer);
    }
    return mask;
}

}  // namespace Quarn
