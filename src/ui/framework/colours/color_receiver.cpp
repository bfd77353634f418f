/*
 * Looks up colour schemas and puts their colours, sprites, gradients and font styles on the
 * elements of a widget. Derived receivers fetch a schema through GetSchema and pass its parts to
 * the static helpers, which skip missing elements. Separately, ColorReceiver paints graphics from
 * a list of HTML colours, and SeasonHuntColorReceiver runs a group of them over the colours of one
 * season hunt.
 */
#include "ui/framework/colours/color_receiver.h"

#include "content/data/progression_data.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "foundation/text/color_helper.h"
#include "ui/framework/colours/schema_collection.h"
#include "ui/framework/effects/image_effects.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {
namespace {

// A template because graphics and the repeat effect are both coloured and hidden by the same
// calls.
template <class Element>
void ColorOrHide(Element* element, Color color) {
    if (!element) return;
    // Exactly 0 is the sign for hiding. An alpha of 0.01 is still set as a colour and leaves the
    // node on.
    if (color.a == 0.0f) {
        element->GetNode()->SetActive(false);
    } else {
        element->SetColor(color);
    }
}

}  // namespace

QUARN_DESCRIBE(UIElementColorReceiver) { QUARN_FIELD(_defaultColorSchemaID); }

// The type goes along to the collection because the template in the header casts the result with a
// static_cast, which checks nothing itself.
const UIColorSchema* UIElementColorReceiver::GetSchema(std::string_view schemaID, const TypeInfo& type) const {
    return UIManager::Instance()->Schemas()->Get(schemaID.empty() ? _defaultColorSchemaID : schemaID, type);
}

void UIElementColorReceiver::ApplyColor(Graphic* graphic, Color color) { ColorOrHide(graphic, color); }

void UIElementColorReceiver::ApplyColor(SquareRepeatImageEffect* effect, Color color) { ColorOrHide(effect, color); }

void UIElementColorReceiver::ApplyColors(std::span<const Ref<Graphic>> graphics, Color color) {
    for (const auto& graphic : graphics) ApplyColor(graphic, color);
}

void UIElementColorReceiver::ApplySprite(Image* image, Sprite* sprite) {
    if (image && sprite) image->SetSprite(sprite);
}

void UIElementColorReceiver::ApplyGradients(GradientImageEffect* gradientBg, Color colorTop, Color colorBottom) {
    // The effect takes the bottom colour first, the reverse of this method's own order.
    if (gradientBg) gradientBg->ApplyColors(colorBottom, colorTop);
}

void UIElementColorReceiver::ApplyFontStyle(Text* text, const LabelFontData& fontData) {
    // An alpha of 0 hides the text here; the style is still set after that.
    ApplyColor(text, fontData.TextColor);
    if (text && fontData.FontMaterial) text->SetStyle(fontData.FontMaterial);
}

// Passes a block on to another receiver, for widgets built out of smaller ones. If either is
// missing, it logs a warning and changes nothing.
void UIElementColorReceiver::ApplyReceiverData(UIElementColorReceiver* receiver, const ColorData* data) {
    if (receiver && data) {
        receiver->ApplyColorData(data);
    } else {
        UILog().Warning("Color received or colorData is NULL! Schema won't be applied");
    }
}

void UIElementColorReceiver::WarnOfInvalidSchema() { UILog().Warning("Attempt to apply a color schema not valid"); }

void UIElementColorReceiver::WarnOfInvalidData(const TypeInfo& wanted) {
    UILog().WarningFormat(" [{0}] Attempt to apply color data that is NULL", wanted.Name());
}

QUARN_DESCRIBE_VALUE(ColorReceiver) {
    QUARN_FIELD(_colorIndex);
    QUARN_FIELD(_graphics);
}

void ColorReceiver::ApplyColor(std::span<const std::string> colors) const {
    // With two colours, indices 0 and 1 are valid; -1 or 2 leaves the graphics as they are.
    if (_colorIndex < 0 || _colorIndex >= std::ssize(colors) || colors[_colorIndex].empty()) return;
    const Color color = ColorHelper::ParseHTMLColor(colors[_colorIndex]);
    for (const auto& graphic : _graphics) {
        // The colour is set directly, so here an alpha of 0 makes the graphic transparent without
        // switching its node off.
        graphic->SetColor(color);
        if (auto* effect = graphic->GetComponentInParent<SquareRepeatImageEffect>()) effect->SetColor(color);
    }
}

QUARN_DESCRIBE(SeasonHuntColorReceiver) { QUARN_FIELD(_colorReceivers); }

// The receivers all get the same list, and each picks its entry by its own index.
void SeasonHuntColorReceiver::ApplyColors(const SeasonHuntData& data) {
    for (const ColorReceiver& receiver : _colorReceivers) receiver.ApplyColor(data.UIColors);
}

}  // namespace Quarn::Corvane
