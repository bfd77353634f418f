#pragma once

#include "engine/scene/component.h"

namespace Quarn {
class Animation;
class CanvasGroup;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class SeasonHunt;
class SeasonHuntTokenImageLoader;

/// The season's token, with how many of those for the next tier are collected. A completed tier shows as full for a
/// moment, slides out and makes way for the next.
class SeasonTokenDisplayWidget : public Component {
    QUARN_OBJECT(SeasonTokenDisplayWidget, Component)

public:
    static constexpr std::string_view TokenSeparator = "/";
    static constexpr std::string_view SlideOutAnimation = "TokenSlideOut";
    static constexpr std::string_view SlideInAnimation = "TokenSlideIn";

    void UpdateSeasonHuntDisplay(bool isPickup);

protected:
    void OnEnable() override;

private:
    void UpdateText(const SeasonHunt& hunt, int collected, int needed);
    void SetTimeGated(const SeasonHunt& hunt);
    Routine AnimateInOut();

    Ref<SeasonHuntTokenImageLoader> _seasonHuntImage;
    Ref<Node> _seasonHuntGroup;
    Ref<Text> _seasonHuntText;
    Ref<CanvasGroup> _progressTextGroup;
    Ref<CanvasGroup> _timeGatedGroup;  ///< Shows while no more tokens can be had.
    Ref<Animation> _animation;
    Ref<Animation> _rotationGlowAnimation;
    float _slideOutDelay = 1.0f;
    bool _debug = false;

    int _unlockedTiers = 0;  ///< As of the last pickup.
};

}  // namespace Quarn::Corvane
