// The bar above the menus, with the score multiplier and its tooltip. Only their templates name these classes.

#include "app/app_core.h"
#include "app/app_managers.h"
#include "assets/item_visuals_system.h"
#include "content/data/game_data.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/render/particle_system.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_manager.h"
#include "meta/economy/items/boards_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/not_enough_currency_system.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/framework/effects/ui_animation.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/tooltips/tooltip_templates.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/widgets/time_widgets.h"

namespace Quarn::Corvane {

/// Marks a bonus multiplier, and lets a gained one fly in.
class MultiplierIcon : public Component {
    QUARN_OBJECT(MultiplierIcon, Component)

public:
    void TriggerFlyToAnimation(int amount, ScoreMultiplierType type) {
        // The top bar calls this at each full showing, with 0 when nothing was gained, so that
        // case ends here without any effect.
        if (amount < 1) return;
        _animatedIcon->SetSprite(SystemProvider::GetSystem<UIItemVisualsSystem>()->GetScoreMultiplierIcon(type));
        if (_animatedStarText)
            _animatedStarText->SetText(AppManagers::Localization().FormatText("+{0}", ToFormattedNumber(amount)));
        // The root is hidden outside an animation, so it is switched on before playing.
        // HandleAnimationDone, given as the callback, hides it again.
        _flyToAnimationRoot->SetActive(true);
        if (_uiAnimation) _uiAnimation->Play({}, [this] { HandleAnimationDone(); });
    }

private:
    void OnEnable() override {
        // No listener is attached while the icon is disabled, so a change from that time is caught
        // up on here.
        Refresh();
        // If the icon was disabled in mid-flight, the callback may not have hidden the root, so
        // each enabling starts with it hidden.
        _flyToAnimationRoot->SetActive(false);
        // Takes any arguments and ignores them, so that one handler fits four events with
        // different signatures. A purchase, new game data, another character or another board can
        // each add or remove a bonus.
        const auto refresh = [this](const auto&...) { Refresh(); };
        AppManagers::Shop().PurchaseComplete.AddListener(this, refresh);
        GameDataManager::Instance().OnGameDataProcessed.AddListener(this, refresh);
        AppManagers::Characters().OnSelectedCharacterChanged.AddListener(this, refresh);
        AppManagers::Boards().OnSelectedBoardChanged.AddListener(this, refresh);
    }

    // Mirrors OnEnable event by event. The handlers are lambdas, so they are removed by owner, and
    // an event added above needs its line here too.
    void OnDisable() override {
        AppManagers::Shop().PurchaseComplete.RemoveListeners(this);
        GameDataManager::Instance().OnGameDataProcessed.RemoveListeners(this);
        AppManagers::Characters().OnSelectedCharacterChanged.RemoveListeners(this);
        AppManagers::Boards().OnSelectedBoardChanged.RemoveListeners(this);
    }

    // Shows the second icon only while some bonus applies. The amount does not matter here; the
    // tooltip breaks that down.
    void Refresh() {
        _secondaryMultiplierIcon->GetNode()->SetActive(AppManagers::ScoreMultiplier().HasAnyBonusMultiplier());
    }

    void HandleAnimationDone() {
        _flyToAnimationRoot->SetActive(false);
        // The particles start once the flying icon has gone, as if it had landed.
        if (_particleSystem) _particleSystem->Play();
    }

    Ref<Image> _secondaryMultiplierIcon;
    Ref<Image> _animatedIcon;
    Ref<UIAnimation> _uiAnimation;
    Ref<Text> _animatedStarText;
    Ref<ParticleSystem> _particleSystem;
    Ref<Node> _flyToAnimationRoot;
};
QUARN_DESCRIBE(MultiplierIcon) {
    QUARN_FIELD(_secondaryMultiplierIcon, Required);
    QUARN_FIELD(_animatedIcon, Required);
    QUARN_FIELD(_uiAnimation);
    QUARN_FIELD(_animatedStarText);
    QUARN_FIELD(_particleSystem);
    QUARN_FIELD(_flyToAnimationRoot, Required);
}

// Shows the multiplier and keeps it current between PrepareShow and PrepareHide. A change of the
// multiplier rewrites the label, while the pop event only plays an animation on it. A gained bonus
// is picked up in ViewFullyShown and passed to the MultiplierIcon to fly in, and a press on the
// multiplier opens the breakdown.
class TopMenuBarSlice : public Slice {
    QUARN_OBJECT(TopMenuBarSlice, Slice)

