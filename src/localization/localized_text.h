#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

/// A label that holds a key or a function instead of a text, and so follows the language. It drives the `Text` on its
/// node unless it is given another.
class BaseLocalized : public Component {
    QUARN_OBJECT(BaseLocalized, Component)

public:
    const std::string& Key() const { return _key; }
    void SetKey(std::string key);
    /// The function gives the text from now on, instead of the key. It is called again when the label is enabled and
    /// when the language changes, so it must not outlive what it captures.
    void SetText(std::function<std::string()> text);
    /// Goes back to the key at the next update.
    void Clean();
    void UpdateText();

    /// Null when there is none.
    Text* TextField();

protected:
    virtual void SetLocalizedText(std::string value) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _key;
    Ref<Text> _textField;
    std::function<std::string()> _text;
    bool _isSetAtRuntime = false;
};

/// The usual label. A backslash and an n in its text become a line break.
class RichTextLocalized : public BaseLocalized {
    QUARN_OBJECT(RichTextLocalized, BaseLocalized)

public:
    void SetColor(Color color);

protected:
    void SetLocalizedText(std::string value) override;
};

/// Shows its text exactly as it is.
class UILocalized : public BaseLocalized {
    QUARN_OBJECT(UILocalized, BaseLocalized)

protected:
    void SetLocalizedText(std::string value) override;
};

/// Marks a `Text` that is the same in every language.
class UIUnlocalized : public Component {
    QUARN_OBJECT(UIUnlocalized, Component)
};

/// Shows a number with the separators of the current language.
class NumberLocalized : public Component {
    QUARN_OBJECT(NumberLocalized, Component)

public:
    /// Stands for "leave the text's colour alone".
    static constexpr Color DefaultColor{0.99f, 0.99f, 0.99f, 1.0f};

    /// The format has one placeholder, such as "x{0}". An empty one shows the bare number.
    void SetValue(int64_t value, std::string_view format = {}) { Show(value, format); }
    template <std::floating_point T>
    void SetValue(T value, std::string_view format = {}) {
        Show(static_cast<double>(value), format);
    }
    void SetFormat(std::string_view format);
    void SetColor(Color color);
    void UpdateText();

    /// Null when there is none.
    Text* TextField();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    using Number = std::variant<int64_t, double>;

    void Show(Number value, std::string_view format);

    Ref<Text> _textField;
    std::optional<Number> _value;
    std::string _format;
    Color _color = DefaultColor;
};

}  // namespace Quarn::Corvane
