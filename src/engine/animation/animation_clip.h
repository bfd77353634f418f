#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/animation_track.h"
#include "engine/scene/object.h"

namespace Quarn {

class Node;

/// A call of a described method, on every component of the animated node that has it, when a clip passes a time.
/// The method takes nothing, or the parameter of its type.
struct AnimationEvent {
    QUARN_VALUE(AnimationEvent)

    float time = 0.0f;  ///< Seconds.
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
    Ref<Asset> objectParameter;
};

/// What happens at the end of a clip. An `Animator` holds the last pose for both `Once` and `ClampForever`.
QUARN_ENUM(WrapMode, Once, Loop, ClampForever);

/// Values over time for the nodes below an `Animator` or `Animation` (docs/animation.md).
class AnimationClip : public Asset {
    QUARN_OBJECT(AnimationClip, Asset)

public:
    /// Seconds. Up to the last key, unless the file says otherwise.
    float Length() const { return _length.value_or(_lastKeyTime); }
    float FrameRate() const { return _frameRate; }
    Quarn::WrapMode WrapMode() const { return _wrapMode; }
    bool IsLooping() const { return _wrapMode == WrapMode::Loop; }

    std::span<const AnimationTrack> Tracks() const { return _tracks; }
    /// Only before the clip first plays.
    void AddTrack(AnimationTrack track);

    /// Shared by all who play the clip; may be changed at any time.
    const std::vector<AnimationEvent>& Events() const { return _events; }
    void AddEvent(AnimationEvent event) { _events.push_back(std::move(event)); }
    void ClearEvents() { _events.clear(); }
    /// Sends the events after `from`, up to and including `to`. Both are seconds that count on through loops;
    /// a negative `from` includes the very start.
    void SendEvents(const Node& receiver, float from, float to, bool loops) const;

private:
    void SendEvent(const Node& receiver, size_t index) const;

    std::optional<float> _length;
    float _frameRate = 30.0f;
    Quarn::WrapMode _wrapMode = WrapMode::Once;
    std::vector<AnimationEvent> _events;
    std::vector<AnimationTrack> _tracks;
    float _lastKeyTime = 0.0f;
};

}  // namespace Quarn
