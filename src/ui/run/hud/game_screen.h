#pragma once

#include "engine/core/math.h"
#include "ui/framework/navigation/slice.h"

namespace Quarn {
class RectTransform;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class BoosterPanel;
class ChallengeObjectiveBanner;
class EventChannel;
class MilestoneWidgetController;
class PowerupIndicator;
class RichTextAutoSizeHelper;
class ScoreMultiplierEffects;
class SeasonTokenDisplayWidget;
struct ClientEnvironment;

/// The HUD. It writes the score and the coins, lays out the power-ups' indicators and starts its other widgets.
class GameScreen : public Slice {
    QUARN_OBJECT(GameScreen, Slice)

public:
    void PrepareShow() override;
    void PauseButtonClicked();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCoins(int64_t delta = 0);
    void ShowScore(int64_t delta = 0);
    void HandleOnSeasonTokenPickedUp();
    void HandleOnCharacterDied() { _pauseButton->SetActive(false); }
    void HandlePowerupIndicatorShown(PowerupIndicator* indicator);
    void HandlePowerupIndicatorHidden(PowerupIndicator* indicator);
    void HandleEnvironmentRequest(const ClientEnvironment* environment);
    /// In rows of two, the one with the most time left first.
    void SortActivePowerupIndicators();

    Ref<EventChannel> _playerPausedRun;
    Ref<EventChannel> _seasonTokenPickedUp;
    Ref<EventChannel> _characterDiedEvent;
    Ref<BoosterPanel> _boosterPanel;
    Ref<Text> _coinsText;
    Ref<Node> _pauseButton;
    Ref<RichTextAutoSizeHelper> _autoSizedScoreText;
    Ref<ScoreMultiplierEffects> _scoreMultiplierEffects;
    std::vector<Ref<PowerupIndicator>> _powerupIndicators;
    float _powerupsOffsetX = 646.0f;
    float _powerupsOffsetY = 220.0f;
    Ref<RectTransform> _powerupBasePos;  ///< Where the first indicator sits.
    Ref<SeasonTokenDisplayWidget> _seasonTokenDisplay;
    Ref<ChallengeObjectiveBanner> _challengeObjectiveBanner;
    Ref<MilestoneWidgetController> _challengeMilestoneWidget;
    Ref<Node> _debugGroup;

    int _lastCoinPickup = -1;
    int _lastPointsEarned = -1;
    Vector2 _basePosition{0.0f};
    std::vector<Ref<PowerupIndicator>> _activeIndicators;
};

}  // namespace Quarn::Corvane
