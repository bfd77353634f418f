/*
 * Builds the contents of a chunk from its text maps, in an order that Read fixes. The constructor
 * checks the keys, fetches the legend and measures the chunk, then ReadMap cuts the lanes into
 * runs, which PlaceTrack and PlacePickups turn into nodes. The track goes first because pickups
 * take their height from its runs and are linked to its entities by index. The tunnel goes before
 * the boundaries, which look up its range. Content that makes no sense ends the work through Fail.
 */
#include "runner/world/chunks/chunk_layout.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/reflection/describe.h"
#include "engine/resources/content_reader.h"
#include "foundation/text/strings.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/chunks/tracks.h"
#include "runner/world/route/world_constants.h"

namespace Quarn::Corvane {

namespace {

constexpr char Nothing = '.';
constexpr const char* LegendId = "world/legend";
constexpr std::array<std::string_view, 4> LayoutKeys{"track", "pickups", "pavedLanes", "tunnel"};

// A column is two cells deep, so column 8 begins 16 cell depths into the chunk.
float ColumnZ(int column) { return column * ChunkLayout::CellsPerColumn * WorldConstants::CellDepth; }

/// Makes the node's box longer by that much, at its far end.
void Lengthen(const Node& node, float length) {
    BoxCollider& box = *node.GetComponent<BoxCollider>();
    box.SetSize(box.Size() + Math::Forward * length);
    // A box grows at both ends, so the centre follows by half: one from 0 to 2, lengthened by 6,
    // gets size 8 and centre 4, and spans 0 to 8.
    box.SetCenter(box.Center() + Math::Forward * (length / 2.0f));
}

std::vector<std::string> LanesOf(const Yaml& map) {
    std::vector<std::string> lanes = StringUtility::SplitStringOnNewlines(map.AsString());
    // Blank lines don't count as lanes, so a lane without pieces has to be written out in dots.
    std::erase(lanes, "");
    if (lanes.size() != 3) map.Fail("a map has three lines: the left, middle and right lane");
    return lanes;
}

}  // namespace

QUARN_DESCRIBE_VALUE(ChunkLegend::Symbol) {
    QUARN_FIELD(Character);
    QUARN_FIELD(Template, Required);
    QUARN_FIELD(Columns);
    QUARN_FIELD(Surface);
    QUARN_FIELD(Offset);
    QUARN_FIELD(Car);
    QUARN_FIELD(FirstCar);
    QUARN_FIELD(LeadsOn);
}

QUARN_DESCRIBE(ChunkLegend) {
    QUARN_FIELD(Track);
    QUARN_FIELD(Pickups);
    QUARN_FIELD(Floor, Required);
    QUARN_FIELD(TunnelVolume, Required);
    QUARN_FIELD(TunnelSides);
    QUARN_FIELD(Stretch, Required);
    QUARN_FIELD(Paving, Required);
    QUARN_FIELD(Liveries);
}

void ChunkLayout::Read(CorvaneChunk& chunk, const Yaml& layout, ContentReader& reader) {
    ChunkLayout builder(chunk, layout, reader);
    const std::vector<Run> track = builder.ReadMap(layout.At("track"), builder._legend->Track);
    builder.PlaceTrack(track);
    if (const Yaml* pickups = layout.Find("pickups")) {
        builder.PlacePickups(builder.ReadMap(*pickups, builder._legend->Pickups), track);
    }
    // Without a tunnel both ends stay 0, an empty range in which AddBoundaries finds no cell.
    if (const Yaml* tunnel = layout.Find("tunnel")) builder.AddTunnel(*tunnel);
    const Yaml* paved = layout.Find("pavedLanes");
    builder.AddStretches(paved ? reader.Read<std::vector<int>>(*paved) : std::vector<int>{});
    builder.AddBoundaries();
}

ChunkLayout::ChunkLayout(CorvaneChunk& chunk, const Yaml& layout, ContentReader& reader) : _chunk(chunk) {
    // A misspelt optional key would otherwise just leave its part out of the chunk.
    for (const Yaml::Entry& entry : layout.Entries()) {
        if (std::ranges::count(LayoutKeys, entry.Name()) == 0) entry.key.Fail("a layout has no " + entry.Name());
    }
    const Yaml& track = layout.At("track");
    _legend = reader.Read<Ref<ChunkLegend>>(track.WithText(LegendId));
    _pieces = chunk.GetNode()->Find("Pieces");
    // Tracks must be empty because AddStretches appends to it and hands the whole list to the
    // track handler.
    if (!_pieces || !chunk._trackHandler || !chunk.Tracks.empty()) layout.Fail("a layout needs the base world/chunk");

    // The left lane of the track sets the length, and ReadMap holds the lanes of both maps to it.
    // As LanesOf drops empty lines, the shortest map that passes has 8 columns.
    _columns = static_cast<int>(LanesOf(track).front().size());
    if (_columns % ColumnsPerStretch != 0) track.Fail("the length of a map is a multiple of 8");
    // This is counted in cells, not in world units: 24 columns give 48.
    chunk._info.ExitAnchorOffset = {0, 0, _columns * CellsPerColumn};
    Lengthen(*Instantiate(_legend->Floor, chunk.GetNode()), ColumnZ(_columns));
}

std::vector<ChunkLayout::Run> ChunkLayout::ReadMap(const Yaml& map, const std::vector<ChunkLegend::Symbol>& symbols) {
    // Runs come out lane by lane and by rising column within a lane, which PlaceTrack needs to
    // recognise neighbours.
    std::vector<Run> runs;
    // Lanes are numbered -1, 0 and 1, so that the number times the cell width is the lane's x.
    int lane = -1;
    for (const std::string& line : LanesOf(map)) {
        if (std::ssize(line) != _columns) map.Fail("all lanes of a chunk are equally long");
        for (size_t start = line.find_first_not_of(Nothing); start != std::string::npos;) {
            // The search finds nothing when the run reaches the end of the line, and the line's
            // size then stands in as its end.
            const size_t end = std::min(line.find_first_not_of(line[start], start), line.size());
            const auto symbol = std::ranges::find(symbols, line.substr(start, 1), &ChunkLegend::Symbol::Character);
            if (symbol == symbols.end()) map.Fail(fmt::format("'{}' is not in {}", line[start], LegendId));

            const int length = static_cast<int>(end - start);
            if (length % symbol->Columns != 0) {
                map.Fail(fmt::format("'{}' comes in runs of {}, not {}", line[start], symbol->Columns, length));
            }
            // A run of 6 from column 4 with 2 columns a piece gives pieces at 4, 6 and 8, but a
            // single run of 6 columns if the symbol has cars.
            const int step = symbol->Car ? length : symbol->Columns;
            for (int done = 0; done < length; done += step) {
                runs.push_back({*symbol, lane, static_cast<int>(start) + done, step});
            }
            start = line.find_first_not_of(Nothing, end);
        }
        ++lane;
    }
    return runs;
}

Node* ChunkLayout::Place(const Run& run, float height) {
    Node* piece = Instantiate(run.symbol.Template, _pieces);
    const Vector3 place(run.lane * WorldConstants::CellWidth, height, ColumnZ(run.column));
    piece->SetLocalPosition(place + run.symbol.Offset);
    return piece;
}

void ChunkLayout::PlaceTrack(const std::vector<Run>& runs) {
    const Run* last = nullptr;
    CorvaneEntity* lastEntity = nullptr;
    for (const Run& run : runs) {
        Node* piece = Place(run, 0.0f);
        if (run.symbol.Car) AddCars(*piece, run);

        auto* entity = piece->GetComponent<CorvaneEntity>();
        // Null is stored too, so that an index into the track's runs also fits this list.
        _trackEntities.push_back(entity);
        // The lanes share one list, so the lane is compared as well: a left piece that ends at
        // column 8 doesn't lead onto a middle piece that starts there.
        const bool adjoins = last && last->lane == run.lane && last->column + last->columns == run.column;
        if (adjoins && last->symbol.LeadsOn && lastEntity && entity) lastEntity->Link(entity);
        last = &run;
        lastEntity = entity;
    }
}

// One collider for the whole train: seams between cars would count as corners when the runner brushes its side.
void ChunkLayout::AddCars(Node& train, const Run& run) const {
    Lengthen(train, ColumnZ(run.columns));
    for (int column = 0; column < run.columns; column += run.symbol.Columns) {
        const bool isFirst = column == 0 && run.symbol.FirstCar;
        ChunkAssetPlacer* car = Instantiate(isFirst ? run.symbol.FirstCar : run.symbol.Car, &train);
        car->GetNode()->SetLocalPosition({0.0f, 0.0f, ColumnZ(column)});
        // Column and lane are the train's, so all its cars look alike, while trains side by side
        // differ when there are several liveries. Adding 1 keeps the sum from going below 0 in the
        // left lane: column 8, lane -1 and 3 liveries give variant 2.
        car->SetVisualVariant((run.column + run.lane + 1) % _legend->Liveries);
    }
}

void ChunkLayout::PlacePickups(const std::vector<Run>& pickups, const std::vector<Run>& track) {
    for (const Run& pickup : pickups) {
        // Only the column where the pickup starts counts. Over a run of columns 4 to 7 it takes
        // that run's surface; at column 8, with nothing below, it takes the height from its own
        // symbol.
        const auto below = std::ranges::find_if(track, [&pickup](const Run& run) {
            return run.lane == pickup.lane && run.column <= pickup.column && pickup.column < run.column + run.columns;
        });
        Node* piece = Place(pickup, below == track.end() ? pickup.symbol.Surface : below->symbol.Surface);
        LinkToPiecesUnder(*piece, pickup, track);
    }
}

// Coins on a roof, or on an arc over the gap between two, would be left in the air.
void ChunkLayout::LinkToPiecesUnder(Node& pickup, const Run& run, const std::vector<Run>& track) const {
    constexpr int GapColumns = 2;  ///< The most between a raised pickup and the roofs either side of it.
    auto* entity = pickup.GetComponent<CorvaneEntity>();
    if (!entity) return;
    for (size_t index = 0; index < track.size(); ++index) {
        const Run& piece = track[index];
        if (piece.lane != run.lane || !_trackEntities[index]) continue;
        const int end = piece.column + piece.columns;
        // Coins over a barrier or through a gate lie on the track, not on it: they stay when it is cleared.
        const bool isRunOn = piece.symbol.Surface > 0.0f || piece.symbol.LeadsOn;
        const bool isUnder = isRunOn && piece.column <= run.column && run.column < end;
        // The end is the first column after the piece, hence the different comparisons here and
        // below. Between a roof that ends at 6 and one that starts at 8, pickups at 6 and 7 are
        // each linked to both.
        const bool endsJustBefore = end <= run.column && run.column - end < GapColumns;
        const bool startsJustAfter = piece.column > run.column && piece.column - run.column <= GapColumns;
        // Pickups whose own surface is 0 lie on the ground and stay when a neighbouring piece is
        // cleared.
        const bool isBeside = run.symbol.Surface > 0.0f && (endsJustBefore || startsJustAfter);
        if (isUnder || isBeside) _trackEntities[index]->Link(entity);
    }
}

void ChunkLayout::AddTunnel(const Yaml& tunnel) {
    _tunnelFrom = tunnel.At("from").AsInt();
    _tunnelTo = tunnel.At("to").AsInt();
    // The end is exclusive: a tunnel from 8 to 16 covers columns 8 to 15, which are cells 16 to
    // 31.
    const bool fits = 0 <= _tunnelFrom && _tunnelFrom < _tunnelTo && _tunnelTo <= _columns;
    if (!fits || _tunnelFrom % ColumnsPerStretch != 0 || _tunnelTo % ColumnsPerStretch != 0) {
        tunnel.Fail("a tunnel starts and ends inside the map, at multiples of 8");
    }
    Node* volume = Instantiate(_legend->TunnelVolume, _chunk.GetNode());
    volume->SetLocalPosition({0.0f, 0.0f, ColumnZ(_tunnelFrom)});
    Lengthen(*volume, ColumnZ(_tunnelTo - _tunnelFrom));
    if (const Node* ceiling = volume->Find("Ceiling")) Lengthen(*ceiling, ColumnZ(_tunnelTo - _tunnelFrom));
}

void ChunkLayout::AddStretches(const std::vector<int>& pavedLanes) {
    Node* parent = Node::Create("Tracks", _chunk.GetNode());
    for (int column = 0; column < _columns; column += ColumnsPerStretch) {
        TrackControllerDynamic* stretch = Instantiate(_legend->Stretch, parent);
        stretch->GetNode()->SetLocalPosition({0.0f, 0.0f, ColumnZ(column)});
        // Content names the lanes -1 to 1, while the list counts from 0.
        for (const int lane : pavedLanes) stretch->Lanes().at(lane + 1)->SetAssetType(_legend->Paving);
        _chunk.Tracks.emplace_back(stretch);
    }
    _chunk._trackHandler->_trackControllers = _chunk.Tracks;
}

void ChunkLayout::AddBoundaries() {
    ChunkInfo& info = _chunk._info;
    for (const SideType side : {SideType::Left, SideType::Right}) {
        // The lanes lie at -1 to 1, so these are the cells just outside them.
        const int x = side == SideType::Left ? -2 : 2;
        for (int cell = 0; cell < info.ExitAnchorOffset.z; cell += WorldConstants::ChunkBorderCellDepth) {
            const bool inTunnel = _tunnelFrom * CellsPerColumn <= cell && cell < _tunnelTo * CellsPerColumn;
            info.BoundarySlots.push_back(
                {side, {x, 0, cell}, inTunnel ? _legend->TunnelSides.GetConstraint(side) : nullptr});
        }
    }
    // The streaks are worked out once the slots of both sides are in, each side from near to far.
    info.ComputeStreaks();
}

}  // namespace Quarn::Corvane
