#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/node.h"
#include "foundation/systems/key_config_asset.h"

// The vocabulary that chunks and themes share: a chunk says what kind of art goes where, and the city supplies it.

namespace Quarn::Corvane {

QUARN_ENUM(SideType, Left, Right);

/// The look of one lane of a stretch. A shadow's start and end depend on the neighbouring stretches.
QUARN_ENUM(TrackType, Invisible, TrackNormal, TrackShadow, TrackShadowStart, TrackShadowEnd, TrackShadowStartEnd,
           GroundNormal, GroundShadow, GroundShadowStart, GroundShadowEnd, GroundShadowStartEnd);

QUARN_ENUM(TransitionType, Entering, Exiting);

/// Names a kind of themed art. Two of the same name are the same kind.
class ThemedAssetType : public ConfigAssetWithName {
    QUARN_OBJECT(ThemedAssetType, ConfigAssetWithName)

public:
    /// Of no size for a null type.
    static Bounds GetDefaultWorldBounds(const ThemedAssetType* typeOrNull, const Node& parent);

    virtual Bounds GetBounds() const { return Bounds::FromSize(_boundsCenter, _boundsSize); }
    /// How many instances of each piece of this kind are made ahead of need.
    int PreloadAmount() const { return _preloadAmount; }

private:
    Vector3 _boundsCenter{0.0f};
    Vector3 _boundsSize{0.0f};
    int _preloadAmount = 10;
};

/// A kind of dressing that lines one side of the track.
class BoundarySlotAssetType : public ThemedAssetType {
    QUARN_OBJECT(BoundarySlotAssetType, ThemedAssetType)

public:
    int CellDepth = 8;  ///< Cells along the track that one piece covers.
    SideType Side = SideType::Left;
};

/// The kinds forced on the sides of a chunk. The theme chooses freely for an empty side.
struct ConstraintPair {
    QUARN_VALUE(ConstraintPair)

    BoundarySlotAssetType* GetConstraint(SideType side) const { return side == SideType::Right ? Right : Left; }
    std::string ToString() const;

    Ref<BoundarySlotAssetType> Left;
    Ref<BoundarySlotAssetType> Right;
};

/// What the track looks like beside a kind of boundary.
struct BoundaryTrackInfo {
    QUARN_VALUE(BoundaryTrackInfo)

    static const BoundaryTrackInfo Default;

    Ref<BoundarySlotAssetType> BoundaryType;
    bool SpawnTracks = true;
    bool ShowShadows = false;
};

/// A piece that marks where a kind of boundary begins or ends.
struct BoundaryTransitionInfo {
    QUARN_VALUE(BoundaryTransitionInfo)

    static const BoundaryTransitionInfo Default;

    Ref<BoundarySlotAssetType> BoundaryType;
    Ref<ThemedAssetType> AssetType;
    TransitionType Transition = TransitionType::Entering;
    float Probability = 1.0f;
    std::vector<Ref<BoundarySlotAssetType>> Exceptions;  ///< Neighbours next to which it is left out.
};

/// A theme's rules for its kinds of boundary. A kind that it does not list gets the `Default` records.
class BoundaryConfig : public Asset {
    QUARN_OBJECT(BoundaryConfig, Asset)

public:
    const BoundaryTrackInfo& GetTrackInfo(const BoundarySlotAssetType* assetType) const;
    const BoundaryTransitionInfo& GetTransitionInfo(const BoundarySlotAssetType* assetType,
                                                    TransitionType transitionType) const;

    std::vector<BoundaryTrackInfo> TrackInfos;
    std::vector<BoundaryTransitionInfo> TransitionInfo;
};

/// A piece that spans several lanes, counted from its first.
class ICellMirrorable {
public:
    virtual ~ICellMirrorable() = default;
    virtual int MirrorCellWidth() const = 0;
};

/// Told that its piece has just been mirrored across the middle lane.
class IMirrorableCallback {
public:
    virtual ~IMirrorableCallback() = default;
    virtual void MirrorCallback() = 0;
};

/// A spot for one piece of themed art.
class ChunkAssetPlacer : public Component {
    QUARN_OBJECT(ChunkAssetPlacer, Component)

public:
    ThemedAssetType* AssetType() const { return _assetType; }
    void SetAssetType(ThemedAssetType* assetType) { _assetType = assetType; }
    /// Which of the kind's pieces to show; -1 for any.
    int VisualVariant() const { return _visualVariant; }
    void SetVisualVariant(int variant) { _visualVariant = variant; }
    Bounds WorldBounds() const { return ThemedAssetType::GetDefaultWorldBounds(_assetType, *GetNode()); }

    void AlertOnAssetSpawned() const { OnAssetSpawned.Raise(); }

    Event<> OnAssetSpawned;

private:
    Ref<ThemedAssetType> _assetType;
    int _visualVariant = -1;
};

}  // namespace Quarn::Corvane
