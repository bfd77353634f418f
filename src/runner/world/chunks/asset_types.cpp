/*
 * Describes the shared asset types to the reflection system and looks up a theme's boundary rules
 * by kind. Both lookups scan their list in order and return a reference, either to an entry of the
 * config or to a static default, so a caller gets a record even for an unlisted kind.
 */
#include "runner/world/chunks/asset_types.h"

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ThemedAssetType) {
    QUARN_FIELD(_boundsCenter);
    QUARN_FIELD(_boundsSize);
    QUARN_FIELD(_preloadAmount);
}

// Only the parent's position is added; its rotation and scale don't count. A null type gives an
// empty box at the parent.
Bounds ThemedAssetType::GetDefaultWorldBounds(const ThemedAssetType* typeOrNull, const Node& parent) {
    Bounds bounds = typeOrNull ? typeOrNull->GetBounds() : Bounds{};
    bounds.center += parent.Position();
    return bounds;
}

QUARN_DESCRIBE(BoundarySlotAssetType) {
    QUARN_FIELD(CellDepth);
    QUARN_FIELD(Side);
}

QUARN_DESCRIBE_VALUE(ConstraintPair) {
    QUARN_FIELD(Left);
    QUARN_FIELD(Right);
}

std::string ConstraintPair::ToString() const {
    return fmt::format("ConstraintPair: L: {} - R: {}", Left ? Left->Name() : "", Right ? Right->Name() : "");
}

const BoundaryTrackInfo BoundaryTrackInfo::Default;

QUARN_DESCRIBE_VALUE(BoundaryTrackInfo) {
    QUARN_FIELD(BoundaryType);
    QUARN_FIELD(SpawnTracks);
    QUARN_FIELD(ShowShadows);
}

const BoundaryTransitionInfo BoundaryTransitionInfo::Default;

QUARN_DESCRIBE_VALUE(BoundaryTransitionInfo) {
    QUARN_FIELD(BoundaryType);
    QUARN_FIELD(AssetType);
    QUARN_FIELD(Transition);
    QUARN_FIELD(Probability);
    QUARN_FIELD(Exceptions);
}

QUARN_DESCRIBE(BoundaryConfig) {
    QUARN_FIELD(TrackInfos);
    QUARN_FIELD(TransitionInfo);
}

const BoundaryTrackInfo& BoundaryConfig::GetTrackInfo(const BoundarySlotAssetType* assetType) const {
    for (const BoundaryTrackInfo& info : TrackInfos) {
        // The first match wins, so a second record for the same kind has no effect.
        if (SameKey(info.BoundaryType, assetType)) return info;
    }
    return BoundaryTrackInfo::Default;
}

const BoundaryTransitionInfo& BoundaryConfig::GetTransitionInfo(const BoundarySlotAssetType* assetType,
                                                                TransitionType transitionType) const {
    for (const BoundaryTransitionInfo& info : TransitionInfo) {
        if (SameKey(info.BoundaryType, assetType) && info.Transition == transitionType) return info;
    }
    // This record has no AssetType although its Probability is 1, so a caller has to test the type
    // before placing a piece.
    return BoundaryTransitionInfo::Default;
}

QUARN_DESCRIBE(ChunkAssetPlacer) {
    QUARN_FIELD(_assetType, Required);
    QUARN_FIELD(_visualVariant);
}

}  // namespace Quarn::Corvane
