#pragma once

#include <functional>
#include <optional>

#include "platform/store.h"

namespace Quarn {

/// What replaces a phone's store. It charges nothing, takes its prices from data/config/store_prices.yaml, and keeps
/// its ledger in a file of its own, so that payments outlive the process and the profile as real ones do.
class StandInStore : public Store {
public:
    /// Real seconds until a deferred payment goes through, counted again from the start of the game when it was closed
    /// before then.
    static constexpr double DeferralTime = 20.0;

    StandInStore();

    Task<std::vector<StoreProduct>> FetchProducts(std::vector<std::string> ids) override;
    Task<StoreReply> Purchase(StoreOrder order) override;
    std::vector<StoreTransaction> Unfinished() const override { return TransactionsIn(State::Paid); }
    void Finish(const std::string& transactionId) override;
    std::vector<StoreTransaction> Owned() const override { return TransactionsIn(State::Owned); }

    /// Asks the player a question with a title and a message. Without it every purchase is declined.
    std::function<Task<bool>(std::string title, std::string message)> confirm;
    /// How the next confirmed purchase ends, for trying out what a phone would do.
    StoreOutcome nextOutcome = StoreOutcome::Paid;

private:
    enum class State { Deferred, Paid, Owned };

    struct Entry {
        StoreTransaction transaction;
        bool isConsumable;
        State state;
    };

    std::vector<StoreTransaction> TransactionsIn(State state) const;
    Task<> PayLater(std::string transactionId);
    /// Takes the ledger only when it could be written; else throws `IOException`.
    void Commit(std::vector<Entry> ledger);

    std::vector<Entry> _ledger;
};

}  // namespace Quarn
