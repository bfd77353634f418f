/*
 * Applies live events and promotions to a root of game data and to the managers that hold their
 * effects. A pass first resets what the last one left in those managers, then applies each
 * happening event, then resolves the promotions and puts their sales on the shop. At start-up
 * PrepareData installs the data and ProcessPreparedData processes it later; afterwards
 * LoadAndProcessData does both with a newly read root. The strategies and the flag that keeps
 * passes from overlapping live in one shared ProcessorState.
 */
#include "content/data_processor.h"

#include "app/app_managers.h"
#include "content/bastion_helper.h"
#include "content/data/game_data.h"
#include "content/data/live_event_data.h"
#include "content/data/promotion_data.h"
#include "content/shop_sales.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "foundation/math/random.h"
#include "meta/economy/shop/promotion_strategies.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/events/hunts/character_hunt_manager.h"
#include "meta/events/live_events_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "runner/world/spawning/mutators.h"

namespace Quarn::Corvane {
namespace {

struct ProcessorState {
    IPromotionResolutionStrategy& GetStrategy(PromotionType type) {
        switch (type) {
            case PromotionType::Recurring:
                return recurring;
            case PromotionType::RandomNotOwned:
                return randomNotOwned;
            case PromotionType::RandomNotOwnedNested:
                return randomNotOwnedNested;
            // Types without a strategy of their own resolve in the standard way.
            default:
                return standard;
        }
    }

    // All four strategies need the new collection on each pass, since a reload brings a new root
    // and the old collection belongs to the one before.
    void UpdatePromotionStrategies(const std::shared_ptr<ProductDataCollection>& products) {
        standard.SetProductCollection(products);
        recurring.SetProductCollection(products);
        randomNotOwned.SetProductCollection(products);
        randomNotOwnedNested.SetProductCollection(products);
    }

