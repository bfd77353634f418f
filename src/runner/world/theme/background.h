#pragma once

#include <memory>
#include <vector>

#include "foundation/scene/cache_behavior.h"
#include "runner/world/theme/theme_config.h"

namespace Quarn {
class Renderer;
}

namespace Quarn::Corvane {

class BoolVariable;

/// One piece of a skyline, centred on its origin in x.
class BackgroundLayerObject : public CacheBehavior {
    QUARN_OBJECT(BackgroundLayerObject, CacheBehavior)

public:
    /// A template that shows just the mesh.
    static BackgroundLayerObject* CreateTemplate(Mesh& mesh);

    void SetMaterial(Material* material);
    Bounds GetBounds() const;
    /// As they were when it was created.
    const Bounds& CachedBounds() const { return _cachedBounds; }

protected:
    void OnCreate() override { _cachedBounds = GetBounds(); }

private:
    Ref<Renderer> _renderer;
    Bounds _cachedBounds;
};

/// Lays out and moves the pieces of one layer, and destroys them with itself.
class BackgroundLayerController {
public:
    static constexpr int SkylineFirstDrawQueue = 1900;

    /// Null for `SingleSequential`, which shows nothing.
    static std::unique_ptr<BackgroundLayerController> CreateLayerController(Node& parent, const BackgroundLayer& config,
                                                                            const Material& baseMaterial);

    BackgroundLayerController(Node& parent, const BackgroundLayer& config, const Material& baseMaterial);
    BackgroundLayerController(const BackgroundLayerController&) = delete;
    virtual ~BackgroundLayerController();

    /// `limits` are the left and right ends of the strip.
    void Prepare(Vector2 limits);
    /// Draws the layer before all else without depth, and gives each piece a copy that writes only depth.
    void ForceSkylineToBack(Material* depthMaterial, int queueOffset);
    /// `delta` is how far the runner moved forward.
    void Update(float delta);

protected:
    virtual void LayOut() = 0;
    virtual void Slide(float distance) = 0;

    /// An index into the templates: at random, or the next in turn.
    size_t Pick();
    BackgroundLayerObject& AddPiece(size_t templateIndex);
    float PieceX(size_t index) const { return _objects[index]->GetNode()->LocalPosition().x; }
    /// These two keep the depth copy in step.
    void MovePiece(size_t index, float x);
    void ShowPiece(size_t index, bool shown);

    BackgroundLayer _config;
    Vector2 _limits{0.0f};
    std::vector<Ref<BackgroundLayerObject>> _objects;

private:
    Ref<Node> _parent;
    Ref<Material> _sharedMaterial;
    std::vector<Ref<BackgroundLayerObject>> _depthObjects;
    size_t _picks = 0;
};

/// Keeps the current city's skyline at a fixed distance ahead of the runner.
class BackgroundController : public Component {
    QUARN_OBJECT(BackgroundController, Component)

public:
    /// Replaces the layers. The theme system calls this for each theme that it loads.
    void ShowTheme(const ThemeConfig* theme);

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override { _layers.clear(); }

private:
    Ref<BoolVariable> _runPaused;
    Ref<Material> _baseMaterial;
    Ref<Material> _DepthMaterial;
    float _distanceFromPlayer = 0.0f;
    std::vector<std::unique_ptr<BackgroundLayerController>> _layers;
};

}  // namespace Quarn::Corvane
