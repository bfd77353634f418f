/*
 * Declares the events about the app's life cycle, consent, accounts, screens and first-time steps.
 * Each class fixes its event name in the constructor and takes its values in Configure, so a
 * caller makes one, configures it and logs the reference it gets back. The constants beside some
 * classes are the texts meant for their free-form string arguments. SendFTUEStepEvent is the
 * exception, a component that sends an FTUEStepEvent for the screen it sits on.
 */
#pragma once

#include "analytics/analytics_event.h"
#include "engine/scene/component.h"

namespace Quarn::Corvane {

// Declarations are enough here: AuthProvider is used only by reference, and the enumerations have
// a fixed underlying type, which lets them be passed by value without their full definitions.
struct AuthProvider;
enum class ATTrackingManagerAuthorizationStatus : int32_t;
enum class ConsentStatus : int32_t;

// None marks the absence of a step and is not sent by SendFTUEStepEvent; the other values are
// steps that can be reported.
QUARN_ENUM(FTUEStep, None, TapToPlay, Jump1, Jump2, Roll1, Roll2, Left1, Right1, Right2, Left2, FirstHighScore,
           UseHoverboard, TokenBoxPopup, TokenBoxClaimed, GreatRun, ConnectAndCollect, NeedHelpHoverboards,
           PlayWithFriends, RateCorvaneVelders, GetHigherScores, DataHandleShown, SyncProgress);

class BootstrapCompletedEvent : public AnalyticsDataEvent {
public:
    BootstrapCompletedEvent() : AnalyticsDataEvent("bootstrap_completed") {}
    /// `loadingTime` is in milliseconds.
    AnalyticsDataEvent& Configure(std::string_view sequenceId, bool isOnline, int64_t loadingTime);
};

// The ratings come from the caller, while the hardware details are gathered inside Configure.
class DeviceInfoEvent : public AnalyticsDataEvent {
public:
    DeviceInfoEvent() : AnalyticsDataEvent("device_info") {}
    AnalyticsDataEvent& Configure(int deviceRating, int gpuRating, int cpuRating);
};

class ATTPromptShow : public AnalyticsDataEvent {
public:
    ATTPromptShow() : AnalyticsDataEvent("att_prompt_show") {}
    AnalyticsDataEvent& Configure();
};

// Follows ATTPromptShow: one records that the prompt appeared, the other what came of it.
class ATTPromptResponse : public AnalyticsDataEvent {
public:
    ATTPromptResponse() : AnalyticsDataEvent("att_prompt_response") {}
    AnalyticsDataEvent& Configure(ATTrackingManagerAuthorizationStatus status);
};

// The recorded name is "age_gate", which differs from the class name; searches in the data need
// the former.
class AgeDefinedDataEvent : public AnalyticsDataEvent {
public:
    AgeDefinedDataEvent() : AnalyticsDataEvent("age_gate") {}
    AnalyticsDataEvent& Configure(int age);
};

class DataConsentEvent : public AnalyticsDataEvent {
public:
    DataConsentEvent() : AnalyticsDataEvent("data_consent") {}
    AnalyticsDataEvent& Configure(ConsentStatus outcome);
};

// Configure takes any text and does not check it against these constants, so a misspelt action
// would be recorded as it stands.
class DataHandlingEvent : public AnalyticsDataEvent {
public:
    static constexpr std::string_view TermsOfUse = "TermsOfUse";
    static constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
    static constexpr std::string_view Confirm = "Confirm";

    DataHandlingEvent() : AnalyticsDataEvent("data_handling") {}
    AnalyticsDataEvent& Configure(std::string_view action);
};

// Recorded as "account_created", with the profile's id sent as user_id.
class NewProfileCreatedDataEvent : public AnalyticsDataEvent {
public:
    NewProfileCreatedDataEvent() : AnalyticsDataEvent("account_created") {}
    AnalyticsDataEvent& Configure(std::string_view id);
};

class SaveGameTransferEvent : public AnalyticsDataEvent {
public:
    // Nested so that its general names, such as None and Failed, do not clash with others in the
    // namespace.
    QUARN_NESTED_ENUM(TransferStatus, None, Requested, Failed, Successful);

