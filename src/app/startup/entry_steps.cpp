// The last start-up steps, from a current profile to the home screen. Only data/config/startup.yaml names them.

#include "ads/ad_manager.h"
#include "analytics/analytics_manager.h"
#include "analytics/events/ad_events.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/startup/bootstrap_item.h"
#include "app/startup/startup_states.h"
#include "content/bastion_helper.h"
#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "engine/text/locale.h"
#include "foundation/events/event_channel.h"
#include "foundation/events/variables.h"
#include "foundation/pooling/pool_manager.h"
#include "foundation/systems/system_provider.h"
#include "localization/localization_manager.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/top_run/top_run_manager.h"
#include "meta/economy/promo_codes_manager.h"
#include "meta/events/mail/mail_box_manager.h"
#include "meta/events/reminders/device_notifications_manager.h"
#include "online/auth/auth_manager.h"
#include "online/social/friends_manager.h"
#include "online/social/social_integration.h"
#include "platform/standins/sign_in_sdks.h"
#include "presentation/quality/shader_constants.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/models/settings_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "runner/world/theme/theme_system.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/navigation/view_config_library.h"
#include "ui/run/ui_view_controller.h"

namespace Quarn::Corvane {
namespace {

const ClientManifest& Manifest() {
    const auto& manifest = BastionHelperAsync::Instance().Manifest();
    // Turns an absent manifest into an exception that names the cause, in place of reading an
    // empty value.
    if (!manifest) throw std::runtime_error("There is no client manifest.");
    return *manifest;
}

// Drops the result of a task, so that tasks with different results fit into one vector of Task<>.
// The task is taken by value, which keeps it alive in this coroutine until it is done.
template <class T>
Task<> Finished(Task<T> task) {
    co_await task;
}

}  // namespace

/// Starts the ads for this player, and mutes the game while one is open.
class AdManagerBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(AdManagerBootstrapItemAsync, BootstrapItemAsync)
    static constexpr const char* AccountLifetimeUserKey = "accountLifetime";
    static constexpr const char* CoppaAppIdForceFlagKey = "force_coppa_only";

    Task<> RefreshImplementation() override {
        AdManager& ads = AdManager::Instance();
        // Also keeps the listeners below from being added a second time.
        if (ads.IsInitialized()) co_return;
        // The player is described before Initialize is entered. If IsCoppaForced throws, the ads
        // have not been started at all.
        ads.Initialize(Log(LogChannels::Engine("AdManager", LogLevel::Error)), DescribePlayer(CurrentProfile()));
        ads.OnAnyAdOpened.AddListener(this, &Self::OnAnyAdOpened);
        ads.OnAnyAdClosed.AddListener(this, &Self::OnAnyAdClosed);
        ads.OnAdImpressionSuccess.AddListener(this, &Self::OnImpressionData);
        ads.OnRewardedAdLoaded.AddListener(this, &Self::OnRewardedAdLoaded);
    }

    static AdUserData DescribePlayer(const ProfileModel& profile) {
        const IdentityModel& identity = profile.Identity();
        const TimeSpan lifetime = AppCore::Time().ClientTime() - identity.CreationDate;
        AdUserData user{.UserId = identity.ProfileID,
                        .Level = profile.Stats().TotalRuns,
                        .Age = profile.DataConsent().GetAge(),
                        .NumberOfIAPs = profile.Stats().TotalIAPs,
                        .ExplicitConsent = profile.DataConsent().IsConsentGiven(),
                        .UserCreationDate = identity.CreationDate,
                        .ForceCOPPAOnlyConfiguration = IsCoppaForced()};
        // The fraction of a second is cut off: 90061.7 seconds become "90061". Going through
        // int64_t first keeps the conversion defined for lifetimes that are too long for 32 bits.
        user.ClientCustomParameters[AccountLifetimeUserKey] =
            std::to_string(static_cast<int32_t>(static_cast<int64_t>(lifetime.TotalSeconds())));
        return user;
    }

    static bool IsCoppaForced() {
        // Without the metadata the flag counts as "false", and upper or lower case does not
        // matter.
        const std::string flag = Locale::ToLower(ManifestExtensions::GetMetadata(
            BastionHelperAsync::Instance().Manifest(), CoppaAppIdForceFlagKey, "false"));
        // Any other value, such as "yes" or "1", stops the step. A misspelt flag is thus noticed
        // and not silently taken as "not forced".
        if (flag != "true" && flag != "false") {
            throw std::invalid_argument(fmt::format("{} is neither true nor false.", CoppaAppIdForceFlagKey));
        }
        return flag == "true";
    }

