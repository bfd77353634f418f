#pragma once

#include <functional>

#include "engine/core/color.h"
#include "engine/core/date_time.h"
#include "engine/core/task.h"
#include "engine/scene/object.h"
#include "meta/competitions/meta_player.h"
#include "meta/competitions/top_run/top_run_group.h"
#include "ui/framework/lists/recycle_scrolling.h"
#include "ui/framework/tooltips/tooltip_data.h"
#include "ui/framework/tooltips/tooltip_templates.h"

namespace Quarn {
class Image;
class Sprite;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class AddedMultiplierWidget;
class BaseRewardWidget;
class ImageLoader;
class NumberLocalized;
class ProfileImageLoaderWidget;
class ProgressBar;
class QUARNButton;
class RichTextLocalized;
class TopRunBracketWidget;
class TopRunScoreWidget;
class UIElementSpawner;

/// What one bracket of the tournament looks like.
struct TopRunBracketConfig {
    QUARN_VALUE(TopRunBracketConfig)

    std::string BracketId;
    Ref<TopRunBracketWidget> BracketTemplate;
    Ref<Sprite> MedalSprite;       ///< On the rows of those who finished last week here; none for no medal.
    Ref<Node> MedalModelTemplate;  ///< Of the result screen; none for no medal.
};

/// The look of every bracket id of the tournament rules.
class TopRunBracketVisuals : public Asset {
    QUARN_OBJECT(TopRunBracketVisuals, Asset)

public:
    /// Null for an id without a config.
    const TopRunBracketConfig* FindBracketConfig(std::string_view bracketId) const;

private:
    std::vector<TopRunBracketConfig> _bracketConfigs;
};

/// Opens the tooltip of a bracket's rewards, its entry score and its places.
class TopRunBracketInfoButtonController : public Component {
    QUARN_OBJECT(TopRunBracketInfoButtonController, Component)

public:
    void SetData(std::string bracketName, int64_t bracketThreshold, int maxUsers, const RewardList* rewards,
                 Node* tooltipContainer);
    void ButtonClicked();

private:
    int64_t _bracketThreshold = 0;
    int _maxUsers = 0;
    RewardList _rewards;
    std::string _bracketName;
    Ref<Node> _tooltipContainer;
};

/// Heads one bracket of the list, and holds the slots of its players' rows.
class TopRunBracketWidget : public Component {
    QUARN_OBJECT(TopRunBracketWidget, Component)

public:
    void SetData(const std::string& bracketId, const TopRunGroup& activeTopRun, Node* tooltipContainer);
    std::string GetLocalizedName() const;
    TopRunScoreWidget* PlayerScoreTemplate() const { return _playerScoreTemplate; }
    Node* PlayerScoreRoot() const { return _playerScoreRoot; }

private:
    Ref<RichTextLocalized> _bracketNameLabel;
    Ref<TopRunScoreWidget> _playerScoreTemplate;
    Ref<Node> _playerScoreRoot;
    Ref<TopRunBracketInfoButtonController> _infoButtonController;
    std::string _bracketNameKey;
};

struct TopRunRewardsTooltipData : TooltipData {
    RewardList Rewards;
    std::string BracketNameKey;
    int64_t ThreshHold = 0;
    int MaxUsers = 0;
};

/// A bracket's rewards, the score that enters it and how many it holds.
class TopRunBracketRewardTooltip : public SimpleTooltip<TopRunRewardsTooltipData, TooltipBubble> {
    QUARN_OBJECT(TopRunBracketRewardTooltip, TooltipBubble)

public:
    static constexpr const char* RewardPopoverHeaderAllCaps = "ui.toprun.rewardPopoverHeaderAllCaps";
    static constexpr const char* RewardPopoverScorePointsKey = "ui.toprun.rewardPopoverScorePoints";
    static constexpr const char* RewardPopoverMaxUsersKeySingular = "ui.toprun.rewardPopoverPlayersSingular";
    static constexpr const char* RewardPopoverMaxUsersKeyPlural = "ui.toprun.rewardPopoverPlayersPlural";

    std::string GetTitle() const;
    std::string GetDescription() const;

protected:
    void OnInitialize(const std::shared_ptr<TopRunRewardsTooltipData>& data) override;
    void OnDisable() override;

private:
    std::string LocalizedBracketName() const;

    Ref<RichTextLocalized> _titleLocalized;
    Ref<RichTextLocalized> _descriptionLocalized;
    Color _descriptionPointsColor = Color::White;
    Color _descriptionMaxUsersColor = Color::White;
    Ref<BaseRewardWidget> _rewardInfoWidgetTemplate;
    Ref<UIElementSpawner> _spawner;
    std::vector<Ref<BaseRewardWidget>> _rewardInfoWidgets;
};

/// The tournament's country, its week and the time left.
class TopRunHeader : public Component {
    QUARN_OBJECT(TopRunHeader, Component)

public:
    static constexpr const char* WeekKey = "ui.toprun.week";
    static constexpr const char* TimeLeftKey = "ui.toprun.timeLeft";
    static constexpr const char* DaysKey = "ui.time.dayPlural";
    static constexpr const char* WeekEndedKey = "ui.toprun.weekEnded";

