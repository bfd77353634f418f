#include "engine/render/level_of_detail.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Quarn {
namespace {

/// Where the main camera is, looked up once a frame for all the pieces that choose by it.
struct MainEye {
    int frame = -1;
    Ref<Camera> camera;
    Vector3 position{0};
};

const MainEye& MainEyeThisFrame() {
    auto& eye = Service<MainEye>();
    if (eye.frame != Time::FrameCount() || !eye.camera) {
        eye.frame = Time::FrameCount();
        eye.camera = Camera::Main();
        if (eye.camera) eye.position = eye.camera->GetNode()->Position();
    }
    return eye;
}

}  // namespace

QUARN_DESCRIBE_VALUE(DetailVersions) {
    QUARN_FIELD(Near);
    QUARN_FIELD(Far);
}

QUARN_DESCRIBE(LevelOfDetail) {
    QUARN_FIELD(Distance);
    QUARN_FIELD(_versions);
}

void LevelOfDetail::AddVersion(Mesh* near, Mesh* far) { _versions.push_back({near, far}); }

void LevelOfDetail::OnEnable() {
    _renderer = GetComponent<MeshRenderer>();
    WatchTransform();
    _measured.reset();
    _chosen = nullptr;
    Choose();
}

void LevelOfDetail::OnLateUpdate() {
    // The distance to the box changes by no more than the camera has moved.
    const MainEye& eye = MainEyeThisFrame();
    const bool stands = _renderer && _chosen && _renderer->SharedMesh() == _chosen.Get();
    if (!stands || glm::distance(eye.position, _checkedFrom) >= _margin) Choose();
}

void LevelOfDetail::Choose() {
    const MainEye& eye = MainEyeThisFrame();
    Mesh* shown = _renderer ? _renderer->SharedMesh() : nullptr;
    if (!eye.camera || !shown) return;

    _chosen = shown;
    _checkedFrom = eye.position;
    _margin = std::numeric_limits<float>::infinity();
    const auto version = std::ranges::find_if(
        _versions, [shown](const DetailVersions& each) { return each.Near.Get() == shown || each.Far.Get() == shown; });
    if (version == _versions.end()) return;
    // By the near version's bounds, which the far one might not share, so that the choice cannot flicker.
    const auto index = static_cast<size_t>(version - _versions.begin());
    if (_measured != index) {
        _bounds = version->Near->LocalBounds().Transformed(GetNode()->LocalToWorld());
        _measured = index;
    }
    const float distance = glm::distance(_bounds.ClosestPoint(eye.position), eye.position);
    _margin = std::abs(distance - Distance);
    _chosen = distance > Distance ? version->Far.Get() : version->Near.Get();
    if (_chosen.Get() != shown) _renderer->SetSharedMesh(_chosen);
}

}  // namespace Quarn
