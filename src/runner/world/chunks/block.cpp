/*
 * Builds the colliders of blocks, including unseen walls beside the track, and raises blocks out
 * of the ground. A block puts its collider on a child node, where it is shaped once from the
 * block's size and config, so both must be set before Initialize. The child can then be tilted for
 * a ramp while the block itself stays level.
 */
#include "runner/world/chunks/block.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/reflection/describe.h"
#include "engine/scene/layers.h"
#include "runner/world/chunks/chunk.h"

namespace Quarn::Corvane {

namespace {

// Zero and above pass unchanged, so 1.5 stays 1.5; -2 gives 0.5 and -4 gives 0.25. Zero never
// reaches the division.
float FactorOf(float modifier) { return modifier >= 0.0f ? modifier : 1.0f / -modifier; }

}  // namespace

QUARN_DESCRIBE(BlockConfig) {
    QUARN_FIELD(ColliderType);
    QUARN_FIELD(GenerateThinCollider);
    QUARN_FIELD(IsClimbable);
    QUARN_FIELD(UseBlockModel);
    QUARN_FIELD(ShouldClearOnRevive);
    QUARN_FIELD(_speedModifier);
    QUARN_FIELD(_changeLaneSpeedModifier);
}

float BlockConfig::SpeedModifier() const { return FactorOf(_speedModifier); }
float BlockConfig::LaneChangeSpeedModifier() const { return FactorOf(static_cast<float>(_changeLaneSpeedModifier)); }

QUARN_DESCRIBE(BlockAssetType) {
    QUARN_FIELD(Size);
    QUARN_FIELD(ColliderType);
    QUARN_FIELD(Config);
}

QUARN_DESCRIBE(Block) {
    QUARN_FIELD(_size);
    QUARN_FIELD(_visualVariant);
    QUARN_FIELD(_config);
    QUARN_FIELD(_assetType);
}

Block* Block::MakeInvisibleBoundaryCollider(Chunk& parent, Vector3i offset, int depth, SideType side) {
    const Vector3i size{6, 30, depth};
    constexpr int cellsBelowTrack = 10;

    auto* block = Node::Create("BoundaryBlock", parent.GetNode())->AddComponent<Block>();
    block->_size = size;
    block->_side = side;
    block->_hasRevivePlacementOverride = true;
    block->Initialize(&parent);
    // The offset names the wall's lane nearest the track. At x = -2 a left wall starts at -7 and
    // fills lanes -7 to -2, while a right wall starts at the offset itself. Of the 30 cells of
    // height, 10 lie below the offset.
    const Vector3i origin = offset - Vector3i{side == SideType::Left ? size.x - 1 : 0, cellsBelowTrack, 0};
    block->GetNode()->SetLocalPosition(WorldConstants::WorldFromCellPosition(origin));
    return block;
}

void Block::Initialize(Chunk* parent) {
    Parent = parent;
    Node::Create("Collider", GetNode())->AddComponent<BlockCollider>()->Initialize(*this);
}

Bounds Block::WorldBounds() const {
    const Vector3 position = GetNode()->Position();
    return Bounds::FromMinMax(position, position + WorldConstants::WorldFromCellPosition(_size));
}

Vector3 Block::GetRevivePosition(Vector3 position) const {
    if (!_hasRevivePlacementOverride) return position;
    // A left wall 6 lanes wide fills lanes 0 to 5 from its origin, so lane 6 is the first beyond
    // it; for a right wall that is lane -1.
    const int lanes = _side == SideType::Left ? _size.x : -1;
    position.x = GetNode()->Position().x + lanes * WorldConstants::CellWidth;
    return position;
}

// Once mirrored, the wall has the track on its other side, and GetRevivePosition has to move the
// runner the other way.
void Block::MirrorCallback() { _side = _side == SideType::Left ? SideType::Right : SideType::Left; }

QUARN_DESCRIBE(BlockCollider) {}

void BlockCollider::Initialize(Corvane::Block& owner) {
    _block = &owner;
    GetNode()->SetLayer(Layers::IndexOf("Environment"));
    _boxCollider = GetNode()->AddComponent<BoxCollider>();

    const Vector3 size = WorldConstants::WorldFromCellPosition(owner.CellSize());
    if (owner.ColliderType() == BlockColliderType::Box) {
        ShapeBox(size);
    } else {
        ShapeRamp(size, owner.ColliderType() == BlockColliderType::ReverseRamp);
    }
}

void BlockCollider::ShapeBox(Vector3 size) {
    const float height = _block->GenerateThinCollider() ? KThinColliderHeight : size.y;
    _boxCollider->SetSize({size.x, height, size.z});
    // The origin is the middle of the first lane, so 3 lanes have their centre 1 lane to the right
    // of it. A thin slab keeps its top at the block's full height.
    _boxCollider->SetCenter({(size.x - WorldConstants::CellWidth) / 2.0f, size.y - height / 2.0f, size.z / 2.0f});
}

// A tilted box that lies under the slope, its top face on it.
void BlockCollider::ShapeRamp(Vector3 size, bool descending) {
    // A ramp 3 high and 4 long has a slope 5 long at about 37 degrees.
    const float angle = std::atan2(size.y, size.z) * Math::Rad2Deg;
    const float slopeLength = std::hypot(size.y, size.z);
    const float thickness = _block->GenerateThinCollider() ? KThinColliderHeight : size.y;

    GetNode()->SetTag("Ramp");
    GetNode()->SetLocalEulerAngles({descending ? angle : -angle, 0.0f, 0.0f});
    GetNode()->SetLocalPosition({0.0f, descending ? size.y : 0.0f, 0.0f});
    _boxCollider->SetSize({size.x, thickness, slopeLength});
    _boxCollider->SetCenter({(size.x - WorldConstants::CellWidth) / 2.0f, -thickness / 2.0f, slopeLength / 2.0f});
}

float BlockCollider::FrontalTopEdgeY() const {
    return GetNode()->TransformPoint(_boxCollider->Center() + _boxCollider->Size() / 2.0f).y;
}

QUARN_DESCRIBE(BlockRaiser) { QUARN_FIELD(_raiseDuration); }

void BlockRaiser::OnCreate() {
    _block = GetComponent<Block>();
    _targetY = GetNode()->LocalPosition().y;
}

void BlockRaiser::OnEnable() { StartRoutine(Raise()); }

void BlockRaiser::OnDisable() {
    StopAllRoutines();
    // Leaves a block that was disabled halfway at its resting height.
    SetHeight(_targetY);
}

Routine BlockRaiser::Raise() {
    // A block 2 cells high starts 2 cells down, with its top where its bottom will rest.
    const float startY = _targetY - _block->CellSize().y * WorldConstants::CellHeight;
    for (float time = 0.0f; time < _raiseDuration; time += Time::DeltaTime()) {
        SetHeight(Math::Lerp(startY, _targetY, time / _raiseDuration));
        co_await NextFrame();
    }
    // The loop ends before the share reaches 1, and doesn't run at all for a duration of 0.
    SetHeight(_targetY);
}

void BlockRaiser::SetHeight(float y) {
    const Vector3 position = GetNode()->LocalPosition();
    GetNode()->SetLocalPosition({position.x, y, position.z});
}

}  // namespace Quarn::Corvane
