#pragma once

#include "runner/world/chunks/asset_types.h"
#include "runner/world/route/world_constants.h"

namespace Quarn {
class BoxCollider;
}

namespace Quarn::Corvane {

class Chunk;

QUARN_ENUM(BlockColliderType, Box, Ramp, ReverseRamp);

/// How a block collides, and how it is to run on.
class BlockConfig : public Asset {
    QUARN_OBJECT(BlockConfig, Asset)

public:
    /// Factors on the runner's speeds. A negative value in content divides: -2 is half.
    float SpeedModifier() const;
    float LaneChangeSpeedModifier() const;

    BlockColliderType ColliderType = BlockColliderType::Box;
    bool GenerateThinCollider = false;  ///< Only a slab of one cell's height, at the top, collides.
    bool IsClimbable = false;
    bool UseBlockModel = false;
    bool ShouldClearOnRevive = false;

private:
    float _speedModifier = 1.0f;
    int _changeLaneSpeedModifier = 1;
};

/// Names the themed art of a block.
class BlockAssetType : public ThemedAssetType {
    QUARN_OBJECT(BlockAssetType, ThemedAssetType)

public:
    Vector3i Size;
    BlockColliderType ColliderType = BlockColliderType::Box;
    Ref<BlockConfig> Config;
};

/// A box or ramp of whole cells. Its origin is the centre of its first lane, at its bottom and front.
class Block : public Component, public ICellMirrorable, public IMirrorableCallback {
    QUARN_OBJECT(Block, Component)

public:
    /// A tall unseen wall beside the track, `depth` cells long.
    static Block* MakeInvisibleBoundaryCollider(Chunk& parent, Vector3i offset, int depth, SideType side);

    /// Makes the collider, on a child node. Once only.
    void Initialize(Chunk* parent);
    void Spawn() { GetNode()->SetActive(true); }
    void Despawn() { GetNode()->SetActive(false); }

    BlockColliderType ColliderType() const { return _config ? _config->ColliderType : BlockColliderType::Box; }
    bool GenerateThinCollider() const { return _config && _config->GenerateThinCollider; }
    bool UseBlockModel() const { return _config && _config->UseBlockModel; }
    bool IsClimbable() const { return _config && _config->IsClimbable; }

    Vector3i CellSize() const { return _size; }
    Bounds WorldBounds() const;
    int VisualVariant() const { return _visualVariant; }
    void SetVisualVariant(int variant) { _visualVariant = variant; }
    BlockAssetType* AssetType() const { return _assetType; }
    void SetAssetType(BlockAssetType* assetType) { _assetType = assetType; }
    /// May be null.
    BlockConfig* Config() const { return _config; }
    void SetConfig(BlockConfig* config) { _config = config; }

    /// A boundary wall moves the position to its track side; other blocks leave it.
    Vector3 GetRevivePosition(Vector3 position) const;

    int MirrorCellWidth() const override { return _size.x; }
    void MirrorCallback() override;

    Ref<Chunk> Parent;

private:
    Vector3i _size;
    int _visualVariant = 0;
    Ref<BlockConfig> _config;
    Ref<BlockAssetType> _assetType;
    bool _hasRevivePlacementOverride = false;
    SideType _side = SideType::Left;
};

using BlockEvent = Event<Block*>;

/// Sits beside the collider that a block made, and tells whoever hits it which block that is.
class BlockCollider : public Component {
    QUARN_OBJECT(BlockCollider, Component)

public:
    static constexpr float KThinColliderHeight = WorldConstants::CellHeight;

    void Initialize(Corvane::Block& owner);

    Corvane::Block* Block() const { return _block; }
    /// The height of the far top edge in the world; for a ramp, the top of the slope.
    float FrontalTopEdgeY() const;
    float DistanceToTopEdge(float worldY) const { return FrontalTopEdgeY() - worldY; }

private:
    void ShapeBox(Vector3 size);
    void ShapeRamp(Vector3 size, bool descending);

    Ref<BoxCollider> _boxCollider;
    Ref<Corvane::Block> _block;
};

/// Raises the block beside it out of the ground each time it is enabled.
class BlockRaiser : public Component {
    QUARN_OBJECT(BlockRaiser, Component)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Raise();
    void SetHeight(float y);

    float _raiseDuration = 0.3f;  ///< Seconds.
    Ref<Block> _block;
    float _targetY = 0.0f;
};

}  // namespace Quarn::Corvane
