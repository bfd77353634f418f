/*
 * Records where its node has been as a list of ageing points and turns that list into a ribbon of
 * quads. `OnLateUpdate` drops expired points and moves or adds the one at the head, while `Build`
 * and `WorldBounds` only read what it left. The `joined` flag links a point to the one before, so
 * one list can hold several separate strips.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/draw_queue.h"

namespace Quarn {

QUARN_DESCRIBE(TrailRenderer) {
    QUARN_FIELD(_emitting);
    QUARN_FIELD(_time);
    QUARN_FIELD(_minDistance);
    QUARN_FIELD(_width);
    QUARN_FIELD(_flat);
    QUARN_FIELD(_widthOverLife);
    QUARN_FIELD(_colorOverLife);
    QUARN_METHOD(SetEmitting);
    QUARN_METHOD(Clear);
}

void TrailRenderer::OnDisable() {
    EffectRenderer::OnDisable();
    Clear();
}

void TrailRenderer::OnLateUpdate() {
    for (Point& point : _points) point.age += Time::DeltaTime();
    std::erase_if(_points, [this](const Point& point) { return point.age >= _time; });
    // The exchange stands first so that it runs on every update, even when there are no points.
    const bool continues = std::exchange(_wasEmitting, _emitting) && !_points.empty();
    if (!_emitting) return;

    Point head{GetNode()->Position(), GetNode()->Right()};
    // After a jump or a pause in emitting, the head starts a new strip instead of stretching a
    // quad across the gap.
    head.joined = continues && !IsTeleport(_points.back().position, head.position);
    // The newest point travels with the node until it is far enough from the one before to stay.
    const bool headIsShort = head.joined && _points.back().joined && _points.size() >= 2 &&
                             glm::distance(_points.back().position, _points.end()[-2].position) < _minDistance;
    // With a minimum distance of 2, a newest point 1.5 from its neighbour gives way to the new
    // head, while one at 2.3 stays and the head follows it.
    if (headIsShort) _points.pop_back();
    _points.push_back(head);
}

Bounds TrailRenderer::WorldBounds() {
    Bounds bounds{_points.empty() ? GetNode()->Position() : _points.front().position};
    for (const Point& point : _points) bounds.Encapsulate(point.position);
    bounds.Expand(2 * Width());
    return bounds;
}

void TrailRenderer::Build(const View& view) {
    const float width = Width();
    for (size_t i = 0; i < _points.size(); ++i) {
        const Point& point = _points[i];
        const bool hasBefore = i > 0 && point.joined;
        const bool hasAfter = i + 1 < _points.size() && _points[i + 1].joined;
        const Vector3 along = _points[hasAfter ? i + 1 : i].position - _points[hasBefore ? i - 1 : i].position;
        const Vector3 center = point.position - view.position;
        const Vector3 across = _flat ? point.across : Math::Normalized(glm::cross(along, view.Towards(center)));

        // Age 0.1 of 0.4 seconds gives 0.25, where the default width curve leaves three quarters
        // of the width.
        const float life = Math::InverseLerp(0, _time, point.age);
        const Vector3 half = across * (0.5f * width * _widthOverLife.Evaluate(life));
        const Color32 color = _colorOverLife.Evaluate(life);
        // Starts at the index that this point's first vertex is about to get; the next turn pushes
        // the other two corners.
        if (hasAfter) AddQuad(_vertices.size());
        _vertices.push_back({center - half, color, {life, 0}});
        _vertices.push_back({center + half, color, {life, 1}});
    }
}

}  // namespace Quarn
