#pragma once

#include "engine/canvas/graphic.h"

namespace Quarn {
class RenderTexture;
}

namespace Quarn::Corvane {

/// Shows a model inside the interface: it draws a subtree, as a camera sees it, into a texture of its own.
/// The camera only lends its view, so it may be disabled. Until there is a picture nothing is shown.
class RenderImage : public Graphic {
    QUARN_OBJECT(RenderImage, Graphic)

public:
    /// For how many frames a change is drawn when the image does not draw continuously.
    static constexpr int RenderFrameCountTolerance = 20;
    static constexpr int MaxResolution = 512;

    /// The main camera unless another was given.
    Quarn::Camera* Camera() const { return _camera; }
    void SetCamera(Quarn::Camera* camera);
    Node* Target() const { return _target; }
    void SetTarget(Node* target);
    /// True keeps the last picture once a change has settled.
    void SetRenderOneFrame(bool renderOneFrame);

    /// Draws again.
    void SetDirty();
    bool IsRendering() const { return _isRendering; }
    /// Of the texture: the rectangle's size, in powers of two.
    Vector2Int Resolution() const;

    Texture* MainTexture() override;

protected:
    virtual void OnInnerDestroy() {}

    void PopulateMesh(VertexList& mesh) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Render();
    void FitTexture();
    void ReleaseTexture();

    Ref<Quarn::Camera> _camera;
    Ref<Node> _target;
    bool _setDirtyOnEnable = true;
    Vector2Int _forceResolution{0};  ///< An upper limit, when both sides are given.
    bool _renderOneFrame = false;

    int _renderOneFrameCount = 0;
    bool _isRendering = false;
    Ref<RenderTexture> _renderTexture;
};

}  // namespace Quarn::Corvane
