/*
 * Keeps labels in step with the player's language by rewriting them whenever a language has been
 * installed. Key labels take their text from a key or from a function set at run time, and pass it
 * to their subclass to be written; they listen only while enabled. Number labels keep the raw
 * value and format it anew, listening from creation to destruction. Where no text component is
 * found, nothing is written.
 */
#include "localization/localized_text.h"

#include "app/app_managers.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/scene/application.h"
#include "foundation/scene/cache_behavior.h"
#include "foundation/text/strings.h"
#include "localization/localization_manager.h"

namespace Quarn::Corvane {
namespace {

// While the application quits the manager is not touched, so labels and manager can be torn down
// in either order.
void StopListening(const Component* label) {
    if (!Application::Current().IsQuitting()) AppManagers::Localization().OnLocalizationLoaded.RemoveListeners(label);
}

}  // namespace

QUARN_DESCRIBE(BaseLocalized) {
    QUARN_FIELD(_key);
    QUARN_FIELD(_textField);
    QUARN_METHOD(SetKey);
}

// While a function from SetText is in force the key is only stored; it shows after Clean and the
// next update.
void BaseLocalized::SetKey(std::string key) {
    _key = std::move(key);
    UpdateText();
}

// The function runs now and again on each enable and language change, so whatever it captures must
// live as long as the label. It should look its texts up inside, since a captured string would
// stay in the old language.
void BaseLocalized::SetText(std::function<std::string()> text) {
    _text = std::move(text);
    _isSetAtRuntime = true;
    UpdateText();
}

// Returns to the key but does not redraw; the old text stays until the next update.
void BaseLocalized::Clean() {
    _text = nullptr;
    _isSetAtRuntime = false;
}

void BaseLocalized::UpdateText() {
    if (!_isSetAtRuntime) {
        SetLocalizedText(AppManagers::Localization().GetString(_key));
    } else if (_text) {
        SetLocalizedText(_text());
    }
}

Text* BaseLocalized::TextField() { return SceneObjectExtensions::CacheComponent(*GetNode(), _textField); }

void BaseLocalized::OnEnable() {
    AppManagers::Localization().OnLocalizationLoaded.AddListener(this, &BaseLocalized::UpdateText);
    // Catches up with a language installed while the label was disabled and not listening.
    UpdateText();
}

void BaseLocalized::OnDisable() { StopListening(this); }

QUARN_DESCRIBE(RichTextLocalized) {}

void RichTextLocalized::SetColor(Color color) {
    if (Text* field = TextField()) field->SetColor(color);
}

void RichTextLocalized::SetLocalizedText(std::string value) {
    // Turns a backslash followed by the letter n, as typed in a text, into a real line break.
    if (Text* field = TextField()) field->SetText(StringUtility::ReplaceAll(std::move(value), "\\n", "\n"));
}

QUARN_DESCRIBE(UILocalized) {}

void UILocalized::SetLocalizedText(std::string value) {
    if (Text* field = TextField()) field->SetText(value);
}

QUARN_DESCRIBE(UIUnlocalized) {}

QUARN_DESCRIBE(NumberLocalized) {
    QUARN_FIELD(_textField);
    QUARN_FIELD(_format);
    QUARN_FIELD(_color);
}

// The value is stored first because SetFormat redraws.
void NumberLocalized::Show(Number value, std::string_view format) {
    _value = value;
    SetFormat(format);
}

void NumberLocalized::SetFormat(std::string_view format) {
    _format = format;
    UpdateText();
}

void NumberLocalized::SetColor(Color color) {
    _color = color;
    UpdateText();
}

void NumberLocalized::UpdateText() {
    Text* field = TextField();
    // Until Show gives a value, the field keeps its existing text; a format or colour set earlier
    // is kept for then.
    if (!_value || !field) return;
    const std::string number = std::visit([](auto value) { return ToFormattedNumber(value); }, *_value);
    // The number goes in as finished text: 1250 with "x{0}" gives "x1,250" in English.
    field->SetText(_format.empty() ? number : CompositeFormat(_format, number));
    // The default colour means the field's own colour is left as it is.
    if (_color != DefaultColor) field->SetColor(_color);
}

Text* NumberLocalized::TextField() { return SceneObjectExtensions::CacheComponent(*GetNode(), _textField); }

void NumberLocalized::OnCreate() {
    AppManagers::Localization().OnLocalizationLoaded.AddListener(this, &NumberLocalized::UpdateText);
}

void NumberLocalized::OnDestroy() { StopListening(this); }

}  // namespace Quarn::Corvane
