/*
 * Fills the challenge popups from the state object that navigation hands them, each time they are
 * about to show. The started popup marks its challenge as seen and leads to the challenge's tab,
 * or closes itself when there is nothing to show. The info slice turns the state into a picture, a
 * title and optional sections, and the popup slice passes its challenge to a shared tab. The
 * reward slice offers a video for multiplied rewards and reports through the state's callback
 * whether it was watched. Granting those rewards is left to that callback.
 */
#include "ui/events/challenges/challenge_popups.h"

#include "ads/ad_placements_manager.h"
#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/rewards_manager.h"
#include "profile/profile_model.h"
#include "ui/ads/ads_button_widget.h"
#include "ui/events/challenges/challenge_states.h"
#include "ui/events/challenges/challenge_widgets.h"
#include "ui/events/challenges/challenges_slice.h"
#include "ui/framework/colours/schema_receivers.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/popups/popup_states.h"
#include "ui/framework/popups/ui_seen_model.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/items/rewards/modular_reward_widget.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ChallengeStartedPopup) {
    QUARN_FIELD(_headerText, Required);
    QUARN_FIELD(_descriptionText, Required);
    QUARN_FIELD(_timeIndicator, Required);
    QUARN_FIELD(_mainImageLoader);
    QUARN_FIELD(_viewButton, Required);
    QUARN_FIELD(_colorReceiver);
}

void ChallengeStartedPopup::PrepareShow() {
    Slice::PrepareShow();
    const auto state = TryGetState<ChallengeStartedPopupStateInfo>();
    if (!state) return;
    // Announced even when it cannot be shown, so that the next start announces the next challenge.
    CurrentProfile().UISeen().MarkChallengePopupAsSeen(state->ChallengeId);
    ChallengeManager& challenges = AppManagers::Challenges();
    _challengeInstance = challenges.GetChallenge(state->ChallengeId);
    const auto ui = challenges.GetChallengeUIData(state->ChallengeId);
    if (!_challengeInstance || !ui) {
        // A null challenge is the signal UpdateSlice closes on, so it is cleared also when the
        // challenge exists but its UI data does not.
        _challengeInstance = nullptr;
        return;
    }
    Populate(*ui);
    // Added only for a popup that has been filled in, and taken off again in PrepareHide.
    _viewButton->OnClick.AddListener(this, &ChallengeStartedPopup::HandleViewClicked);
}

void ChallengeStartedPopup::UpdateSlice() {
    Slice::UpdateSlice();
    // Closing waits here, not in PrepareShow, because navigation may still be busy with showing
    // this popup; it is tried on each update until navigation is ready. _closing then keeps later
    // updates from going back a second time.
    if (_challengeInstance || _closing || !Navigator().IsReadyForNavigation()) return;
    _closing = true;
    Navigator().GoBack();
}

void ChallengeStartedPopup::Populate(const ChallengeUIData& ui) {
    // The title's lambda captures this shared pointer, so the text can be built again without
    // reaching into the popup.
    const ChallengePtr instance = _challengeInstance;
    _timeIndicator->SetTargetTime(AppManagers::Challenges().GetCurrentSetEndDate(instance->ChallengeID));
    _headerText->SetText([instance] { return ChallengeUIHelper::GetChallengeTitle(*instance); });
    // The description is optional: an empty key hides its node, so no text from an earlier use
    // stays visible.
    _descriptionText->GetNode()->SetActive(!ui.PopupTextKey.empty());
    if (!ui.PopupTextKey.empty()) _descriptionText->SetKey(ui.PopupTextKey);
    if (_mainImageLoader) _mainImageLoader->Request(ChallengeUIHelper::GetHeaderIconId(*instance));
    if (_colorReceiver && !ui.HeaderColorSchema.empty()) _colorReceiver->ApplySchema(ui.HeaderColorSchema);
}

void ChallengeStartedPopup::HandleViewClicked() {
    if (!_challengeInstance) return;
    // When there is no route to the tab, the click does nothing and the popup stays open.
    if (auto context = GetNavigationToChallengeTab(_challengeInstance->ChallengeID)) {
        Navigator().QueueAndGoBack(std::move(context));
    }
}

void ChallengeStartedPopup::PrepareHide() {
    Slice::PrepareHide();
    _viewButton->OnClick.RemoveListener(this, &ChallengeStartedPopup::HandleViewClicked);
}

QUARN_DESCRIBE(ChallengeInfoSlice) {
    QUARN_FIELD(_headerText, Required);
    QUARN_FIELD(_defaultTopImageRoot, Required);
    QUARN_FIELD(_cityTopImageRoot, Required);
    QUARN_FIELD(_imageLoader, Required);
    QUARN_FIELD(_currencyAccessRoot, Required);
    QUARN_FIELD(_currencyAccessText, Required);
    QUARN_FIELD(_coinChallengeRoot, Required);
}

