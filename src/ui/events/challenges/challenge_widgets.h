#pragma once

#include <functional>

#include "engine/core/curve.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "meta/competitions/challenges/challenge_instance.h"

namespace Quarn {
class Camera;
class RectTransform;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class AdsButtonWidget;
class ChallengeHeaderWidgetColorSchemaReceiver;
class ChallengeMetaPlayer;
class EventChannel;
class ImageLoader;
class ModularRewardWidget;
class NumberLocalized;
class Progress;
class ProfileImageLoaderWidget;
class RichTextLocalized;
class ScrollListSnapping;
class UITimeIndicator;
struct ChallengeGroup;
struct InfoPopupItemData;
struct TooltipData;
enum class TooltipIdentifier : int32_t;

/// Titles and icons of challenges, localized.
namespace ChallengeUIHelper {
/// The city that "default" and an empty target stand for.
std::string ResolveCity(const std::string& city);
std::string GetChallengeTitle(const ChallengeInstanceData& instance);
std::string GetChallengeTabTitle(const ChallengeInstanceData& instance);
std::string GetHeaderIconId(const ChallengeInstanceData& instance);
/// What the help of a round that counts only part of a run's points says first; empty for one that counts them all.
std::shared_ptr<InfoPopupItemData> GetCountedPartHelp(const ChallengeInstanceData& instance);
}  // namespace ChallengeUIHelper

/// Shows one running challenge.
class BaseChallengeWidget : public Component {
    QUARN_OBJECT(BaseChallengeWidget, Component)

public:
    virtual void DisplayChallenge(ChallengePtr challengeInstance, Camera* flyingSpriteCamera) = 0;
    void UpdateLastSeenScore(int64_t newScore);

protected:
    Ref<Node> _tooltipContainer;
    std::string _challengeId;
    ChallengePtr _challengeInstance;
    Ref<Camera> _flyingSpritesCameraSpace;
};

/// One reward tier of a challenge: its claim button, its video and its tooltip.
class BaseChallengeRewardWidget : public Component {
    QUARN_OBJECT(BaseChallengeRewardWidget, Component)

public:
    static constexpr const char* AdRewardPopupId = "challenge_ad_reward_popup";
    using ClaimCallback = std::function<void(int)>;

    void Initialize(ChallengePtr challengeInstance, std::shared_ptr<RewardTierData> rewardTier, ClaimCallback callback,
                    int tierIndex, Node* tooltipContainer);
    void ButtonClicked();
    void ShowTooltip(TooltipIdentifier identifier, std::shared_ptr<TooltipData> data);
    /// The answer of the optional video's popup.
    void OnAdPopupDone(bool watchedAd);
    std::string GetTooltipText() const;

protected:
    /// The last part of the tooltip's text key.
    virtual std::string GetTooltipTextKey() const = 0;
    virtual void HandleLockedClicked();
    virtual void HandleClaimedClicked() {}
    /// Claims the tier.
    virtual void OnAdDonePlaying();
    void OnDestroy() override;

