#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "profile/model_base.h"

namespace Quarn::Corvane {

class AchievementsModel;
class AdPlacementsModel;
class BoardsInventoryModel;
class CalendarModel;
class ChallengeModel;
class CharacterHuntModel;
class CharactersInventoryModel;
class CloudSyncModel;
class DataConsentModel;
class IdentityModel;
class InGameNotificationsModel;
class MissionsModel;
class RateAppModel;
class RewardedPopupModel;
class SeasonHuntModel;
class SettingsModel;
class ShopModel;
class TopRunModel;
class TrophiesModel;
class TutorialModel;
class UISeenModel;
class UpgradesModel;
class UserStatsModel;
class WalletModel;
class WalletOnRunModel;
class WordHuntModel;

/// A model class of the profile and the format version that its file is written in. Files of an earlier version N
/// are read as the class of the same name with "VN" appended, and migrated.
struct ModelFormat {
    const TypeInfo* type;
    int version;
};

/// The player's whole profile. Each accessor is defined beside its model, so that using one model never depends on
/// the headers of the others.
class ProfileModel {
public:
    /// Every model in its default state.
    ProfileModel();
    ProfileModel(const ProfileModel&) = delete;
    ProfileModel& operator=(const ProfileModel&) = delete;

    /// In the order of `Models`.
    static std::span<const ModelFormat> Formats();

    /// Always in the same order, which is also that of merging and of the server's copy.
    const std::vector<std::shared_ptr<ModelBase>>& Models() const { return _models; }
    /// Puts a model in the place of the one of its class. For building a profile: listeners stay with the old one.
    void Replace(std::shared_ptr<ModelBase> model);

    WalletModel& Wallet() const;
    DataConsentModel& DataConsent() const;
    SettingsModel& Settings() const;
    UserStatsModel& Stats() const;
    IdentityModel& Identity() const;
    BoardsInventoryModel& Boards() const;
    CharactersInventoryModel& Characters() const;
    MissionsModel& Missions() const;
    AchievementsModel& Achievements() const;
    TrophiesModel& Trophies() const;
    TopRunModel& TopRun() const;
    ChallengeModel& Challenge() const;
    SeasonHuntModel& SeasonHunt() const;
    WordHuntModel& WordHunt() const;
    CharacterHuntModel& CharacterHunt() const;
    TutorialModel& Tutorial() const;
    InGameNotificationsModel& InGameNotifications() const;
    RateAppModel& RateApp() const;
    AdPlacementsModel& AdPlacement() const;
    RewardedPopupModel& RewardedPopups() const;
    UISeenModel& UISeen() const;
    ShopModel& Shop() const;
    UpgradesModel& Upgrades() const;
    CloudSyncModel& CloudSync() const;
    WalletOnRunModel& WalletOnRun() const;
    CalendarModel& Calendar() const;

    /// Credits the coins and keys of a run that was paused and never finished.
    void ApplyOnRunWallet();
    /// After a run: spends a run of what is borrowed, drops what has run out, and repairs the selection.
    void ConsumeExpirable();
    bool IsPayee() const;
    bool AllowsSocialRewards() const;

private:
    template <class T>
    T& Get() const {
        static const size_t index = IndexOf(T::StaticType());
        return static_cast<T&>(*_models[index]);
    }
    static size_t IndexOf(const TypeInfo& type);

    std::vector<std::shared_ptr<ModelBase>> _models;
};

/// `AppManagers::Profiles().Current()`, for code that runs only once there is one. Throws before that.
ProfileModel& CurrentProfile();

}  // namespace Quarn::Corvane
