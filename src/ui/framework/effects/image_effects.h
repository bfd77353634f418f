#pragma once

#include "engine/canvas/image.h"
#include "engine/core/curve.h"

namespace Quarn::Corvane {

/// Mirrors the graphic beside it about the middle of its rectangle.
class FlipEffect : public MeshModifier {
    QUARN_OBJECT(FlipEffect, MeshModifier)

public:
    QUARN_NESTED_ENUM(FlipType, None, Horizontal, Vertical, Both);

    FlipType Flip() const { return _flip; }
    void SetFlip(FlipType flip);
    void ModifyMesh(VertexList& mesh) override;

private:
    FlipType _flip = FlipType::None;
};

/// A soft two-colour tint: each vertex gets the average of the gradient and white, or its own colour.
class GradientEffect : public MeshModifier {
    QUARN_OBJECT(GradientEffect, MeshModifier)

public:
    /// `Vertical` and `Horizontal` use only the gradient's second half.
    QUARN_NESTED_ENUM(GradientDirection, None, Vertical, Horizontal, DiagonalTopBottom, DiagonalBottomTop);

    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    GradientDirection Direction() const { return _direction; }
    bool BlendColors() const { return _blendColors; }
    void SetStartColor(Color color) { Set(_startColor, color); }
    void SetEndColor(Color color) { Set(_endColor, color); }
    void SetDirection(GradientDirection direction) { Set(_direction, direction); }
    void SetBlendColors(bool blend) { Set(_blendColors, blend); }

    void ModifyMesh(VertexList& mesh) override;

private:
    template <class T>
    void Set(T& field, T value) {
        if (std::exchange(field, value) != value) SetVerticesDirty();
    }

    float GetFactor(Vector2 share) const;

    Color _startColor = Color::White;
    Color _endColor = Color::Black;
    GradientDirection _direction = GradientDirection::None;
    bool _blendColors = false;
};

/// Lays a gradient over the graphic, from the left or from the bottom. The plain setters show at the next rebuild.
class GradientImageEffect : public MeshModifier {
    QUARN_OBJECT(GradientImageEffect, MeshModifier)

public:
    QUARN_NESTED_ENUM(Type, Horizontal, Vertical);
    QUARN_NESTED_ENUM(Blend, Override, Add, Multiply);

    Type GradientType() const { return _gradientType; }
    Blend BlendMode() const { return _blendMode; }
    float Offset() const { return _offset; }
    const Gradient& EffectGradient() const { return _effectGradient; }
    void SetGradientType(Type type) { _gradientType = type; }
    void SetBlendMode(Blend mode) { _blendMode = mode; }
    void SetOffset(float offset) { _offset = offset; }
    void SetEffectGradient(Gradient gradient) { _effectGradient = std::move(gradient); }

    void ApplyColors(Color colorBegin, Color colorEnd);
    /// The colours at the two ends; clear ones for an empty gradient.
    std::pair<Color, Color> GetColors() const;

    void ModifyMesh(VertexList& mesh) override;

private:
    Color BlendColor(Color own, Color gradient) const;

    Type _gradientType = Type::Horizontal;
    Blend _blendMode = Blend::Multiply;
    float _offset = 0.0f;
    Gradient _effectGradient{{{0.0f, Color::Black}, {1.0f, Color::White}}, {}};
};

QUARN_ENUM(RepeatQuadType, Horizontal, Vertical, Both);

/// Draws the graphic several times in a row, a column or a diagonal.
class RepeatQuadImageEffect : public MeshModifier {
    QUARN_OBJECT(RepeatQuadImageEffect, MeshModifier)

public:
    void ModifyMesh(VertexList& mesh) override;

private:
    float _offsetX = 0.0f;  ///< The gap between two copies.
    float _offsetY = 0.0f;
    int _amount = 1;
    RepeatQuadType _type = RepeatQuadType::Horizontal;
};

/// Takes a simple image as the upper left quarter of a picture, and mirrors it to the right and downwards.
class SquareRepeatImageEffect : public MeshModifier {
    QUARN_OBJECT(SquareRepeatImageEffect, MeshModifier)

public:
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    void ModifyMesh(VertexList& mesh) override;

private:
    Color _color;
};

/// A nine-sliced image that is cut off at its fill, with its caps in shape. It leaves no sliver when nearly empty.
class FilledSlicedImage : public Image {
    QUARN_OBJECT(FilledSlicedImage, Image)

protected:
    void PopulateMesh(VertexList& mesh) override;
};

/// Feeds an animated `_progress` to the sweep of the image's material.
class UIShineMaterialModifier : public Component {
    QUARN_OBJECT(UIShineMaterialModifier, Component)

public:
    Ref<Quarn::Material> Material;
    Ref<Quarn::Image> Image;  ///< When empty, the one beside this and its material.

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    float _progress = 0.0f;
    float _prevProgress = 0.0f;
};

}  // namespace Quarn::Corvane
