#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace Quarn {

class Mesh;
class MeshRenderer;

/// A mesh and the one that stands in for it from afar.
struct DetailVersions {
    QUARN_VALUE(DetailVersions)

    Ref<Mesh> Near;
    Ref<Mesh> Far;
};

/// Shows a simpler version of the mesh of the renderer beside it while the main camera is far from it. The renderer
/// may be given another of its meshes at any time: the choice follows within the frame.
class LevelOfDetail : public Component {
    QUARN_OBJECT(LevelOfDetail, Component)

public:
    /// `far` stands in for `near` from `Distance` on.
    void AddVersion(Mesh* near, Mesh* far);
    /// Shows the version for the main camera's place now.
    void Choose();

    float Distance = 300.0f;  ///< From the camera to the nearest point of the near version's bounds.

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnTransformChanged() override {
        _measured.reset();
        _chosen = nullptr;
    }

private:
    std::vector<DetailVersions> _versions;

    Ref<MeshRenderer> _renderer;
    std::optional<size_t> _measured;  ///< The version whose near bounds `_bounds` holds, while the node stays put.
    Bounds _bounds;
    // The latest choice, which stands while the renderer shows it and the camera stays within `_margin` of where it
    // was made.
    Ref<Mesh> _chosen;
    Vector3 _checkedFrom{0};
    float _margin = 0;
};

}  // namespace Quarn
