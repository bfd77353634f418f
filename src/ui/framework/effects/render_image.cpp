/*
 * Draws a subtree into a texture and shows that texture as a canvas graphic. `SetDirty` starts the
 * drawing, and `Render` then runs in the layout phase of each frame while the image is enabled,
 * fitting the texture to the rectangle first. Disabling releases the texture.
 */
#include "ui/framework/effects/render_image.h"

#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/scene/application.h"
#include "foundation/math/math_utils.h"

namespace Quarn::Corvane {
namespace {

constexpr int Samples = 4;

}  // namespace

QUARN_DESCRIBE(RenderImage) {
    QUARN_FIELD(_camera);
    QUARN_FIELD(_target);
    QUARN_FIELD(_setDirtyOnEnable);
    QUARN_FIELD(_forceResolution);
    QUARN_FIELD(_renderOneFrame);
}

void RenderImage::SetCamera(Quarn::Camera* camera) {
    if (std::exchange(_camera, camera) != camera) SetDirty();
}

void RenderImage::SetTarget(Node* target) {
    _target = target;
    // Unlike `SetCamera`, this redraws even for the same target.
    SetDirty();
}

void RenderImage::SetRenderOneFrame(bool renderOneFrame) {
    _renderOneFrame = renderOneFrame;
    SetDirty();
}

void RenderImage::SetDirty() {
    // A restarted count gives every change the full run of frames.
    _renderOneFrameCount = 0;
    _isRendering = true;
}

Vector2Int RenderImage::Resolution() const {
    Vector2Int size = GetRectTransform()->Size();
    if (_forceResolution.x >= 1 && _forceResolution.y >= 1) size = glm::min(size, _forceResolution);
    // A rectangle of 900 by 300 rounds to 1024 by 256, and the cap makes it 512 by 256.
    return glm::min(Vector2Int(MathUtils::NearestPowerOf2(size.x), MathUtils::NearestPowerOf2(size.y)), MaxResolution);
}

Texture* RenderImage::MainTexture() { return _renderTexture; }

void RenderImage::PopulateMesh(VertexList& mesh) {
    if (_renderTexture) Graphic::PopulateMesh(mesh);
}

void RenderImage::OnEnable() {
    Graphic::OnEnable();
    // After the animators and the layout, so that pose and size are this frame's.
    Application::Current().Phase(FramePhase::Layout).AddListener(this, &RenderImage::Render);
    // The last disable released the texture, so an image that had finished drawing stays blank
    // without this until something calls `SetDirty`.
    if (_setDirtyOnEnable) SetDirty();
}

void RenderImage::OnDisable() {
    Graphic::OnDisable();
    Application::Current().Phase(FramePhase::Layout).RemoveListeners(this);
    ReleaseTexture();
}

void RenderImage::OnDestroy() {
    ReleaseTexture();
    OnInnerDestroy();
}

void RenderImage::Render() {
    if (!_isRendering || !_target) return;
    if (!_camera) _camera = Camera::Main();
    // No camera yet: the next frame tries again, and the count does not advance.
    if (!_camera) return;
    FitTexture();
    Graphics::DrawSubtree(_camera, _target, _renderTexture);
    // When drawing continuously the count is never touched. Otherwise the draw that takes it past
    // the tolerance is the last, and the texture keeps that picture.
    if (_renderOneFrame && ++_renderOneFrameCount > RenderFrameCountTolerance) _isRendering = false;
}

void RenderImage::FitTexture() {
    const Vector2Int size = Resolution();
    if (_renderTexture && Vector2Int(_renderTexture->Width(), _renderTexture->Height()) == size) return;
    // Needed even without an old texture: it marks the vertices dirty, so the quad that
    // `PopulateMesh` left out is built for the new one.
    ReleaseTexture();
    _renderTexture = RenderTexture::Create(size.x, size.y, Samples);
}

void RenderImage::ReleaseTexture() {
    Destroy(std::exchange(_renderTexture, nullptr));
    SetVerticesDirty();
}

}  // namespace Quarn::Corvane
