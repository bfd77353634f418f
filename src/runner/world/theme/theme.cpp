/*
 * Flattens a theme and its ancestors into one lookup of art by kind, and hands out boundary pieces
 * from it at a controlled pace. RefreshCache walks from the furthest ancestor down to the theme
 * itself, so nearer themes overwrite what they redefine. The adapter copies the boundary pieces
 * from that lookup when it is built, so a later refresh does not change its list. Its distances
 * hold only as long as WorldReposition is called whenever the world's origin shifts.
 */
#include "runner/world/theme/theme.h"

#include "engine/reflection/describe.h"
#include "engine/render/model.h"
#include "foundation/math/random.h"
#include "foundation/pooling/spawn_pool.h"

namespace Quarn::Corvane {

namespace {

constexpr std::string_view LogTag = "Theme";
// The error text in RefreshCacheRecursive spells this number out, so change both together.
constexpr int MaxAncestors = 10;

}  // namespace

QUARN_DESCRIBE_VALUE(Theme::Entry) {
    QUARN_FIELD(Type);
    QUARN_FIELD(InheritParentAssets);
    QUARN_FIELD(Templates);
    QUARN_FIELD(Meshes);
    QUARN_FIELD(Blank);
}

QUARN_DESCRIBE_VALUE(Theme::Group) {
    QUARN_FIELD(Name);
    QUARN_FIELD(Entries);
}

QUARN_DESCRIBE(Theme) {
    QUARN_FIELD(_groups);
    QUARN_FIELD(_parent);
    QUARN_FIELD(_parentOverride);
    QUARN_FIELD(_model);
}

ThemedAssets Theme::RequestAssets(const ThemedAssetType* type) const {
    if (!type) return {};
    // Kinds are matched by name, so two type objects with the same name share one entry.
    const auto found = _cache.find(type->Name());
    return found == _cache.end() ? ThemedAssets{} : found->second.Templates;
}

void Theme::RefreshCache() {
    _cache.clear();
    RefreshCacheRecursive(*this, 0);
}

void Theme::RefreshCacheRecursive(Theme& theme, int depth) {
    if (depth > MaxAncestors) {
        EngineLog::Error(LogTag, "More than 10 parents in Theme {}. This is most likely an infinite loop. Breaking out",
                         theme.Name());
        return;
    }
    // Parents go first, and everything is stored in the cache of the theme being refreshed, not in
    // the ancestor's own.
    if (theme._parent) RefreshCacheRecursive(*theme._parent, depth + 1);

    for (Entry& entry : theme._parentOverride) {
        theme.MakeTemplatesFromMeshes(entry);
        // An empty override matters only when inheriting is off: it then stores an empty list,
        // which removes the parent's pieces. With inheriting on, it is skipped and they stay.
        if (!entry.InheritParentAssets || !entry.Templates.empty()) Store(entry);
    }
    for (Group& group : theme._groups) {
        for (Entry& entry : group.Entries) {
            theme.MakeTemplatesFromMeshes(entry);
            if (!entry.Templates.empty()) Store(entry);
        }
    }
}

void Theme::Store(const Entry& entry) {
    if (!entry.Type) return;
    Pieces& pieces = _cache[entry.Type->Name()] = {entry.Type, entry.Templates};
    // Nulls are dropped from the cached copy only; the entry keeps them. The name logged is that
    // of the theme being refreshed, even if an ancestor holds the entry.
    if (std::erase_if(pieces.Templates, [](const ThemedAsset* piece) { return !piece; }) > 0) {
        EngineLog::Error(LogTag, "{}: Null ThemeAsset found for asset type {}", Name(), entry.Type->Name());
    }
}

// A theme without a model is only a base for those that name one.
void Theme::MakeTemplatesFromMeshes(Entry& entry) {
    if (!_model) return;
    if (!_madeTemplates) _madeTemplates = Node::CreateTemplate(Name());
    // Taking the names out of the entry keeps a later refresh, or a child theme walking the same
    // parent, from making the templates twice.
    for (const std::string& mesh : std::exchange(entry.Meshes, {})) {
        ThemedAsset* piece = Instantiate(entry.Blank, _madeTemplates);
        piece->GetNode()->SetName(mesh);
        piece->TakeMeshes(*_model, mesh);
        entry.Templates.emplace_back(piece);
    }
}

RunnerCoreThemeAdapter::RunnerCoreThemeAdapter(Theme* theme) : _theme(theme) {
    for (const auto& [name, pieces] : _theme->Entries()) {
        auto* slot = dynamic_cast<BoundarySlotAssetType*>(pieces.Type.Get());
        if (!slot) continue;
        for (ThemedAsset* piece : pieces.Templates) {
            _boundaryAssets.push_back({slot, piece, piece->GetComponent<BoundaryAssetConfig>()});
        }
    }
}

void RunnerCoreThemeAdapter::ResetSpawnStates(QuarnRandom& random) {
    for (BoundaryAssetSpawnState& state : _boundaryAssets) {
        state.LastSpawn.reset();
        // A first spawn of 50 with a jitter of 20 makes the piece due somewhere from 50 to 70.
        if (state.Config) state.NextSpawn = state.Config->FirstSpawn + random.Range(0, state.Config->FirstSpawnJitter);
    }
}

void RunnerCoreThemeAdapter::WorldReposition(float amount) {
    for (BoundaryAssetSpawnState& state : _boundaryAssets) {
        // Both distances shift with the world, which preserves the cooldown: after a shift of 100,
        // a piece due at 130 is due at 30.
        state.NextSpawn = Math::RoundToInt(static_cast<double>(state.NextSpawn) - amount);
        if (state.LastSpawn) *state.LastSpawn -= Math::RoundToInt(amount);
    }
}

BoundaryAssetResult RunnerCoreThemeAdapter::GetBoundaryAsset(SideType side, int maxDepth, int currentDistance,
                                                             QuarnRandom& random) {
    _availableBoundaryAssetCache.clear();
    for (BoundaryAssetSpawnState& state : _boundaryAssets) {
        const bool fits = state.Slot->Side == side && state.Slot->CellDepth <= maxDepth;
        // A piece that was last placed further on went with the chunks that a landing has replaced.
        const bool isDue = !state.Config || state.NextSpawn <= currentDistance || state.LastSpawn > currentDistance;
        if (fits && isDue) _availableBoundaryAssetCache.push_back(&state);
    }
    if (_availableBoundaryAssetCache.empty()) return {};

    // The pointers stay valid because the list of states does not grow after construction.
    BoundaryAssetSpawnState& picked = *random.RandomElement(_availableBoundaryAssetCache);
    if (const BoundaryAssetConfig* config = picked.Config) {
        picked.LastSpawn = currentDistance;
        // At distance 100, a cooldown of 60 and a jitter of 20 block the piece until somewhere
        // from 160 to 180.
        picked.NextSpawn = currentDistance + config->SpawnCooldown + random.Range(0, config->SpawnCooldownJitter);
    }
    return {picked.Slot, picked.Template};
}

void RunnerCoreThemeAdapter::SetBlockPreloadAmounts(SpawnPool& spawnPool) const {
    for (const auto& [name, pieces] : _theme->Entries()) {
        for (const ThemedAsset* piece : pieces.Templates) {
            // A template listed under two kinds ends up with the amount of the later one.
            spawnPool.GetTemplatePool(piece->GetNode())->preloadAmount = pieces.Type->PreloadAmount();
        }
    }
}

}  // namespace Quarn::Corvane
