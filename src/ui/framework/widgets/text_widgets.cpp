/*
 * Small components that write text or fit text and its surroundings to each other. Those that
 * follow a source compare it with what they last saw or wait for its change event, and those that
 * fit sizes remember the original size, so that a fit starts from that and not from the result of
 * the one before. The sizing components that run per frame do their work in the late update and
 * return early while nothing they measure has changed.
 */
#include "ui/framework/widgets/text_widgets.h"

#include <algorithm>
#include <limits>

#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "foundation/events/variables.h"
#include "localization/localization_manager.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(FadingText) {
    QUARN_FIELD(_label, Required);
    QUARN_METHOD(HideText);
}

// With a wait of 2 and a fade time of 0.5, the text is opaque for two seconds and gone after two
// and a half. The earlier fade is killed first, or it would go on lowering the alpha during the
// new wait.
void FadingText::ShowText(std::string_view text, float fadeWait, float fadeTime, std::function<void()> onFaded) {
    ShowText(text);
    _sequence.Kill();
    _sequence = FadeToAlpha(fadeTime, 0.0f).SetDelay(fadeWait).OnComplete(std::move(onFaded));
}

void FadingText::ShowText(std::string_view text) {
    SetAlpha(1.0f);
    _label->SetText(text);
}

void FadingText::HideText() {
    _sequence.Kill();
    SetAlpha(0.0f);
}

void FadingText::SetAlpha(float alpha) { _label->SetAlpha(alpha); }

// Hiding first stops a running fade and sets the alpha to zero, so the new words always fade in
// from nothing.
void FadingText::FadeInText(std::string_view text, float fadeTime) {
    HideText();
    _label->SetText(text);
    _sequence = FadeToAlpha(fadeTime, 1.0f);
}

void FadingText::FadeOutText(float fadeTime) {
    _sequence.Kill();
    _sequence = FadeToAlpha(fadeTime, 0.0f);
}

Tween FadingText::FadeToAlpha(float fadeTime, float alpha) {
    return Tweens::Fade(_label.Get(), alpha, fadeTime).SetUnscaled();
}

QUARN_DESCRIBE(IntValueWidget) {
    QUARN_FIELD(_currencyVariable, Required);
    QUARN_FIELD(_currencyValueText, Required);
}

void IntValueWidget::OnStart() {
    ShowValue();
    // Changes that arrive while locked are dropped, not queued. If the value goes from 10 to 15 to
    // 12 in that time, the label stays at 10 and unlocking shows 12.
    _currencyVariable->OnChanged.AddListener(this, [this] {
        if (!Locked) ShowValue();
    });
}

void IntValueWidget::UnlockText() {
    Locked = false;
    ShowValue();
}

void IntValueWidget::ShowValue() { _currencyValueText->SetText(ToFormattedNumber(_currencyVariable->Value())); }

QUARN_DESCRIBE(CopyTextWidget) {
    QUARN_FIELD(_referenceText);
    QUARN_FIELD(_dynamic);
}

void CopyTextWidget::OnStart() {
    _myText = GetComponent<Text>();
    if (_referenceText) {
        _myText->SetText(_referenceText->GetText());
    } else {
        // `OnUpdate` reads the reference without a check, so the component must not run without
        // one.
        SetEnabled(false);
    }
}

void CopyTextWidget::OnUpdate() {
    if (_dynamic) _myText->SetText(_referenceText->GetText());
}

QUARN_DESCRIBE(CopyRect) {
    QUARN_FIELD(_sourceRect, Required);
    QUARN_FIELD(_copyWidth);
    QUARN_FIELD(_copyHeight);
}

void CopyRect::OnUpdate() {
    const Ref own = Cached<RectTransform>();
    for (const Axis axis : {AxisX, AxisY}) {
        const float size = _sourceRect->Size()[axis];
        const bool isCopied = axis == AxisX ? _copyWidth : _copyHeight;
        // Writes only a real difference, so a rectangle that already matches is not resized again
        // each frame.
        if (isCopied && !Math::Approximately(size, own->Size()[axis])) own->SetSize(axis, size);
    }
}

QUARN_DESCRIBE(RichTextAutoSizeHelper) { QUARN_FIELD(_text, Required); }

void RichTextAutoSizeHelper::Resize() {
    // The fitted size replaces the text's own, which is also the limit of the next fit.
    if (!_fullSize) {
        _text->SetAutoSize(false);
        _fullSize = _text->FontSize();
    }
    // Goes back to the full size before each fit. If a long text shrank from 40 to 24, a short one
    // after it could otherwise not grow past 24.
    _text->SetFontSize(*_fullSize);
    _text->SetAutoSize(true);
    // Runs the layout now, so that the size read next is the fitted one. It is then pinned with
    // fitting off, and later text changes leave it alone.
    Layout::Flush();
    const float fitted = _text->FontSize();
    _text->SetAutoSize(false);
    _text->SetFontSize(fitted);
}

