#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/reflection/reflected.h"

// Every record of the game data is held by `std::shared_ptr`, so what a caller keeps outlives a reload. An absent text
// or list is empty, and an absent record or a search that finds nothing is null.

namespace Quarn::Corvane {

struct AchievementDataCollection;
struct AdPlacementsDataCollection;
struct AgeGroupsData;
struct BoardDataCollection;
struct CalendarDataCollection;
struct ChallengeDataCollection;
struct CharacterDataCollection;
struct CityDataCollection;
struct GeneralData;
struct HuntData;
struct LeaderboardsData;
struct LiveEventDataCollection;
struct LootBoxDataCollection;
struct LootTableDataCollection;
struct MailBoxData;
struct MissionsData;
struct NotificationsData;
struct PopupData;
struct ProductDataCollection;
struct PromotionDataCollection;
struct RewardedPopupDataCollection;
struct RunConfigurationData;
struct SchedulerData;
struct ShopData;
struct SpawnData;
struct TopRunData;
struct TrophyDataCollection;
struct UserIngameCommunicationData;

/// The root of the game data. A section that the document lacks is null.
struct CorvaneGameData : Record {
    QUARN_RECORD(CorvaneGameData, Record)

    std::shared_ptr<GeneralData> General;
    std::shared_ptr<HuntData> Hunts;
    std::shared_ptr<MissionsData> Missions;
    std::shared_ptr<LootBoxDataCollection> LootBoxes;
    std::shared_ptr<LootTableDataCollection> LootTables;
    std::shared_ptr<CharacterDataCollection> Characters;
    std::shared_ptr<BoardDataCollection> Boards;
    std::shared_ptr<RunConfigurationData> RunConfiguration;
    std::shared_ptr<ProductDataCollection> Products;
    std::shared_ptr<ShopData> Shop;
    std::shared_ptr<Corvane::SpawnData> SpawnData;
    std::shared_ptr<CityDataCollection> Cities;
    std::shared_ptr<AchievementDataCollection> Achievements;
    std::shared_ptr<TrophyDataCollection> TrophySets;
    std::shared_ptr<LiveEventDataCollection> LiveEvents;
    std::shared_ptr<TopRunData> TopRun;
    std::shared_ptr<LeaderboardsData> Leaderboards;
    std::shared_ptr<SchedulerData> Scheduler;
    std::shared_ptr<PromotionDataCollection> Promotions;
    std::shared_ptr<NotificationsData> Notifications;
    std::shared_ptr<AgeGroupsData> AgeGroups;
    std::shared_ptr<RewardedPopupDataCollection> RewardedPopups;
    std::shared_ptr<AdPlacementsDataCollection> AdPlacements;
    std::shared_ptr<ChallengeDataCollection> Challenges;
    std::shared_ptr<MailBoxData> MailBox;
    std::shared_ptr<PopupData> Popups;
    std::shared_ptr<UserIngameCommunicationData> IngameCommunication;
    std::shared_ptr<CalendarDataCollection> Calendars;
};

/// Holds the game data in use. Ask it each time: the root is replaced whenever a timed event starts or ends.
class GameDataManager {
public:
    static GameDataManager& Instance();

    /// Raises nothing.
    void SetDataObject(std::shared_ptr<CorvaneGameData> dataObject, std::string dataHash, bool isRemoteData);
    const std::shared_ptr<CorvaneGameData>& DataObject() const { return _data; }
    bool HasDataObject() const { return _data != nullptr; }
    const std::string& GamedataHash() const { return _hash; }
    bool IsRemoteGamedata() const { return _isRemote; }

    // All null until data is set.
    std::shared_ptr<GeneralData> General() const { return Section(&CorvaneGameData::General); }
    std::shared_ptr<HuntData> Hunts() const { return Section(&CorvaneGameData::Hunts); }
    std::shared_ptr<MissionsData> Missions() const { return Section(&CorvaneGameData::Missions); }
    std::shared_ptr<LootBoxDataCollection> LootBoxes() const { return Section(&CorvaneGameData::LootBoxes); }
    std::shared_ptr<LootTableDataCollection> LootTables() const { return Section(&CorvaneGameData::LootTables); }
    std::shared_ptr<CharacterDataCollection> Characters() const { return Section(&CorvaneGameData::Characters); }
    std::shared_ptr<BoardDataCollection> Boards() const { return Section(&CorvaneGameData::Boards); }
    std::shared_ptr<RunConfigurationData> RunConfiguration() const {
        return Section(&CorvaneGameData::RunConfiguration);
    }
    std::shared_ptr<ProductDataCollection> Products() const { return Section(&CorvaneGameData::Products); }
    std::shared_ptr<ShopData> Shop() const { return Section(&CorvaneGameData::Shop); }
    std::shared_ptr<Corvane::SpawnData> SpawnData() const { return Section(&CorvaneGameData::SpawnData); }
    std::shared_ptr<CityDataCollection> Cities() const { return Section(&CorvaneGameData::Cities); }
    std::shared_ptr<AchievementDataCollection> Achievements() const { return Section(&CorvaneGameData::Achievements); }
    std::shared_ptr<TrophyDataCollection> TrophySets() const { return Section(&CorvaneGameData::TrophySets); }
    std::shared_ptr<LiveEventDataCollection> LiveEvents() const { return Section(&CorvaneGameData::LiveEvents); }
    std::shared_ptr<TopRunData> TopRun() const { return Section(&CorvaneGameData::TopRun); }
    std::shared_ptr<LeaderboardsData> Leaderboards() const { return Section(&CorvaneGameData::Leaderboards); }
    std::shared_ptr<SchedulerData> Scheduler() const { return Section(&CorvaneGameData::Scheduler); }
    std::shared_ptr<PromotionDataCollection> Promotions() const { return Section(&CorvaneGameData::Promotions); }
    std::shared_ptr<NotificationsData> Notifications() const { return Section(&CorvaneGameData::Notifications); }
    std::shared_ptr<AgeGroupsData> AgeGroups() const { return Section(&CorvaneGameData::AgeGroups); }
    std::shared_ptr<RewardedPopupDataCollection> RewardedPopups() const {
        return Section(&CorvaneGameData::RewardedPopups);
    }
    std::shared_ptr<AdPlacementsDataCollection> AdPlacements() const { return Section(&CorvaneGameData::AdPlacements); }
    std::shared_ptr<ChallengeDataCollection> Challenges() const { return Section(&CorvaneGameData::Challenges); }
    std::shared_ptr<MailBoxData> MailBox() const { return Section(&CorvaneGameData::MailBox); }
    std::shared_ptr<PopupData> Popups() const { return Section(&CorvaneGameData::Popups); }
    std::shared_ptr<UserIngameCommunicationData> IngameCommunication() const {
        return Section(&CorvaneGameData::IngameCommunication);
    }
    std::shared_ptr<CalendarDataCollection> Calendars() const { return Section(&CorvaneGameData::Calendars); }

    /// Raised after each reload, once events and promotions are applied to the new root.
    Event<> OnGameDataProcessed;
    /// Raised once at start-up, when the data read at launch has been processed. The managers build their first state
    /// from the profile instead, so this serves the debug tools that add to the data.
    Event<> OnStartDataProcessed;

private:
    template <class T>
    std::shared_ptr<T> Section(std::shared_ptr<T> CorvaneGameData::* section) const {
        return _data ? (*_data).*section : nullptr;
    }

    std::shared_ptr<CorvaneGameData> _data;
    std::string _hash;
    bool _isRemote = false;
};

}  // namespace Quarn::Corvane
