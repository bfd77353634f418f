// The start-up steps that bring the player's profile into play. Only data/config/startup.yaml names them.

#include "analytics/analytics_event_controller.h"
#include "analytics/analytics_manager.h"
#include "analytics/crashlytics.h"
#include "analytics/events/app_events.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/startup/bootstrap_item.h"
#include "content/bastion_helper.h"
#include "content/data_processor.h"
#include "content/debug_settings.h"
#include "engine/reflection/describe.h"
#include "foundation/pooling/pool_manager.h"
#include "localization/app_language.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "online/auth/auth_manager.h"
#include "online/connectivity/app_network.h"
#include "platform/platform.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "serialization/settings/settings.h"
#include "ui/framework/popups/ui_seen_model.h"

namespace Quarn::Corvane {

// Loads the profile. Only a player with linked accounts may have to wait for the connection check
// first; without links there is no server copy to miss.
class PlayerProfileBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(PlayerProfileBootstrapItemAsync, BootstrapItemAsync)

    Task<> RefreshImplementation() override {
        // Until the first check has answered the game counts as offline, and the server's copy would go unread.
        const bool hasServerCopy = !AppManagers::Auth().GetLinks().empty();
        if (hasServerCopy && !AppCore::Network().IsAvailable()) {
            co_await AppCore::Network().ScheduleInternetConnectionCheck();
        }
        co_await AppManagers::Profiles().LoadProfile();
    }
};
QUARN_DESCRIBE(PlayerProfileBootstrapItemAsync) {}

/// Waits for both copies of the profile and for the game data.
class SynchronizationBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(SynchronizationBootstrapItemAsync, BootstrapItemAsync)
    static constexpr int LoadingBalancingBudget = 50;  ///< Milliseconds a frame.

    Task<> RefreshImplementation() override {
        // Looks at both flags once a frame and goes on only when both are true. A prepared local
        // copy alone is not enough, because the later merge needs the remote one as well.
        const ProfileManager& profiles = AppManagers::Profiles();
        while (!profiles.IsLocalPrepared() || !profiles.IsRemotePrepared()) co_await NextFrame();
        const BastionHelperAsync& content = BastionHelperAsync::Instance();
        co_await content.WhenDataReady();
        // The experiment is read only after the wait for the game data, so analytics gets the
        // values that belong to that data.
        AppManagers::Analytics().SetExperimentProperties(content.Experiment().Experiment, content.Experiment().Variant);
        PoolManager::SetBalancingBudgetMS(LoadingBalancingBudget);
        // Ends the pause that StartupBootstrapItemAsync::Initialize began. The budget is set
        // first, so balancing does not start with a different one.
        PoolManager::SetBalancingEnabled(true);
    }
};
QUARN_DESCRIBE(SynchronizationBootstrapItemAsync) {}

