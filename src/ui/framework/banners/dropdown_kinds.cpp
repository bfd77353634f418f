/*
 * Turns game data into what each kind of banner shows, by writing texts, pictures and colours into
 * the widgets described as fields. One banner object serves many showings, so whatever a showing
 * sets must be set again or cleared by the next one. Nothing here makes a banner visible or picks
 * its moment; an Initialize only prepares the content for the Show that follows.
 */
#include "ui/framework/banners/dropdown_kinds.h"

#include "app/app_managers.h"
#include "assets/item_visuals_system.h"
#include "assets/season_token_loaders.h"
#include "content/data/challenge_data.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/text/locale.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/competitions/challenges/challenge_instance.h"
#include "meta/events/achievements/achievement.h"
#include "meta/events/missions/missions_model.h"
#include "ui/framework/colours/data_receivers.h"
#include "ui/framework/colours/schema_collection.h"
#include "ui/framework/effects/currency_image.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/widgets/reward_widget.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(GenericDropdown) { QUARN_FIELD(_labelText, Required); }

void GenericDropdown::Initialize(std::string text) { _labelText->SetText(std::move(text)); }

QUARN_DESCRIBE(ChallengeDropdown) {
    QUARN_FIELD(_infoText, Required);
    QUARN_FIELD(_iconLoader, Required);
    QUARN_FIELD(_milestoneColorReceiver, Required);
}

void ChallengeDropdown::Initialize(const ChallengeData& challenge) {
    // The display data is used without a check, so a challenge passed here must have it.
    const MilestoneDisplayData& display = *challenge.MilestoneDisplayData;
    const LocalizationManager& texts = AppManagers::Localization();
    // Only a challenge that is not the default one has its title worked into the text; the
    // default's string is used as it stands.
    const std::string text =
        challenge.Default
            ? texts.GetString(display.DropdownTextKey)
            : texts.FormatString(display.DropdownTextKey, GetChallengeTitle(challenge.UI.get(), challenge.TargetCity));
    // The callback holds a finished copy of the text, so it does not depend on the challenge after
    // this call.
    _infoText->SetText([text] { return text; });
    _iconLoader->Request(display.ImageId);
    // The defaults are applied explicitly because an earlier challenge may have left its own
    // colours on this banner.
    if (display.SchemaId.empty()) {
        _milestoneColorReceiver->ApplyDefaultColors();
    } else if (const auto* schema =
                   UIManager::Instance()->Schemas()->Get<ChallengeWidgetColorSchema>(display.SchemaId)) {
        _milestoneColorReceiver->ApplySchema(schema);
    }
}

QUARN_DESCRIBE(SeasonHuntRewardDropdown) {
    QUARN_FIELD(_imageLoader, Required);
    QUARN_FIELD(_message, Required);
}

void SeasonHuntRewardDropdown::Initialize(std::string message) {
    if (!message.empty()) _message->SetText(std::move(message));
    // The token is requested at each showing, even when the message stays the same.
    _imageLoader->LoadToken();
}

QUARN_DESCRIBE(CurrencyDropdown) {
    QUARN_FIELD(_image, Required);
    QUARN_FIELD(_headerText, Required);
    QUARN_FIELD(_descriptionText, Required);
}

void CurrencyDropdown::Initialize(const Currency& currency, int amount) {
    _image->SetCurrency(currency.CurrencyType);
    // The header is the same for every currency; the picture and the description depend on its
    // type.
    _headerText->SetText(LocalizationHelper::GetUIDropdownText("youReceived"));
    _descriptionText->SetText(LocalizationHelper::GetCurrencyGainedText(currency.CurrencyType, amount));
}

QUARN_DESCRIBE(RewardDropdown) {
    QUARN_FIELD(_rewardItem, Required);
    QUARN_FIELD(_showReward);
    QUARN_FIELD(_message, Required);
}

void RewardDropdown::Initialize(const RewardPtr& data, std::string message) {
    // With the flag off the reward widget is left alone, and only the message can change.
    if (_showReward) _rewardItem->SetFlatData(data, true);
    if (!message.empty()) _message->SetText(std::move(message));
}

