/*
 * Shows the hunted word, its countdown and the rewards of the streak. WordHuntPanel refreshes the
 * hunt when its tab opens, hands a copy of the profile's state to the word widget and sets up the
 * widgets of the reward days. From then on the word widget polls the hunt instance in OnUpdate
 * through the pointer it was given, so a new word shows without another call from the panel. With
 * _autoFetchState set, the word widget fetches the same data for itself at start.
 */
#include "ui/events/daily/word_hunt_widgets.h"

#include "analytics/crashlytics.h"
#include "app/app_managers.h"
#include "engine/reflection/describe.h"
#include "engine/text/locale.h"
#include "foundation/text/composite_format.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/events/hunts/word_hunt_manager.h"
#include "profile/profile_model.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/ui_log.h"
#include "ui/items/rewards/reward_widgets.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(WordHuntStateWidget) {
    QUARN_FIELD(_frontWordText);
    QUARN_FIELD(_timeLeftText);
    QUARN_FIELD(_letterPickedColor);
    QUARN_FIELD(_letterMissingColor);
    QUARN_FIELD(_currentRewardWidget);
    QUARN_FIELD(_autoFetchState);
}

void WordHuntStateWidget::OnCreate() {
    // The countdown label holds finished text in the old language. Forgetting the last time shown
    // makes the next UpdateTimer format it again.
    AppManagers::Localization().OnLocalizationLoaded.AddListener(this,
                                                                 [this] { _previousTimeLeft = TimeSpan::MinValue(); });
}

void WordHuntStateWidget::OnDestroy() { AppManagers::Localization().OnLocalizationLoaded.RemoveListeners(this); }

void WordHuntStateWidget::OnStart() {
    if (!_autoFetchState) return;
    SetData(std::make_shared<WordHuntModel>(CurrentProfile().WordHunt()), &AppManagers::WordHunt().WordHuntInstance());
}

void WordHuntStateWidget::SetData(std::shared_ptr<WordHuntModel> state, const BaseWordHuntInstanceData* instance) {
    if (!state || !instance) return;
    _cachedState = std::move(state);
    _cachedInstance = instance;
    _cachedWord = instance->CurrentWord;
    if (_cachedWord.empty()) {
        // The instance is cached by now, so OnUpdate picks up a later word. Until then it does not
        // come back here, and the log gets one entry for this call instead of one per frame.
        const CorvaneException missing(
            CompositeFormat("WordHuntState.CurrentWord is null! Letter {0}. Last checked {1}",
                            _cachedState->CurrentLetterIndex, _cachedState->LastCheckedDate.ToString()));
        FirebaseCrashlyticsWrapper::LogException(missing);
        UILog().Error(missing.what());
        return;
    }
    UpdateTimer();
    ShowWordProgress(_cachedWord, _cachedState->CurrentLetterIndex);
    if (_currentRewardWidget && instance->CurrentReward)
        _currentRewardWidget->SetData(instance->CurrentReward, false, true);
}

std::string WordHuntStateWidget::ColoredWord(std::string_view word, int letterIndex, Color picked, Color missing) {
    // A kept index may belong to a longer word than the one shown now.
    const auto split = static_cast<size_t>(std::clamp<ptrdiff_t>(letterIndex, 0, std::ssize(word)));
    // For "HUNT" with index 2, "HU" gets the picked colour, "NT" is appended, and the whole is
    // wrapped in the missing colour, which the inner one overrides. An index of 9 is cut to 4, and
    // -1 is raised to 0.
    return UIHelper::ColorText(UIHelper::ColorText(word.substr(0, split), picked) + std::string(word.substr(split)),
                               missing);
}

void WordHuntStateWidget::ShowWordProgress(std::string_view word, int letterIndex) {
    if (!_frontWordText) return;
    _frontWordText->SetText([text = ColoredWord(Locale::ToUpper(word), letterIndex, _letterPickedColor,
                                                _letterMissingColor)] { return text; });
}

