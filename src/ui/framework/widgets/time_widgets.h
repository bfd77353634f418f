#pragma once

#include "engine/core/color.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Quarn {
class Image;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class RichTextLocalized;

/// Shows a time span that it is handed, in its two largest units. It does not count by itself.
class UITimeIndicator : public Component {
    QUARN_OBJECT(UITimeIndicator, Component)

public:
    /// The time from now until then, on the client's clock.
    void SetTargetTime(DateTime endTime);
    void SetTimeSpan(TimeSpan timeSpan);
    void SetTimeText(std::string timeText);

    void SetColor(Color background);
    void SetColor(Color background, Color text);
    /// HTML colours; nothing changes unless both parse.
    void SetColor(std::string_view backgroundRGB, std::string_view textRGB);

    std::string GetLocalizedTextWithPrefix() const;
    std::string GetPrefixText() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Image> _backgroundImage;
    Ref<Text> _textField;
    Ref<RichTextLocalized> _localizedText;  ///< Used instead of the field when it is set.
    std::string _prefixKey;
    std::vector<Ref<Image>> _clockImages;

    std::optional<TimeSpan> _lastTimeSpan;
    std::string _lastTimeText;
};

/// Counts down to an end time on the client's clock.
class UITimeUpdater : public Component {
    QUARN_OBJECT(UITimeUpdater, Component)

public:
    /// `textKey` names a text with "{0}" for the time; an empty one shows the time alone.
    void Init(DateTime endTime, bool showBackground = true, std::string textKey = {}, bool updateTimer = true);
    void SetTimeSpan(TimeSpan timeSpan);
    std::string UpdateTextTime() const;
    void SetColor(std::string_view textRGB);

    /// Whether it counts. It stops, and raises the event, when less than a second is left.
    bool UpdateTimer = false;
    Event<> OnTimeExpired;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ref<Image> _backgroundImage;
    Ref<RichTextLocalized> _timerText;

    std::string _textKey;
    DateTime _endTime;
    std::optional<int64_t> _lastSecondsLeft;
    std::optional<TimeSpan> _lastTimeSpan;
    std::string _timeText;
};

}  // namespace Quarn::Corvane
