/*
 * Turns time spans into label text, for one widget that is handed its spans and one that counts
 * down by itself. Both pass a new span through the same helper, which yields text only when the
 * visible words would differ, so labels are not rewritten needlessly. Loading a localization
 * clears the remembered span, which makes the next one produce text even if the time reads the
 * same. Localized labels receive a callback that builds the words, not a finished string.
 */
#include "ui/framework/widgets/time_widgets.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "localization/time_formatter.h"
#include "ui/framework/ui_helpers.h"

namespace Quarn::Corvane {
namespace {

// The first formatting and the later comparisons must use the same number of units, or a visible
// change could go unnoticed.
constexpr int ShownUnits = 2;

TimeSpan TimeUntil(DateTime endTime) { return endTime - AppCore::Time().ClientTime(); }

/// Remembers the span, and gives its text unless that is the text of the last one.
std::optional<std::string> Advance(std::optional<TimeSpan>& last, TimeSpan current) {
    // The new span is stored even when no text results, so the next comparison is with the latest
    // span, not with the last one shown. Without a previous span there is nothing to compare, and
    // text is always given.
    const std::optional<TimeSpan> previous = std::exchange(last, current);
    if (!previous) return TimeFormatter::FormatTimeShowNumbers(current, ShownUnits);
    std::string text;
    if (!UIHelper::TryFormatTime(*previous, current, text, ShownUnits)) return std::nullopt;
    return text;
}

}  // namespace

QUARN_DESCRIBE(UITimeIndicator) {
    QUARN_FIELD(_backgroundImage);
    QUARN_FIELD(_textField);
    QUARN_FIELD(_localizedText);
    QUARN_FIELD(_prefixKey);
    QUARN_FIELD(_clockImages);
}

void UITimeIndicator::OnEnable() {
    // This only forgets the span; the label is written again when the next span arrives.
    AppManagers::Localization().OnLocalizationLoaded.AddListener(this, [this] { _lastTimeSpan.reset(); });
}

void UITimeIndicator::OnDisable() { AppManagers::Localization().OnLocalizationLoaded.RemoveListeners(this); }

void UITimeIndicator::SetTargetTime(DateTime endTime) { SetTimeSpan(TimeUntil(endTime)); }

void UITimeIndicator::SetTimeSpan(TimeSpan timeSpan) {
    if (auto text = Advance(_lastTimeSpan, timeSpan)) SetTimeText(std::move(*text));
}

void UITimeIndicator::SetTimeText(std::string timeText) {
    if (!_localizedText) {
        _textField->SetText(GetPrefixText() + timeText);
        return;
    }
    _lastTimeText = std::move(timeText);
    // The label keeps the callback and may outlive this component, so the callback holds a `Ref`
    // and gives an empty string once the component is gone.
    _localizedText->SetText([self = Ref(this)] { return self ? self->GetLocalizedTextWithPrefix() : std::string(); });
}

// A remembered span is formatted anew at each call. The stored text is the fallback when no span
// is held, as when `SetTimeText` alone was used.
std::string UITimeIndicator::GetLocalizedTextWithPrefix() const {
    return GetPrefixText() +
           (_lastTimeSpan ? TimeFormatter::FormatTimeShowNumbers(*_lastTimeSpan, ShownUnits) : _lastTimeText);
}

std::string UITimeIndicator::GetPrefixText() const {
    return _prefixKey.empty() ? std::string() : AppManagers::Localization().GetString(_prefixKey);
}

void UITimeIndicator::SetColor(Color background) {
    if (_backgroundImage) _backgroundImage->SetColor(background);
}

void UITimeIndicator::SetColor(Color background, Color text) {
    SetColor(background);
    if (_textField) _textField->SetColor(text);
    if (_localizedText) _localizedText->SetColor(text);
    for (const auto& clock : _clockImages) clock->SetColor(text);
}

void UITimeIndicator::SetColor(std::string_view backgroundRGB, std::string_view textRGB) {
    const std::optional<Color> background = Color::Parse(backgroundRGB);
    const std::optional<Color> text = Color::Parse(textRGB);
    // The background is checked first, so if both colours are bad only that one is reported.
    if (!background) {
        EngineLog::Warning("UI", "Cannot parse background color {0}", backgroundRGB);
    } else if (!text) {
        EngineLog::Warning("UI", "Cannot parse foreground color {0}", textRGB);
    } else {
        SetColor(*background, *text);
    }
}

QUARN_DESCRIBE(UITimeUpdater) {
    QUARN_FIELD(_backgroundImage);
    QUARN_FIELD(_timerText, Required);
}

void UITimeUpdater::OnCreate() {
    AppManagers::Localization().OnLocalizationLoaded.AddListener(this, [this] { _lastTimeSpan.reset(); });
}

// Clearing both memories lets a second call start afresh, even if the new time reads like the old
// one. The key is set before the span because the label's callback uses it. The time is shown once
// here even when `updateTimer` is false.
void UITimeUpdater::Init(DateTime endTime, bool showBackground, std::string textKey, bool updateTimer) {
    _endTime = endTime;
    _textKey = std::move(textKey);
    UpdateTimer = updateTimer;
    _lastSecondsLeft.reset();
    _lastTimeSpan.reset();
    if (_backgroundImage) _backgroundImage->SetEnabled(showBackground);
    SetTimeSpan(TimeUntil(endTime));
}

void UITimeUpdater::SetTimeSpan(TimeSpan timeSpan) {
    auto text = Advance(_lastTimeSpan, timeSpan);
    if (!text) return;
    // Stored before the label gets its callback, since `UpdateTextTime` reads it from there.
    _timeText = std::move(*text);
    _timerText->SetText([self = Ref(this)] { return self ? self->UpdateTextTime() : std::string(); });
}

std::string UITimeUpdater::UpdateTextTime() const {
    return _textKey.empty() ? _timeText : AppManagers::Localization().FormatString(_textKey, _timeText);
}

void UITimeUpdater::SetColor(std::string_view textRGB) {
    if (const auto color = Color::Parse(textRGB)) _timerText->SetColor(*color);
}

void UITimeUpdater::OnUpdate() {
    if (!UpdateTimer) return;
    const TimeSpan left = TimeUntil(_endTime);
    // The cast cuts off the fraction: 59.4 and 59.1 both give 59, so the second of them is skipped
    // below, and 0.8 gives 0, which counts as expired.
    const auto secondsLeft = static_cast<int64_t>(left.TotalSeconds());
    // After `Init` the memory is empty and equals no number, so the first update always gets
    // through. An end time already past therefore expires on that update.
    if (std::exchange(_lastSecondsLeft, secondsLeft) == secondsLeft) return;
    if (secondsLeft >= 1) {
        SetTimeSpan(left);
        return;
    }
    // Cleared before the event, so a listener may call `Init` to start the next countdown without
    // having it switched off again here.
    UpdateTimer = false;
    OnTimeExpired.Raise();
}

}  // namespace Quarn::Corvane
