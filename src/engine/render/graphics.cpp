/*
 * Turns cameras, waiting subtrees, loose meshes and overlay canvases into a drawn frame. The
 * static Graphics methods pass requests to a shared FrameDrawer, which holds them until DrawFrame
 * or Capture runs its Draw. Draw fills the textures first, then the screen in the order of camera
 * depth, then the overlays. These passes share one DrawQueue, so a pass calls Begin with its view,
 * submits, and calls Draw before the next pass begins. They also share a pending depth clear,
 * which belongs to one framebuffer and must be settled before another is drawn.
 */
#include "engine/render/graphics.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_drawing.h"
#include "engine/render/display.h"
#include "engine/render/draw_queue.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace Quarn {
namespace {

/// A unit sphere seen from inside. sky.glsl expects rings at the heights 0 and 0.46, where its clouds begin and end.
MeshData SkyDome() {
    constexpr float Heights[] = {-1, -0.5f, -0.04f, 0, 0.06f, 0.13f, 0.22f, 0.33f, 0.46f, 0.6f, 0.8f, 1};
    constexpr int Columns = 24;
    MeshData dome = MeshData::Grid({Columns, std::size(Heights) - 1}, Math::Up);
    for (size_t i = 0; i < dome.positions.size(); ++i) {
        // A row holds Columns + 1 vertices, because the seam has one at 0 and one at 360 degrees.
        // Vertex 60 is thus in row 60 / 25 = 2, at the height -0.04.
        const float height = Heights[i / (Columns + 1)];
        const Vector3 outwards = Math::AngleAxis(dome.uvs[i].x * 360, Math::Up) * Math::Forward;
        // The ring's radius keeps the point at length 1: at the height 0.6 it is sqrt(1 - 0.36) =
        // 0.8, and at -1 and 1 the ring shrinks to a point.
        dome.positions[i] = outwards * std::sqrt(1 - height * height) + Math::Up * height;
    }
    return dome;
}

// The place is read now, so a view kept for later does not follow the camera. The height of
// `pixels` must not be zero, as the aspect is divided by it.
View ViewOf(const Camera& camera, Rect pixels) {
    const Node& node = *camera.GetNode();
    return {node.Position(), node.Rotation(), camera.ProjectionMatrix(pixels.width / pixels.height), pixels};
}

Rect Whole(Vector2Int size) { return Rect::FromMinMax({0, 0}, Vector2(size)); }

class FrameDrawer {
public:
    void RequestSubtree(const View& view, const Node* root, RenderTexture* target) {
        // The latest request for a texture replaces the earlier one, and requests whose texture is
        // gone are dropped along the way.
        std::erase_if(_subtrees, [&](const Subtree& old) { return !old.target || old.target.Get() == target; });
        _subtrees.push_back({view, root, target});
    }

    void DrawToDisplay(const Display& display) {
        const Vector2Int size = glm::max(display.Size(), 1);
        const int samples = display.IsSoftware() ? 1 : antiAliasing;
        if (display.HasWindow() && samples <= 1) return Draw(nullptr, size);

        // The texture is kept between frames and made anew only when size or samples differ, so a
        // new anti-aliasing setting shows at the next frame.
        if (!_screen || _screen->Size() != size || _screen->Samples() != samples) {
            DestroyImmediate(_screen);
            _screen = RenderTexture::Create(size.x, size.y, samples);
        }
        Draw(_screen, size);
        if (display.HasWindow()) _screen->CopyToWindow();
    }

    /// Without a texture it draws straight into the window.
    void Draw(RenderTexture* screen, Vector2Int size) {
        // Raised before the lists below are read, so what a handler requests here is still part of
        // this frame.
        beforeDraw.RaiseGuarded();
        stats = {.frame = stats.frame + 1};
        // What the last frame left to clear is cleared with the whole screen.
        _depthToClear.reset();
        _cameras = Camera::All();
        // An insertion sort: stable, and with no buffer to allocate.
        for (auto next = _cameras.begin(); next != _cameras.end(); ++next) {
            // Moves the camera behind the sorted ones of its own depth or less: with the depths 0,
            // 2, 1 the last one goes between the others.
            std::rotate(std::ranges::upper_bound(_cameras.begin(), next, (*next)->Depth(), {}, &Camera::Depth), next,
                        next + 1);
        }
        // Textures come before the screen, so that its cameras can show what was drawn into them
        // in this same frame.
        DrawTextures();

        screen ? screen->BeginDrawing() : glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ClearPixels(Whole(size), Color::Black);
        for (const Camera* camera : _cameras) {
            if (!camera->TargetTexture()) DrawCamera(*camera, size);
        }
        DrawOverlays(size);
        if (screen) screen->EndDrawing();
        // Not earlier, since the cameras of textures and those of the screen both submit these
        // meshes.
        _meshes.clear();
    }

