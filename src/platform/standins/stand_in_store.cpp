/*
 * Plays a store on top of a JSON ledger that is read once at construction and rewritten whole on
 * each change. A confirmed purchase enters the ledger as Paid or Deferred; PayLater turns Deferred
 * into Paid after a wait, and Finish turns Paid into Owned or, for a consumable, removes the
 * entry. Changes go through Commit, which keeps the file and the list in memory in step.
 */
#include "platform/standins/stand_in_store.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/guid.h"
#include "engine/core/services.h"
#include "engine/resources/resources.h"
#include "engine/resources/yaml.h"
#include "platform/platform.h"

namespace Quarn {
namespace {

using Json = nlohmann::json;

std::filesystem::path LedgerPath() { return Platform::Current().DataFolder() / "stand_in_store.json"; }

// Gives nothing when the price list is missing or lacks the id, which callers take as not on sale.
// The text has two decimals, so 5 becomes "$5.00".
std::optional<StoreProduct> FindProduct(const std::string& id) {
    const Yaml* prices = Resources::LoadYaml("config/store_prices");
    const Yaml* price = prices ? prices->Find(id) : nullptr;
    if (!price) return std::nullopt;
    const double dollars = price->AsDouble();
    return StoreProduct{id, "USD", dollars, fmt::format("${:.2f}", dollars)};
}

}  // namespace

Store& Store::Current() {
    Store* store = FindService<Store>();
    return store ? *store : ProvideService<Store>(std::make_unique<StandInStore>());
}

StandInStore::StandInStore() {
    if (!Files::Exists(LedgerPath())) return;
    Json entries;
    try {
        entries = Json::parse(Files::ReadAll(LedgerPath()));
    } catch (const std::exception& error) {
        EngineLog::Warning("Store", "The stand-in's ledger is damaged: {}", error.what());
        return;
    }
    if (!entries.is_array()) {
        EngineLog::Warning("Store", "The stand-in's ledger is damaged: it holds no list.");
        return;
    }
    // One damaged entry costs only itself.
    for (size_t index = 0; index < entries.size(); ++index) {
        // The try stands inside the loop so that a missing key or a wrong type skips one entry and
        // the rest still load.
        try {
            const Json& entry = entries[index];
            // Owned wins over deferred, and an entry without a "deferred" key counts as not
            // deferred. So owned false with deferred true loads as Deferred, while owned true
            // loads as Owned whatever the other says.
            State state = entry.at("owned").get<bool>() ? State::Owned : State::Paid;
            if (state == State::Paid && entry.value("deferred", false)) state = State::Deferred;
            _ledger.push_back({{entry.at("id").get<std::string>(), entry.at("product").get<std::string>(),
                                entry.at("payload").get<std::string>()},
                               entry.at("consumable").get<bool>(),
                               state});
        } catch (const std::exception& error) {
            EngineLog::Warning("Store", "The stand-in's ledger entry {} is damaged and left out: {}", index,
                               error.what());
        }
    }
    // A payment that was deferred when the game closed is still on its way.
    for (const Entry& entry : _ledger) {
        if (entry.state == State::Deferred) PayLater(entry.transaction.id);
    }
}

// Writes before it moves the list into place, so a write that throws leaves _ledger as it was. The
// list comes by value: callers change a copy, or pass _ledger itself, and the move at the end
// cannot disturb what is being written.
void StandInStore::Commit(std::vector<Entry> ledger) {
    Json entries = Json::array();
    for (const auto& [transaction, isConsumable, state] : ledger) {
        entries.push_back({{"id", transaction.id},
                           {"product", transaction.productId},
                           {"payload", transaction.payload},
                           {"consumable", isConsumable},
                           {"owned", state == State::Owned},
                           {"deferred", state == State::Deferred}});
    }
    Files::WriteAtomically(LedgerPath(), entries.dump());
    _ledger = std::move(ledger);
}

Task<std::vector<StoreProduct>> StandInStore::FetchProducts(std::vector<std::string> ids) {
    co_await NextFrame();
    std::vector<StoreProduct> products;
    for (const std::string& id : ids) {
        // Unknown ids are skipped, so the result can be shorter than the request but keeps its
        // order.
        if (std::optional<StoreProduct> product = FindProduct(id)) products.push_back(std::move(*product));
    }
    co_return products;
}

Task<StoreReply> StandInStore::Purchase(StoreOrder order) {
    co_await NextFrame();
    const std::optional<StoreProduct> product = FindProduct(order.productId);
    if (!product) co_return StoreReply{StoreOutcome::Failed};
    const auto isSameItem = [&](const Entry& entry) { return entry.transaction.productId == order.productId; };
    // An entry in any state blocks a second purchase of a lasting item, even one whose payment is
    // still deferred.
    if (!order.isConsumable && std::ranges::any_of(_ledger, isSameItem)) co_return StoreReply{StoreOutcome::Failed};

    const std::string question =
        fmt::format("Buy {} for {}?\nThis store is a stand-in: nothing is charged.", order.title, product->priceText);
    if (!confirm || !co_await confirm("Stand-in store", question)) co_return StoreReply{StoreOutcome::Cancelled};
    // Read only after the player agrees, and set back to Paid at once: a declined purchase leaves
    // the chosen outcome for the next one, and a confirmed one uses it up.
    const StoreOutcome outcome = std::exchange(nextOutcome, StoreOutcome::Paid);
    if (outcome != StoreOutcome::Paid && outcome != StoreOutcome::Deferred) co_return StoreReply{outcome};

    const StoreTransaction transaction{Guid::NewGuid().ToString(), order.productId, order.payload};
    // Copied after the question is answered, so that changes made to the ledger while it was open
    // are kept.
    std::vector<Entry> ledger = _ledger;
    ledger.push_back({transaction, order.isConsumable, outcome == StoreOutcome::Paid ? State::Paid : State::Deferred});
    try {
        Commit(std::move(ledger));
    } catch (const IOException&) {
        co_return StoreReply{StoreOutcome::Failed};
    }
    if (outcome == StoreOutcome::Deferred) PayLater(transaction.id);
    co_return StoreReply{outcome, transaction};
}

// Takes the id by value and looks the entry up after the wait, since Commit may have replaced the
// whole list by then and a reference into it would dangle. The state changes in memory before the
// write, and the event is raised even when the write fails.
Task<> StandInStore::PayLater(std::string transactionId) {
    co_await RealSeconds(DeferralTime);
    for (Entry& entry : _ledger) {
        if (entry.transaction.id == transactionId && entry.state == State::Deferred) entry.state = State::Paid;
    }
    try {
        Commit(_ledger);
    } catch (const IOException& error) {
        // Paid all the same: a file that still says deferred only makes the next start wait for it again.
        EngineLog::Warning("Store", "The stand-in's ledger could not be written: {}", error.what());
    }
    OnDeferredPaid.Raise();
}

// An unknown id does nothing, so finishing a consumable twice is harmless. When the write fails,
// the IOException reaches the caller and the payment stays listed as it was, ready for another
// try.
void StandInStore::Finish(const std::string& transactionId) {
    std::vector<Entry> ledger = _ledger;
    const auto entry = std::ranges::find(ledger, transactionId, [](const Entry& each) { return each.transaction.id; });
    if (entry == ledger.end()) return;
    entry->state = State::Owned;
    if (entry->isConsumable) ledger.erase(entry);
    Commit(std::move(ledger));
}

std::vector<StoreTransaction> StandInStore::TransactionsIn(State state) const {
    std::vector<StoreTransaction> transactions;
    for (const Entry& entry : _ledger) {
        if (entry.state == state) transactions.push_back(entry.transaction);
    }
    return transactions;
}

}  // namespace Quarn
