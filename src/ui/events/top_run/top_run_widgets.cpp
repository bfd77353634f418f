/*
 * Fills the rows, brackets, tooltips and header of the tournament and the friends' leaderboard.
 * ScoreWidget holds what the two kinds of row share (player, name, image, colours); the derived
 * rows call its BuildWidget first and then add score, medal, multiplier or friend progress. Rows
 * are reused for other players, so building one first drops the old image load and name, and a
 * name that arrives late is checked against the player now shown. Bracket widgets pass their data
 * to an info button, which opens the reward tooltip from it. Several texts are set as functions
 * that hold a Ref and return an empty string once their widget is gone.
 */
#include "ui/events/top_run/top_run_widgets.h"

#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "assets/profile_image_loader_widget.h"
#include "content/data/challenge_data.h"
#include "content/data/game_data.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/text/locale.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/competitions/leaderboards_manager.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "online/social/profile_image_size.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/progress_bar.h"
#include "ui/items/rewards/multiplier_widgets.h"
#include "ui/items/rewards/reward_widgets.h"

namespace Quarn::Corvane {
namespace {

const LocalizationManager& Texts() { return AppManagers::Localization(); }

int FriendRunsNeeded() {
    const auto data = GameDataManager::Instance().Leaderboards();
    // At least 1, because UpdateFriendCollect divides by this number; a configured 0 counts as 1.
    return data ? std::max(1, data->FriendRunsNeeded) : 1;
}

}  // namespace

QUARN_DESCRIBE_VALUE(TopRunBracketConfig) {
    QUARN_FIELD(BracketId);
    QUARN_FIELD(BracketTemplate);
    QUARN_FIELD(MedalSprite);
    QUARN_FIELD(MedalModelTemplate);
}

QUARN_DESCRIBE(TopRunBracketVisuals) { QUARN_FIELD(_bracketConfigs); }

// Returns the first entry with this id, or null for an unknown one. The pointer leads into
// _bracketConfigs, so it is good only while that list is left unchanged.
const TopRunBracketConfig* TopRunBracketVisuals::FindBracketConfig(std::string_view bracketId) const {
    const auto found = std::ranges::find(_bracketConfigs, bracketId, &TopRunBracketConfig::BracketId);
    return found == _bracketConfigs.end() ? nullptr : &*found;
}

QUARN_DESCRIBE(TopRunBracketInfoButtonController) { QUARN_METHOD(ButtonClicked); }

void TopRunBracketInfoButtonController::SetData(std::string bracketName, int64_t bracketThreshold, int maxUsers,
                                                const RewardList* rewards, Node* tooltipContainer) {
    // A bracket without rewards has nothing to explain, so the button's node is hidden and the
    // earlier data stays as it was, out of reach of a tap.
    const bool hasRewards = rewards && !rewards->empty();
    GetNode()->SetActive(hasRewards);
    if (!hasRewards) return;
    _bracketName = std::move(bracketName);
    _bracketThreshold = bracketThreshold;
    _maxUsers = maxUsers;
    // Copied, so that a later tap does not depend on the group that the pointer came from.
    _rewards = *rewards;
    _tooltipContainer = tooltipContainer;
}

void TopRunBracketInfoButtonController::ButtonClicked() {
    auto data = std::make_shared<TopRunRewardsTooltipData>();
    data->Rewards = _rewards;
    data->BracketNameKey = _bracketName;
    data->ThreshHold = _bracketThreshold;
    data->MaxUsers = _maxUsers;
    // Without a container the button's own node stands in for it, so the tooltip has a place
    // either way.
    AppManagers::Tooltips().ForceShowTooltip(TooltipIdentifier::TopRunBracketReward, GetNode(),
                                             _tooltipContainer ? _tooltipContainer.Get() : GetNode(), data);
}

QUARN_DESCRIBE(TopRunBracketWidget) {
    QUARN_FIELD(_bracketNameLabel, Required);
    QUARN_FIELD(_playerScoreTemplate, Required);
    QUARN_FIELD(_playerScoreRoot, Required);
    QUARN_FIELD(_infoButtonController, Required);
}

void TopRunBracketWidget::SetData(const std::string& bracketId, const TopRunGroup& activeTopRun,
                                  Node* tooltipContainer) {
    // Stored before the label is set, because the label's function reads this key through
    // GetLocalizedName.
    _bracketNameKey = AppManagers::TopRun().GetBracketName(bracketId);
    // A function instead of a finished string, so the name can be looked up again later. The Ref
    // keeps the function harmless after the widget is gone, when it returns an empty string.
    _bracketNameLabel->SetText([self = Ref(this)] { return self ? self->GetLocalizedName() : std::string(); });
    const RewardList* rewards = activeTopRun.TryGetBracketRewards(bracketId);
    // An unknown bracket still shows its name but loses its info button, as there is nothing the
    // tooltip could show.
    if (!rewards) {
        UILog().Error("Bracket " + bracketId + " does not exist on this tournament");
        _infoButtonController->GetNode()->SetActive(false);
        return;
    }
    _infoButtonController->SetData(_bracketNameKey, activeTopRun.GetCurrentBracketEntryCondition(bracketId),
                                   activeTopRun.GetCurrentBracketMaxUsers(bracketId), rewards, tooltipContainer);
}

std::string TopRunBracketWidget::GetLocalizedName() const { return Texts().GetString(_bracketNameKey); }

QUARN_DESCRIBE(TopRunBracketRewardTooltip) {
    QUARN_FIELD(_titleLocalized, Required);
    QUARN_FIELD(_descriptionLocalized, Required);
    QUARN_FIELD(_descriptionPointsColor);
    QUARN_FIELD(_descriptionMaxUsersColor);
    QUARN_FIELD(_rewardInfoWidgetTemplate, Required);
    QUARN_FIELD(_spawner, Required);
}

void TopRunBracketRewardTooltip::OnInitialize(const std::shared_ptr<TopRunRewardsTooltipData>& data) {
    for (const RewardPtr& reward : data->Rewards) {
        BaseRewardWidget* entry = _spawner->Spawn(_rewardInfoWidgetTemplate);
        entry->SetData(reward);
        entry->GetNode()->SetActive(true);
        // Remembered so that OnDisable can return the widgets to the spawner; a widget missing
        // from this list would stay behind in the tooltip.
        _rewardInfoWidgets.emplace_back(entry);
    }
    _titleLocalized->SetText([self = Ref(this)] { return self ? self->GetTitle() : std::string(); });
    _descriptionLocalized->SetText([self = Ref(this)] { return self ? self->GetDescription() : std::string(); });
    auto bubble = std::make_shared<GenericTooltipData>();
    // The bubble's own text is empty on purpose: title, description and reward entries carry the
    // content, and the bubble supplies the frame and its arrow.
    bubble->LocalizedText = std::make_shared<TooltipLocalesFunc>([] { return std::string(); });
    bubble->Anchor = TooltipArrowAnchor::TopRight;
    ShowBubble(bubble);
}

void TopRunBracketRewardTooltip::OnDisable() {
    for (const auto& entry : _rewardInfoWidgets) {
        // An entry can be gone by now, hence the test. Clearing the list afterwards keeps the next
        // showing from returning the same widgets twice.
        if (entry) _spawner->Despawn(entry->GetNode());
    }
    _rewardInfoWidgets.clear();
    TooltipBubble::OnDisable();
}

std::string TopRunBracketRewardTooltip::LocalizedBracketName() const {
    return TooltipData ? Texts().GetString(TooltipData->BracketNameKey) : std::string();
}

std::string TopRunBracketRewardTooltip::GetTitle() const {
    return Texts().FormatString(RewardPopoverHeaderAllCaps, Locale::ToUpper(LocalizedBracketName()));
}

// Joins two optional parts, the points needed and the number of places; a number below 1 leaves
// its part empty. With a threshold of 5000 and one place, the points text uses the plural form for
// 5000 and the places text uses the singular key.
std::string TopRunBracketRewardTooltip::GetDescription() const {
    if (!TooltipData) return {};
    std::string score;
    if (TooltipData->ThreshHold >= 1) {
        score = Texts().FormatText(
            Texts().GetPluralForm(RewardPopoverScorePointsKey, static_cast<int>(TooltipData->ThreshHold)),
            "<color=#" + _descriptionPointsColor.ToHtmlRgba() + ">" +
                AppManagers::Localization().FormatNumber(TooltipData->ThreshHold) + "</color>");
    }
    std::string places;
    if (TooltipData->MaxUsers >= 1) {
        places = Texts().FormatString(
            TooltipData->MaxUsers > 1 ? RewardPopoverMaxUsersKeyPlural : RewardPopoverMaxUsersKeySingular,
            _descriptionMaxUsersColor.ToHtmlRgba(), ToFormattedNumber(TooltipData->MaxUsers), LocalizedBracketName());
    }
    return Texts().FormatText("{0} {1}", score, places);
}

QUARN_DESCRIBE(TopRunHeader) {
    QUARN_FIELD(_countryNameLabel, Required);
    QUARN_FIELD(_weekBannerGroup, Required);
    QUARN_FIELD(_weekLabel, Required);
    QUARN_FIELD(_weekEndTime, Required);
    QUARN_FIELD(_daysLeftColor);
    QUARN_FIELD(_loader);
}

void TopRunHeader::OnCreate() {
    // Paired with the removal in OnDestroy; without that, a language change would call a header
    // that no longer exists.
    AppManagers::Localization().OnLocalizationLoaded.AddListener(this, &TopRunHeader::OnLocalizationLoaded);
}

void TopRunHeader::OnDestroy() {
    AppManagers::Localization().OnLocalizationLoaded.RemoveListener(this, &TopRunHeader::OnLocalizationLoaded);
}

void TopRunHeader::OnLocalizationLoaded() {
    // MinValue marks that nothing has been shown yet. Without the reset, GetTimeLeftText would
    // report no change and leave the text in the old language.
    _previousTimeLeft = TimeSpan::MinValue();
    UpdateTimeLeftText();
}

void TopRunHeader::SetHeaderInfo(TopRunGroupPtr group) {
    const std::string country = group ? group->tournamentId : AppManagers::TopRun().CurrentCountry();
    if (_loader) _loader->Request(country);
    _countryNameLabel->SetText(LocalizationHelper::GetCountryName(country));
    // A null group still updates flag and country, taken from the player's current country, but
    // leaves the week data as it was.
    if (!group) return;
    _topRunGroup = std::move(group);
    _weekBannerGroup->SetActive(true);
    _weekLabel->SetText(Texts().FormatString(WeekKey, _topRunGroup->week));
    // Forces the text to be written for the new group, even if its remaining time equals the one
    // last shown.
    _previousTimeLeft = TimeSpan::MinValue();
    UpdateTimeLeftText();
}

void TopRunHeader::HideTimeInfo() { _weekBannerGroup->SetActive(false); }

void TopRunHeader::OnUpdate() { UpdateTimeLeftText(); }

void TopRunHeader::UpdateTimeLeftText() {
    if (!_topRunGroup) return;
    std::string text;
    // Runs on every update, so the label is written only when the shown time has changed.
    if (!GetTimeLeftText(_topRunGroup->TimeLeft(), text)) return;
    // Until the next group arrives, an ended week would read "Ends in" and nothing.
    _weekEndTime->SetText(text.empty() ? Texts().GetString(WeekEndedKey) : Texts().FormatString(TimeLeftKey, text));
}

// Returns whether text was renewed, and remembers the rounded time it stands for. Whole days are
// shown from one day up, minutes rounded up below that. With 3 days 5 hours left it stores exactly
// 3 days and returns false until the day count drops to 2.
bool TopRunHeader::GetTimeLeftText(TimeSpan timeLeft, std::string& text) {
    if (timeLeft.Days() < 1) {
        const double seconds = std::max(0.0, timeLeft.TotalSeconds());
        // Rounding up keeps the display above zero until the week is really over: 90 seconds count
        // as 2 minutes, 1 second as 1 minute. A time already past is first raised to 0.
        const TimeSpan whole = TimeSpan::FromMinutes(std::ceil(seconds / 60.0));
        const bool changed = UIHelper::TryFormatTime(_previousTimeLeft, whole, text, 2);
        _previousTimeLeft = whole;
        return changed;
    }
    const int days = timeLeft.Days();
    if (_previousTimeLeft != TimeSpan::MinValue() && _previousTimeLeft.Days() == days &&
        _previousTimeLeft == TimeSpan::FromDays(days)) {
        return false;
    }
    // The language places the number beside its word, with a space or without.
    text = Texts().FormatText(Texts().GetPluralForm(DaysKey, days),
                              "<color=#" + _daysLeftColor.ToHtmlRgb() + ">" + ToFormattedNumber(days) + "</color>");
    _previousTimeLeft = TimeSpan::FromDays(days);
    return true;
}

QUARN_DESCRIBE(TopRunMedalWidget) {
    QUARN_FIELD(_medalImage, Required);
    QUARN_FIELD(_button, Required);
}

void TopRunMedalWidget::OnCreate() { _button->OnClick.AddListener(this, &TopRunMedalWidget::Clicked); }

void TopRunMedalWidget::Clicked() {
    if (_action) _action();
}

void TopRunMedalWidget::SetMedalSprite(Sprite* sprite) {
    _medalImage->SetSprite(sprite);
    // Hides the whole node, button included, so a player without a medal leaves nothing to tap.
    GetNode()->SetActive(sprite != nullptr);
}

QUARN_DESCRIBE(ScoreWidget) {
    QUARN_FIELD(_meColor);
    QUARN_FIELD(_meTextColor);
    QUARN_FIELD(_alternatingColors);
    QUARN_FIELD(_defaultTextColor);
    QUARN_FIELD(_backgroundImage, Required);
    QUARN_FIELD(_profileImage, Required);
    QUARN_FIELD(_playerNameText, Required);
    QUARN_FIELD(_playerScoreText, Required);
}

void ScoreWidget::BuildWidget(std::shared_ptr<MetaPlayer> metaPlayer, int position) {
    // Drops the load for the previous player first, so a late image does not turn up in a row that
    // now shows someone else.
    _profileImage->ReleaseImageLoad();
    _metaPlayer = std::move(metaPlayer);
    // A name is what a player chose: it is shown as it is, never read as markup.
    _playerNameText->SetRichText(false);
    // The name may take a while to arrive; clearing the text keeps the previous player's name from
    // standing beside the new data.
    _playerNameText->SetText("");
    // Picks a stripe colour by position: with three colours, position 7 gets index 1. An empty
    // list gives white and also avoids a remainder by zero.
    const Color alternating = _alternatingColors.empty()
                                  ? Color::White
                                  : _alternatingColors[static_cast<size_t>(position) % _alternatingColors.size()];
    // Without a player the row keeps its stripe and default text colour, and neither a name nor an
    // image is requested.
    if (!_metaPlayer) {
        UILog().Error(" Metaplayer data null for player in position " + std::to_string(position));
        SetBackgroundColor(alternating);
        SetTextColor(_defaultTextColor);
        return;
    }
    SetBackgroundColor(_metaPlayer->IsMe ? _meColor : alternating);
    SetTextColor(_metaPlayer->IsMe ? _meTextColor : _defaultTextColor);
    UpdateName(_metaPlayer);
    RefreshImage();
}

// Takes the pointer by value because the coroutine keeps its parameters while it waits. A
// reference to _metaPlayer would follow the row to its next player and make the comparison below
// true for the wrong one.
Task<> ScoreWidget::UpdateName(std::shared_ptr<MetaPlayer> player) {
    co_await player->GetName();
    // The row may show another player by now.
    if (_metaPlayer == player) _playerNameText->SetText(player->Name);
}

void ScoreWidget::RefreshImage() {
    if (_metaPlayer) _profileImage->SetData(_metaPlayer, ProfileImageSize::Small, true);
}

void ScoreWidget::OnDestroy() {
    // The image widget may have been destroyed before this row, so it is tested first.
    if (_profileImage) _profileImage->ReleaseImageLoad();
}

void ScoreWidget::SetBackgroundColor(Color color) { _backgroundImage->SetColor(color); }

void ScoreWidget::SetTextColor(Color color) {
    _playerNameText->SetColor(color);
    _playerScoreText->SetColor(color);
}

QUARN_DESCRIBE(TopRunScoreWidget) {
    QUARN_FIELD(_playerMedal, Required);
    QUARN_FIELD(_medalPopupAnchor, Required);
    QUARN_FIELD(_multiplierPopupAnchor, Required);
    QUARN_FIELD(_multiplierWidget);
    QUARN_FIELD(_refreshOnEnable);
    QUARN_METHOD(HandleOnMultiplierClicked);
}

// Null when the row has no player or one of another kind, so callers and callbacks have to expect
// that.
std::shared_ptr<TournamentMetaPlayer> TopRunScoreWidget::TournamentPlayer() const {
    return std::dynamic_pointer_cast<TournamentMetaPlayer>(Player());
}

void TopRunScoreWidget::BuildWidget(std::shared_ptr<MetaPlayer> metaPlayer, int position) {
    // The base call comes first because TournamentPlayer reads the player it stores; the parameter
    // has been moved from and must not be used after it.
    ScoreWidget::BuildWidget(std::move(metaPlayer), position);
    if (const auto player = TournamentPlayer()) {
        _playerScoreText->SetText(Texts().FormatNumber(player->scores.current));
    }
}

void TopRunScoreWidget::SetupMedal(Sprite* medalSprite, PlayerInfoCallback showMedalInfoCallback) {
    _playerMedal->SetMedalSprite(medalSprite);
    // The listener looks up the player when tapped, not now, so a reused row reports the player it
    // shows at that moment.
    _playerMedal->SetMedalClickedListener([self = Ref(this)] {
        if (self) self->HandleOnMedalClicked();
    });
    _medalClickedCallback = std::move(showMedalInfoCallback);
}

void TopRunScoreWidget::SetupMultiplier(PlayerInfoCallback showMultiplierInfoCallback) {
    if (!_multiplierWidget) return;
    const auto player = TournamentPlayer();
    // Reads the player stored by BuildWidget, so the row has to be built first. A row without a
    // tournament player shows a multiplier of 0.
    _multiplierWidget->SetMultiplier(player ? player->GetMultiplier() : 0);
    _multiplierClickedCallback = std::move(showMultiplierInfoCallback);
}

void TopRunScoreWidget::HandleOnMedalClicked() {
    if (_medalClickedCallback) _medalClickedCallback(TournamentPlayer(), _medalPopupAnchor);
}

void TopRunScoreWidget::HandleOnMultiplierClicked() {
    if (_multiplierClickedCallback) _multiplierClickedCallback(TournamentPlayer(), _multiplierPopupAnchor);
}

void TopRunScoreWidget::OnEnable() {
    if (_refreshOnEnable) RefreshWidget();
}

QUARN_DESCRIBE(LeaderboardsScoreWidget) {
    QUARN_FIELD(_playerPositionText, Required);
    QUARN_FIELD(_positionBackground);
    QUARN_FIELD(_collectButton);
    QUARN_FIELD(_playerRunProgressBar);
    QUARN_FIELD(_playerRunProgressBarLabel);
    QUARN_METHOD(CollectFriendRunReward);
}

void LeaderboardsScoreWidget::BuildWidget(std::shared_ptr<MetaPlayer> metaPlayer, int position) {
    // Passed as a copy, not moved, because the casts below still need the pointer.
    ScoreWidget::BuildWidget(metaPlayer, position);
    _friendMetaPlayer = std::dynamic_pointer_cast<FriendMetaPlayer>(metaPlayer);
    // Positions count from 0 but ranks from 1, so the first row shows 1.
    _playerPositionText->SetText(ToFormattedNumber(position + 1));
    const auto leaderboardPlayer = std::dynamic_pointer_cast<LeaderboardMetaPlayer>(metaPlayer);
    _playerScoreText->SetText(Texts().FormatNumber(leaderboardPlayer ? leaderboardPlayer->Highscore : int64_t{0}));
    if (_collectButton) UpdateFriendCollect();
}

void LeaderboardsScoreWidget::UpdateFriendCollect() {
    const bool friendRow = _friendMetaPlayer && !_friendMetaPlayer->IsMe;
    if (!friendRow) {
        if (_playerRunProgressBar) _playerRunProgressBar->GetNode()->SetActive(false);
        if (_collectButton) _collectButton->SetActive(false);
        return;
    }
    const int needed = FriendRunsNeeded();
    // A friend's row shows either the collect button or the progress bar. The player's own row, or
    // one without a friend, has already hidden both above.
    const bool ready = _friendMetaPlayer->IsReadyToCollect(needed);
    if (_collectButton) _collectButton->SetActive(ready);
    if (!_playerRunProgressBar) return;
    _playerRunProgressBar->GetNode()->SetActive(!ready);
    if (ready) return;
    const int64_t since = _friendMetaPlayer->RunsSinceLastCollect();
    if (_playerRunProgressBarLabel)
        _playerRunProgressBarLabel->SetText(Texts().FormatString(FriendRunKey, since, needed));
    // With 3 runs since the last collection and 5 needed, the label gets 3 and 5 and the bar
    // stands at 0.6.
    _playerRunProgressBar->SetValueNormalized(static_cast<float>(since) / static_cast<float>(needed), true);
}

void LeaderboardsScoreWidget::CollectFriendRunReward() {
    if (!_friendMetaPlayer) return;
    // The manager pays whatever it is asked; the button may still be tapped once the runs are used up.
    if (!_friendMetaPlayer->IsReadyToCollect(FriendRunsNeeded())) return;
    AppManagers::Leaderboards().CollectFriendRun(*_friendMetaPlayer);
    // Collecting changes the friend's run count, so the row is evaluated again to swap the button
    // for the progress bar when more runs are needed.
    if (_collectButton) UpdateFriendCollect();
}

// Extends the base colouring to the badge behind the rank, so the highlight of the player's own
// row covers it too.
void LeaderboardsScoreWidget::SetBackgroundColor(Color color) {
    ScoreWidget::SetBackgroundColor(color);
    if (_positionBackground) _positionBackground->SetColor(color);
}

void LeaderboardsScoreWidget::SetTextColor(Color color) {
    ScoreWidget::SetTextColor(color);
    _playerPositionText->SetColor(color);
}

}  // namespace Quarn::Corvane