    /// Null shows the player's country alone.
    void SetHeaderInfo(TopRunGroupPtr group);
    void HideTimeInfo();
    void UpdateTimeLeftText();
    /// Whether the text is new; it is then in `text`.
    bool GetTimeLeftText(TimeSpan timeLeft, std::string& text);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void OnLocalizationLoaded();

    Ref<Text> _countryNameLabel;
    Ref<Node> _weekBannerGroup;
    Ref<Text> _weekLabel;
    Ref<Text> _weekEndTime;
    Color _daysLeftColor = Color::White;
    Ref<ImageLoader> _loader;
    TopRunGroupPtr _topRunGroup;
    TimeSpan _previousTimeLeft = TimeSpan::MinValue();
};

/// Last week's medal on a row.
class TopRunMedalWidget : public Component {
    QUARN_OBJECT(TopRunMedalWidget, Component)

public:
    void SetMedalSprite(Sprite* sprite);
    /// Replaces the action of an earlier call.
    void SetMedalClickedListener(std::function<void()> action) { _action = std::move(action); }

protected:
    void OnCreate() override;

private:
    void Clicked();

    Ref<Image> _medalImage;
    Ref<QUARNButton> _button;
    std::function<void()> _action;
};

/// One row of a list of players: name, picture, score, and colours that mark the local player and alternate.
class ScoreWidget : public UIRecycleScrollingElement {
    QUARN_OBJECT(ScoreWidget, UIRecycleScrollingElement)

public:
    virtual void BuildWidget(std::shared_ptr<MetaPlayer> metaPlayer, int position);
    void RefreshImage();
    /// The next build is a whole one.
    void CleanupPlayerData() { _metaPlayer = nullptr; }
    const std::shared_ptr<MetaPlayer>& Player() const { return _metaPlayer; }

protected:
    virtual void SetBackgroundColor(Color color);
    virtual void SetTextColor(Color color);
    void OnDestroy() override;

    Ref<Text> _playerNameText;
    Ref<Text> _playerScoreText;

private:
    Task<> UpdateName(std::shared_ptr<MetaPlayer> player);

    Color _meColor = Color::White;
    Color _meTextColor = Color::White;
    std::vector<Color> _alternatingColors{Color::White};
    Color _defaultTextColor = Color::White;
    Ref<Image> _backgroundImage;
    Ref<ProfileImageLoaderWidget> _profileImage;
    std::shared_ptr<MetaPlayer> _metaPlayer;
};

using PlayerInfoCallback = std::function<void(const std::shared_ptr<TournamentMetaPlayer>&, Node*)>;

/// A row of the weekly tournament, with last week's medal and the multiplier of the run.
class TopRunScoreWidget : public ScoreWidget {
    QUARN_OBJECT(TopRunScoreWidget, ScoreWidget)

public:
    void BuildWidget(std::shared_ptr<MetaPlayer> metaPlayer, int position) override;
    void RefreshWidget() { RefreshImage(); }
    void SetRefreshOnEnable(bool refresh) { _refreshOnEnable = refresh; }
    void SetupMedal(Sprite* medalSprite, PlayerInfoCallback showMedalInfoCallback);
    void SetupMultiplier(PlayerInfoCallback showMultiplierInfoCallback);
    void HandleOnMedalClicked();
    void HandleOnMultiplierClicked();
    std::shared_ptr<TournamentMetaPlayer> TournamentPlayer() const;

protected:
    void OnEnable() override;

private:
    Ref<TopRunMedalWidget> _playerMedal;
    Ref<Node> _medalPopupAnchor;
    Ref<Node> _multiplierPopupAnchor;
    Ref<AddedMultiplierWidget> _multiplierWidget;
    bool _refreshOnEnable = false;
    PlayerInfoCallback _medalClickedCallback;
    PlayerInfoCallback _multiplierClickedCallback;
};

/// A row of the friends' leaderboard, with its place and the coins that the friend's runs earn.
class LeaderboardsScoreWidget : public ScoreWidget {
    QUARN_OBJECT(LeaderboardsScoreWidget, ScoreWidget)

public:
    static constexpr const char* FriendRunKey = "ui.friends.runs";

    void BuildWidget(std::shared_ptr<MetaPlayer> metaPlayer, int position) override;
    void UpdateFriendCollect();
    void CollectFriendRunReward();

protected:
    void SetBackgroundColor(Color color) override;
    void SetTextColor(Color color) override;

private:
    Ref<Text> _playerPositionText;
    Ref<Image> _positionBackground;
    Ref<Node> _collectButton;
    Ref<ProgressBar> _playerRunProgressBar;
    Ref<Text> _playerRunProgressBarLabel;
    std::shared_ptr<FriendMetaPlayer> _friendMetaPlayer;
};

}  // namespace Quarn::Corvane