    // Mutes through the shared variables and leaves the player's settings alone, so that
    // OnAnyAdClosed can restore the sound from them.
    void OnAnyAdOpened() {
        _isMusicMuted->SetValue(true);
        _isSoundEffectMuted->SetValue(true);
    }

    void OnAnyAdClosed() {
        // The settings are read anew and no earlier state is remembered. A player with music on
        // and effects off gets false for the music variable and true for the effects variable.
        const SettingsModel& settings = CurrentProfile().Settings();
        _isMusicMuted->SetValue(!settings.MusicEnabled);
        _isSoundEffectMuted->SetValue(!settings.SoundEnabled);
    }

    void OnImpressionData(const ImpressionData& data) {
        AppManagers::Analytics().LogEvent(AdImpressionDataEvent().Configure(data), true);
    }

    void OnRewardedAdLoaded(int64_t timeMs) {
        AppManagers::Analytics().LogEvent(AdLoadingTimeDataEvent().Configure(timeMs), true);
    }

    Ref<BoolVariable> _isMusicMuted;
    Ref<BoolVariable> _isSoundEffectMuted;
};
QUARN_DESCRIBE(AdManagerBootstrapItemAsync) {
    QUARN_FIELD(_isMusicMuted, Required);
    QUARN_FIELD(_isSoundEffectMuted, Required);
}

/// Starts the sign-in providers and the online features. The game starts whatever the server answers.
class SocialBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(SocialBootstrapItemAsync, BootstrapItemAsync)

    Task<> RefreshImplementation() override {
        // The notice names the service as the cloud-save settings behind it do.
        const std::pair<SignInSdk*, std::string_view> sdks[] = {{&Service<FacebookSdk>(), "ui.cloudSave.facebook"},
                                                                {&Service<PlayGamesSdk>(), "ui.cloudSave.playGames"},
                                                                {&Service<GameCenterSdk>(), {}},
                                                                {&Service<AppleSignInSdk>(), {}},
                                                                {&Service<AmazonSignInSdk>(), {}}};
        for (const auto& [sdk, nameKey] : sdks) {
            // A notice that is already set is kept, so running the step again or setting another
            // one earlier does no harm.
            if (sdk->notice) continue;
            // The name is looked up when the notice is shown, so it follows the language in use at
            // that time. The captured view points to a string literal, which outlives the lambda.
            // Services without a key are shown under the name that the SDK passes in.
            sdk->notice = [nameKey](std::string sdkName) {
                return TellInDialog(nameKey.empty() ? std::move(sdkName)
                                                    : AppManagers::Localization().GetString(nameKey));
            };
        }
        const bool consent = CurrentProfile().DataConsent().IsConsentGiven();
        // This call is not wrapped: an exception here fails the step, while the two calls below
        // only log theirs. It has to come first, as FetchAll asks whether a provider is connected.
        co_await AppManagers::Auth().SocialIntegration().InitializeProviders(consent);
        co_await LoggingFailure(FetchAll());
        // Wrapped separately from the fetching, so challenge progress is submitted even if a
        // request before it failed.
        co_await LoggingFailure(SubmitChallenges());
    }

    static Task<> FetchAll() {
        // The requests are gathered first and awaited together at the end, so that one slow answer
        // does not hold back the start of the others.
        std::vector<Task<>> requests{AppManagers::MailBox().FetchMail(),
                                     AppManagers::DeviceNotifications().TryRequestAuthorization()};
        // Friends come from a sign-in provider, so the request is left out when none is connected.
        if (AppManagers::Auth().IsConnectedToAnyProvider()) {
            requests.push_back(Finished(AppManagers::Friends().FetchAndCacheFriendsAsync()));
        }
        requests.push_back(Finished(AppManagers::TopRun().FetchAndSetTournamentAsync(true)));
        requests.push_back(AppManagers::PromoCodes().RedeemAllPending());
        co_await WhenAll(std::move(requests));
    }

    /// The stand-in of a sign-in says what it is in one of the game's dialogs, which stands over the game wherever its
    /// window is, in the game's language. Cancelling it, closing it or the back key decline the sign-in.
    static Task<bool> TellInDialog(std::string sdkName) {
        const LocalizationManager& texts = AppManagers::Localization();
        const std::optional<UIDialogWindowResult> answer =
            co_await ViewConfigLibrary::AskInDialog(UIDialogWindowStateInfo::AsChoice(
                texts.FormatString("ui.cloudSave.standInTitle", sdkName), texts.GetString("ui.cloudSave.standInBody"),
                UIDialogWindowHelper::DefaultOKText(), UIDialogWindowHelper::DefaultCancelText(), true,
                UIDialogWindowResult::Negative));
        // An empty answer compares unequal to Positive, so a dialog that ends without a result
        // declines too.
        co_return answer == UIDialogWindowResult::Positive;
    }

    static Task<> SubmitChallenges() { co_await AppManagers::Challenges().ProgressTracker.SubmitChallengesProgress(); }

    // Awaiting the task rethrows its exception here, where it is logged and ends. Anything not
    // derived from std::exception still passes through and fails the step.
    Task<> LoggingFailure(Task<> task) {
        try {
            co_await task;
        } catch (const std::exception& error) {
            _logger.Error(error.what());
        }
    }
};
QUARN_DESCRIBE(SocialBootstrapItemAsync) {}

