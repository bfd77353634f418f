#pragma once

#include "engine/core/event.h"
#include "engine/render/bitmap.h"

namespace Quarn {

class Camera;
class Material;
class Mesh;
class Node;
class RenderTexture;

/// The air of the world, as cameras that draw the sky see it. The bend is the global shader values "_BendX" and
/// "_BendY"; the light is a part of the sky's material.
struct RenderSettings {
    static RenderSettings& Current();

    bool fog = false;  ///< Grows evenly from start to end.
    Color fogColor = Color::Gray;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Ref<Material> skybox;  ///< Without one the camera's background colour shows.
};

struct FrameStats {
    int frame = 0;  ///< How many frames were drawn so far.
    int drawCalls = 0;
    int triangles = 0;
};

/// Draws frames. Without an open `Display` nothing is drawn, and nothing else in the game changes.
class Graphics {
public:
    /// Draws the waiting subtrees, the enabled cameras and then the overlay canvases. `Display::Present` shows it.
    static void DrawFrame();
    /// Draws the frame into a picture of `supersize` times the screen's size. Throws without a display.
    static Bitmap Capture(int supersize = 1, int samples = 1);

    /// Asks that this frame be drawn where frames are otherwise drawn only for pictures, as the driver does: for work
    /// that reads back what a camera drew into its texture at the end of the frame.
    static void RequestFrame();
    /// Whether a frame was asked for since the last call.
    static bool TakeFrameRequest();

    /// Raised for each frame or capture that is drawn: the time for work that only drawing needs.
    static Event<>& OnBeforeDraw();

    /// Fills the texture with the enabled renderers of a subtree on a transparent ground, whatever their layers. The
    /// camera, which may be disabled, gives the view as it is now. The drawing waits for the next frame that is drawn.
    static void DrawSubtree(const Camera* camera, const Node* root, RenderTexture* target);

    /// Draws one part of a mesh in the next frame or capture that is drawn, and only then, as a renderer on `layer`
    /// would be. A null camera draws it for every camera.
    static void DrawMesh(Mesh& mesh, int subMesh, const Material& material, const Matrix4& localToWorld, int layer,
                         const Camera* camera = nullptr);

    /// Samples for each pixel of the screen: 4 unless set. The software renderer always takes one.
    static int AntiAliasing();
    static void SetAntiAliasing(int samples);

    /// Of the latest frame that was drawn.
    static const FrameStats& Stats();
};

}  // namespace Quarn