    void PrepareShow() override {
        Base::PrepareShow();
        // The events report only later changes, so the label is filled once before listening.
        RefreshMultiplierLabel();
        _popMultiplierEvent->AddListener(this, &TopMenuBarSlice::HandleOnPopMultiplier);
        AppManagers::ScoreMultiplier().OnScoreMultiplierUpdated.AddListener(this,
                                                                            &TopMenuBarSlice::RefreshMultiplierLabel);
    }

    // The bonus waits until the view is fully shown, so that its flight is not lost in the opening
    // transition.
    void ViewFullyShown() override {
        Base::ViewFullyShown();
        // Leaves before the bonus is taken, because taking it also resets it. A bar that does not
        // show it leaves it for one that does.
        if (!_rewardViewSystem) return;
        int amount = 0;
        ScoreMultiplierType type{};
        // Both values are filled by reference. With no bonus the amount stays at 0 and
        // TriggerFlyToAnimation does nothing.
        AppManagers::ScoreMultiplier().GetAndResetTemporaryBonus(amount, type);
        _multiplierIcon->TriggerFlyToAnimation(amount, type);
    }

    void PrepareHide() override {
        Base::PrepareHide();
        // Taken off at each hiding because PrepareShow adds them at each showing; left on, one
        // event would run its handler more than once.
        _popMultiplierEvent->RemoveListener(this, &TopMenuBarSlice::HandleOnPopMultiplier);
        AppManagers::ScoreMultiplier().OnScoreMultiplierUpdated.RemoveListeners(this);
    }

    void RefreshMultiplierLabel() {
        CoreRunnerManager& run = AppManagers::CoreRunner();
        // During a run the label shows the run's own total, and in the menus the base sum. A total
        // of 30 reads "x30".
        const int value =
            run.IsInActiveRun() ? run.RunMultiplier().TotalValue() : AppManagers::ScoreMultiplier().BaseMultiplierSum();
        _multiplierText->SetText(AppManagers::Localization().FormatText("x{0}", ToFormattedNumber(value)));
    }

    void ShowMultiplierTip() {
        // The tooltip data is left empty because the breakdown reads its figures from the managers
        // when it opens.
        AppManagers::Tooltips().ForceShowTooltip(TooltipIdentifier::ScoreMultiplier, _multiplierIcon->GetNode(),
                                                 _tooltipRoot, std::make_shared<TooltipData>());
    }

    void ShowCurrencyView() { _notEnoughCurrencySystem->Show(CurrencyType::Hoverboards); }
    // The trigger's name must match the one in the animator.
    void HandleOnPopMultiplier() { _multiplierAnimator->SetTrigger("Pop"); }

    Ref<Text> _multiplierText;
    Ref<EventChannel> _popMultiplierEvent;
    Ref<Animator> _multiplierAnimator;
    Ref<MultiplierIcon> _multiplierIcon;
    Ref<ConfigAssetSystem> _rewardViewSystem;  ///< Only a bar that has one shows a gained multiplier.
    Ref<Node> _tooltipRoot;
    Ref<NotEnoughCurrencySystem> _notEnoughCurrencySystem;
};
QUARN_DESCRIBE(TopMenuBarSlice) {
    QUARN_FIELD(_multiplierText, Required);
    QUARN_FIELD(_popMultiplierEvent, Required);
    QUARN_FIELD(_multiplierAnimator, Required);
    QUARN_FIELD(_multiplierIcon, Required);
    QUARN_FIELD(_rewardViewSystem);
    QUARN_FIELD(_tooltipRoot, Required);
    QUARN_FIELD(_notEnoughCurrencySystem, Required);
    QUARN_METHOD(ShowMultiplierTip);
    QUARN_METHOD(ShowCurrencyView);
}

// One line of the breakdown, such as the crew's share. The tooltip calls Initialize each time it
// is filled, and the entry decides whether it shows.
class MultiplierTooltipEntry : public Component {
    QUARN_OBJECT(MultiplierTooltipEntry, Component)

public:
    /// Hides itself for a multiplier of 0, and its timer when there is no time.
    void Initialize(int multiplier, std::optional<TimeSpan> timeLeft) {
        // Set in both directions, so an entry hidden for 0 comes back when a later call brings 5,
        // which then reads "+5".
        GetNode()->SetActive(multiplier > 0);
        if (multiplier < 1) return;
        _multiplierAmount->SetText(AppManagers::Localization().FormatText("+{0}", ToFormattedNumber(multiplier)));
        if (!_timeIndicator) return;
        // The timer is switched on or off first and given a time only if there is one, so a
        // lasting bonus does not show an old countdown.
        _timeIndicator->GetNode()->SetActive(timeLeft.has_value());
        if (timeLeft) _timeIndicator->SetTimeSpan(*timeLeft);
    }

private:
    Ref<UITimeIndicator> _timeIndicator;
    Ref<Text> _multiplierAmount;
};
QUARN_DESCRIBE(MultiplierTooltipEntry) {
    QUARN_FIELD(_timeIndicator);
    QUARN_FIELD(_multiplierAmount, Required);
}

/// Breaks the multiplier down into its sources.
class TopBarMultiplierTip : public SimpleTooltip<TooltipData> {
    QUARN_OBJECT(TopBarMultiplierTip, SimpleTooltip<Corvane::TooltipData>)
    static constexpr const char* HeaderTextId = "ui.crewBonus.tooltip_level";