    SaveGameTransferEvent() : AnalyticsDataEvent("save_game_transfer") {}
    AnalyticsDataEvent& Configure(bool isCloudTransfer, TransferStatus status);
};

// One event name covers linking, unlinking and failure, so the status is what tells them apart.
class SocialProviderLinkEvent : public AnalyticsDataEvent {
public:
    static constexpr std::string_view AccountLinkedStatusDescription = "account_linked";
    static constexpr std::string_view AccountUnlinkedStatusDescription = "account_unlinked";
    static constexpr std::string_view LinkFailedStatusDescription = "linking_failed";

    SocialProviderLinkEvent() : AnalyticsDataEvent("social_link_requested") {}
    AnalyticsDataEvent& Configure(const AuthProvider& provider, std::string_view status);
};

class DailyLoginEvent : public AnalyticsDataEvent {
public:
    DailyLoginEvent() : AnalyticsDataEvent("daily_login") {}
    /// In Unix milliseconds.
    AnalyticsDataEvent& Configure(int64_t timestamp);
};

// The result is a success flag and the time is sent as latency, in milliseconds, for failed loads
// as well.
class AssetLoadCompletionDataEvent : public AnalyticsDataEvent {
public:
    AssetLoadCompletionDataEvent() : AnalyticsDataEvent("asset_load_completion") {}
    AnalyticsDataEvent& Configure(std::string_view id, bool success, int64_t milliseconds);
};

class SelectedMusicChangedDataEvent : public AnalyticsDataEvent {
public:
    SelectedMusicChangedDataEvent() : AnalyticsDataEvent("music_selection_updated") {}
    AnalyticsDataEvent& Configure(std::string_view id);
};

class ScreenShownEvent : public AnalyticsDataEvent {
public:
    ScreenShownEvent() : AnalyticsDataEvent("screen_shown") {}
    AnalyticsDataEvent& Configure(std::string_view previousScreen, std::string_view nextScreen,
                                  int previousScreenTimeMS, const std::optional<std::string>& nextScreenData);
};

// Pairs with PopupClosedEvent; both carry popup_id and screen_no.
class PopupDisplayedEvent : public AnalyticsDataEvent {
public:
    PopupDisplayedEvent() : AnalyticsDataEvent("popup_displayed") {}
    AnalyticsDataEvent& Configure(std::string_view popupId, const ViewConfig* viewConfig);
};

class PopupClosedEvent : public AnalyticsDataEvent {
public:
    // Values for the action argument, which says how the popup came to be closed.
    static constexpr std::string_view ActionDismiss = "Dismiss";
    static constexpr std::string_view ActionClaim = "Claim";
    static constexpr std::string_view ActionTimedOut = "TimedOut";
    static constexpr std::string_view ActionDoubleUp = "DoubleUp";

    PopupClosedEvent() : AnalyticsDataEvent("popup_closed") {}
    AnalyticsDataEvent& Configure(std::string_view popupId, const ViewConfig* viewConfig, std::string_view action);
};

/// A new player has reached one of their first steps.
class FTUEStepEvent : public AnalyticsDataEvent {
public:
    FTUEStepEvent() : AnalyticsDataEvent("ftue_step") {}
    AnalyticsDataEvent& Configure(FTUEStep step);
};

/// Lets a screen report its step, unless that is `None`.
class SendFTUEStepEvent : public Component {
    QUARN_OBJECT(SendFTUEStepEvent, Component)

public:
    // Is const and keeps no record of having sent, so each call logs the step once more.
    void SendAnalyticsEvent() const;
    /// Sends the step of `cached`, or of the one beside `screen`, which is then cached; warns when there is none.
    static void SendFor(const Component& screen, Ref<SendFTUEStepEvent>& cached);

private:
    // Stays None until a step is set, and in that state nothing is logged.
    FTUEStep _step = FTUEStep::None;
};

}  // namespace Quarn::Corvane
