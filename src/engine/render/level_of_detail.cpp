#include "engine/render/level_of_detail.h"

#include <algorithm>

#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Quarn {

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
    Choose();
}

void LevelOfDetail::Choose() {
    const Camera* camera = Camera::Main();
    Mesh* shown = _renderer ? _renderer->SharedMesh() : nullptr;
    if (!camera || !shown) return;

    const auto version = std::ranges::find_if(
        _versions, [shown](const DetailVersions& each) { return each.Near.Get() == shown || each.Far.Get() == shown; });
    if (version == _versions.end()) return;
    // By the near version's bounds, which the far one might not share, so that the choice cannot flicker.
    const auto index = static_cast<size_t>(version - _versions.begin());
    if (_measured != index) {
        _bounds = version->Near->LocalBounds().Transformed(GetNode()->LocalToWorld());
        _measured = index;
    }
    const Vector3 eye = camera->GetNode()->Position();
    Mesh* wanted = glm::distance(_bounds.ClosestPoint(eye), eye) > Distance ? version->Far.Get() : version->Near.Get();
    if (wanted != shown) _renderer->SetSharedMesh(wanted);
}

}  // namespace Quarn
