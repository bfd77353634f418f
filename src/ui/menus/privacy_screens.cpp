// The screens that ask for the player's age and consent. Only their templates name them.

#include "analytics/analytics_manager.h"
#include "analytics/events/app_events.h"
#include "app/app_managers.h"
#include "app/data_protection.h"
#include "app/startup/startup_states.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/core/date_time.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/reflection/describe.h"
#include "engine/text/locale.h"
#include "localization/localization_helper.h"
#include "platform/platform.h"
#include "profile/models/data_consent_model.h"
#include "profile/profile_manager.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/lists/scrolling_selector.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/widgets/text_widgets.h"

namespace Quarn::Corvane {

/// Stores its answer in the profile, goes back, and only then tells whoever waits.
class PrivacySlice : public Slice {
    QUARN_OBJECT(PrivacySlice, Slice)

protected:
    void PrepareShow() override {
        Base::PrepareShow();
        // The region label is optional, unlike the fields marked Required further down, hence the
        // null check.
        if (_regionText) _regionText->SetText(CurrentProfile().DataConsent().Region);
    }

    // Derived screens store the answer before they call this, because the callback may go straight
    // on to read it.
    void Close() {
        // The callback is moved out before anything else happens. That empties the member, so a
        // second Close cannot report twice, and the local copy stays valid even if going back or
        // the callback itself changes this screen.
        const std::function<void()> onClosed = std::exchange(_onClosed, {});
        UIManager::Instance()->NavigationManager()->GoBack();
        if (onClosed) onClosed();
    }

    // Set by the derived PrepareShow from the navigation state; empty when nobody waits for the
    // answer.
    std::function<void()> _onClosed;

private:
    Ref<Text> _regionText;
};
QUARN_DESCRIBE(PrivacySlice) { QUARN_FIELD(_regionText); }

// Holds the chosen age and keeps the label and the confirm button in step with it. Dragging, the
// arrow keys and the birth date wheels all act on the slider, whose OnValueChanged leads to
// UpdateSelection, the one place where _age is set.
class AgeSelectionSlider : public Component {
    QUARN_OBJECT(AgeSelectionSlider, Component)

public:
    /// 0 until the slider moves.
    int Age() const { return _age; }

private:
    static constexpr float MaxAge = DataConsentModel::HighestAge;
    static constexpr const char* PlusText = "+";
    static constexpr float KeyRepeatDelay = 0.4f;      ///< Real seconds.
    static constexpr float KeyRepeatInterval = 0.06f;  ///< Real seconds.

    void OnStart() override {
        _slider->OnValueChanged.AddListener(this, &AgeSelectionSlider::UpdateSelection);
        // No answer has been given yet, so there is nothing to confirm until UpdateSelection sees
        // an age above 0.
        _confirmButton->SetIsDisabled(true);
    }

    // The arrow keys step through the ages, and go on stepping while held.
    void OnUpdate() override {
        // Right or Up counts +1 and Left or Down -1, so opposite keys cancel out to 0. Taking the
        // Input function as a parameter applies the same rule to held and to newly pressed keys.
        const auto direction = [](bool (*key)(Key)) {
            return (key(Key::Right) || key(Key::Up) ? 1 : 0) - (key(Key::Left) || key(Key::Down) ? 1 : 0);
        };
        const int held = direction(&Input::KeyHeld);
        const int pressed = direction(&Input::KeyDown);
        // Asked separately from the direction, because two opposite keys pressed in one frame are
        // a new press although pressed is 0.
        const bool isNewPress = Input::KeyDown(Key::Right) || Input::KeyDown(Key::Up) || Input::KeyDown(Key::Left) ||
                                Input::KeyDown(Key::Down);
        // A key let go again within one slow frame is no longer held, and its press still counts.
        const int step = isNewPress ? pressed : held;
        // A new press starts the wait afresh, and letting go clears it. Unscaled time keeps the
        // repeat rate the same when the game's time is slowed or paused.
        _heldTime = held == 0 || isNewPress ? 0.0f : _heldTime + Time::UnscaledDeltaTime();
        // A press steps at once; a held key steps again only after the delay.
        if (step == 0 || !(isNewPress || _heldTime >= KeyRepeatDelay)) return;
        // Taking off one interval, instead of clearing the time, makes the next step due after
        // 0.06 s and not after the whole delay: a step at 0.41 leaves 0.35, and the next comes
        // when the time is back at 0.40.
        if (!isNewPress) _heldTime -= KeyRepeatInterval;
        // The keys reach the slider only while its screen is the current view, so it does not move
        // behind another one.
        const Slice* slice = GetNode()->GetComponentInParent<Slice>();
        if (slice && slice->IsInCurrentView()) _slider->SetValue(static_cast<float>(_age + step));
    }

