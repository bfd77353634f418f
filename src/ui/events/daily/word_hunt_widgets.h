#pragma once

#include "engine/core/color.h"
#include "engine/core/date_time.h"
#include "meta/economy/economy_types.h"
#include "meta/events/hunts/letter_hunt_models.h"
#include "ui/framework/navigation/tabbed_slice.h"

namespace Quarn::Corvane {

class BaseWordHuntInstanceData;
class RewardItemWidget;
class RichTextLocalized;

/// A word with its picked letters in one colour and the rest in another, the time until the next word, and what
/// spelling it wins. It follows a new word by itself.
class WordHuntStateWidget : public Component {
    QUARN_OBJECT(WordHuntStateWidget, Component)

public:
    /// Ignores a null state. The instance must outlive the widget.
    void SetData(std::shared_ptr<WordHuntModel> state, const BaseWordHuntInstanceData* instance);
    void ShowWordProgress(std::string_view word, int letterIndex);
    /// The word in two colours; the index is kept within the word.
    static std::string ColoredWord(std::string_view word, int letterIndex, Color picked, Color missing);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void UpdateTimer();

    Ref<RichTextLocalized> _frontWordText;
    Ref<RichTextLocalized> _timeLeftText;
    Color _letterPickedColor = Color::Yellow;
    Color _letterMissingColor = Color::Blue;
    Ref<RewardItemWidget> _currentRewardWidget;
    bool _autoFetchState = false;
    std::shared_ptr<WordHuntModel> _cachedState;
    const BaseWordHuntInstanceData* _cachedInstance = nullptr;
    std::string _cachedWord;
    TimeSpan _previousTimeLeft = TimeSpan::MinValue();
};

/// One day of the word hunt's rewards: its number, and whether it is today's or already won.
class WordHuntDayRewardWidget : public Component {
    QUARN_OBJECT(WordHuntDayRewardWidget, Component)

public:
    static constexpr const char* DayKey = "ui.time.day";
    /// The last day, whose reward holds for every longer streak too: "Day 5+", "5日目以降".
    static constexpr const char* LastDayKey = "ui.wordHunt.lastDay";

    void SetData(const RewardPtr& reward, int streakTarget, bool isMaxStreak);
    void SetRewardStatus(bool isCurrent, bool wasCollected);

private:
    Ref<RichTextLocalized> _dayStreakText;
    Ref<RewardItemWidget> _rewardWidget;
    bool _use3DModel = false;
    std::vector<Ref<Node>> _currentDayElements;
    std::vector<Ref<Node>> _collectedElements;
};

/// The word hunt's tab: today's word and the rewards of the streak's days.
class WordHuntPanel : public TabbedPanel {
    QUARN_OBJECT(WordHuntPanel, TabbedPanel)

public:
    /// Which day is today's, and whether a day's reward is won, for a streak, a number of days and today's word.
    static int CurrentDay(int streak, int days, bool completed);
    static bool IsCollected(int day, int streak, int days, bool completed);

protected:
    void OnEnable() override;

private:
    Ref<WordHuntStateWidget> _wordHuntStateWidget;
    std::vector<Ref<WordHuntDayRewardWidget>> _rewardWidgets;
};

}  // namespace Quarn::Corvane
