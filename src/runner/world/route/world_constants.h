#pragma once

#include "engine/core/math.h"
#include "engine/scene/node.h"
#include "foundation/math/vector3i.h"

namespace Quarn::Corvane {

/// The grid that the track is laid out on. A cell's x names its centre; its y and z name its lower and near faces.
struct WorldConstants {
    static constexpr int ChunkBorderCellDepth = 4;  ///< Cells per boundary slot.
    static constexpr float CellWidth = 20.0f;
    static constexpr float CellHeight = 14.0f;
    static constexpr float CellDepth = 11.25f;
    static constexpr float HalfCellDepth = CellDepth / 2.0f;
    static constexpr float TotalWidth = 3.0f * CellWidth;
    static inline const Vector3 CellSize{CellWidth, CellHeight, CellDepth};

    /// The playable lanes are -1, 0 and 1. Halves go to the even lane.
    static int GetLanePosition(float worldX) { return Math::RoundToInt(worldX / CellWidth); }

    static Vector3 WorldFromCellPosition(Vector3 cell) { return cell * CellSize; }
    /// The same place on the middle lane.
    static Vector3 WorldFromCellPositionCentered(Vector3i cell);
    static Vector3 CellFromWorldPosition(Vector3 position) { return position / CellSize; }
    static Vector3i CellFromWorldPositionRounded(Vector3 position);

    /// The box of a block whose origin is the centre of its first lane, at its bottom and front.
    static Bounds GetBlockLocalBounds(Vector3i cellDimensions);
    static Bounds GetBlockWorldBounds(Vector3 position, Vector3i cellDimensions);
};

/// Says along which axes a piece keeps to the grid when it is authored.
class Snappable : public Component {
    QUARN_OBJECT(Snappable, Component)

public:
    static Vector3 Snap(Vector3 position, bool snapX, bool snapY, bool snapZ, bool halfSnapZ, bool halfSnapY);

    bool SnapX = true;
    bool SnapY = true;
    bool SnapZ = true;
    bool HalfSnapZ = false;
    bool HalfSnapY = false;
};

}  // namespace Quarn::Corvane
