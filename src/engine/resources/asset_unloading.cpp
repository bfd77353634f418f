/*
 * Unloads the assets that nothing is known to use, by marking what can be reached and removing the
 * rest. `UnloadUnused` starts a `ReferenceMarker` from the world's nodes and templates, static
 * fields, objects loaded by code and assets without an id. The marker follows described fields
 * only, so a pointer that no description shows does not keep an asset alive. Marking must be
 * complete before the first removal.
 */
#include <unordered_set>

#include "engine/resources/asset_store.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/world.h"

namespace Quarn {
namespace {

/// Finds every asset that a described value leads to, through structs, containers, records and bound calls.
class ReferenceMarker {
public:
    void MarkTree(const Node& node) {
        MarkFields(node.GetType(), &node);
        for (const Component* component : node.Components()) MarkFields(component->GetType(), component);
        for (const Node* child : node.Children()) MarkTree(*child);
    }

    void MarkObject(const Object* object) {
        const auto* asset = dynamic_cast<const Asset*>(object);
        // The insertion succeeds only once per asset, which ends cycles of references. Null and
        // objects that are not assets are passed over; nodes are reached through `MarkTree`
        // instead.
        if (asset && _assets.insert(asset).second) MarkFields(asset->GetType(), asset);
    }

    void MarkFields(const TypeInfo& type, const void* object) {
        for (const FieldInfo& field : type.Fields()) Mark(*field.type, field.Address(object));
    }

    void MarkStatics(const TypeInfo& type) {
        for (const FieldInfo& field : type.StaticFields()) Mark(*field.type, field.staticAddress);
    }

    bool IsMarked(const Asset& asset) const { return _assets.contains(&asset); }

private:
    void Mark(const ValueType& type, const void* value) {
        switch (type.kind) {
            case ValueKind::Ref:
                MarkObject(type.getRef(value));
                break;
            case ValueKind::Optional:
                if (const void* held = type.get(value)) Mark(type.element(), held);
                break;
            case ValueKind::List:
                for (size_t i = 0, size = type.size(value); i < size; ++i) Mark(type.element(), type.at(value, i));
                break;
            case ValueKind::Map:
                // Only the values of a map are followed, not its keys.
                type.forEach(value, [&](const void*, void* element) { Mark(type.element(), element); });
                break;
            case ValueKind::Struct:
                MarkFields(type.type(), value);
                break;
            case ValueKind::Shared:
                if (type.getShared) {
                    const std::shared_ptr<Reflected> record = type.getShared(value);
                    // Records are shared, so they can refer back to themselves; the set stops the
                    // second visit.
                    if (record && _records.insert(record.get()).second) MarkFields(record->GetType(), record.get());
                }
                break;
            case ValueKind::BoundEvent:
                for (const BoundCall& call : *static_cast<const std::vector<BoundCall>*>(type.get(value))) {
                    MarkObject(call.target);
                    // A bound call holds its target and, if its parameter is a reference, also the
                    // argument.
                    if (call.argument && call.method->parameter->kind == ValueKind::Ref) {
                        MarkObject(call.method->parameter->getRef(call.argument.get()));
                    }
                }
                break;
            default:
                break;
        }
    }

    std::unordered_set<const Asset*> _assets;
    std::unordered_set<const Reflected*> _records;
};

}  // namespace

void AssetStore::NoteLoadedByCode(Object& object) {
    // Content's own references are left out, since marking finds them through fields. What code
    // loaded counts as held for as long as it exists.
    if (_referenceDepth == 0) _loadedByCode.try_emplace(object.InstanceId(), &object);
}

int AssetStore::UnloadUnused() {
    ReferenceMarker marker;
    const World& world = World::Current();
    for (const Node* root : world.Roots()) marker.MarkTree(*root);
    for (const Node* root : world.Templates()) marker.MarkTree(*root);
    for (const TypeInfo* type : TypeInfo::All()) marker.MarkStatics(*type);
    std::erase_if(_loadedByCode, [](const auto& entry) { return !entry.second; });
    for (const auto& [id, object] : _loadedByCode) marker.MarkObject(object);
    // Those made at run time cannot load again, so they count as held.
    for (const auto& [id, asset] : _assets) {
        if (asset->AssetId().empty()) marker.MarkObject(asset.get());
    }

    // Collected first because `Remove` changes `_assets`. A removal can also destroy others in
    // this list, whose references are then empty.
    std::vector<Ref<Asset>> unused;
    for (const auto& [id, asset] : _assets) {
        if (!marker.IsMarked(*asset) && !asset->OwnsParts()) unused.emplace_back(asset.get());
    }
    int unloaded = 0;
    for (const Ref<Asset>& asset : unused) {
        if (!asset) continue;
        Remove(*asset);
        // Counts direct removals only: if the first of three destroys the second, the result is 2.
        ++unloaded;
    }
    // An empty entry already counts as not loaded, so this only keeps the map from growing.
    std::erase_if(_loaded, [](const auto& entry) { return !entry.second; });
    return unloaded;
}

int Resources::UnloadUnusedAssets() { return AssetStore::Current().UnloadUnused(); }

}  // namespace Quarn
