#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/gpu_geometry.h"
#include "engine/scene/component.h"

namespace Quarn {

class DrawQueue;
class Material;
class Mesh;

/// Something that cameras draw while it is enabled. It has one material slot for each sub-mesh.
class Renderer : public Component {
    QUARN_OBJECT(Renderer, Component)

public:
    /// The enabled ones.
    static std::span<Renderer* const> All();

    virtual int MaterialCount() const { return 1; }
    /// A list that is too short repeats its last entry; without an entry a slot has its mesh's own material.
    Material* SharedMaterial(int slot = 0) const;
    std::vector<Material*> SharedMaterials() const;
    /// For every slot.
    void SetSharedMaterial(Material* material);
    void SetSharedMaterials(std::span<Material* const> materials);
    void SetSharedMaterials(std::span<const Ref<Material>> materials);
    /// The slot's material as a copy that only this renderer uses, made on the first call and destroyed with it.
    Material* OwnMaterial(int slot = 0);
    std::vector<Material*> OwnMaterials();

    /// Among transparent things of one queue, lower orders are drawn first.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// Without bend and displacement.
    virtual Bounds WorldBounds() = 0;
    /// Whether a camera drew it in the latest frame that was drawn.
    bool IsVisible() const;
    /// Adds what the queue's view can see of it.
    void Submit(DrawQueue& queue);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual Material* DefaultMaterial(int slot) const = 0;
    /// Returns whether it added anything.
    virtual bool AddDraws(DrawQueue& queue) = 0;

private:
    std::vector<Ref<Material>> _materials;
    std::vector<Ref<Material>> _ownMaterials;
    int _sortingOrder = 0;
    size_t _listIndex = 0;
    int _drawnInFrame = -1;
};

/// Draws a mesh where its node is. Renderers with the same mesh and material share one draw call.
class MeshRenderer : public Renderer {
    QUARN_OBJECT(MeshRenderer, Renderer)

public:
    Mesh* SharedMesh() const { return _mesh; }
    void SetSharedMesh(Mesh* mesh);

    int MaterialCount() const override;
    Bounds WorldBounds() override;

protected:
    void OnEnable() override;
    void OnTransformChanged() override { _measuredFrom.reset(); }

    Material* DefaultMaterial(int slot) const override;
    bool AddDraws(DrawQueue& queue) override;
    virtual const GpuGeometry& Geometry();
    /// From the mesh to the world, for each bone; none for a mesh that moves with its node.
    virtual std::span<const Matrix4> PoseBones() { return {}; }

private:
    Ref<Mesh> _mesh;
    Bounds _worldBounds;
    std::optional<Bounds> _measuredFrom;  ///< The mesh's bounds, while `_worldBounds` is up to date.
};

/// Draws a mesh moved by bones and blend shapes. Bones are found by name, below the nearest ancestor that has them,
/// so any mesh made for the same rig can be swapped in.
class SkinnedMeshRenderer : public MeshRenderer {
    QUARN_OBJECT(SkinnedMeshRenderer, MeshRenderer)

public:
    /// From 0 to 100; 0 for an index that was never set.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    Bounds WorldBounds() override;

protected:
    void OnEnable() override;
    void OnParentChanged() override { _boundMesh = nullptr; }

    const GpuGeometry& Geometry() override;
    std::span<const Matrix4> PoseBones() override;

private:
    void BindBones();

    std::vector<float> _blendShapeWeights;

    Ref<Mesh> _boundMesh;
    std::vector<Ref<Node>> _bones;  ///< None when the rig lacks one of them.
    std::vector<Matrix4> _pose;
    Ref<Mesh> _shapedMesh;
    std::vector<float> _shapedWeights;
    GpuGeometry _shapedGeometry;
};

}  // namespace Quarn