    Ref<Component> _adTvAnimation;
    Ref<Node> _adsRoot;
    Ref<AdsButtonWidget> _adsButton;
    Ref<EventChannel> _claimRewardAudio;
    Ref<Node> _tooltipAnchorPoint;
    ClaimCallback _callback;
    int _tierIndex = 0;
    std::shared_ptr<RewardTierData> _rewardTier;
    ChallengePtr _challengeInstance;
    Ref<Node> _tooltipContainer;

private:
    void HandleUnclaimedClicked();
    void ShowAdPopup();
    void ShowTierTooltip();
    void WatchedCompulsoryAd();
};

class ChallengePlayerWidget;
using PlayerTooltipToggle = std::function<void(const std::shared_ptr<ChallengeMetaPlayer>&, Node*)>;

/// One tier of a challenge's column: the score it asks for, its rewards, its part of the bar and the players in it.
class DailyChallengeTierWidget : public BaseChallengeRewardWidget {
    QUARN_OBJECT(DailyChallengeTierWidget, BaseChallengeRewardWidget)

public:
    void Setup(ChallengePtr instance, const std::string& schemaId, std::shared_ptr<RewardTierData> tier,
               ClaimCallback callback, int tierIndex, float displayedScore, float scoreMin, float scoreMax,
               Node* tooltipContainer);
    void RefreshState();
    void RefreshBackground(bool animate);
    /// 0 at `ScoreMin`, 0.5 at the required score and 1 at `ScoreMax`.
    float GetRelativeYPosition(float score) const;
    /// The share of the band that a fill from one score to the other crosses.
    float GetRelativeAnimationTime(float before, float target) const;
    Tween AnimateTowardsScore(float score, float duration, std::function<void()> onDone);
    void CreatePlayerIndicators(const std::vector<std::shared_ptr<ChallengeMetaPlayer>>& players,
                                const PlayerTooltipToggle& toggle);
    ChallengePlayerWidget* CreatePlayerIndicator(const std::shared_ptr<ChallengeMetaPlayer>& player,
                                                 const PlayerTooltipToggle& toggle, const std::string& decoration);
    void ClearPlayers();
    /// Moves a marker from where it is to that score in this tier.
    Tween AddPlayerIndicator(ChallengePlayerWidget& marker, float score, float duration);
    /// Where the middle of a marker at that score in this tier stands, in the world.
    Vector3 MarkerPlace(float score) const;
    Node* GetRewardRootForFlyingSprite(const RewardItemData& reward) const;
    float ScoreMin() const { return _scoreMin; }
    float ScoreMax() const { return _scoreMax; }

protected:
    std::string GetTooltipTextKey() const override;
    void OnAdDonePlaying() override;

private:
    ChallengePlayerWidget* MakeMarker(const Ref<ChallengePlayerWidget>& markerTemplate,
                                      const std::shared_ptr<ChallengeMetaPlayer>& player,
                                      const PlayerTooltipToggle& toggle, const std::string& decoration, float score);
    void PlaceMarker(Node& marker, float score) const;
    void SetDisplayedScore(float score);

    Ref<RichTextLocalized> _scoreRequiredText;
    Ref<Node> _lockedBackground;
    Ref<Node> _unclaimedBackground;
    Ref<Node> _claimedBackground;
    Ref<Node> _firstTierElementsRoot;
    Ref<Node> _lastTierElementsRoot;
    Ref<Node> _unlockedScoreBackground;
    Ref<Progress> _progressFill;
    std::vector<Ref<ModularRewardWidget>> _rewardWidgets;
    Ref<ChallengePlayerWidget> _playerWidgetTemplate;
    Ref<ChallengePlayerWidget> _meWidgetTemplate;
    Ref<Node> _playerIndicatorRoot;
    Ref<Node> _scoreBounce;
    std::vector<Ref<Node>> _playerIndicators;
    float _scoreMin = 0.0f;
    float _scoreMax = 1.0f;
    float _displayedScore = 0.0f;
};

/// The column of a challenge's tiers, the highest on top, with the players placed at their scores.
class ChallengeWidget : public BaseChallengeWidget {
    QUARN_OBJECT(ChallengeWidget, BaseChallengeWidget)

public:
    void DisplayChallenge(ChallengePtr challengeInstance, Camera* flyingSpriteCamera) override;
    void HandleChallengeGroupUpdated(std::shared_ptr<ChallengeGroup> group);
    void HandleClaimRewardClicked(int index);
    const std::vector<Ref<DailyChallengeTierWidget>>& TierWidgets() const { return _tierWidgets; }

private:
    void RefreshUI(bool animating);
    void ShowMeIndicator(bool animating);
    void AnimateProgress();
    void AnimateNextTier(float weightToTimeRatio);
    void ShowPlayerIndicators(const std::vector<std::shared_ptr<ChallengeMetaPlayer>>& players);
    void ToggleTooltip(const std::shared_ptr<ChallengeMetaPlayer>& player, Node* root);
    Task<> PlaceGroup(std::shared_ptr<ChallengeGroup> group);
    /// Draws the player's own marker after every tier, where no rival's marker in a tier drawn later covers it, at its
    /// score in its tier.
    void BringMeToFront(DailyChallengeTierWidget& tier, float score);
    void OnLateUpdate() override;

