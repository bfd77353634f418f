#pragma once

#include <cstdint>
#include <optional>

#include "engine/canvas/ui_component.h"
#include "engine/canvas/vertex_list.h"

namespace Quarn {

class Material;
class Texture;

/// Something that a canvas draws and that touches hit, anywhere in its rectangle. A subclass builds its own mesh,
/// supplies its own texture, or both.
class Graphic : public UIComponent {
    QUARN_OBJECT(Graphic, UIComponent)

public:
    virtual Color GetColor() const { return _color; }
    virtual void SetColor(Color color);
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha);
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool isTarget) { _raycastTarget = isTarget; }
    /// The one that was set, or else the one that all graphics of this kind share.
    Material* GetMaterial();
    void SetMaterial(Material* material);

    /// The mesh is built again before it is next drawn. A change of the rectangle needs no call.
    void SetVerticesDirty() { _meshStamp = 0; }
    /// Has `UpdateMaterial` called after the next layout.
    void SetMaterialDirty();

    /// The mesh as the modifiers on the node left it, built now if it is out of date.
    const VertexList& Mesh();
    /// Differs between any two meshes that were ever built.
    uint64_t MeshStamp() const { return _meshStamp; }
    /// What the mesh's texture coordinates refer to. Null, the default, is plain white.
    virtual Texture* MainTexture() { return nullptr; }
    /// The texture coordinates at which the texture is wholly opaque, so that its material draws a vertex that is
    /// opaque as opaque. None, the default, for a graphic that makes no such promise.
    virtual std::optional<Rect> OpaqueUv() { return std::nullopt; }

    Graphic* AsGraphic() final { return this; }
    bool CatchesTouches() override { return _raycastTarget; }
    void OnFieldsChanged() override { SetVerticesDirty(); }

protected:
    /// Fills an empty list. The default is a quad over the rectangle that shows the whole texture.
    virtual void PopulateMesh(VertexList& mesh);
    /// Adds to the mesh after the modifiers have run.
    virtual void FinishMesh(VertexList& /*mesh*/) {}
    virtual void UpdateMaterial() {}
    virtual const char* DefaultMaterialId() const { return "materials/ui_image"; }
    bool HasOwnMaterial() const { return _material; }
    void OnEnable() override;

    /// Stores a value that the mesh depends on, and returns whether it is new.
    template <class Field, class Value>
    bool SetMeshInput(Field& field, const Value& value) {
        if (field == value) return false;
        field = value;
        SetVerticesDirty();
        return true;
    }

private:
    friend class CanvasSystem;
    void RunMaterialUpdate();

    Color _color;
    Ref<Material> _material;
    bool _raycastTarget = true;

    Ref<Material> _defaultMaterial;
    bool _materialIsDirty = false;
    VertexList _mesh;
    Rect _meshRect;
    uint64_t _meshStamp = 0;  ///< 0 while out of date.
};

/// Rewrites the mesh of the image or text on its node, while it is enabled. Several run in their order on the node.
class MeshModifier : public UIComponent {
    QUARN_OBJECT(MeshModifier, UIComponent)

public:
    virtual void ModifyMesh(VertexList& mesh) = 0;

    /// Null when the node has none.
    Graphic* GetGraphic() const { return GetComponent<Graphic>(); }
    void SetVerticesDirty() const;
    void OnFieldsChanged() override { SetVerticesDirty(); }

protected:
    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }
};

}  // namespace Quarn
