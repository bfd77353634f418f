#pragma once

#include <optional>
#include <vector>

#include "engine/scene/node.h"
#include "foundation/events/event_channel.h"

namespace Quarn {
class Camera;
}

namespace Quarn::Corvane {

class CameraConfig;

/// Where the run camera wants to be in this frame. The modifiers fill it in.
struct CameraContext {
    Ref<Quarn::Camera> Camera;
    Vector3 Focus{0.0f};  ///< The point looked at, from the camera.
    Ref<Node> Anchor;     ///< The runner.
    Vector3 Position{0.0f};
    Vector3 FocusOffset{0.0f};
    float FieldOfView = 0.0f;
    Vector3 Speed{0.0f};
    /// The roof of the tunnel that the runner is going into, this frame.
    std::optional<Bounds> Roof;
    /// On a pogo stick's bounce, or in the fall that ends it, this frame.
    bool IsBouncing = false;
};

/// One step of working out the camera's target.
class CameraModifier : public Asset {
    QUARN_OBJECT(CameraModifier, Asset)

public:
    /// How far below and above its usual height over the runner `ClampPosition` lets the camera be.
    static constexpr float FrameCapYMin = -25.0f;
    static constexpr float FrameCapYMax = 0.0f;

    /// Returns whether it overrode what the earlier ones set.
    virtual bool Apply(CameraContext& context) = 0;

    Ref<CameraConfig> Config;  ///< The one that is applying it.

protected:
    static Vector3 AddBias(Vector3 position, Vector3 bias) { return position * bias; }
    /// The runner's position plus the offset, with the bias.
    Vector3 BasePosition(const CameraContext& context) const;
    Vector3 ClampPosition(Vector3 position, const CameraContext& context) const;
};

/// One way of filming the runner.
class CameraConfig : public Asset {
    QUARN_OBJECT(CameraConfig, Asset)

public:
    /// The lowest wins.
    int Priority() const { return _priority; }
    /// Per axis, the share of the way to its target that the camera goes in a second's worth of frames.
    Vector3 Speed() const { return _speed; }
    Vector3 Offset() const { return _offset; }
    /// Factors on the target; less than 1 on x keeps the camera nearer the middle lane.
    Vector3 OffsetBias() const { return _offsetBias; }
    float FieldOfView() const { return _fieldOfView; }
    /// Otherwise it waits for the runner to land.
    bool ApplyInstantly() const { return _applyInstantly; }

    void ApplyModifiers(CameraContext& context);

private:
    int _priority = 0;
    Vector3 _speed{1.0f};
    Vector3 _offset{1.0f};
    Vector3 _offsetBias{1.0f};
    float _fieldOfView = 68.0f;
    bool _applyInstantly = false;
    std::vector<Ref<CameraModifier>> _modifiers;
};

/// A configuration with a switch.
struct CameraConfigWrapper : Record {
    QUARN_RECORD(CameraConfigWrapper, Record)

    virtual void Initialize() { SetIsActive(false); }
    virtual void Uninitialize() {}

    CameraConfig* Config() const { return _config; }
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool active);

    Event<CameraConfig*> StateChanged;

private:
    Ref<CameraConfig> _config;
    bool _isActive = false;
};

/// One that channels switch on and off.
struct CameraConfigEventWrapper : CameraConfigWrapper {
    QUARN_RECORD(CameraConfigEventWrapper, CameraConfigWrapper)

    void Initialize() override;
    void Uninitialize() override;

private:
    Ref<EventChannel> _onEvent;
    Ref<EventChannel> _offEvent;
};

}  // namespace Quarn::Corvane
