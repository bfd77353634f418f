#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "runner/world/theme/themed_asset.h"

namespace Quarn::Corvane {

class SpawnPool;

/// A city's catalogue of art, by kind. It lists only what differs from its parent.
class Theme : public Asset {
    QUARN_OBJECT(Theme, Asset)

public:
    struct Entry {
        QUARN_VALUE(Entry)

        Ref<ThemedAssetType> Type;
        bool InheritParentAssets = true;
        std::vector<Ref<ThemedAsset>> Templates;
        /// Names in the theme's model. Each becomes one more template: a copy of `Blank` that shows that mesh.
        std::vector<std::string> Meshes;
        Ref<ThemedAsset> Blank;
    };

    /// Groups only keep a file tidy; all entries count alike.
    struct Group {
        QUARN_VALUE(Group)

        std::string Name;
        std::vector<Entry> Entries;
    };

    struct Pieces {
        Ref<ThemedAssetType> Type;
        std::vector<Ref<ThemedAsset>> Templates;
    };

    /// Empty when the theme has none of that kind.
    ThemedAssets RequestAssets(const ThemedAssetType* type) const;
    void RefreshCache();

    /// What the theme and its ancestors offer, by the name of the kind.
    const OrderedMap<std::string, Pieces>& Entries() const { return _cache; }
    const std::vector<Group>& Groups() const { return _groups; }
    Theme* Parent() const { return _parent; }

protected:
    void OnLoaded() override { RefreshCache(); }

private:
    void RefreshCacheRecursive(Theme& theme, int depth);
    void Store(const Entry& entry);
    void MakeTemplatesFromMeshes(Entry& entry);

    std::vector<Group> _groups;
    Ref<Theme> _parent;
    std::vector<Entry> _parentOverride;
    Ref<Model> _model;
    Ref<Node> _madeTemplates;
    OrderedMap<std::string, Pieces> _cache;
};

/// Both null when nothing fits.
struct BoundaryAssetResult {
    BoundarySlotAssetType* Slot = nullptr;
    ThemedAsset* Template = nullptr;
};

/// A theme as route generation sees it. It also paces the boundary pieces, so that none repeats too soon.
class RunnerCoreThemeAdapter {
public:
    explicit RunnerCoreThemeAdapter(Theme* theme);

    ThemedAssets RequestAssets(const ThemedAssetType* type) const { return _theme->RequestAssets(type); }
    /// Picks evenly among the pieces for that side that are due and at most `maxDepth` cells long.
    BoundaryAssetResult GetBoundaryAsset(SideType side, int maxDepth, int currentDistance, QuarnRandom& random);
    void ResetSpawnStates(QuarnRandom& random);
    void WorldReposition(float amount);
    void SetBlockPreloadAmounts(SpawnPool& spawnPool) const;

private:
    struct BoundaryAssetSpawnState {
        Ref<BoundarySlotAssetType> Slot;
        Ref<ThemedAsset> Template;
        Ref<BoundaryAssetConfig> Config;  ///< Without one the piece is always due.
        int NextSpawn = 0;
        std::optional<int> LastSpawn = {};
    };

    Ref<Theme> _theme;
    std::vector<BoundaryAssetSpawnState> _boundaryAssets;
    std::vector<BoundaryAssetSpawnState*> _availableBoundaryAssetCache;
};

}  // namespace Quarn::Corvane