void ChallengeInfoSlice::PrepareShow() {
    Slice::PrepareShow();
    std::string city;
    std::string challengeId;
    // These defaults hold when there is no state: free access hides the pass section, and the
    // Daily kind keeps the coin section off.
    bool freeAccess = true;
    ChallengeKind kind = ChallengeKind::Daily;
    ChallengeKind relatedKind = ChallengeKind::None;
    if (const auto state = TryGetState<ChallengeStateInfo>()) {
        // A challenge of "default" is played in the featured city, whose name and picture it shows.
        city = state->TargetCity == ChallengeInstanceData::DefaultCity
                   ? ChallengeUIHelper::ResolveCity(state->TargetCity)
                   : state->TargetCity;
        challengeId = state->ChallengeID;
        kind = state->ChallengeKind;
        relatedKind = state->RelatedChallengeKind;
        // Missing participation data counts as free access, so the section about the pass stays
        // hidden.
        freeAccess = !state->ParticipationData || state->ParticipationData->IsFreeAccess();
    }
    // An empty city selects the default picture and any other the city's, so exactly one of the
    // two roots is active.
    _defaultTopImageRoot->SetActive(city.empty());
    _cityTopImageRoot->SetActive(!city.empty());
    if (city.empty()) {
        // Without a challenge this tells of the daily one, which its defaults describe.
        const std::string key = challengeId.empty() ? std::string(ChallengeInstanceData::DailyChallengeDefaultTitle)
                                                    : "ui." + challengeId + ".header_01";
        // A challenge id of "abc" gives the key "ui.abc.header_01". The lambda keeps the key and
        // not the translated text, so each evaluation looks it up in the current language.
        _headerText->SetText([key] { return AppManagers::Localization().GetString(key); });
    } else {
        // A city of "paris" asks for the image "icon_city_paris_01".
        _imageLoader->Request(fmt::format(fmt::runtime(CityImageFormat), city));
        _headerText->SetText([city] {
            return AppManagers::Localization().FormatString("ui.challenge." + std::string(CityHeaderKey),
                                                            LocalizationHelper::GetCityName(city));
        });
    }
    _currencyAccessRoot->SetActive(!freeAccess);
    if (!freeAccess) {
        _currencyAccessText->SetText([city] {
            return AppManagers::Localization().FormatString(CurrencyAccessKey, LocalizationHelper::GetCityName(city));
        });
    }
    // The coin section appears if either the challenge itself or the one related to it is a meter,
    // so a daily challenge tied to a meter shows it too.
    _coinChallengeRoot->SetActive(kind == ChallengeKind::Meter || relatedKind == ChallengeKind::Meter);
}

QUARN_DESCRIBE(ChallengePopupSlice) {
    QUARN_FIELD(_genericChallengeTab, Required);
    QUARN_FIELD(_flyingSpritesCameraSpace);
}

void ChallengePopupSlice::PrepareShow() {
    Slice::PrepareShow();
    const auto state = TryGetState<ChallengeStateInfo>();
    if (!state) return;
    // The tab is initialized before its node is switched on, so it does not appear with old
    // content. Without a state the method has already returned and the tab is left as it was.
    _genericChallengeTab->Initialize(AppManagers::Challenges().GetChallenge(state->ChallengeID), nullptr, nullptr,
                                     _flyingSpritesCameraSpace, state->accessEnabled);
    _genericChallengeTab->GetNode()->SetActive(true);
}

QUARN_DESCRIBE(ChallengeAdRewardSlice) {
    QUARN_FIELD(_rewardWidgets);
    QUARN_FIELD(_adsButton, Required);
    QUARN_FIELD(_watchAdText, Required);
    QUARN_METHOD(ClaimBasicReward);
}

void ChallengeAdRewardSlice::PrepareShow() {
    Slice::PrepareShow();
    _adsButton->Initialize(
        AppManagers::AdPlacements().GetAdPlacementData(AdPlacementOptionsId::ChallengeRewardDoublerID),
        RequestType::Single);
    _adsButton->OnWatchedAdSuccess.AddListener(this, &ChallengeAdRewardSlice::OnAdDonePlaying);
    std::vector<std::shared_ptr<RewardWithFallback>> rewards;
    if (const auto state = TryGetState<ChallengeAdrewardStateInfo>()) {
        _callback = state->Callback;
        _multiplier = state->Multiplier;
        rewards = state->Rewards;
    }
    // Copied to a local so that the text's lambda does not hold on to the slice.
    const int multiplier = _multiplier;
    _watchAdText->SetText([multiplier] {
        const LocalizationManager& texts = AppManagers::Localization();
        // Doubling has a text of its own; a multiplier of 3 is put into the general one as a
        // formatted number.
        return multiplier == 2 ? texts.GetString("ui.rewardDetails.getDoubleMultiplier")
                               : texts.FormatString("ui.common.getVariableX", ToFormattedNumber(multiplier));
    });
    const RewardsManager& available = AppManagers::Rewards();
    // Stops at the shorter list: five rewards and three widgets show the first three. Entries must
    // not be null, as each is dereferenced at once.
    for (size_t i = 0; i < rewards.size() && i < _rewardWidgets.size(); ++i) {
        const RewardWithFallback& entry = *rewards[i];
        _rewardWidgets[i]->GetNode()->SetActive(true);
        const bool usable = entry.Reward && available.IsRewardAvailable(*entry.Reward);
        // The fallback replaces a reward that is missing or not available. With no fallback the
        // original is passed on even if it is unavailable, and that may be null when the entry
        // holds neither.
        _rewardWidgets[i]->SetData(usable || !entry.FallbackReward ? entry.Reward : entry.FallbackReward);
    }
}

void ChallengeAdRewardSlice::OnAdDonePlaying() { Close(true); }

void ChallengeAdRewardSlice::ClaimBasicReward() { Close(false); }

void ChallengeAdRewardSlice::Close(bool watchedAd) {
    Navigator().GoBack();
    // The callback is cleared before it runs, so a second Close, even one made from inside it,
    // cannot report twice. It is told true for a watched video and false for the basic reward.
    if (auto callback = std::exchange(_callback, nullptr)) callback(watchedAd);
}

}  // namespace Quarn::Corvane