/// Initializes the managers, makes the profile current, applies the game data, and merges the server's copy.
class FinishProfileBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(FinishProfileBootstrapItemAsync, BootstrapItemAsync)
    static constexpr const char* FreshInstallKey = "freshInstall";
    static constexpr const char* DateOfInstallKey = "dateOfInstall";

    // The order matters: the managers are initialized first, then the profile is migrated, stamped
    // and made current, and only then are the game data applied and the server's copy merged. The
    // three try blocks are separate, so that a failed merge or welcome does not skip the work
    // after it.
    Task<> RefreshImplementation() override {
        AppManagers::Instance().Initialize();
        _analyticsEventController->Initialize();

        ProfileManager& profiles = AppManagers::Profiles();
        ProfilePtr profile;
        try {
            co_await DataProcessor::PrepareData();
            profile = co_await profiles.ApplyMigration();
            // Done before the profile becomes current, so whoever reads the current profile
            // already finds this start's version, device and region.
            RecordThisStart(*profile);
            profiles.SetActiveProfile(profile);
            // The second half of PrepareData. It has to wait until SetActiveProfile has run, since
            // the prepared data is applied to the current profile.
            DataProcessor::ProcessPreparedData();
        } catch (...) {
            Report(std::current_exception());
            // With no current profile there is nothing to play with, so the error goes on to the
            // caller after it has been reported. An error in ProcessPreparedData comes after
            // SetActiveProfile and need not end the start-up.
            if (!profiles.Current()) throw;
        }
        try {
            co_await profiles.MergeRemoteIfNeeded();
        } catch (...) {
            // A failed merge is reported and goes no further; the player continues with the local
            // copy.
            Report(std::current_exception());
        }
        try {
            WelcomeNewcomer(profile->Identity());
        } catch (...) {
            Report(std::current_exception());
        }

        profiles.ApplyPatches(profile);
        profile->UISeen().ClearOldPromotionSeenInfos(AppCore::Time().ClientTime());
        // RecordThisStart has changed this model, so it is marked for saving even if nothing else
        // touched it.
        profile->Identity().MarkAsDirty();
        RecordInstall();
    }

    static void RecordThisStart(ProfileModel& profile) {
        IdentityModel& identity = profile.Identity();
        // The comparison must come before the next line overwrites the stored version. With 1.4
        // stored and 1.5 running, the previous version becomes 1.4; the next start on 1.5 finds
        // equal versions and leaves it at 1.4.
        if (identity.GameVersion != AppCore::Version()) identity.PreviousGameVersion = identity.GameVersion;
        identity.GameVersion = AppCore::Version();
        identity.Device = AppCore::DeviceName();
        profile.DataConsent().Region = AppCore::Language().DeviceRegion();
        ApplyTutorialSwitch(profile.Tutorial());
    }

    static void ApplyTutorialSwitch(TutorialModel& tutorial) {
        // Skip acts only while the tutorial is unfinished, whereas ForcePlay acts on each start.
        // The last two states change nothing here and are listed so that the switch names them.
        switch (Settings::Fetch<DebugInGameSettings>()->TutorialState) {
            case TutorialDebugState::Skip:
                if (!tutorial.IsRunTutorialCompleted()) tutorial.SkipTutorialOverride(AppCore::Time().ClientTime());
                break;
            case TutorialDebugState::ForcePlay:
                tutorial.PlayTutorialOverride(AppCore::Time().ClientTime());
                break;
            case TutorialDebugState::SkipInEditor:
            case TutorialDebugState::Default:
                break;
        }
    }

    static void WelcomeNewcomer(const IdentityModel& identity) {
        // The two conditions are independent: an account can be new, migrated, both or neither.
        if (identity.IsNewAccount) AppManagers::Profiles().ConfigureAsNewProfile();
        if (identity.HasBeenMigratedFromBrantel) {
            AppManagers::Analytics().LogEvent(
                SaveGameTransferEvent().Configure(false, SaveGameTransferEvent::TransferStatus::Successful));
        }
    }

    static void RecordInstall() {
        KeyValueStore& store = Platform::Current().KeyValues();
        // A stored 1 means that the install date has been recorded already, whatever the key's
        // name suggests. Renaming the key would make an existing install look unrecorded and
        // overwrite its date.
        if (store.GetInt(FreshInstallKey) != 0) return;
        store.SetString(DateOfInstallKey, AppCore::Time().ClientTime().ToString());
        // Set after the date and saved together with it, so the mark does not stand without a
        // date.
        store.SetInt(FreshInstallKey, 1);
        store.Save();
    }

    // Writes the description to the engine log and hands the exception itself to the crash
    // reporter. It does not rethrow; the caller decides whether the start-up goes on.
    static void Report(std::exception_ptr error) {
        EngineLog::Error("Bootstrap", "{}", DescribeException(error));
        FirebaseCrashlyticsWrapper::LogException(error);
    }

    Ref<AnalyticsEventController> _analyticsEventController;
};
// Required, because RefreshImplementation uses the reference without checking it.
QUARN_DESCRIBE(FinishProfileBootstrapItemAsync) { QUARN_FIELD(_analyticsEventController, Required); }

/// Lets the managers build their state. From here on every change of the profile is saved.
class NotifyProfileLoadedBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(NotifyProfileLoadedBootstrapItemAsync, BootstrapItemAsync)

    Task<> RefreshImplementation() override {
        co_await NextFrame();
        // Runs before the managers are told, so this save point holds the result of the earlier
        // steps and not what the managers change in answer to the notification.
        AppManagers::Profiles().ExecuteLocalSavePoint();
        AppManagers::Profiles().NotifyProfileLoaded();
        // Comes after NotifyProfileLoaded, because the challenge manager must have built its state
        // before it can count anything.
        AppManagers::Challenges().CountRunCutShort();
        CurrentProfile().ApplyOnRunWallet();
    }
};
QUARN_DESCRIBE(NotifyProfileLoadedBootstrapItemAsync) {}

}  // namespace Quarn::Corvane
