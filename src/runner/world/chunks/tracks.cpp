/*
 * Chooses how each lane of a stretch of track looks from its own rails and shadow and from the
 * shadow on the stretches before and after it. Prepare stores a stretch's flags; ChunkTrackHandler
 * then passes the neighbours' shadow flags to Refresh, where a dynamic stretch sets the type of
 * its three ThemedTracks. Neighbouring stretches must be prepared before a refresh, because it
 * reads their flags.
 */
#include "runner/world/chunks/tracks.h"

#include <algorithm>

#include "engine/reflection/describe.h"
#include "runner/world/route/world_constants.h"
#include "runner/world/theme/themed_asset.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(TrackController) { QUARN_FIELD(_cellDepth); }

void TrackController::Prepare(bool hasTracks, bool hasShadow) {
    _hasTracksNow = hasTracks;
    _hasShadowNow = hasShadow;
}

float TrackController::Depth() const { return _cellDepth * WorldConstants::CellDepth; }

QUARN_DESCRIBE(TrackControllerStatic) {
    QUARN_FIELD(_hasTracks);
    QUARN_FIELD(_hasShadow);
}

QUARN_DESCRIBE(TrackControllerDynamic) {
    QUARN_FIELD(_leftLane, Required);
    QUARN_FIELD(_middleLane, Required);
    QUARN_FIELD(_rightLane, Required);
    QUARN_FIELD(_trackedAssetType);
}

template <size_t Lane>
void TrackControllerDynamic::FindTrack() {
    // Looked up again at each spawn, since the lane's content may have changed. If there is none,
    // the null entry makes Refresh skip the whole stretch.
    _tracks[Lane] = Lanes()[Lane]->GetComponentInChildren<ThemedTrack>();
}

void TrackControllerDynamic::OnEnable() {
    // Methods, because a lambda would allocate for every stretch of track.
    _leftLane->OnAssetSpawned.AddListener(this, &Self::FindTrack<0>);
    _middleLane->OnAssetSpawned.AddListener(this, &Self::FindTrack<1>);
    _rightLane->OnAssetSpawned.AddListener(this, &Self::FindTrack<2>);
}

void TrackControllerDynamic::OnDisable() {
    for (ChunkAssetPlacer* lane : Lanes()) {
        if (lane) lane->OnAssetSpawned.RemoveListeners(this);
    }
    // Refresh now does nothing until all three lanes have spawned their assets again.
    _tracks = {};
}

// Neighbours matter only if this stretch is in shadow itself. In a row of clear, shadow, shadow,
// clear, the second gets a Start type and the third an End type; a single shadowed stretch gets
// StartEnd.
TrackType TrackControllerDynamic::GetTrackType(bool hasShadow, bool previousHasShadow, bool nextHasShadow,
                                               bool showTracks) {
    using enum TrackType;
    if (!hasShadow) return showTracks ? TrackNormal : GroundNormal;
    if (previousHasShadow && nextHasShadow) return showTracks ? TrackShadow : GroundShadow;
    if (previousHasShadow) return showTracks ? TrackShadowEnd : GroundShadowEnd;
    if (nextHasShadow) return showTracks ? TrackShadowStart : GroundShadowStart;
    return showTracks ? TrackShadowStartEnd : GroundShadowStartEnd;
}

void TrackControllerDynamic::Refresh(bool previousHasShadow, bool nextHasShadow) {
    if (!std::ranges::all_of(_tracks, [](const ThemedTrack* track) { return track != nullptr; })) return;
    for (size_t lane = 0; lane < _tracks.size(); ++lane) {
        const bool rails = ShowTracks(Lanes()[lane]->AssetType());
        // Without tracks every lane becomes Invisible, including those that would otherwise show
        // ground.
        _tracks[lane]->SetType(HasTracks() ? GetTrackType(HasShadow(), previousHasShadow, nextHasShadow, rails)
                                           : TrackType::Invisible);
    }
}

QUARN_DESCRIBE(ChunkTrackHandler) { QUARN_FIELD(_trackControllers); }

void ChunkTrackHandler::Refresh(const TrackController* previous, const TrackController* next) {
    for (size_t index = 0; index < _trackControllers.size(); ++index) RefreshAtIndex(previous, next, index);
}

// Enough when only the following chunk has changed, as no other stretch uses the next argument.
void ChunkTrackHandler::RefreshLast(const TrackController* previous, const TrackController* next) {
    if (!_trackControllers.empty()) RefreshAtIndex(previous, next, _trackControllers.size() - 1);
}

// Neighbours inside the chunk replace the arguments, so previous counts only for the first stretch
// and next only for the last. Of three stretches, the middle one uses neither. A null neighbour
// counts as unshadowed.
void ChunkTrackHandler::RefreshAtIndex(const TrackController* previous, const TrackController* next, size_t index) {
    if (index > 0) previous = _trackControllers[index - 1];
    if (index + 1 < _trackControllers.size()) next = _trackControllers[index + 1];
    _trackControllers[index]->Refresh(previous && previous->HasShadow(), next && next->HasShadow());
}

}  // namespace Quarn::Corvane
