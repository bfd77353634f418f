// The start-up steps that bring up the platform's services. Only data/config/startup.yaml names them.

#include "analytics/analytics_manager.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/environment/details.h"
#include "app/environment/environments.h"
#include "app/native_services.h"
#include "app/startup/bootstrap_item.h"
#include "app/startup/firebase_init_helper.h"
#include "assets/asset_manager.h"
#include "assets/catalogs.h"
#include "content/bastion_helper.h"
#include "engine/reflection/describe.h"
#include "foundation/pooling/pool_manager.h"
#include "localization/app_language.h"
#include "localization/localization_manager.h"
#include "online/auth/auth_manager.h"
#include "online/services/app_services.h"
#include "serialization/storage/asset_reader.h"

namespace Quarn::Corvane {

/// Warns when the storage is nearly full. Pool balancing stays off until the profile is ready.
class StartupBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(StartupBootstrapItemAsync, BootstrapItemAsync)

    void Initialize(const Log& logger) override {
        Base::Initialize(logger);
        // Done here and not in RefreshImplementation, which returns early when there is enough
        // space. SynchronizationBootstrapItemAsync switches balancing on again.
        PoolManager::SetBalancingEnabled(false);
    }

    Task<> RefreshImplementation() override {
        const AppStorageSpace& storage = AppCore::StorageSpace();
        if (storage.HasMinimumSpace()) co_return;
        const std::string& culture = AppCore::Language().DeviceCultureInfo().Name();
        // The answer to the alert is not looked at; it informs the player and does not hold a
        // decision. All three texts are asked for with the same culture, so they come in one
        // language.
        AppCore::NativeDialog().ShowAlert(storage.GetWarningHeader(culture), storage.GetWarningBody(culture),
                                          storage.GetConfirmLabel(culture));
    }
};
QUARN_DESCRIBE(StartupBootstrapItemAsync) {}

/// Starts reading the environments, and does not wait for them.
class EnvironmentsBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(EnvironmentsBootstrapItemAsync, BootstrapItemAsync)

    Task<> RefreshImplementation() override {
        // Makes a repeated run of this step harmless: environments that are already loaded are not
        // read again.
        if (EnvironmentHandler::IsEnvironmentsLoaded()) co_return;
        const Log logger(LogChannels::Engine("Bootstrap", LogLevel::All));
        EnvironmentHandler(logger, std::make_shared<AssetReader>(AssetReader::Make())).LoadEnvironments();
    }
};
QUARN_DESCRIBE(EnvironmentsBootstrapItemAsync) {}

/// Sets up the client manifest for the player's experiment, and starts loading the game data.
class BastionBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(BastionBootstrapItemAsync, BootstrapItemAsync)

    Task<> RefreshImplementation() override {
        // Needs a FirebaseInitHelper that has started, since only its start raises this flag. The
        // flag also rises after a failed start, so trouble with Firebase delays this step but does
        // not block it.
        co_await WaitUntil([] { return FirebaseInitHelper::Initialized(); });
        const auto [experiment, variant] = FirebaseInitHelper::GetExperimentFromRemoteConfig();
        BastionHelperAsync& content = BastionHelperAsync::Instance();
        // Awaited, because both the background loading and the service address below depend on the
        // manifest.
        co_await content.SetupClientManifest(experiment, variant);
        // Not awaited, so the following steps run while the data loads.
        // SynchronizationBootstrapItemAsync later waits for it with WhenDataReady.
        content.StartBackgroundLoading();
        AppServices::Instance().SetupEndpoint(content.MetaServiceUrl());
    }
};
QUARN_DESCRIBE(BastionBootstrapItemAsync) {}

// Initializes analytics and passes on its task. The Firebase start itself belongs to
// FirebaseInitHelper, not to this step.
class FirebaseBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(FirebaseBootstrapItemAsync, BootstrapItemAsync)

    Task<> RefreshImplementation() override { return AppManagers::Analytics().Initialize(); }
};
QUARN_DESCRIBE(FirebaseBootstrapItemAsync) {}

// Points the authentication at the service and then initializes the user. The address comes from
// the content helper, so BastionBootstrapItemAsync has to run before this step.
class AuthenticationBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(AuthenticationBootstrapItemAsync, BootstrapItemAsync)
    static constexpr const char* AuthServiceVersion = "/v1.0";

    Task<> RefreshImplementation() override {
        // The version is appended as it stands, so the base address must not end in a slash. This
        // is no coroutine: Setup runs during the call, and an error in it leaves directly and not
        // through the task.
        AppManagers::Auth().Setup(BastionHelperAsync::Instance().MetaServiceUrl() + AuthServiceVersion);
        return AppManagers::Auth().InitializeUser();
    }
};
QUARN_DESCRIBE(AuthenticationBootstrapItemAsync) {}

/// Starts the asset manager and brings the remote catalogs up to date. Stale catalogs do not stop the start-up.
class BundlesInitializeBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(BundlesInitializeBootstrapItemAsync, BootstrapItemAsync)
    static constexpr const char* DefaultContentTag = "1.0.0";

    Task<> RefreshImplementation() override {
        // Outside the try block below, so a failure here does end the step, unlike a failure to
        // update the catalogs.
        co_await AssetManager::Instance().Initialize();
        const std::string buildId = Details::Instance().BuildIdentifier;
        std::string contentTag = BastionHelperAsync::Instance().Manifest()->GetBundlesContentTag(buildId);
        // Only a tag from the manifest is forced on the CDN. Without one, the default tag serves
        // just for the log line and the catalog update.
        if (contentTag.empty()) {
            contentTag = DefaultContentTag;
        } else {
            CDN::SetForceCatalogTag(contentTag);
        }
        _logger.Info("Loaded Bundles Option: - BuildID: " + buildId + " - ContentVersion : " + contentTag);
        try {
            co_await UpdateCatalogs(buildId, contentTag);
        } catch (const std::exception& error) {
            _logger.ErrorFormat("Failed to update catalogs: {}", error.what());
        }
    }

    // Both strings are taken by value, so the coroutine owns them across its waits.
    Task<> UpdateCatalogs(std::string buildId, std::string contentTag) {
        using enum Catalogs::CatalogUpdateStatus;
        const auto status = co_await Catalogs::GetCatalogUpdateStatus(buildId, contentTag, {}, _logger);
        if (status == None) co_return;
        // A new or local build drops the cache first. With the default tag it then only stores the
        // tag; with a tag such as 2.3.0 it runs the full update. Any other status except None
        // keeps the cache and runs the full update, even with the default tag.
        const bool isAnotherBuild = status == NewBuild || status == LocalBuild;
        if (isAnotherBuild) Catalogs::DeleteCache();
        if (isAnotherBuild && contentTag == DefaultContentTag) {
            co_await Catalogs::UpdateStoredContentTag(_logger, buildId, contentTag, {});
        } else {
            co_await Catalogs::Update(buildId, contentTag, {}, _logger);
        }
    }
};
QUARN_DESCRIBE(BundlesInitializeBootstrapItemAsync) {}

// Ends only when the default localization has been loaded.
class LocalizationBootstrapItemAsync : public BootstrapItemAsync {
    QUARN_OBJECT(LocalizationBootstrapItemAsync, BootstrapItemAsync)

    Task<> RefreshImplementation() override { co_await AppManagers::Localization().LoadDefault(); }
};
QUARN_DESCRIBE(LocalizationBootstrapItemAsync) {}

}  // namespace Quarn::Corvane