    // Has to stay above the two strategies that receive it, because members are initialised in the
    // order of their declaration.
    QuarnRandom random;
    DefaultPromotionStrategy standard;
    RecurringPromotionStrategy recurring;
    RandomNotOwnedPromotionStrategy randomNotOwned{random};
    RandomNotOwnedNestedPromotionStrategy randomNotOwnedNested{random};
    // True from the start of LoadAndProcessData's pass until it ends, by success or by exception.
    bool inProgress = false;
};

void LogSkipped(std::string_view problem) { EngineLog::Error("GameData", "{}; the entry is skipped.", problem); }

// Entries equal to ToOverride[i] become ToOverrideWith[i]. The pairs run in order over the same
// table, so a later pair also sees earlier replacements: with A to B and then B to C, both A and B
// end as C. If replacements run out, the pairs already done stay in force.
void ApplyLootTableOverride(const CorvaneGameData& gameData, const LootTableOverride& change) {
    const auto table = gameData.LootTables->GetLootTableData(change.LootTableId);
    if (!table) return LogSkipped("A live event overrides the unknown loot table " + change.LootTableId);
    for (size_t pair = 0; pair < change.ToOverride.size(); ++pair) {
        if (pair >= change.ToOverrideWith.size())
            return LogSkipped("An override of the loot table " + table->ID + " has no replacement");
        for (auto& entry : table->Entries) {
            if (entry->Equals(*change.ToOverride[pair])) entry = change.ToOverrideWith[pair];
        }
    }
}

// Both lookups have to succeed before the group is touched. If both fail, only the product is
// logged.
void AddEventProduct(const CorvaneGameData& gameData, const AddProductToGroupData& entry) {
    const auto product = gameData.Products->GetProduct(entry.ProductId);
    const auto group = gameData.Shop->GetProductGroup(entry.GroupId);
    if (!product) return LogSkipped("A live event adds the unknown product " + entry.ProductId);
    if (!group) return LogSkipped("A live event adds to the unknown group " + entry.GroupId);
    ShopSales::AddProductToGroup(product, *group, ProductOrigin::Event);
}

void ApplyLiveEvent(const CorvaneGameData& gameData, const LiveEventInstance& instance) {
    const LiveEventData& data = *instance.Data;
    if (data.SpawnSetData) AppManagers::LiveEvents().EventSpawnSets.push_back(data.SpawnSetData);
    for (const auto& mutator : data.Mutators) AppManagers::Mutators().AddMutator(*mutator);
    for (const auto& change : data.LootTableOverrides) ApplyLootTableOverride(gameData, *change);

    // What stands above holds for the event as a whole; what follows belongs to its current
    // occurrence, and is left out when there is none.
    const auto occurrence = instance.GetCurrentOccurrenceData();
    if (!occurrence) return;
    for (const auto& entry : occurrence->ProductToGroups) AddEventProduct(gameData, *entry);
    for (const auto& multiplier : occurrence->Multipliers)
        AppManagers::ScoreMultiplier().AddEventScoreMultiplier(instance.EventId, *multiplier);
    if (occurrence->CharacterSetSelection) {
        AppManagers::CharacterHunt().ApplyEventData(*occurrence->CharacterSetSelection, instance.TimeSlot,
                                                    instance.EventId);
    }
}

void ProcessLiveEvents(const CorvaneGameData& gameData) {
    LiveEventsManager& events = AppManagers::LiveEvents();
    // The managers outlive a pass, so their event effects are cleared first. Otherwise ended
    // events would go on and running ones would be applied twice.
    AppManagers::Mutators().DisableAll();
    events.EventSpawnSets.clear();
    AppManagers::ScoreMultiplier().ClearContentMultipliers();
    AppManagers::CharacterHunt().ClearEventData();
    // Has to come before GetEventsHappening, which the loop reads.
    events.FindEventsHappening(gameData);
    for (const auto& instance : events.GetEventsHappening()) ApplyLiveEvent(gameData, *instance);
}

/// False when the promotion does not apply to this player now.
bool ResolvePromotion(ScheduledPromotionData& scheduled, const CorvaneGameData& gameData, SalesList& sales) {
    // Sets up the slot that the status query below relies on, so it goes first.
    if (!scheduled.InitTimeSlotData(*gameData.Scheduler)) return false;
    const TimeSlotStatus status = AppManagers::Scheduler().GetTimeSlotStatus(scheduled.TimeSlotData);
    // Offering a promotion is what starts a slot that waits for an event.
    if (!status.Happening && scheduled.TimeSlotData->TimeSlotType == TimeSlotType::Regular) return false;

    const auto definition = gameData.Promotions->GetPromotionData(scheduled.ID);
    if (!definition) {
        LogSkipped("The unknown promotion " + scheduled.ID + " is scheduled");
        return false;
    }
    if (!RequirementsFactory::Validate(definition->Requirements, true)) return false;
    // ProcessPromotions reads PromotionData of each promotion that resolves, so this has to happen
    // before true is returned.
    scheduled.InitPromotionData(definition);
    if (definition->ProductSales.empty()) return false;
    // Sales pile up in the caller's list across all promotions; nothing is priced yet.
    scheduled.ResolveProductSales(Service<ProcessorState>().GetStrategy(definition->PromotionType), sales, status);
    return true;
}

void ProcessPromotions(const CorvaneGameData& gameData) {
    PromotionDataCollection& promotions = *gameData.Promotions;
    promotions.CollectAllPromotions();
    if (promotions.AllPromotions.empty()) return;

    Service<ProcessorState>().UpdatePromotionStrategies(gameData.Products);
    AppManagers::Shop().CleanupResolvedPromotions();
    ShopManager::PromotionMapping& mapping = AppManagers::Shop().SetNewProductPromotionMapping();
    SalesList sales;
    for (const auto& scheduled : promotions.AllPromotions) {
        if (!ResolvePromotion(*scheduled, gameData, sales)) continue;
        for (const auto& product : scheduled->PromotionData->ProductsData) {
            // When two promotions hold the same product, the later one in AllPromotions takes over
            // its mapping.
            mapping[product->Id] = scheduled->ID;
            ShopSales::AddPromotedProduct(product, *gameData.Shop);
        }
    }
    // Runs once after the loop, when the sales of every resolved promotion are known.
    ShopSales::ProcessShopSales(gameData, std::move(sales));
}

Task<> RunPass() {
    BastionHelperAsync& content = BastionHelperAsync::Instance();
    const auto data = co_await content.DeserializeGameData(co_await content.LoadGameData());
    // From here to the event nothing is awaited, so the coroutine does not give way between
    // installing the raw data and finishing its processing.
    content.ApplyGameData(data);
    DataProcessor::ProcessGameData(*data);
    GameDataManager::Instance().OnGameDataProcessed.Raise();
}

}  // namespace

Task<> DataProcessor::PrepareData() {
    BastionHelperAsync& content = BastionHelperAsync::Instance();
    content.ApplyGameData(co_await content.FirstTimeDeserializeGameData());
}

// PrepareData has to have finished first, or there is no root and this throws.
void DataProcessor::ProcessPreparedData() {
    const auto data = GameDataManager::Instance().DataObject();
    if (!data) throw std::logic_error("There is no game data to process.");
    ProcessGameData(*data);
    GameDataManager::Instance().OnStartDataProcessed.Raise();
}

Task<> DataProcessor::LoadAndProcessData() {
    // Exchange reads the old flag and sets it in one step, with no suspension between. A second
    // caller waits one frame and returns without data of its own, not waiting for the running pass
    // to end.
    if (std::exchange(Service<ProcessorState>().inProgress, true)) {
        co_await NextFrame();
        co_return;
    }
    try {
        co_await RunPass();
    } catch (...) {
        // Without this reset one failed load would block every later pass. The exception still
        // reaches whoever awaits the task.
        Service<ProcessorState>().inProgress = false;
        throw;
    }
    Service<ProcessorState>().inProgress = false;
}

bool DataProcessor::ProcessInProgress() { return Service<ProcessorState>().inProgress; }

void DataProcessor::ProcessGameData(CorvaneGameData& gameData) {
    // Events go first, so promotions resolve against a shop that already holds the events'
    // products.
    ProcessLiveEvents(gameData);
    ProcessPromotions(gameData);
}

}  // namespace Quarn::Corvane