    void RequestMesh(Mesh& mesh, int subMesh, const Material& material, const Matrix4& localToWorld, int layer,
                     const Camera* camera) {
        // What no frame drew is for a frame that is over.
        if (std::exchange(_meshesFrame, Time::FrameCount()) != Time::FrameCount()) _meshes.clear();
        _meshes.push_back({&mesh, subMesh, &material, localToWorld, layer, camera, camera != nullptr});
    }

    Event<> beforeDraw;
    FrameStats stats;
    int antiAliasing = 4;
    bool frameRequested = false;  ///< By `RequestFrame`, for a driver that draws on demand.

private:
    struct Subtree {
        View view;
        Ref<const Node> root;
        Ref<RenderTexture> target;
    };

    // The matrix is copied, but mesh and material are referred to, so changes made to those two
    // before the drawing still show.
    struct LooseMesh {
        Ref<Mesh> mesh;
        int subMesh = 0;
        Ref<const Material> material;
        Matrix4 localToWorld{1};
        int layer = 0;
        Ref<const Camera> camera;
        bool forOneCamera = false;  ///< Then it is skipped once that camera is gone.
    };

    void SubmitMeshes(const Camera& camera, LayerMask layers) {
        for (const LooseMesh& loose : _meshes) {
            if (!loose.mesh || !loose.material || !layers.Contains(loose.layer)) continue;
            if (loose.forOneCamera && loose.camera.Get() != &camera) continue;
            const auto& parts = loose.mesh->Data().subMeshes;
            if (loose.subMesh < 0 || loose.subMesh >= std::ssize(parts)) continue;
            // Bounds and sub-meshes outlast the upload, so this also works for a mesh that has
            // dropped its vertices.
            const Bounds bounds = loose.mesh->LocalBounds().Transformed(loose.localToWorld);
            if (!_queue.Sees(bounds, loose.material->IsBent())) continue;
            DrawItem item{.geometry = &loose.mesh->Upload(), .material = loose.material};
            item.firstIndex = parts[loose.subMesh].firstIndex;
            item.indexCount = parts[loose.subMesh].indexCount;
            _queue.Place(item, loose.localToWorld);
            _queue.Add(item, bounds.center);
        }
    }

    void DrawTextures() {
        for (const Subtree& subtree : _subtrees) {
            if (subtree.root && subtree.target) DrawSubtree(subtree);
        }
        _subtrees.clear();
        for (const Camera* camera : _cameras) {
            RenderTexture* target = camera->TargetTexture();
            if (!target) continue;
            target->BeginDrawing();
            DrawCamera(*camera, target->Size());
            // A camera that keeps what was there would expect it in the next frame.
            if (_depthToClear) ClearPixels(*std::exchange(_depthToClear, std::nullopt), std::nullopt);
            target->EndDrawing();
        }
    }

    void DrawSubtree(const Subtree& subtree) {
        subtree.target->BeginDrawing();
        ClearPixels(subtree.view.pixels, Color::Clear);
        _queue.Begin(subtree.view);
        subtree.root->ForEachInChildren<Renderer>([this](Renderer& renderer) {
            if (renderer.Enabled()) renderer.Submit(_queue);
        });
        // Separate from `_depthToClear`, as the view's pixels were cleared above and nothing is
        // pending for this texture.
        std::optional<Rect> cleared;
        _queue.Draw(stats, cleared);
        subtree.target->EndDrawing();
    }

    void DrawCamera(const Camera& camera, Vector2 size) {
        const Rect pixels = Rect::FromMinMax(camera.Viewport().Min() * size, camera.Viewport().Max() * size);
        // Leaves before ViewOf would divide by a zero height. A viewport from (0.5, 0) to (1, 1)
        // on 800 by 600 gives 400 by 600 pixels, starting at x 400.
        if (pixels.width <= 0 || pixels.height <= 0) return;
        View view = ViewOf(camera, pixels);
        view.seesWorld = camera.Clear() == CameraClear::Sky;
        if (camera.Clear() == CameraClear::Depth) {
            ClearDepthLater(pixels);
        } else if (camera.Clear() != CameraClear::Nothing) {
            // Settles what is pending for another part, then drops this camera's own entry,
            // because ClearPixels clears the depth together with the colour.
            ClearDepthLater(pixels);
            _depthToClear.reset();
            ClearPixels(pixels, camera.BackgroundColor());
        }

        _queue.Begin(view);
        const LayerMask layers = camera.CullingMask();
        for (Renderer* renderer : Renderer::All()) {
            if (layers.Contains(renderer->GetNode()->Layer())) renderer->Submit(_queue);
        }
        SubmitMeshes(camera, layers);
        if (view.seesWorld && !view.IsOrthographic()) SubmitSky();
        for (CanvasDrawing* canvas : CanvasDrawing::All()) {
            if (!canvas->overlay && canvas->camera.Get() == &camera) canvas->Submit(_queue);
        }
        _queue.Draw(stats, _depthToClear);
        // The renderer can start on what this camera sees while the next one is gathered.
        glFlush();
    }