    // Ignores its data and reads the current values from the managers. The level from missions
    // goes into the header, and each other source gets its own entry, which hides itself at 0.
    void OnInitialize(const std::shared_ptr<Corvane::TooltipData>&) override {
        GetNode()->SetActive(true);
        const ScoreMultiplierManager& multiplier = AppManagers::ScoreMultiplier();
        const LocalizationManager& texts = AppManagers::Localization();
        // The level reached against the highest possible, so 12 of 30 reads "12/30".
        const std::string level = texts.FormatText("{0}/{1}", ToFormattedNumber(multiplier.MissionSetMultiplier()),
                                                   ToFormattedNumber(multiplier.MaxMissionMultiplier()));
        // Only the level is coloured; the translated header in front of it keeps the text's own
        // colour.
        _missionMultiplierText->SetText(texts.FormatText("{0} {1}", texts.GetString(HeaderTextId),
                                                         UIHelper::ColorText(level, _missionTargetColor)));

        std::optional<TimeSpan> timeLeft;
        if (const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt()) {
            // The time is worked out once, when the tooltip opens. With a hunt ending at 18:00 and
            // a client time of 15:30, it is two and a half hours. Without a hunt it stays empty
            // and the entries show no timer.
            timeLeft = hunt->TimeSlot().EndTime - AppCore::Time().ClientTime();
        }
        // A purchased multiplier does not run out, so it gets no time even during a hunt.
        _permanentMultiplierEntry->Initialize(multiplier.PurchasedModifierMultiplier(), {});
        // Crew, character and board bonuses all count down to the end of the same hunt, so they
        // share one value.
        _crewMultiplierEntry->Initialize(multiplier.CrewMultiplierTotal(), timeLeft);
        _characterMultiplierEntry->Initialize(multiplier.GetSelectedCharacterMultiplier(), timeLeft);
        _boardMultiplierEntry->Initialize(multiplier.GetSelectedBoardMultiplier(), timeLeft);
    }

    // A default that the template can replace.
    Color _missionTargetColor = Color::Blue;
    Ref<Text> _missionMultiplierText;
    Ref<MultiplierTooltipEntry> _permanentMultiplierEntry;
    Ref<MultiplierTooltipEntry> _crewMultiplierEntry;
    Ref<MultiplierTooltipEntry> _characterMultiplierEntry;
    Ref<MultiplierTooltipEntry> _boardMultiplierEntry;
};
QUARN_DESCRIBE(TopBarMultiplierTip) {
    QUARN_FIELD(_missionTargetColor);
    QUARN_FIELD(_missionMultiplierText, Required);
    QUARN_FIELD(_permanentMultiplierEntry, Required);
    QUARN_FIELD(_crewMultiplierEntry, Required);
    QUARN_FIELD(_characterMultiplierEntry, Required);
    QUARN_FIELD(_boardMultiplierEntry, Required);
}

}  // namespace Quarn::Corvane