    void UpdateSelection(float number) {
        // The slider works in floats, so the value is rounded to whole years: 17.6 becomes 18.
        _age = Math::RoundToInt(number);
        // The highest age stands for itself and everything above it, so it is shown with a plus
        // sign.
        _ageText->SetText(
            AppManagers::Localization().FormatText("{0}{1}", ToFormattedNumber(_age), number < MaxAge ? "" : PlusText));
        // Age 0 means no answer, so moving the slider back to 0 locks the button again.
        _confirmButton->SetIsDisabled(_age == 0);
    }

    Ref<Slider> _slider;
    Ref<Text> _ageText;
    Ref<QUARNButton> _confirmButton;
    int _age = 0;
    float _heldTime = 0.0f;  ///< Real seconds that an arrow key has been held.
};
// The Required fields are used above without null checks, so a template must supply all three.
QUARN_DESCRIBE(AgeSelectionSlider) {
    QUARN_FIELD(_slider, Required);
    QUARN_FIELD(_ageText, Required);
    QUARN_FIELD(_confirmButton, Required);
}

class AgeGateSlice : public PrivacySlice {
    QUARN_OBJECT(AgeGateSlice, PrivacySlice)

    void PrepareShow() override {
        Base::PrepareShow();
        // Without a state the screen still works; it just has nobody to tell when it closes.
        if (const auto state = TryGetState<AgeGateStateInfo>()) _onClosed = state->OnAgeProvided;
        _ageSlider->GetNode()->SetActive(true);
    }

    // Called by name from the template, through its entry in QUARN_DESCRIBE, as is SkipChecks,
    // which takes the age directly instead of reading the slider.
    void HandleAgeConfirmed() { SkipChecks(_ageSlider->Age()); }

    void SkipChecks(int age) {
        // The age must be set before Close, whose callback may already depend on it.
        AppManagers::DataProtection().SetUserAge(age);
        Close();
    }

    Ref<AgeSelectionSlider> _ageSlider;
};
QUARN_DESCRIBE(AgeGateSlice) {
    QUARN_FIELD(_ageSlider, Required);
    QUARN_METHOD(HandleAgeConfirmed);
    QUARN_METHOD(SkipChecks);
}

class DataConsentSlice : public PrivacySlice {
    QUARN_OBJECT(DataConsentSlice, PrivacySlice)

    void PrepareShow() override {
        Base::PrepareShow();
        if (const auto state = TryGetState<DataConsentStateInfo>()) {
            _onClosed = state->OnConsentProvided;
            // Decides in HandleConsentChosen who receives the answer; it stays false when no state
            // ever comes with the navigation.
            _handleAttConsent = state->HandleAttConsent;
        }
        _consentPanel->SetActive(true);
    }

    void HandleConsentChosen(bool consentGiven) {
        const ConsentStatus status = consentGiven ? ConsentStatus::Given : ConsentStatus::Refused;
        // With the flag set the answer goes through the DataProtection manager, otherwise straight
        // into the profile's consent model. Either way it is stored before Close runs the
        // callback.
        if (_handleAttConsent) {
            AppManagers::DataProtection().SetConsent(status);
        } else {
            CurrentProfile().DataConsent().SetConsent(status);
        }
        Close();
    }

    Ref<Node> _consentPanel;
    bool _handleAttConsent = false;
};
QUARN_DESCRIBE(DataConsentSlice) {
    QUARN_FIELD(_consentPanel, Required);
    QUARN_METHOD(HandleConsentChosen);
}

class DataHandlingSlice : public PrivacySlice {
    QUARN_OBJECT(DataHandlingSlice, PrivacySlice)

    void PrepareShow() override {
        Base::PrepareShow();
        if (const auto state = TryGetState<DataHandlingStateInfo>()) _onClosed = state->OnInformationSeen;
        _dataHandlingPanel->SetActive(true);
    }

    // This screen only informs, so there is no answer to store before closing.
    void HandleDataHandlingDismissed() { Close(); }