void WordHuntStateWidget::UpdateTimer() {
    if (!_timeLeftText || !_cachedInstance) return;
    const TimeSpan left = TimeSpan::FromSeconds(_cachedInstance->WordHuntTimeLeft());
    std::string text;
    if (UIHelper::TryFormatTime(_previousTimeLeft, left, text, 2)) {
        _timeLeftText->SetText([text] { return text; });
    }
    _previousTimeLeft = left;
}

void WordHuntStateWidget::OnUpdate() {
    if (!_cachedState || !_cachedInstance) return;
    // A hunt that ends on screen leaves no word: what it showed stays until a new word starts.
    if (_cachedInstance->CurrentWord.empty()) return _cachedWord.clear();
    // Clearing the cached word above matters here: if the next hunt brings the same word again,
    // the two still differ and SetData runs.
    if (_cachedInstance->CurrentWord != _cachedWord) return SetData(_cachedState, _cachedInstance);
    UpdateTimer();
}

QUARN_DESCRIBE(WordHuntDayRewardWidget) {
    QUARN_FIELD(_dayStreakText);
    QUARN_FIELD(_rewardWidget, Required);
    QUARN_FIELD(_use3DModel);
    QUARN_FIELD(_currentDayElements);
    QUARN_FIELD(_collectedElements);
}

void WordHuntDayRewardWidget::SetData(const RewardPtr& reward, int streakTarget, bool isMaxStreak) {
    if (reward) _rewardWidget->SetData(reward, _use3DModel, true);
    if (!_dayStreakText) return;
    _dayStreakText->SetText([streakTarget, isMaxStreak] {
        // The day's number goes where each language puts it: "Day 3", "3日目", "第3天"; so does the sign of the last
        // day, which in some languages is a word.
        return AppManagers::Localization().FormatString(isMaxStreak ? LastDayKey : DayKey, streakTarget);
    });
}

// The two flags are independent: once today's word is spelled, today's widget shows both sets of
// elements.
void WordHuntDayRewardWidget::SetRewardStatus(bool isCurrent, bool wasCollected) {
    for (const Ref<Node>& element : _currentDayElements) element->SetActive(isCurrent);
    for (const Ref<Node>& element : _collectedElements) element->SetActive(wasCollected);
}

QUARN_DESCRIBE(WordHuntPanel) {
    QUARN_FIELD(_wordHuntStateWidget, Required);
    QUARN_FIELD(_rewardWidgets);
}

// A completed word is already counted in the streak and is taken off again. With 5 days, a streak
// of 2 before spelling and a streak of 3 after it both give index 2. Longer streaks stay on the
// last index, 4.
int WordHuntPanel::CurrentDay(int streak, int days, bool completed) {
    const int day = streak - (completed ? 1 : 0);
    return day < days ? day : days - 1;
}

bool WordHuntPanel::IsCollected(int day, int streak, int days, bool completed) {
    // Before the last day the streak alone decides. The last day repeats, so a long streak does
    // not prove it won today: with 5 days, a streak of 7 leaves index 4 open until the word is
    // completed.
    if (day < days - 1) return day < streak;
    return completed && CurrentDay(streak, days, completed) == days - 1;
}

void WordHuntPanel::OnEnable() {
    TabbedPanel::OnEnable();
    WordHuntManager& hunt = AppManagers::WordHunt();
    // Comes before the state and the rewards are read, so that both are those of the refreshed
    // hunt.
    hunt.Refresh();
    const WordHuntModel& state = CurrentProfile().WordHunt();
    _wordHuntStateWidget->SetData(std::make_shared<WordHuntModel>(state), &hunt.WordHuntInstance());
    const RewardList rewards = hunt.GetWordHuntRewards();
    const int days = static_cast<int>(rewards.size());
    const bool completed = hunt.WordHuntInstance().HasCompletedHunt();
    const int today = CurrentDay(state.CurrentStreak, days, completed);
    for (int i = 0; i < days && i < std::ssize(_rewardWidgets); ++i) {
        _rewardWidgets[i]->SetData(rewards[i], i + 1, i == days - 1);
        _rewardWidgets[i]->SetRewardStatus(i == today, IsCollected(i, state.CurrentStreak, days, completed));
    }
}

}  // namespace Quarn::Corvane
