#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"

namespace Quarn {

struct StoreProduct {
    std::string id;
    std::string isoCurrencyCode;
    double localizedPrice = 0.0;
    std::string priceText;
};

struct StoreOrder {
    std::string productId;
    std::string title;    ///< In the player's language.
    std::string payload;  ///< Comes back with the transaction.
    bool isConsumable = true;
};

/// A payment that has been made.
struct StoreTransaction {
    std::string id;
    std::string productId;
    std::string payload;
};

enum class StoreOutcome { Paid, Deferred, Cancelled, Failed };

struct StoreReply {
    StoreOutcome outcome = StoreOutcome::Failed;
    StoreTransaction transaction;  ///< When paid.
};

/// The platform's store for real money. Main thread only.
class Store : public Tracked {
public:
    /// The one that was provided as a service, else the stand-in.
    static Store& Current();
    virtual ~Store() = default;

    /// Those of the ids that are on sale.
    virtual Task<std::vector<StoreProduct>> FetchProducts(std::vector<std::string> ids) = 0;
    virtual Task<StoreReply> Purchase(StoreOrder order) = 0;
    /// Payments stay listed here, across restarts, until they are finished.
    virtual std::vector<StoreTransaction> Unfinished() const = 0;
    virtual void Finish(const std::string& transactionId) = 0;
    /// The finished purchases that last for good.
    virtual std::vector<StoreTransaction> Owned() const = 0;

    /// A deferred payment has gone through, and is now among the unfinished.
    Event<> OnDeferredPaid;
};

}  // namespace Quarn