    Ref<Node> _dataHandlingPanel;
};
QUARN_DESCRIBE(DataHandlingSlice) {
    QUARN_FIELD(_dataHandlingPanel, Required);
    QUARN_METHOD(HandleDataHandlingDismissed);
}

/// Opens the links of its text, of which the first is the terms of use.
class DataHandlingPanel : public Component {
    QUARN_OBJECT(DataHandlingPanel, Component)

    void OnEnable() override { _clickLink->OnLinkClicked.AddListener(this, &DataHandlingPanel::HandleOnLinkClicked); }
    // Undoes the registration of OnEnable, so switching the panel off and on does not leave two
    // listeners and report a click twice. The link component may already be gone when the screen
    // is torn down, hence the check.
    void OnDisable() override {
        if (_clickLink) _clickLink->OnLinkClicked.RemoveListeners(this);
    }

    void HandleOnLinkClicked(const std::string& link, int linkIndex) {
        // Any link after the first counts as the privacy policy. The click is reported before the
        // scheme is looked at, so a link that is not opened is reported too.
        Report(linkIndex == 0 ? DataHandlingEvent::TermsOfUse : DataHandlingEvent::PrivacyPolicy);
        // The links come with translated texts: only web pages are opened, in the browser.
        const std::string scheme = Locale::ToLower(link.substr(0, link.find(':')));
        // Lowercasing lets "HTTPS" match as well. In a link without a colon the whole text is
        // taken as the scheme, so it matches neither and nothing opens.
        if (scheme == "https" || scheme == "http") Platform::Current().Ui().OpenUrl(link);
    }

    // Called by name from the template; it only reports, and closing the screen is left to
    // DataHandlingSlice.
    void SendDataHandlingConfirmEvent() { Report(DataHandlingEvent::Confirm); }

    static void Report(std::string_view action) {
        AppManagers::Analytics().LogEvent(DataHandlingEvent().Configure(action));
    }

    Ref<RichTextClickLink> _clickLink;
};
QUARN_DESCRIBE(DataHandlingPanel) {
    QUARN_FIELD(_clickLink, Required);
    QUARN_METHOD(SendDataHandlingConfirmEvent);
}

/// Shows part of a screen only with consent ("full") or only without it ("reduced").
class DataConsentSensitiveUIElement : public Component {
    QUARN_OBJECT(DataConsentSensitiveUIElement, Component)

public:
    QUARN_NESTED_ENUM(VisibilityType, Default, OnlyOnReduced, OnlyOnFull, OnlyOnReducedAboveLegalAge);

private:
    void OnCreate() override {
        // Applied once right away, since the event only tells of later changes; afterwards the
        // element follows the consent while the screen is open.
        UpdateVisibility();
        CurrentProfile().DataConsent().OnConsentStatusChanged.AddListener(
            this, &DataConsentSensitiveUIElement::UpdateVisibility);
    }

    // Whatever is not given consent counts as reduced. For a player below the legal age who has
    // not consented, OnlyOnReduced is shown while OnlyOnFull and OnlyOnReducedAboveLegalAge are
    // hidden.
    bool ShouldBeDisplayed() const {
        const bool isGiven = CurrentProfile().DataConsent().IsConsentGiven();
        switch (_visibility) {
            case VisibilityType::Default:
                return true;
            case VisibilityType::OnlyOnReduced:
                return !isGiven;
            case VisibilityType::OnlyOnFull:
                return isGiven;
            case VisibilityType::OnlyOnReducedAboveLegalAge:
                return !isGiven && AppManagers::DataProtection().IsOfLegalAgeForConsent();
        }
        // Reached only by a value outside the enum, which leaves the element visible.
        return true;
    }

    void UpdateVisibility() { _visibleRoot->SetActive(ShouldBeDisplayed()); }

    Ref<Node> _visibleRoot;
    VisibilityType _visibility = VisibilityType::Default;
};
QUARN_DESCRIBE(DataConsentSensitiveUIElement) {
    QUARN_FIELD(_visibleRoot, Required);
    QUARN_FIELD(_visibility);
}

/// A row of a scrolling month or year selector.
class AgeScrollEntry : public ScrollingSelectorElement {
    QUARN_OBJECT(AgeScrollEntry, ScrollingSelectorElement)

public:
    // Months count from 1, which matches the wheel's indices, where 0 is the blank row.
    void ShowMonth(int month) { _text->SetText(LocalizationHelper::GetMonthText(month)); }
    void ShowYear(int year) { _text->SetText(std::to_string(year)); }
    void ShowBlank() { _text->SetText(_blankText); }

private:
    Ref<Text> _text;
    std::string _blankText = "----";
};
QUARN_DESCRIBE(AgeScrollEntry) {
    QUARN_FIELD(_text, Required);
    QUARN_FIELD(_blankText);
    QUARN_METHOD(ShowMonth);
    QUARN_METHOD(ShowYear);
    QUARN_METHOD(ShowBlank);
}

/// Two wheels, the month and the year of birth, that answer the age slider for the player: once both are chosen the
/// slider moves to the age they give. Moving the slider by hand empties them again. The first entry of each is blank.
class BirthDateSelector : public Component {
    QUARN_OBJECT(BirthDateSelector, Component)

