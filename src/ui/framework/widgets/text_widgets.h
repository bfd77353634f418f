#pragma once

#include "engine/canvas/pointer_events.h"
#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "foundation/scene/cache_behavior.h"

namespace Quarn {
class RectTransform;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class IntVariable;

/// A label that fades in and out on real time.
class FadingText : public Component {
    QUARN_OBJECT(FadingText, Component)

public:
    /// Shows the text for `fadeWait` seconds, then fades it out.
    void ShowText(std::string_view text, float fadeWait, float fadeTime, std::function<void()> onFaded = {});
    /// Leaves a running fade alone.
    void ShowText(std::string_view text);
    void HideText();
    void SetAlpha(float alpha);

    void FadeInText(std::string_view text, float fadeTime);
    void FadeOutText(float fadeTime);
    /// Later calls do not stop this fade.
    Tween FadeToAlpha(float fadeTime, float alpha);

private:
    Ref<Text> _label;

    Tween _sequence;
};

/// Shows a variable as a formatted number.
class IntValueWidget : public Component {
    QUARN_OBJECT(IntValueWidget, Component)

public:
    void LockText() { Locked = true; }
    /// Catches up with the variable.
    void UnlockText();

    bool Locked = false;

protected:
    void OnStart() override;

private:
    void ShowValue();

    Ref<IntVariable> _currencyVariable;
    Ref<Text> _currencyValueText;
};

/// Gives the text beside it the words of another, once or always.
class CopyTextWidget : public Component {
    QUARN_OBJECT(CopyTextWidget, Component)

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Ref<Text> _referenceText;
    bool _dynamic = false;

    Ref<Text> _myText;
};

/// Follows the width or height of another rectangle.
class CopyRect : public CacheBehavior {
    QUARN_OBJECT(CopyRect, CacheBehavior)

protected:
    void OnUpdate() override;

private:
    Ref<RectTransform> _sourceRect;
    bool _copyWidth = false;
    bool _copyHeight = false;
};

/// Fits a text's size when it is told to, instead of at each change, so that a running number does not jitter.
class RichTextAutoSizeHelper : public Component {
    QUARN_OBJECT(RichTextAutoSizeHelper, Component)

public:
    void SetText(std::string_view text);
    /// Resizes only when the length changes, and then for as many zeros.
    void SetRapidNumberText(std::string_view text);
    void Resize();

private:
    Ref<Text> _text;

    std::optional<float> _fullSize;
    std::string _previousPadText;
};

/// Labels side by side, as on tabs or a row of buttons, shrink together: each is fitted to its own room, and all take
/// the smallest of those sizes, so that none reads larger than its neighbours.
class SharedTextSize : public Component {
    QUARN_OBJECT(SharedTextSize, Component)

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    struct Measured {
        Ref<Text> text;
        std::string words;
        Vector2 room;

        bool operator==(const Measured&) const = default;
    };

    std::vector<Measured> Labels() const;

    std::string _labels;  ///< The name of the labels below it that share a size; all its auto-sized texts when empty.
    std::vector<Measured> _measured;  ///< As they were when their size was last shared.
};

/// A ribbon or a band that widens with its one-line text, from the width it is given up to `_mostWidth`, so that a long
/// title keeps the size of a short one for as long as there is room.
class GrowsWithText : public Component {
    QUARN_OBJECT(GrowsWithText, Component)

protected:
    void OnLateUpdate() override;

private:
    Ref<Text> _text;
    float _mostWidth = 0.0f;  ///< Canvas units.

    std::optional<float> _leastWidth;
    std::string _fittedText;
};

/// Reports clicks on the links of the text beside or above it.
class RichTextClickLink : public Component, public IPointerClickHandler {
    QUARN_OBJECT(RichTextClickLink, Component)

public:
    void OnPointerClick(const PointerEvent& event) override;

    /// With the link's id and index.
    Event<std::string, int> OnLinkClicked;

private:
    Ref<Text> _textComponent;
};

struct DescriptionTextPair {
    QUARN_VALUE(DescriptionTextPair)

    std::string MainText;
    std::string SubText;
};

/// Two lines, of which the second is hidden when it is empty.
class DescriptionTextPairContainer : public Component {
    QUARN_OBJECT(DescriptionTextPairContainer, Component)

public:
    void SetTexts(const DescriptionTextPair& textPair);

private:
    Ref<Text> _mainText;
    Ref<Text> _subText;
};

}  // namespace Quarn::Corvane
