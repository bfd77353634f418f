#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "profile/expiration_type.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {

/// Something that is owned for good, until a moment, or for a number of runs. A plain value: hold a record in it by
/// `std::shared_ptr` to share that between copies.
template <class T>
struct ExpirableValue {
    QUARN_VALUE_TEMPLATE(ExpirableValue)

    static void Describe(TypeBuilder<ExpirableValue>& type) {
        QUARN_FIELD(Value, SerializedAs("value"));
        QUARN_FIELD(ExpirationValue, SerializedAs("expirationValue"), IgnoreIfDefault());
        QUARN_FIELD(ExpirationType, SerializedAs("expirationType"), IgnoreIfDefault());
    }

    bool IsPermanent() const { return ExpirationType == ExpirationType::None; }
    bool IsExpired(int64_t clientUnixTime) const {
        if (ExpirationType == ExpirationType::Time) return clientUnixTime >= ExpirationValue;
        return ExpirationType == ExpirationType::Runs && ExpirationValue <= 0;
    }
    /// Milliseconds; -1 when permanent.
    int64_t RemainingTime(int64_t clientUnixTime) const {
        return IsPermanent() ? -1 : ExpirationValue - clientUnixTime;
    }

    void MakePermanent() {
        ExpirationType = ExpirationType::None;
        ExpirationValue = 0;
    }
    /// Returns whether the value counts runs at all.
    bool SpendRun() {
        if (ExpirationType != ExpirationType::Runs) return false;
        --ExpirationValue;
        return true;
    }

    std::string ToString() const { return fmt::format("{} - {} - {}", Value, ExpirationType, ExpirationValue); }
    bool operator==(const ExpirableValue&) const = default;

    T Value{};
    int64_t ExpirationValue = 0;  ///< The end in the client's unix milliseconds, or the runs left.
    Corvane::ExpirationType ExpirationType = ExpirationType::None;
};

namespace ExpirableFactory {

template <class T>
ExpirableValue<T> From(T value, ExpirationType type, int64_t expirationValue) {
    return {std::move(value), expirationValue, type};
}
template <class T>
ExpirableValue<T> Permanent(T value) {
    return From(std::move(value), ExpirationType::None, 0);
}
template <class T>
ExpirableValue<T> Time(T value, int64_t endUnixTime) {
    return From(std::move(value), ExpirationType::Time, endUnixTime);
}
template <class T>
ExpirableValue<T> Runs(T value, int runCount) {
    return From(std::move(value), ExpirationType::Runs, runCount);
}

}  // namespace ExpirableFactory
}  // namespace Quarn::Corvane