    void OnStart() override {
        // Taken once, so the years on the wheel and the age worked out from them rest on the same
        // date even if midnight passes.
        _today = DateTime::Today();
        _slider->OnValueChanged.AddListener(this, &BirthDateSelector::HandleSliderMoved);
        // One blank row and twelve months, so the row index is also the number of the month.
        _monthSelector->Setup(
            13,
            [](UIRecycleScrollingElement& element, int index) {
                // The reference form of dynamic_cast throws if the template's row is not an
                // AgeScrollEntry.
                auto& entry = dynamic_cast<AgeScrollEntry&>(element);
                if (index == 0) {
                    entry.ShowBlank();
                } else {
                    entry.ShowMonth(index);
                }
            },
            0);
        // One row more than _years, for the blank. The rows are filled as they are needed, so the
        // callback keeps this pointer to work out its year.
        _yearSelector->Setup(
            _years + 1,
            [this](UIRecycleScrollingElement& element, int index) {
                auto& entry = dynamic_cast<AgeScrollEntry&>(element);
                if (index == 0) {
                    entry.ShowBlank();
                } else {
                    entry.ShowYear(YearAt(index));
                }
            },
            0);
    }

    /// The newest year comes first, after the blank.
    int YearAt(int index) const { return _today.Year() + 1 - index; }

    void HandleDateChosen(int /*index*/) {
        // Emptying the wheels can report a new choice for each of them. Acting on it would set the
        // slider to 0 and wipe out the age the player has just picked by hand.
        if (_isEmptying) return;
        const int month = _monthSelector->SelectedElementIndex();
        const int yearIndex = _yearSelector->SelectedElementIndex();
        // Stays 0 while either wheel is blank, which the age slider takes as no answer.
        int age = 0;
        if (month > 0 && yearIndex > 0) {
            // Only the month is known, so a birthday in the current month counts as past. In June
            // 2024 a birth in September 2010 gives 13 and one in June 2010 gives 14. September
            // 2024 would give -1, which is raised to 0.
            const bool isBirthdayToCome = month > _today.Month();
            age = std::max(_today.Year() - YearAt(yearIndex) - (isBirthdayToCome ? 1 : 0), 0);
        }
        // Setting the slider raises its OnValueChanged, and without this flag HandleSliderMoved
        // would take that for the player's hand and empty the wheels just chosen.
        _isSettingSlider = true;
        // The year wheel can reach further back than the slider, so the age is cut to the slider's
        // maximum.
        _slider->SetValue(std::min(static_cast<float>(age), _slider->MaxValue()));
        _isSettingSlider = false;
    }

    void HandleSliderMoved(float /*value*/) {
        if (_isSettingSlider) return;
        // Set around both snaps, so that HandleDateChosen ignores them.
        _isEmptying = true;
        _monthSelector->SnapToElement(0);
        _yearSelector->SnapToElement(0);
        _isEmptying = false;
    }

    Ref<ScrollingSelector> _monthSelector;
    Ref<ScrollingSelector> _yearSelector;
    Ref<Slider> _slider;
    int _years = 100;  ///< How far back the year wheel goes.

    DateTime _today;
    // This flag and _isEmptying break the loop between wheels and slider, each of which changes
    // the other. They work because the changes are reported during the call that makes them.
    bool _isSettingSlider = false;
    bool _isEmptying = false;
};
// _years can be set in the template; OnStart reads it when it fills the year wheel.
QUARN_DESCRIBE(BirthDateSelector) {
    QUARN_FIELD(_monthSelector, Required);
    QUARN_FIELD(_yearSelector, Required);
    QUARN_FIELD(_slider, Required);
    QUARN_FIELD(_years);
    QUARN_METHOD(HandleDateChosen);
}

}  // namespace Quarn::Corvane
