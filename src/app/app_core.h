#pragma once

#include <filesystem>
#include <string>

#include "app/app_time.h"
#include "engine/scene/component.h"

namespace Quarn::Corvane {

class AppLanguage;
class AppNativeDialog;
class AppNativeStoreManager;
class AppNetwork;
class AppStorageSpace;
class AppUserAttribution;

/// Logs the application's life-cycle events and passes them on, in the order of subscription.
class AppLifeCycle : public Tracked {
public:
    AppLifeCycle();

    Event<> OnApplicationQuitEvent;
    Event<bool> OnApplicationFocusEvent;
    Event<bool> OnApplicationPauseEvent;

private:
    void OnApplicationQuit();
    void OnApplicationFocus(bool focus);
    void OnApplicationPause(bool pause);
};

/// Facts about the running application, and its services. Each service is made on first use, and its accessor is
/// defined beside it.
class AppCore : public Tracked {
public:
    /// Creates the services in a fixed order and tells the crash reporter about the device.
    AppCore();
    static AppCore& Instance();
    /// Starts the network service.
    void Initialize();

    static const std::string& DeviceName();
    /// Such as "1.0.0".
    static std::string Version();
    /// The store that this build belongs to.
    static std::string Platform() { return "google"; }
    static const std::filesystem::path& PersistentPath();
    static const std::filesystem::path& TempCachePath();
    static std::filesystem::path DataPath();

    static AppTime& Time();
    static AppLifeCycle& LifeCycle();
    static AppNetwork& Network();
    static AppLanguage& Language();
    static AppStorageSpace& StorageSpace();
    static AppNativeDialog& NativeDialog();
    static AppNativeStoreManager& NativeStoreManager();
    static AppUserAttribution& UserAttribution();

private:
    void ReportNetworkType();
};

/// Comes first in the boot scene: creates the core and the managers, and ticks them.
class AppCoreLoader : public Component {
    QUARN_OBJECT(AppCoreLoader, Component)

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace Quarn::Corvane
