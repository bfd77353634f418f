#pragma once

#include <span>

#include "engine/scene/component.h"
#include "ui/framework/colours/color_schemas.h"

namespace Quarn {
class Graphic;
class Image;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class GradientImageEffect;
class SquareRepeatImageEffect;
struct SeasonHuntData;

/// Knows which elements of a widget take which colours. A colour whose alpha is 0 switches its element's node off, and
/// no colour switches it on again. Missing elements are skipped.
class UIElementColorReceiver : public Component {
    QUARN_OBJECT(UIElementColorReceiver, Component)

public:
    const std::string& DefaultColorSchemaId() const { return _defaultColorSchemaID; }
    void SetDefaultColorSchemaId(std::string id) { _defaultColorSchemaID = std::move(id); }

    // A receiver ignores the forms that it has no use for. An empty id is the default one.
    virtual void ApplySchema(std::string_view /*schemaID*/) {}
    virtual void ApplySchema(const UIColorSchema* /*schema*/) {}
    virtual void ApplyColorData(const ColorData* /*data*/) {}
    virtual void ApplyStateColorData(std::span<const SkinRewardColorData> /*data*/, SkinState /*currentState*/) {}

protected:
    template <class T>
    const T* GetSchema(std::string_view schemaID) const {
        return static_cast<const T*>(GetSchema(schemaID, T::StaticType()));
    }

    static void ApplyColor(Graphic* graphic, Color color);
    static void ApplyColor(SquareRepeatImageEffect* effect, Color color);
    static void ApplyColors(std::span<const Ref<Graphic>> graphics, Color color);
    static void ApplySprite(Image* image, Sprite* sprite);
    static void ApplyGradients(GradientImageEffect* gradientBg, Color colorTop, Color colorBottom);
    static void ApplyFontStyle(Text* text, const LabelFontData& fontData);
    static void ApplyReceiverData(UIElementColorReceiver* receiver, const ColorData* data);

    static void WarnOfInvalidSchema();
    static void WarnOfInvalidData(const TypeInfo& wanted);

private:
    const UIColorSchema* GetSchema(std::string_view schemaID, const TypeInfo& type) const;

    std::string _defaultColorSchemaID;
};

/// A receiver of schemas of the type `S`.
template <class S>
class ColorSchemaReceiver : public UIElementColorReceiver {
public:
    void ApplySchema(std::string_view schemaID) override { ApplySchema(GetSchema<S>(schemaID)); }

    void ApplySchema(const UIColorSchema* schema) override {
        if (const auto* own = dynamic_cast<const S*>(schema)) {
            Apply(*own);
        } else {
            WarnOfInvalidSchema();
        }
    }

private:
    virtual void Apply(const S& schema) = 0;
};

/// A receiver of blocks of the type `D`, which remembers the last one.
template <class D>
class ColorDataReceiver : public UIElementColorReceiver {
public:
    void ApplyColorData(const ColorData* data) override {
        const auto* own = dynamic_cast<const D*>(data);
        _data = own ? std::optional(*own) : std::nullopt;
        if (!own && WarnsWhenRefusing()) WarnOfInvalidData(D::StaticType());
        ApplyLatestColorData();
    }

    void ApplyLatestColorData() {
        if (_data) Apply(*_data);
    }

protected:
    std::optional<D> _data;

private:
    virtual void Apply(const D& data) = 0;
    virtual bool WarnsWhenRefusing() const { return false; }
};

/// Colours graphics with one entry of a list of HTML colours from the game data.
struct ColorReceiver {
    QUARN_VALUE(ColorReceiver)

    /// Does nothing when the entry is missing or empty. One that does not parse is white.
    void ApplyColor(std::span<const std::string> colors) const;

private:
    int _colorIndex = 0;
    std::vector<Ref<Graphic>> _graphics;
};

class SeasonHuntColorReceiver : public Component {
    QUARN_OBJECT(SeasonHuntColorReceiver, Component)

public:
    void ApplyColors(const SeasonHuntData& data);

private:
    std::vector<ColorReceiver> _colorReceivers;
};

}  // namespace Quarn::Corvane