// Sets up what a run needs, without suspending in between: the bend shader, the theme system, and
// then the listed systems in their order in the configuration. A system that relies on another one
// must be listed after it.
class RunSystemsBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(RunSystemsBootstrapItemAsync, BootstrapItemAsync)

    Task<> RefreshImplementation() override {
        BendShaderController::Instance().EnableBend();
        ThemeSystem::Instance().Initialize();
        for (const Ref<ConfigAssetSystem>& system : _systems) system->Initialize();
        // Nothing is awaited above, so this statement is what makes the function a coroutine. An
        // exception from a system therefore ends up in the returned task.
        co_return;
    }

    std::vector<Ref<ConfigAssetSystem>> _systems;
};
QUARN_DESCRIBE(RunSystemsBootstrapItemAsync) { QUARN_FIELD(_systems); }

/// Stays on the update screen for good when this version may no longer be played.
class CheckAppUpdateBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(CheckAppUpdateBootstrapItemAsync, BootstrapItemAsync)

    Task<> RefreshImplementation() override {
        const ManifestLifecycle lifecycle = Manifest().Lifecycle;
        // Every other lifecycle lets the start-up go on.
        if (lifecycle != ManifestLifecycle::canceled && lifecycle != ManifestLifecycle::retired) co_return;
        _updateAppView->NavigateToHere(std::make_shared<UpdateAppViewInfo>(), false, true);
        // The condition is never true, so this step does not complete and the steps after it are
        // never reached.
        co_await WaitUntil([] { return false; });
    }

    Ref<ViewConfig> _updateAppView;
};
QUARN_DESCRIBE(CheckAppUpdateBootstrapItemAsync) { QUARN_FIELD(_updateAppView, Required); }

/// Waits for the first track, and enters the home screen.
class WaitForFirstRouteGenerationBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(WaitForFirstRouteGenerationBootstrapItemAsync, BootstrapItemAsync)
    static constexpr int LoadStepWaitTimeInMilis = 300;
    // At one step per 300 ms pause, the bar takes about 20 pauses, or 6 seconds, to fill. After
    // that it stays at 1 while the wait goes on.
    static constexpr float Step = 0.05f;
    static constexpr int PlayingBalancingBudget = 10;  ///< Milliseconds a frame.

    // The pools finish their work first, and only then is the route waited for. This order also
    // keeps the home screen from opening while pools are still being filled.
    Task<> RefreshImplementation() override {
        while (PoolManager::Working()) co_await NextFrame();
        ThemeSystem& themes = ThemeSystem::Instance();
        // The bar creeps on at a steady pace, but the route is looked for in every frame.
        float progress = 0.0f;
        while (!themes.IsRouteReady()) {
            const Task<> pause = Delay(TimeSpan::FromMilliseconds(LoadStepWaitTimeInMilis));
            // Ends at the pause or at the route, whichever comes first. If the route is ready
            // after 1000 ms, three pauses have passed and the fourth is cut short but still
            // counted, so the last report is about 0.2.
            co_await WaitUntil([&] { return pause.IsCompleted() || themes.IsRouteReady(); });
            progress = std::min(1.0f, progress + Step);
            OnLoadStepComplete(progress);
        }
        // Listeners are told only now, when the theme has a route to show.
        themes.NotifyThemeLoaded(themes.Theme());
        // The budget is set before balancing is switched on, so that no frame is balanced with a
        // different one.
        PoolManager::SetBalancingBudgetMS(PlayingBalancingBudget);
        PoolManager::SetBalancingEnabled(true);
        // Dropdowns are allowed just before the home screen is entered, so the event is already
        // out when that screen opens.
        _uiDropdownsAllowedEvent->Raise(true);
        _uiViewController->EnterHomeScreen();
    }

    Ref<UIViewController> _uiViewController;
    Ref<EventChannelBool> _uiDropdownsAllowedEvent;
};
QUARN_DESCRIBE(WaitForFirstRouteGenerationBootstrapItemAsync) {
    QUARN_FIELD(_uiViewController, Required);
    QUARN_FIELD(_uiDropdownsAllowedEvent, Required);
}

}  // namespace Quarn::Corvane
