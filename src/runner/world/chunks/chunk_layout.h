#pragma once

#include <array>
#include <string>
#include <vector>

#include "runner/world/chunks/asset_types.h"

namespace Quarn {
class ContentReader;
class Yaml;
}  // namespace Quarn

namespace Quarn::Corvane {

class CorvaneChunk;
class CorvaneEntity;
class TrackControllerDynamic;

/// What the characters of a lane map stand for (docs/track.md).
class ChunkLegend : public Asset {
    QUARN_OBJECT(ChunkLegend, Asset)

public:
    struct Symbol {
        QUARN_VALUE(Symbol)

        std::string Character;
        Ref<Node> Template;
        int Columns = 1;       ///< How often the character is written for one piece.
        float Surface = 0.0f;  ///< The height of what the runner stands on there; pickups lie above it.
        Vector3 Offset{0.0f};
        /// When set, a run of pieces is one train: `Template` is stretched over it and gets one of these for each car.
        Ref<ChunkAssetPlacer> Car;
        Ref<ChunkAssetPlacer> FirstCar;
        bool LeadsOn = false;  ///< Clearing it also clears the piece right behind it, which it is the way onto.
    };

    std::vector<Symbol> Track;
    std::vector<Symbol> Pickups;
    Ref<Node> Floor;         ///< Its collider is stretched over the chunk,
    Ref<Node> TunnelVolume;  ///< and this one's over the tunnel.
    ConstraintPair TunnelSides;
    Ref<TrackControllerDynamic> Stretch;
    Ref<ThemedAssetType> Paving;
    int Liveries = 1;
};

/// Fills a chunk template from its lane maps while it is loaded: pieces, floor, stretches, slots and streaks.
class ChunkLayout {
public:
    static constexpr int CellsPerColumn = 2;
    static constexpr int ColumnsPerStretch = 8;

    /// Throws `ContentError`, with file and line, for a map that makes no sense.
    static void Read(CorvaneChunk& chunk, const Yaml& layout, ContentReader& reader);

private:
    /// A piece that was read from a map.
    struct Run {
        const ChunkLegend::Symbol& symbol;
        int lane;
        int column;
        int columns;
    };

    ChunkLayout(CorvaneChunk& chunk, const Yaml& layout, ContentReader& reader);

    std::vector<Run> ReadMap(const Yaml& map, const std::vector<ChunkLegend::Symbol>& symbols);
    Node* Place(const Run& run, float height);
    void PlaceTrack(const std::vector<Run>& runs);
    void PlacePickups(const std::vector<Run>& pickups, const std::vector<Run>& track);
    /// Whatever clears the piece that it lies on, or the roofs either side of a gap it crosses, takes it too.
    void LinkToPiecesUnder(Node& pickup, const Run& run, const std::vector<Run>& track) const;
    void AddCars(Node& train, const Run& run) const;
    void AddStretches(const std::vector<int>& pavedLanes);
    void AddTunnel(const Yaml& tunnel);
    void AddBoundaries();

    CorvaneChunk& _chunk;
    const ChunkLegend* _legend = nullptr;
    Node* _pieces = nullptr;
    int _columns = 0;
    int _tunnelFrom = 0;
    int _tunnelTo = 0;
    std::vector<CorvaneEntity*> _trackEntities;  ///< Of each run of the track, in order; null for pieces without one.
};

}  // namespace Quarn::Corvane
