#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/graphic.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"

namespace Quarn {

/// A label. It knows the tags `<color=#RRGGBB>` and `<link=id>`, and by default wraps and shrinks to fit its rectangle.
/// Touches go through it unless it has a link or is made a raycast target.
class Text : public Graphic {
    QUARN_OBJECT(Text, Graphic)

public:
    struct Link {
        int index = 0;
        std::string id;
    };

    Text() { SetRaycastTarget(false); }

    const std::string& GetText() const { return _text; }
    /// Does nothing for the same text, and allocates only for a longer one than before.
    void SetText(std::string_view text);
    /// What the player reads: the text without its tags.
    std::string PlainText() { return Shaped().PlainText(); }

    /// Font, outline and shadow, and the size and colour unless this text has its own. May be null.
    TextStyle* Style() const { return _style; }
    void SetStyle(TextStyle* style);
    Color GetColor() const override;
    void SetColor(Color color) override;

    /// The size that it is drawn at; with auto-size this lays the text out to find it.
    float FontSize();
    /// With auto-size, the largest size.
    void SetFontSize(float size);
    bool AutoSize() const { return _autoSize; }
    void SetAutoSize(bool autoSize) { SetPlacementInput(_autoSize, autoSize); }
    /// With auto-size, the size at which it would fit its rectangle by itself, whatever its cap.
    float FittedSize();
    /// With auto-size, no larger than this, so that labels side by side can share one size; none for no cap.
    void SetSizeCap(std::optional<float> cap) { SetPlacementInput(_sizeCap, cap); }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { SetPlacementInput(_wrap, wrap); }
    Alignment Align() const { return _align; }
    void SetAlign(Alignment align) { SetPlacementInput(_align, align); }
    /// Switch tags off for what other players wrote.
    void SetRichText(bool richText);

    /// On one line, at full size.
    float PreferredWidth() { return Measure(AxisX).preferred; }
    /// At the current width and full size.
    float PreferredHeight() { return Measure(AxisY).preferred; }
    int LineCount() { return Placed().LineCount(); }
    /// Whether it sticks out of its rectangle even at its smallest size.
    bool Overflows();
    std::optional<Link> LinkAt(Vector2 screenPoint);

    Texture* MainTexture() override;
    LayoutSize Measure(Axis axis) override;
    int LayoutPriority() const override { return -2; }
    bool CatchesTouches() override { return RaycastTarget() || !Shaped().LinkIds().empty(); }
    void OnFieldsChanged() override { Reshape(); }

protected:
    void PopulateMesh(VertexList& mesh) override;
    void FinishMesh(VertexList& mesh) override;
    const char* DefaultMaterialId() const override { return "materials/ui_text"; }
    void OnCreate() override;

private:
    template <class T>
    void SetPlacementInput(T& field, T value) {
        if (!SetMeshInput(field, value)) return;
        _placedIn.reset();
        SetLayoutDirty();
    }
    void Reshape();
    const TextStyle& Look() const;
    float FullSize() const { return _size.value_or(Look().size); }
    float SmallestSize() const { return _minSize.value_or(FullSize() / 2.0f); }
    TextBox Box() const;
    TextLayout& Shaped();
    TextLayout& Placed();
    /// Adds every glyph once more, grown by `grow` em.
    void AddBackLayer(VertexList& mesh, Color color, Vector2 offset, float grow, float blur);

    std::string _text;
    Ref<TextStyle> _style;
    std::optional<float> _size;
    std::optional<float> _minSize;  ///< Of auto-size; half the size when not given.
    std::optional<float> _sizeCap;
    bool _autoSize = true;
    bool _wrap = true;
    bool _ellipsis = false;
    bool _richText = true;
    bool _hasOwnColor = false;
    Alignment _align = Alignment::Center;

    TextLayout _layout;
    bool _isShaped = false;
    std::optional<Rect> _placedIn;  ///< Empty while the placement is out of date.
    float _placedSize = 0.0f;
};

}  // namespace Quarn
