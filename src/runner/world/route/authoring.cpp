/*
 * Keeps a chosen chunk or section as an override and lays out children for viewing. The holders
 * are found in the scene or created on first demand, so setting an asset is enough to bring one
 * into being. The base class accepts an object by the type its subclass names, and the subclass
 * casts the stored object back.
 */
#include "runner/world/route/authoring.h"

#include <algorithm>

#include "engine/reflection/describe.h"
#include "engine/scene/scenes.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/route/sections.h"

namespace Quarn::Corvane {

namespace {

// The name serves only for a new node; an existing component is returned whatever its node is
// called.
template <class T>
T& FindOrCreate(std::string nodeName) {
    T* found = Scenes::FindFirst<T>();
    return found ? *found : *Node::Create(std::move(nodeName))->AddComponent<T>();
}

}  // namespace

QUARN_DESCRIBE(QuickPlayManager) { QUARN_FIELD(_asset); }

void QuickPlayManager::OnCreate() { Scenes::KeepAcrossScenes(GetNode()); }

// For a node, the answer is its matching component, not the node itself. A null object fails both
// checks and gives null.
Object* QuickPlayManager::AssetIn(Object* object) const {
    if (const auto* node = dynamic_cast<const Node*>(object)) return node->GetComponent(GetAssetType());
    return object && object->GetType().IsA(GetAssetType()) ? object : nullptr;
}

bool QuickPlayManager::TryAssignFromObject(Object* object) {
    Object* asset = AssetIn(object);
    // An unsuitable or null object leaves the current choice in place, so this cannot clear it;
    // SetAsset with null can.
    if (!asset || asset == _asset) return false;
    _asset = asset;
    return true;
}

QUARN_DESCRIBE(QuickPlayChunkManager) {}

QuickPlayChunkManager& QuickPlayChunkManager::GetOrCreateInstance() {
    return FindOrCreate<QuickPlayChunkManager>("QuickPlay_Chunk");
}

void QuickPlayChunkManager::SetAsset(Chunk* chunk) { GetOrCreateInstance()._asset = chunk; }
Chunk* QuickPlayChunkManager::QuickPlayAsset() const { return dynamic_cast<Chunk*>(_asset.Get()); }
const TypeInfo& QuickPlayChunkManager::GetAssetType() const { return Chunk::StaticType(); }

QUARN_DESCRIBE(QuickPlaySectionConfigManager) {}

QuickPlaySectionConfigManager& QuickPlaySectionConfigManager::GetOrCreateInstance() {
    return FindOrCreate<QuickPlaySectionConfigManager>("QuickPlay_SectionConfig");
}

void QuickPlaySectionConfigManager::SetAsset(SectionConfig* section) { GetOrCreateInstance()._asset = section; }

SectionConfig* QuickPlaySectionConfigManager::QuickPlayAsset() const {
    return dynamic_cast<SectionConfig*>(_asset.Get());
}

const TypeInfo& QuickPlaySectionConfigManager::GetAssetType() const { return SectionConfig::StaticType(); }

QUARN_DESCRIBE(AutoLayoutChildren) {
    QUARN_FIELD(_direction);
    QUARN_FIELD(_spacing);
    QUARN_FIELD(BackToBack);
    QUARN_METHOD(LayoutChildren);
}

AutoLayoutChildren& AutoLayoutChildren::GetAutoLayoutRoot() { return FindOrCreate<AutoLayoutChildren>("_layout"); }

void AutoLayoutChildren::LayoutChildren() {
    // A separate list, because SetAsLastSibling below reorders the node's real children during the
    // loop.
    std::vector<Node*> children = GetNode()->Children();
    // Names compare as text, so "Chunk10" comes before "Chunk2". Equal names keep their present
    // order.
    std::ranges::stable_sort(children, {}, &Node::Name);

    Vector3 position = Math::Zero;
    for (Node* child : children) {
        // Sending each child to the end in turn leaves the siblings in sorted order.
        child->SetAsLastSibling();
        child->SetLocalPosition(position);
        if (!BackToBack) {
            // With the default values the children stand at x = 0, 200, 400 and so on.
            position += _spacing * _direction;
        } else if (const auto* chunk = child->GetComponent<Chunk>()) {
            // Read after the child has been moved, so the anchor already reflects its new place. A
            // child without a Chunk takes up no length.
            position = chunk->ExitAnchorWorldPosition();
        }
    }
}

QUARN_DESCRIBE(ToolboxTemplate) {
    QUARN_FIELD(PlacementLocation);
    QUARN_FIELD(TransformParentPath);
    QUARN_FIELD(ToolboxHierarchyPath);
    QUARN_FIELD(RequireSelectedChunk);
}

}  // namespace Quarn::Corvane
