/*
 * Turns a string into glyph quads in two cached stages. Shaped builds the layout from the text,
 * style and fonts, whatever the size; Placed then picks a font size and sets the glyphs into the
 * rectangle. Reshape drops both stages, and they are redone when something next asks for them.
 * PopulateMesh draws the faces from the placed glyphs, and FinishMesh afterwards adds shadow and
 * outline from the same glyphs and puts them behind.
 */
#include "engine/canvas/text.h"

#include <algorithm>

#include "engine/canvas/ui_atlases.h"
#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "engine/resources/content_reader.h"
#include "engine/resources/resources.h"
#include "engine/text/font_face.h"

namespace Quarn {
namespace {

constexpr float TexelsPerEm = FontFace::TexelsPerEm;
constexpr float Spread = FontFace::Spread;
/// Texels around a glyph that its smoothed edge may reach into when it is drawn small.
constexpr float SmoothingMargin = 3.0f;

// One style shared by all texts that have none of their own.
struct PlainStyle {
    Ref<TextStyle> style = Resources::Create<TextStyle>("Plain");
};

/// The quad covers no more of the distance field than the grown and blurred glyph needs. Both are in em.
void AddGlyph(VertexList& mesh, const Glyph& glyph, Vector2 pen, float fontSize, Color32 color, float grow,
              float blur) {
    // Glyphs without a picture, such as spaces, need no quad.
    if (glyph.width == 0) return;
    // Stops half a texel short of the end of the field, so that the quad stays within the glyph's
    // own part of the atlas.
    const float reach = std::min((grow + blur / 2.0f) * TexelsPerEm + SmoothingMargin, Spread - 0.5f);
    const Vector2 inset(Spread - reach);
    const Vector2 size = Vector2(glyph.width, glyph.height) - 2.0f * inset;
    const float scale = fontSize / TexelsPerEm;
    const Vector2 corner = pen + (Vector2(glyph.left, glyph.bottom) + inset) * scale;
    const Vector2 texel = Vector2(GlyphAtlas::Corner(glyph)) + inset;

    // The field is 0.5 on the outline and changes by 0.5 over Spread texels. Growing by as much as
    // Spread texels would therefore put the edge at 0.
    constexpr float FieldPerEm = 0.5f * TexelsPerEm / Spread;
    const Vector2 edgeAndBlur(0.5f - grow * FieldPerEm, blur * FieldPerEm);
    mesh.AddQuad(Rect::FromMinMax(corner, corner + size * scale), color, Rect::FromMinMax(texel, texel + size),
                 edgeAndBlur);
}

}  // namespace

QUARN_DESCRIBE(Text) {
    QUARN_FIELD(_text);
    QUARN_FIELD(_style);
    QUARN_FIELD(_size);
    QUARN_FIELD(_minSize);
    QUARN_FIELD(_autoSize);
    QUARN_FIELD(_wrap);
    QUARN_FIELD(_ellipsis);
    QUARN_FIELD(_richText);
    QUARN_FIELD(_hasOwnColor);
    QUARN_FIELD(_align);
    // Goes through SetColor rather than a plain field, so that a colour from content also counts
    // as the text's own.
    type.Key("color",
             [](Text& text, const Yaml& yaml, ContentReader& reader) { text.SetColor(reader.Read<Color>(yaml)); });
}

void Text::OnCreate() {
    // New fallback fonts can change which face supplies a glyph, so the text has to be shaped
    // again.
    Service<FallbackFonts>().OnChanged.AddListener(this, &Text::Reshape);
    Reshape();
}

void Text::SetText(std::string_view text) {
    if (SetMeshInput(_text, text)) Reshape();
}

void Text::SetStyle(TextStyle* style) {
    if (SetMeshInput(_style, style)) Reshape();
}

void Text::SetRichText(bool richText) {
    if (SetMeshInput(_richText, richText)) Reshape();
}

// Without a colour of its own, a text that is white apart from its alpha takes the style's colour
// times its own. White at alpha 0.5 over a red style gives red at half the style's alpha.
Color Text::GetColor() const {
    const Color own = Graphic::GetColor();
    // An animation sets the colour without going through SetColor.
    const bool followsStyle = !_hasOwnColor && own.WithAlpha(1.0f) == Color::White;
    return followsStyle ? Look().color * own : own;
}

void Text::SetColor(Color color) {
    // Marks the colour as its own even when it is white, which would otherwise give way to the
    // style's.
    SetMeshInput(_hasOwnColor, true);
    Graphic::SetColor(color);
}

float Text::FontSize() {
    // Placing is what settles the size, so it has to happen before the read.
    Placed();
    return _placedSize;
}

void Text::SetFontSize(float size) { SetPlacementInput(_size, std::optional(size)); }

bool Text::Overflows() {
    const Vector2 room = GetRectTransform()->Size();
    const Vector2 size = Shaped().Measure(FontSize(), _wrap ? std::optional(room.x) : std::nullopt);
    // One unit of tolerance absorbs rounding. A text with an ellipsis does not count as
    // overflowing.
    return !_ellipsis && (size.x > room.x + 1.0f || size.y > room.y + 1.0f);
}

std::optional<Text::Link> Text::LinkAt(Vector2 screenPoint) {
    const auto point = GetRectTransform()->ScreenToLocal(screenPoint, CanvasCamera());
    const int index = point ? Placed().LinkAt(*point) : -1;
    if (index < 0) return std::nullopt;
    return Link{index, _layout.LinkIds()[index]};
}

Texture* Text::MainTexture() { return Service<GlyphAtlas>().GetTexture(); }

LayoutSize Text::Measure(Axis axis) {
    // Only the height of a wrapping text depends on its width, so the width must be settled before
    // the height is measured.
    const bool wraps = axis == AxisY && _wrap;
    const auto width = wraps ? std::optional(GetRectTransform()->Size().x) : std::nullopt;
    // Uses the full size rather than the fitted one, which depends on the rectangle that this
    // measure may decide.
    return {0.0f, Shaped().Measure(FullSize(), width)[axis]};
}

void Text::Reshape() {
    _isShaped = false;
    // Placed compares nothing but the rectangle, so without this it would keep the old placement
    // when the text changes in place.
    _placedIn.reset();
    SetVerticesDirty();
    SetLayoutDirty();
}

const TextStyle& Text::Look() const { return _style ? *_style : *Service<PlainStyle>().style; }

TextLayout& Text::Shaped() {
    if (_isShaped) return _layout;
    const TextStyle& look = Look();
    const Font* font = look.font ? look.font.Get() : Font::Default();
    const FallbackFonts& fallbacks = Service<FallbackFonts>();
    _layout.SetText(_text, {.face = &fallbacks.FaceOf(*font),
                            .fallbacks = fallbacks.Faces(),
                            .richText = _richText,
                            .letterSpacing = look.letterSpacing,
                            .lineHeight = look.lineHeight});
    _isShaped = true;
    return _layout;
}

TextBox Text::Box() const { return {GetRectTransform()->GetRect(), _align, _wrap, _ellipsis}; }

// Leaves out the size cap that Placed applies, and so gives the size the text would take by
// itself.
float Text::FittedSize() { return _autoSize ? Shaped().FitFontSize(SmallestSize(), FullSize(), Box()) : FullSize(); }

TextLayout& Text::Placed() {
    const TextBox box = Box();
    // An empty `_placedIn` matches no rectangle. Other inputs to the placement have to clear it
    // when they change.
    if (_placedIn == box.rect) return _layout;
    _placedSize = FullSize();
    if (_autoSize) {
        const float largest = std::min(_placedSize, _sizeCap.value_or(_placedSize));
        // The cap may lie below the smallest size, so the lower bound gives way: smallest 12, full
        // 30 and cap 10 search from 10 to 10.
        _placedSize = Shaped().FitFontSize(std::min(SmallestSize(), largest), largest, box);
    }
    Shaped().Place(_placedSize, box);
    _placedIn = box.rect;
    return _layout;
}

void Text::PopulateMesh(VertexList& mesh) {
    const Color color = GetColor();
    for (const PlacedGlyph& placed : Placed().Glyphs()) {
        // A glyph's own colour replaces the text's, but still fades with the graphic's alpha.
        const Color face = placed.color ? placed.color->WithAlpha(placed.color->a * Alpha()) : color;
        AddGlyph(mesh, *placed.glyph, placed.pen, _placedSize, face, 0.0f, 0.0f);
    }
}

void Text::FinishMesh(VertexList& mesh) {
    // Whole layers go behind the faces, so that an outline never covers the neighbouring letter.
    const auto faceIndices = std::ssize(mesh.indices);
    const TextStyle& look = Look();
    if (look.shadow != Vector2(0.0f) || look.shadowBlur > 0.0f) {
        // The shadow grows by the outline too, so that it is cast by the outlined letter.
        AddBackLayer(mesh, look.shadowColor, look.shadow, look.outline, look.shadowBlur);
    }
    if (look.outline > 0.0f) AddBackLayer(mesh, look.outlineColor, Vector2(0.0f), look.outline, 0.0f);
    // Moves the added indices to the front, giving shadow, outline, faces. Vertices stay where
    // they are, so the indices remain valid.
    std::ranges::rotate(mesh.indices, mesh.indices.begin() + faceIndices);
}

void Text::AddBackLayer(VertexList& mesh, Color color, Vector2 offset, float grow, float blur) {
    // Reads the layout directly, which relies on PopulateMesh having placed it.
    for (const PlacedGlyph& placed : _layout.Glyphs()) {
        // Fading ahead of the face keeps the layer from darkening it.
        const float alpha = Alpha() * (placed.color ? placed.color->a : 1.0f);
        // At half alpha the layer keeps a quarter of its own.
        const Color faded = color.WithAlpha(color.a * alpha * alpha);
        AddGlyph(mesh, *placed.glyph, placed.pen + offset * _placedSize, _placedSize, faded, grow, blur);
    }
}

}  // namespace Quarn
