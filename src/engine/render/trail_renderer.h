#pragma once

#include <vector>

#include "engine/core/curve.h"
#include "engine/render/effect_renderer.h"

namespace Quarn {

/// A ribbon along the way that its node has come. u runs from the node to the tail, and so do curve and gradient.
class TrailRenderer : public EffectRenderer {
    QUARN_OBJECT(TrailRenderer, EffectRenderer)

public:
    /// While this is off the ribbon grows no longer, and fades away.
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    /// Call it after moving the node by a jump.
    void Clear() { _points.clear(); }
    int PointCount() const { return static_cast<int>(_points.size()); }

    Bounds WorldBounds() override;

protected:
    void OnDisable() override;
    void OnLateUpdate() override;
    void Build(const View& view) override;

private:
    struct Point {
        Vector3 position;
        Vector3 across;  ///< The node's x axis at that time.
        float age = 0;
        bool joined = false;  ///< To the point before it.
    };

    float Width() const { return _width * Scale(); }

    bool _emitting = true;
    float _time = 0.4f;  ///< Seconds that a point lasts.
    float _minDistance = 2;
    float _width = 1;
    bool _flat = false;  ///< Lies along the node's x axis instead of turning to the camera.
    AnimationCurve _widthOverLife = AnimationCurve::Linear(0, 1, 1, 0);
    Gradient _colorOverLife;

    std::vector<Point> _points;  ///< Oldest first.
    bool _wasEmitting = false;
};

}  // namespace Quarn