    Ref<Node> _contentRoot;
    Ref<DailyChallengeTierWidget> _tierWidgetTemplate;
    Ref<ScrollListSnapping> _scrollSnapping;
    Ref<class PlayerIndicatorTooltip> _playerIndicatorTooltip;
    float _animationDelay = 0.3f;
    float _minDuration = 0.5f;
    float _maxDuration = 2.0f;
    AnimationCurve _durationSelectionCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float _playerMoveDelay = 0.5f;
    Ref<ChallengePlayerWidget> _meIndicator;
    Ref<DailyChallengeTierWidget> _meTier;  ///< Where the player's own marker stands once it is in front.
    float _meScore = 0.0f;
    std::vector<Ref<DailyChallengeTierWidget>> _tierWidgets;
    std::vector<std::pair<Ref<DailyChallengeTierWidget>, float>> _animatingTiers;  ///< With their weights.
};

/// A challenge's icon, title, sub-title, score and time left.
class ChallengeHeaderWidget : public Component {
    QUARN_OBJECT(ChallengeHeaderWidget, Component)

public:
    virtual void Initialize(ChallengePtr instance);
    void UpdateVisuals(bool showElements);

protected:
    void OnUpdate() override;

private:
    std::string SubTitle() const;
    /// What the count beside the title is called.
    static const char* ScoreTypeKey(const ChallengeInstanceData& instance);

    Ref<ImageLoader> _iconLoader;
    Ref<Node> _headlineParent;
    Ref<RichTextLocalized> _headline;
    Ref<UITimeIndicator> _timeIndicator;
    Ref<RichTextLocalized> _scoreTypeText;
    Ref<NumberLocalized> _playerScore;
    Ref<Node> _playerScoreRoot;
    Ref<RichTextLocalized> _subTitleText;
    Ref<ChallengeHeaderWidgetColorSchemaReceiver> _colorSchemaReceiver;
    ChallengePtr _challengeInstance;
    std::shared_ptr<ChallengeUIData> _uiData;
};

/// One player's marker on the tiers.
class ChallengePlayerWidget : public Component {
    QUARN_OBJECT(ChallengePlayerWidget, Component)

public:
    void BuildWidget(std::shared_ptr<ChallengeMetaPlayer> metaPlayer, PlayerTooltipToggle showToolTip,
                     const std::string& decorationImage);
    void ToggleTooltip();
    const std::shared_ptr<ChallengeMetaPlayer>& Player() const { return _player; }

protected:
    void OnEnable() override;

private:
    Ref<ProfileImageLoaderWidget> _imageLoaderWidget;
    Ref<Node> _tooltipRoot;
    Ref<Node> _decorationRoot;
    Ref<ImageLoader> _decorationImageLoader;
    std::shared_ptr<ChallengeMetaPlayer> _player;
    PlayerTooltipToggle _onToolTip;
};

/// The name and score of the marker that was tapped. Names are shown as they are, never as markup.
class PlayerIndicatorTooltip : public Component {
    QUARN_OBJECT(PlayerIndicatorTooltip, Component)

public:
    void ToggleToolTip(const std::shared_ptr<ChallengeMetaPlayer>& player, Node* root);
    void Hide();

protected:
    /// Closes once its marker moves, as when the list scrolls, rather than standing where the marker was.
    void OnLateUpdate() override;

private:
    Ref<Text> _nameText;
    Ref<Text> _scoreText;
    std::shared_ptr<ChallengeMetaPlayer> _player;
    Ref<Node> _root;
    bool _followsRoot = false;
    Vector3 _rootPlace{0.0f};
};

}  // namespace Quarn::Corvane