// The same text returns without a fit, so after a change of room alone `Resize` must be called
// directly.
void RichTextAutoSizeHelper::SetText(std::string_view text) {
    if (text == _text->GetText()) return;
    _text->SetText(text);
    Resize();
}

// Going from "999" to "1000" fits the size for "0000"; "1001" then keeps it, as the length is
// still four. The zeros are only there for measuring and are replaced before returning.
void RichTextAutoSizeHelper::SetRapidNumberText(std::string_view text) {
    if (text.size() != _previousPadText.size()) {
        _previousPadText.assign(text.size(), '0');
        _text->SetText(_previousPadText);
        Resize();
    }
    _text->SetText(text);
}

QUARN_DESCRIBE(SharedTextSize) { QUARN_FIELD(_labels); }

std::vector<SharedTextSize::Measured> SharedTextSize::Labels() const {
    std::vector<Measured> labels;
    for (Text* text : GetComponentsInChildren<Text>()) {
        if (!text->AutoSize() || (!_labels.empty() && text->GetNode()->Name() != _labels)) continue;
        labels.push_back({Ref(text), text->GetText(), text->GetRectTransform()->Size()});
    }
    return labels;
}

// The name, words and room of the labels are compared with the last sharing, so a new label, a new
// text or a resize each lead to a fresh fit.
void SharedTextSize::OnLateUpdate() {
    std::vector<Measured> labels = Labels();
    if (labels == _measured) return;
    // A label that has left the row, or whose text is gone, fits its room by itself again.
    for (const Measured& before : _measured) {
        if (before.text && std::ranges::none_of(labels, [&](const Measured& now) { return now.text == before.text; })) {
            before.text->SetSizeCap(std::nullopt);
        }
    }
    // Empty or collapsed labels have no say in the minimum. With fitted sizes of 30, 22 and 28,
    // the remaining labels are all capped at 22.
    std::erase_if(labels, [](const Measured& label) { return label.words.empty() || label.room.x <= 0.0f; });
    float shared = std::numeric_limits<float>::max();
    for (const Measured& label : labels) shared = std::min(shared, label.text->FittedSize());
    for (const Measured& label : labels) label.text->SetSizeCap(shared);
    // Measures again because the list above has lost its empty labels. Storing that shorter list
    // would look like a change on each later frame.
    _measured = Labels();
}

// Emptying the record also makes the labels count as changed once the component is enabled again,
// so the size is shared anew.
void SharedTextSize::OnDisable() {
    for (const Measured& label : std::exchange(_measured, {})) {
        if (label.text) label.text->SetSizeCap(std::nullopt);
    }
}

QUARN_DESCRIBE(GrowsWithText) {
    QUARN_FIELD(_text, Required);
    QUARN_FIELD(_mostWidth);
}

void GrowsWithText::OnLateUpdate() {
    if (_text->GetText() == _fittedText) return;
    _fittedText = _text->GetText();
    RectTransform* own = RectTransform::Of(GetNode());
    if (!_leastWidth) _leastWidth = own->Size().x;
    // The text is stretched across it, short of its ends.
    const float ends = own->Size().x - _text->GetRectTransform()->Size().x;
    // If the band is 200 wide and its text area 160, the ends take 40; a text of 250 asks for 290
    // and gets at most `_mostWidth`. The upper bound is never below the first width, because
    // `std::clamp` needs ordered bounds; a smaller `_mostWidth` therefore means no growth.
    own->SetSize(AxisX, std::clamp(_text->PreferredWidth() + ends, *_leastWidth, std::max(*_leastWidth, _mostWidth)));
}

QUARN_DESCRIBE(RichTextClickLink) { QUARN_FIELD(_textComponent); }

void RichTextClickLink::OnPointerClick(const PointerEvent& event) {
    // The text is looked up on the first click and kept. A click that hits no link raises nothing.
    if (!_textComponent) _textComponent = GetComponentInParent<Text>();
    if (const auto link = _textComponent->LinkAt(event.position)) OnLinkClicked.Raise(link->id, link->index);
}

QUARN_DESCRIBE_VALUE(DescriptionTextPair) {
    QUARN_FIELD(MainText);
    QUARN_FIELD(SubText);
}

QUARN_DESCRIBE(DescriptionTextPairContainer) {
    QUARN_FIELD(_mainText, Required);
    QUARN_FIELD(_subText, Required);
}

void DescriptionTextPairContainer::SetTexts(const DescriptionTextPair& textPair) {
    _mainText->SetText(textPair.MainText);
    _subText->SetText(textPair.SubText);
    // Set both ways, so a line hidden by one pair comes back with the next that has words.
    _subText->GetNode()->SetActive(!textPair.SubText.empty());
}

}  // namespace Quarn::Corvane