    /// Clears at once what an earlier camera left to clear, if it is another part of the screen.
    void ClearDepthLater(Rect pixels) {
        // With the left half pending and the right half coming, the left is cleared now. The same
        // part again just stays pending, so it is cleared once.
        if (_depthToClear && *_depthToClear != pixels) ClearPixels(*_depthToClear, std::nullopt);
        _depthToClear = pixels;
    }

    void SubmitSky() {
        const Material* sky = RenderSettings::Current().skybox;
        if (!sky) return;
        if (!_skyDome) _skyDome = Mesh::Create(SkyDome(), "Sky");
        const auto indexCount = static_cast<uint32_t>(_skyDome->Data().indices.size());
        _queue.Add({.geometry = &_skyDome->Upload(), .material = sky, .indexCount = indexCount}, Math::Zero);
    }

    void DrawOverlays(Vector2Int size) {
        const auto shows = [](const CanvasDrawing* canvas) { return canvas->overlay && canvas->visible; };
        if (std::ranges::none_of(CanvasDrawing::All(), shows)) return;

        // Flat, so that no z is clipped. A larger capture shows the same screen with more pixels.
        View view{.position = Vector3(Vector2(Screen::Size()) / 2.0f, 0), .pixels = Whole(size)};
        // Scales by the screen's size, not the target's: on 800 by 600 the corner (800, 600) lies
        // (400, 300) from the centre and lands at (1, 1), whatever the capture's size.
        view.projection = Math::TRS(Math::Zero, Math::Identity, Vector3(2.0f / Vector2(Screen::Size()), 0));
        // Otherwise the depth that the cameras left could hide the canvases.
        ClearDepthLater(view.pixels);
        _queue.Begin(view);
        for (CanvasDrawing* canvas : CanvasDrawing::All()) {
            if (shows(canvas)) canvas->Submit(_queue);
        }
        _queue.Draw(stats, _depthToClear);
    }

    DrawQueue _queue;
    std::vector<Camera*> _cameras;
    std::vector<Subtree> _subtrees;
    std::vector<LooseMesh> _meshes;
    int _meshesFrame = -1;
    Ref<RenderTexture> _screen;
    Ref<Mesh> _skyDome;
    std::optional<Rect> _depthToClear;  ///< In the framebuffer being drawn.
};

}  // namespace

RenderSettings& RenderSettings::Current() { return Service<RenderSettings>(); }

// Without a display the requests stay: subtrees wait for the next drawn frame, and loose meshes
// are dropped by the first request of a later frame.
void Graphics::DrawFrame() {
    if (const Display* display = Display::Current()) Service<FrameDrawer>().DrawToDisplay(*display);
}

Bitmap Graphics::Capture(int supersize, int samples) {
    if (!Display::Current()) throw std::logic_error("A capture needs an open display");
    // On an 800 by 600 screen a supersize of 2 gives 1600 by 1200, and anything below 1 counts as
    // 1.
    const Vector2Int size = Screen::Size() * std::max(supersize, 1);
    RenderTexture* target = RenderTexture::Create(size.x, size.y, samples);
    // The same path as a shown frame, so a capture uses up the waiting subtrees and meshes, raises
    // the event and counts in the stats.
    Service<FrameDrawer>().Draw(target, size);
    Bitmap bitmap = target->ReadPixels();
    DestroyImmediate(target);
    return bitmap;
}

void Graphics::DrawMesh(Mesh& mesh, int subMesh, const Material& material, const Matrix4& localToWorld, int layer,
                        const Camera* camera) {
    Service<FrameDrawer>().RequestMesh(mesh, subMesh, material, localToWorld, layer, camera);
}

void Graphics::RequestFrame() { Service<FrameDrawer>().frameRequested = true; }

// Asking takes the request away, so several requests before one call count as one.
bool Graphics::TakeFrameRequest() { return std::exchange(Service<FrameDrawer>().frameRequested, false); }

Event<>& Graphics::OnBeforeDraw() { return Service<FrameDrawer>().beforeDraw; }

// Camera and target are read at once and must not be null, while a root that is gone by the time
// of drawing is skipped.
void Graphics::DrawSubtree(const Camera* camera, const Node* root, RenderTexture* target) {
    Service<FrameDrawer>().RequestSubtree(ViewOf(*camera, Whole(target->Size())), root, target);
}

int Graphics::AntiAliasing() { return Service<FrameDrawer>().antiAliasing; }

void Graphics::SetAntiAliasing(int samples) { Service<FrameDrawer>().antiAliasing = std::max(samples, 1); }

const FrameStats& Graphics::Stats() { return Service<FrameDrawer>().stats; }

}  // namespace Quarn
