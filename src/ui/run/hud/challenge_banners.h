#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"

namespace Quarn {
class CanvasGroup;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class ChallengeInstanceData;
class ImageLoader;
class MilestoneColorReceiver;
class MilestoneWidgetController;
class QUARNButton;
class RichTextLocalized;
struct ChallengeUIData;

/// Opens a challenge's run with the score that its next reward needs, and then hands over to the ticker.
class ChallengeObjectiveBanner : public Component {
    QUARN_OBJECT(ChallengeObjectiveBanner, Component)

public:
    /// Without a challenge, or with one that has no reward left to unlock, the banner never shows.
    void Initialize(const ChallengeInstanceData* challenge);
    void AssignMilestoneWidget(MilestoneWidgetController* widget);
    void UpdateVisuals(bool showElements);

private:
    std::string LabelText(const ChallengeInstanceData& challenge, const ChallengeUIData* uiData) const;
    void LoadColorSchema(std::string_view schemaId);
    void HideIconSequence();

    Ref<Text> _tipText;
    Ref<CanvasGroup> _canvasGroup;
    Ref<CanvasGroup> _textCanvasGroup;
    Ref<ImageLoader> _iconLoader;
    Ref<MilestoneColorReceiver> _colorReceiver;
    std::string _scoreKey = "ui.run.objective_banner_get_points";
    std::string _scoreKeySingleRun = "ui.run.objective_banner_get_points";
    float _fadeInDuration = 0.5f;
    float _fadeOutDuration = 1.0f;
    float _fromScale = 1.3f;
    float _waitSeconds = 2.0f;
    AnimationCurve _iconScaleCurve;
    float _waitToShowTickerSeconds = 0.2f;  ///< From when the icon starts to shrink.
    float _iconScaleDuration = 0.0f;

    bool _loaded = false;
    Ref<MilestoneWidgetController> _challengeMilestoneWidget;
};

/// A challenge's tip, for the screen from which its run starts.
class ChallengeSuccessBanner : public Component {
    QUARN_OBJECT(ChallengeSuccessBanner, Component)

public:
    virtual void SetData(const ChallengeUIData& challengeUIData);

private:
    Ref<RichTextLocalized> _tipText;
};

/// The tip of a challenge on the board. It offers boards, and points that out to a player who has none.
class HoverboardChallengeSuccessBanner : public ChallengeSuccessBanner {
    QUARN_OBJECT(HoverboardChallengeSuccessBanner, ChallengeSuccessBanner)

public:
    void SetData(const ChallengeUIData& challengeUIData) override;

protected:
    void OnCreate() override;

private:
    void OnHoverboardButtonClicked();
    Routine WaitAndShowTooltip();

    Ref<QUARNButton> _buyHoverboardButton;
    Ref<Node> _noBoardsTooltipAnchor;
    std::string _tooltipLocalizationKey;
    float _tooltipDisplayDelay = 0.5f;
};

}  // namespace Quarn::Corvane
