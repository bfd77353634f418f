#pragma once

#include <array>
#include <vector>

#include "runner/world/chunks/asset_types.h"
#include "runner/world/spawning/corvane_entity.h"

namespace Quarn::Corvane {

class ThemedTrack;

/// The rails of one stretch of a chunk. Nothing switches it on or off with the other entities.
class TrackController : public CorvaneEntity {
    QUARN_OBJECT(TrackController, CorvaneEntity)

public:
    void Enable() override {}
    void Disable() override {}

    /// Takes what the boundary beside it says.
    virtual void Prepare(bool hasTracks, bool hasShadow);
    virtual void Refresh(bool /*previousHasShadow*/, bool /*nextHasShadow*/) {}

    bool HasTracks() const { return _hasTracksNow; }
    bool HasShadow() const { return _hasShadowNow; }
    int CellDepth() const { return _cellDepth; }
    float Depth() const;
    /// How far into its chunk it starts.
    float Position() const { return GetNode()->LocalPosition().z; }

private:
    int _cellDepth = 16;
    bool _hasTracksNow = false;
    bool _hasShadowNow = false;
};

/// A stretch whose look is authored, whatever stands beside it.
class TrackControllerStatic : public TrackController {
    QUARN_OBJECT(TrackControllerStatic, TrackController)

public:
    void Prepare(bool, bool) override { TrackController::Prepare(_hasTracks, _hasShadow); }

private:
    bool _hasTracks = true;
    bool _hasShadow = false;
};

/// A stretch that picks the look of each lane, so that shadows start and end with what casts them.
class TrackControllerDynamic : public TrackController {
    QUARN_OBJECT(TrackControllerDynamic, TrackController)

public:
    static TrackType GetTrackType(bool hasShadow, bool previousHasShadow, bool nextHasShadow, bool showTracks);

    /// Does nothing until all three lanes are dressed.
    void Refresh(bool previousHasShadow, bool nextHasShadow) override;
    /// Whether a lane of that kind has rails rather than bare ground.
    bool ShowTracks(const ThemedAssetType* assetType) const { return SameKey(assetType, _trackedAssetType); }
    /// From left to right.
    std::array<ChunkAssetPlacer*, 3> Lanes() const { return {_leftLane, _middleLane, _rightLane}; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <size_t Lane>
    void FindTrack();

    Ref<ChunkAssetPlacer> _leftLane;
    Ref<ChunkAssetPlacer> _middleLane;
    Ref<ChunkAssetPlacer> _rightLane;
    Ref<ThemedAssetType> _trackedAssetType;
    std::array<Ref<ThemedTrack>, 3> _tracks;
};

/// Tells each stretch of a chunk whether its neighbours lie in shadow, across chunk borders too.
class ChunkTrackHandler : public Component {
    QUARN_OBJECT(ChunkTrackHandler, Component)

public:
    /// `previous` and `next` are the adjoining stretches of the neighbouring chunks, or null.
    void Refresh(const TrackController* previous, const TrackController* next);
    void RefreshLast(const TrackController* previous, const TrackController* next);
    void RefreshAtIndex(const TrackController* previous, const TrackController* next, size_t index);

private:
    friend class ChunkLayout;

    std::vector<Ref<TrackController>> _trackControllers;
};

}  // namespace Quarn::Corvane
