/*
 * Converts between world units and grid cells, builds the boxes of blocks and snaps positions to
 * the grid. Sizes and positions share the same conversion, a plain product with the cell size.
 */
#include "runner/world/route/world_constants.h"

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

Vector3 WorldConstants::WorldFromCellPositionCentered(Vector3i cell) {
    return WorldFromCellPosition(Vector3i{0, cell.y, cell.z});
}

Vector3i WorldConstants::CellFromWorldPositionRounded(Vector3 position) {
    // Each axis goes to the nearest whole number, so z 6 is 0.53 cells and gives 1.
    const Vector3 cell = CellFromWorldPosition(position);
    return {Math::RoundToInt(cell.x), Math::RoundToInt(cell.y), Math::RoundToInt(cell.z)};
}

Bounds WorldConstants::GetBlockLocalBounds(Vector3i cellDimensions) {
    return GetBlockWorldBounds(Math::Zero, cellDimensions);
}

Bounds WorldConstants::GetBlockWorldBounds(Vector3 position, Vector3i cellDimensions) {
    const Vector3 size = WorldFromCellPosition(cellDimensions);
    // Half the size leads from the corner to the middle, and half a lane goes back because the
    // origin is a lane's centre. Three lanes from x -20 give -20 + 30 - 10 = 0, a box from -30 to
    // 30.
    return Bounds::FromSize(position + size / 2.0f - Vector3(CellWidth / 2.0f, 0.0f, 0.0f), size);
}

QUARN_DESCRIBE(Snappable) {
    QUARN_FIELD(SnapX);
    QUARN_FIELD(SnapY);
    QUARN_FIELD(SnapZ);
    QUARN_FIELD(HalfSnapZ);
    QUARN_FIELD(HalfSnapY);
}

Vector3 Snappable::Snap(Vector3 position, bool snapX, bool snapY, bool snapZ, bool halfSnapZ, bool halfSnapY) {
    // A half step doubles the places to snap to: z 8 goes to 11.25 with whole steps, but to 5.625
    // with half ones.
    const Vector3 step = WorldConstants::CellSize * Vector3(1.0f, halfSnapY ? 0.5f : 1.0f, halfSnapZ ? 0.5f : 1.0f);
    if (snapX) position.x = Math::Round(position.x / step.x) * step.x;
    if (snapY) position.y = Math::Round(position.y / step.y) * step.y;
    if (snapZ) position.z = Math::Round(position.z / step.z) * step.z;
    return position;
}

}  // namespace Quarn::Corvane
