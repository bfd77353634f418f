/*
 * Sorts the items of one view, joins equal ones into instanced calls and issues them to OpenGL.
 * Begin must come first, since it sets the view that Place, Add and ToPixels measure against and
 * empties the last view's items and bones. Place fills in the model rows and bones, Add copies the
 * item with its sorting keys, and Draw forms batches, uploads the shared buffers and walks the
 * batches, changing material state only when it must. Positions are sent relative to the camera,
 * so the view matrix holds no translation.
 */
#include "engine/render/draw_queue.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <tuple>

#include "engine/core/time.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"

namespace Quarn {
namespace {

/// A sixth of a run's frame. Fewer makes more work of starting each part; more leaves the threads waiting longer.
constexpr int TrianglesPerFlush = 6000;

const PropertyId bendXId = "_BendX";
const PropertyId bendYId = "_BendY";
const PropertyId mainTextureId = "_MainTex";
const PropertyId sunDirectionId = "_SunDirection";
const PropertyId sunColorId = "_SunColor";
const PropertyId skyLightId = "_SkyLight";
const PropertyId groundLightId = "_GroundLight";

/// The View block of common.glsl. The light starts as the lamp of a camera that does not see the world.
struct ViewBlock {
    Matrix4 viewProjection{1};
    Vector4 cameraPosition{0};
    Vector4 viewRight{0};
    Vector4 viewUp{0};
    Vector4 viewDirection{0};
    Vector4 bend{0};
    Vector4 fogColor{0};
    Vector4 fogRange{0};
    Vector4 toSun{-0.42f, 0.6f, -0.68f, 0};
    Vector4 sunColor{0.66f, 0.55f, 0.33f, 0};
    Vector4 skyLight{0.52f, 0.57f, 0.74f, 0};
    Vector4 groundLight{0.43f, 0.41f, 0.54f, 0};
};

Vector2 BendOf(const View& view) {
    return view.seesWorld ? Vector2(Shader::GetGlobalFloat(bendXId), Shader::GetGlobalFloat(bendYId)) : Vector2(0);
}

void AddAtmosphere(const RenderSettings& settings, ViewBlock& block) {
    if (settings.fog) {
        // The shader gets the inverse length: fog from 50 to 150 gives 0.01. The minimum keeps
        // equal or reversed distances from dividing by zero or turning negative. Without fog the
        // range stays zero.
        const float length = std::max(settings.fogEndDistance - settings.fogStartDistance, 0.001f);
        block.fogRange = {settings.fogStartDistance, 1 / length, 0, 0};
    }
    block.fogColor = settings.fogColor.ToVector();

    const Material* sky = settings.skybox;
    // Without a sky that names a sun, the block keeps its starting light.
    if (!sky || !sky->HasProperty(sunDirectionId)) return;
    block.toSun = Vector4(Math::Normalized(Vector3(sky->GetVector(sunDirectionId))), 0);
    block.sunColor = sky->GetColor(sunColorId).Linear().ToVector();
    block.skyLight = sky->GetColor(skyLightId).Linear().ToVector();
    block.groundLight = sky->GetColor(groundLightId).Linear().ToVector();
}

bool IsOpaque(const DrawItem& item) { return item.queue <= RenderQueues::LastOpaque; }

auto InstancingKey(const DrawItem& item) {
    return std::tuple(item.material, item.geometry, item.firstIndex, item.indexCount, item.mirrored);
}

/// Near to far spares the pixels that will be hidden; blending needs far to near.
bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (IsOpaque(a)) return std::tie(a.depth, a.sequence) < std::tie(b.depth, b.sequence);
    // The depths of a and b are swapped, so the farther item comes first. The sequence settles
    // ties in the order of adding.
    return std::tie(a.sortingOrder, b.depth, a.sequence) < std::tie(b.sortingOrder, a.depth, b.sequence);
}

/// Like DrawsBefore, but brings together the opaque items that can share a draw call.
bool GroupsBefore(const DrawItem* a, const DrawItem* b) {
    // Only opaque items may be regrouped, because blended ones depend on their order. Opaque A at
    // depth 1, B at 2 and A at 3 become A, A, B.
    if (a->queue == b->queue && IsOpaque(*a) && InstancingKey(*a) != InstancingKey(*b)) {
        return InstancingKey(*a) < InstancingKey(*b);
    }
    return DrawsBefore(*a, *b);
}

bool CanShareCall(const DrawItem& a, const DrawItem& b) {
    // Bones are set per call, so skinned items are drawn alone. Canvas items can differ in clip
    // and texture, which the key does not hold.
    return InstancingKey(a) == InstancingKey(b) && a.boneCount == 0 && b.boneCount == 0 && !a.isCanvas;
}

void SetCapability(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

void ApplyBlend(BlendMode blend) {
    // DepthOnly masks out colour and leaves the depth write to the material.
    const bool writesColor = blend != BlendMode::DepthOnly;
    glColorMask(writesColor, writesColor, writesColor, writesColor);
    SetCapability(GL_BLEND, writesColor && blend != BlendMode::Opaque);
    // The source factor of one expects colour already multiplied by its alpha. The additive and
    // multiply modes leave the target's alpha as it was.
    if (blend == BlendMode::Alpha) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (blend == BlendMode::Additive) glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    if (blend == BlendMode::Multiply) glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

void ApplyClip(const std::optional<Rect>& clip) {
    SetCapability(GL_SCISSOR_TEST, clip.has_value());
    if (!clip) return;
    const Vector2Int min(glm::round(clip->Min()));
    // Edges are rounded rather than the size, so clips that share an edge still meet. A negative
    // size would be an OpenGL error; zero hides everything.
    const Vector2Int size = glm::max(Vector2Int(glm::round(clip->Max())) - min, 0);
    glScissor(min.x, min.y, size.x, size.y);
}

void FillBuffer(GLenum target, GlObject& buffer, std::span<const std::byte> bytes) {
    if (!buffer) buffer = GlObject(GlObject::Kind::Buffer);
    glBindBuffer(target, buffer.Name());
    // Replaces the whole store, so the driver need not wait for draws that still read the old
    // contents.
    glBufferData(target, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STREAM_DRAW);
}

}  // namespace

void ClearPixels(Rect pixels, std::optional<Color> color) {
    // glClear obeys the scissor and the write masks, so all of them are set first. They stay
    // changed afterwards, and the caller must set its own state again.
    glEnable(GL_SCISSOR_TEST);
    glScissor(Math::RoundToInt(pixels.x), Math::RoundToInt(pixels.y), Math::RoundToInt(pixels.width),
              Math::RoundToInt(pixels.height));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // Premultiplied, to match the blending: red 1 at alpha 0.5 clears to 0.5 and 0.5.
    if (color) glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
    glClear(GL_DEPTH_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

// Leaves out the position, which callers subtract beforehand; that keeps precision far from the
// origin.
Matrix4 View::ViewProjection() const { return projection * glm::mat4_cast(Math::Inverse(rotation)); }

void DrawQueue::Begin(const View& view) {
    _view = view;
    _forward = view.rotation * Math::Forward;
    _frustum.emplace(view.ViewProjection(), view.position, BendOf(view));
    _items.clear();
    _bones.clear();
}

// Projects the four corners and returns the box around them, so a turned rectangle yields more
// pixels than it covers.
Rect DrawQueue::ToPixels(Rect local, const Matrix4& localToWorld) const {
    const Matrix4 viewProjection = _view.ViewProjection();
    Vector2 min(Math::Infinity);
    Vector2 max(-Math::Infinity);
    for (const float x : {local.XMin(), local.XMax()}) {
        for (const float y : {local.YMin(), local.YMax()}) {
            const Vector3 world = Math::MultiplyPoint(localToWorld, {x, y, 0});
            const Vector4 clip = viewProjection * Vector4(world - _view.position, 1);
            // The floor on w avoids dividing by zero or a negative number for corners at or behind
            // the camera. A clip x of -0.5 with w 1 gives 0.25, which is pixel 200 of a picture
            // 800 wide starting at 0.
            const Vector2 viewport = glm::clamp(Vector2(clip) / std::max(clip.w, 1e-6f) * 0.5f + 0.5f, 0.0f, 1.0f);
            min = glm::min(min, viewport);
            max = glm::max(max, viewport);
        }
    }
    const Rect& pixels = _view.pixels;
    return Rect::FromMinMax(pixels.Min() + min * pixels.Size(), pixels.Min() + max * pixels.Size());
}

void DrawQueue::Place(DrawItem& item, const Matrix4& localToWorld, std::span<const Matrix4> bones) {
    item.model = MatrixRows::From(localToWorld, _view.position);
    // A negative determinant, as from a scale of -1 on one axis, reverses the winding of the
    // triangles; DrawBatch makes up for it.
    item.mirrored = glm::determinant(glm::mat3(localToWorld)) < 0;
    // Taken before the bones are appended, so it is the index of this item's first one.
    item.firstBone = static_cast<uint32_t>(_bones.size());
    item.boneCount = static_cast<uint32_t>(bones.size());
    for (const Matrix4& bone : bones) _bones.push_back(MatrixRows::From(bone, _view.position));
}

void DrawQueue::Add(const DrawItem& item, Vector3 center) {
    const float depth = glm::dot(center - _view.position, _forward);
    // A depth that is no number would break the sorting.
    if (item.indexCount == 0 || !item.material->GetShader() || std::isnan(depth)) return;
    // Stored as a copy, so callers may refill the same item for their next batch.
    DrawItem& added = _items.emplace_back(item);
    added.queue = item.isCanvas ? RenderQueues::Transparent : item.material->RenderQueue();
    added.depth = depth;
    added.sequence = static_cast<uint32_t>(_items.size());
}

void DrawQueue::Draw(FrameStats& stats, std::optional<Rect>& depthToClear) {
    if (_items.empty()) return;
    FormBatches();
    UploadView();
    // Must stay bound to GL_ARRAY_BUFFER, because the attribute pointers in DrawBatch capture
    // whichever buffer is bound there.
    FillBuffer(GL_ARRAY_BUFFER, _instanceBuffer, std::as_bytes(std::span(_instances)));
    const Rect& pixels = _view.pixels;
    glViewport(Math::RoundToInt(pixels.x), Math::RoundToInt(pixels.y), Math::RoundToInt(pixels.width),
               Math::RoundToInt(pixels.height));
    glDepthFunc(GL_LEQUAL);

    const auto materialKey = [](const DrawItem& item) {
        // Whether there are bones belongs to the key because it selects the shader variant.
        return std::tuple(item.material, item.texture, item.boneCount > 0);
    };
    const DrawItem* previous = nullptr;
    ShaderProgram* program = nullptr;
    int triangleRun = 0;
    for (const Batch& batch : _batches) {
        const Material& material = *batch.item->material;
        // Depth is written only where it is tested.
        if (depthToClear && material.TestsDepth() && material.WritesDepth()) {
            ClearPixels(*depthToClear, std::nullopt);
            depthToClear.reset();
            // The clear changed the masks and scissor, and depth must be tested from here on, so
            // the material is applied afresh.
            previous = nullptr;
        }
        if (!previous || materialKey(*previous) != materialKey(*batch.item)) {
            program = ApplyMaterial(*batch.item, depthToClear.has_value());
        }
        // Set even when there is no program, so that later batches with the same key are skipped
        // without another attempt.
        previous = batch.item;
        if (!program) continue;
        DrawBatch(batch, *program);
        stats.drawCalls += 1;
        // 300 indices drawn 4 times count as 400 triangles.
        const int triangles = static_cast<int>(batch.item->indexCount / 3 * batch.instanceCount);
        stats.triangles += triangles;
        // The software renderer's threads start on triangles only once they are flushed, and handing a world over
        // takes longer than drawing it: in parts, most of it is drawn while the rest is handed over.
        triangleRun += triangles;
        if (triangleRun >= TrianglesPerFlush) {
            glFlush();
            triangleRun = 0;
        }
    }
    glBindVertexArray(0);
}

// Sorts twice: first to bring equal items together, then to put the finished batches in drawing
// order. `_sorted` and `_batches` point into `_items`, so nothing may be added until drawing is
// over.
void DrawQueue::FormBatches() {
    _sorted.clear();
    for (const DrawItem& item : _items) _sorted.push_back(&item);
    std::ranges::sort(_sorted, GroupsBefore);

    _batches.clear();
    _instances.clear();
    for (const DrawItem* item : _sorted) {
        if (_batches.empty() || !CanShareCall(*_batches.back().item, *item)) {
            // The instance count before this item's rows are pushed is where the batch starts.
            _batches.push_back({item, static_cast<uint32_t>(_instances.size()), 0});
        }
        _batches.back().instanceCount += 1;
        _instances.push_back(item->model);
    }
    // A batch is placed by its first item, the nearest if opaque. With A at 1 and 3 and B at 2,
    // both As are drawn before B.
    std::ranges::sort(_batches, [](const Batch& a, const Batch& b) { return DrawsBefore(*a.item, *b.item); });
}

void DrawQueue::UploadView() {
    ViewBlock block;
    block.viewProjection = _view.ViewProjection();
    // The spare fourth component carries the unscaled time; in viewDirection it tells whether the
    // view is orthographic.
    block.cameraPosition = Vector4(_view.position, static_cast<float>(Time::UnscaledElapsed()));
    block.viewRight = Vector4(_view.rotation * Math::Right, 0);
    block.viewUp = Vector4(_view.rotation * Math::Up, 0);
    block.viewDirection = Vector4(_forward, _view.IsOrthographic() ? 1 : 0);
    block.bend = Vector4(BendOf(_view), 0, 0);
    if (_view.seesWorld) {
        AddAtmosphere(RenderSettings::Current(), block);
    } else {
        // The lamp's direction is given in the camera's space, so it turns with the camera.
        block.toSun = Vector4(_view.rotation * Vector3(block.toSun), 0);
    }
    FillBuffer(GL_UNIFORM_BUFFER, _viewBuffer, std::as_bytes(std::span(&block, 1)));
    glBindBufferBase(GL_UNIFORM_BUFFER, ShaderProgram::ViewBinding, _viewBuffer.Name());
}

ShaderProgram* DrawQueue::ApplyMaterial(const DrawItem& item, bool depthCleared) const {
    const Material& material = *item.material;
    Shader& shader = *material.GetShader();
    const KeywordMask skinned = item.boneCount > 0 ? shader.Source().MaskOf("SKINNED") : 0;
    ShaderProgram* program = shader.Variant(material.Keywords() | skinned);
    if (!program) return nullptr;

    program->Use();
    for (ShaderProgram::Uniform& uniform : program->Uniforms()) {
        const PropertyId id = uniform.property.id;
        if (uniform.property.isTexture) {
            // The item's own texture replaces _MainTex alone; other properties come from the
            // material, and white stands in for a missing texture.
            Texture* texture = item.texture && id == mainTextureId ? item.texture : material.GetTexture(id);
            (texture ? texture : Texture::White())->Bind(uniform.textureUnit, material.Wrap());
        } else {
            uniform.Set(material.GetVector(id));
        }
    }
    ApplyBlend(material.Blend());
    // Against cleared depth every test passes.
    SetCapability(GL_DEPTH_TEST, material.TestsDepth() && !depthCleared);
    glDepthMask(material.WritesDepth());
    SetCapability(GL_CULL_FACE, material.Cull() != CullMode::Off);
    glCullFace(material.Cull() == CullMode::Front ? GL_FRONT : GL_BACK);
    return program;
}

void DrawQueue::DrawBatch(const Batch& batch, const ShaderProgram& program) const {
    const DrawItem& item = *batch.item;
    ApplyClip(item.clip);
    // Clockwise triangles face front, unless mirroring has turned them round.
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    if (item.boneCount > 0) program.SetBones(std::span(_bones).subspan(item.firstBone, item.boneCount));

    // The pointers below are stored in the bound vertex array, so the geometry must be bound
    // before them.
    item.geometry->Bind();
    for (GLuint row = 0; row < 3; ++row) {
        // OpenGL ES 3.0 has no first-instance argument, so the pointers move instead. With 48-byte
        // rows, instance 2 and row 1 start at 2 * 48 + 16 = 112.
        const size_t offset = batch.firstInstance * sizeof(MatrixRows) + row * sizeof(Vector4);
        glVertexAttribPointer(GpuGeometry::ModelRowsLocation + row, 4, GL_FLOAT, GL_FALSE, sizeof(MatrixRows),
                              reinterpret_cast<const void*>(offset));
    }
    // The index offset is in bytes: a first index of 6 becomes 24.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(item.firstIndex * sizeof(uint32_t)),
                            static_cast<GLsizei>(batch.instanceCount));
}

}  // namespace Quarn