QUARN_DESCRIBE(MissionCompleteDropdown) {
    QUARN_FIELD(_missionDescription, Required);
    QUARN_FIELD(_missionTargetColor);
}

void MissionCompleteDropdown::Initialize(const MissionEntry& mission) {
    // The description is built inside the callback from copies of the mission and the colour, so
    // the callback needs neither the caller's mission nor this banner.
    _missionDescription->SetText([mission, color = _missionTargetColor] {
        return LocalizationHelper::GetMissionDescription(mission.Target, mission.Condition, mission.Goal, color);
    });
}

QUARN_DESCRIBE(MissionSetCompleteDropdown) {
    QUARN_FIELD(_storyReward, Required);
    QUARN_FIELD(_repeatableReward, Required);
    QUARN_FIELD(_rewardItemWidget, Required);
}

void MissionSetCompleteDropdown::Initialize(const RewardPtr& reward) {
    // Both nodes are set every time, since the last showing may have left the other one on.
    // Exactly one is on afterwards: the story's for null, the repeatable one for a reward.
    _storyReward->SetActive(reward == nullptr);
    _repeatableReward->SetActive(reward != nullptr);
    if (reward) _rewardItemWidget->SetFlatData(reward, false);
}

QUARN_DESCRIBE(UserWarningDropdown) {
    QUARN_FIELD(_headerText, Required);
    QUARN_FIELD(_descriptionText, Required);
    QUARN_FIELD(_imageLoader, Required);
    QUARN_FIELD(_imageContainer, Required);
}

void UserWarningDropdown::Initialize(const UserWarning& info) {
    // Kept for Equals, by which the panel recognises a warning that is already up.
    _info = info;
    _headerText->SetText(info.Header);
    _descriptionText->SetText(info.Description);
    // Cleared first, so that the picture of the previous warning does not stay when this one has
    // no key or is still loading.
    _imageLoader->Clear();
    _imageContainer->SetActive(!info.ImageKey.empty());
    if (!info.ImageKey.empty()) _imageLoader->Request(info.ImageKey);
}

QUARN_DESCRIBE(WordHuntProgressDropdown) {
    QUARN_FIELD(_wordText, Required);
    QUARN_FIELD(_letterPickedColor);
    QUARN_FIELD(_letterMissingColor);
}

void WordHuntProgressDropdown::Initialize(std::string_view word, int letterIndex) {
    const std::string letters = Locale::ToUpper(word);
    // The clamp keeps both substr calls in range, and it is taken from the upper-case text because
    // that is the text being cut. For "hunt", 2 gives "HU" picked and "NT" missing; 9 becomes 4
    // and leaves the second part empty; -1 becomes 0.
    const auto picked = static_cast<size_t>(std::clamp<ptrdiff_t>(letterIndex, 0, std::ssize(letters)));
    _wordText->SetText(UIHelper::ColorText(letters.substr(0, picked), _letterPickedColor) +
                       UIHelper::ColorText(letters.substr(picked), _letterMissingColor));
}

QUARN_DESCRIBE(AchievementCompleteDropdown) {
    QUARN_FIELD(_headerText, Required);
    QUARN_FIELD(_descriptionText, Required);
    QUARN_FIELD(_tierImage, Required);
    QUARN_FIELD(_uiItemVisualsSystem, Required);
}

void AchievementCompleteDropdown::Initialize(const Achievement& achievement) {
    // The icon is looked up by one less than the active tier: tier 3 asks for 2, tier 1 for 0.
    _tierImage->SetSprite(_uiItemVisualsSystem->GetAchievementTierIcon(achievement.GetCurrentActiveTier() - 1));
    _headerText->SetText(LocalizationHelper::GetAchievementTitle(achievement.Definition->Type));
    _descriptionText->SetText(LocalizationHelper::GetCommonText(CompleteText));
}

}  // namespace Quarn::Corvane
