/*
 * Names the sections of the game data root and swaps in a new root when data is loaded or rebuilt.
 * The manager's section getters read through the root it holds at that moment, so one call to
 * SetDataObject switches them all together.
 */
#include "content/data/game_data.h"

#include "content/data/ads_data.h"
#include "content/data/challenge_data.h"
#include "content/data/general_data.h"
#include "content/data/item_data.h"
#include "content/data/live_event_data.h"
#include "content/data/progression_data.h"
#include "content/data/promotion_data.h"
#include "content/data/shop_data.h"
#include "engine/core/services.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {

// The names are the keys of the document's sections, and some differ from their members, such as
// "spawnChances" for SpawnData and "trophies" for TrophySets. A new section needs a line here as
// well as its member and getter.
QUARN_DESCRIBE(CorvaneGameData) {
    QUARN_FIELD(General, SerializedAs("general"));
    QUARN_FIELD(Hunts, SerializedAs("hunts"));
    QUARN_FIELD(Missions, SerializedAs("missions"));
    QUARN_FIELD(LootBoxes, SerializedAs("lootboxes"));
    QUARN_FIELD(LootTables, SerializedAs("loottables"));
    QUARN_FIELD(Characters, SerializedAs("characters"));
    QUARN_FIELD(Boards, SerializedAs("boards"));
    QUARN_FIELD(RunConfiguration, SerializedAs("runConfiguration"));
    QUARN_FIELD(Products, SerializedAs("products"));
    QUARN_FIELD(Shop, SerializedAs("shop"));
    QUARN_FIELD(SpawnData, SerializedAs("spawnChances"));
    QUARN_FIELD(Cities, SerializedAs("cities"));
    QUARN_FIELD(Achievements, SerializedAs("achievements"));
    QUARN_FIELD(TrophySets, SerializedAs("trophies"));
    QUARN_FIELD(LiveEvents, SerializedAs("liveEvents"));
    QUARN_FIELD(TopRun, SerializedAs("topRun"));
    QUARN_FIELD(Leaderboards, SerializedAs("leaderboards"));
    QUARN_FIELD(Scheduler, SerializedAs("scheduler"));
    QUARN_FIELD(Promotions, SerializedAs("promotions"));
    QUARN_FIELD(Notifications, SerializedAs("notifications"));
    QUARN_FIELD(AgeGroups, SerializedAs("ageGroups"));
    QUARN_FIELD(RewardedPopups, SerializedAs("rewardedPopups"));
    QUARN_FIELD(AdPlacements, SerializedAs("adPlacements"));
    QUARN_FIELD(Challenges, SerializedAs("challenges"));
    QUARN_FIELD(MailBox, SerializedAs("mailbox"));
    QUARN_FIELD(Popups, SerializedAs("popups"));
    QUARN_FIELD(IngameCommunication, SerializedAs("userIngameCommunication"));
    QUARN_FIELD(Calendars, SerializedAs("calendars"));
}

GameDataManager& GameDataManager::Instance() { return Service<GameDataManager>(); }

// Whoever calls this has to raise OnGameDataProcessed itself once the new root is ready for
// listeners. The hash is stored as given, not computed from the data.
void GameDataManager::SetDataObject(std::shared_ptr<CorvaneGameData> dataObject, std::string dataHash,
                                    bool isRemoteData) {
    _hash = std::move(dataHash);
    // Drops the manager's hold on the old root. Sections that callers still keep live on, but they
    // no longer follow the current data. A null root makes the section getters return null.
    _data = std::move(dataObject);
    _isRemote = isRemoteData;
}

}  // namespace Quarn::Corvane
