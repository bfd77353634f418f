#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "content/data/requirements.h"
#include "engine/core/date_time.h"

// What each type of requirement asks of the running game.

namespace Quarn::Corvane::RequirementRules {

using Rule = std::shared_ptr<AbstractRequirementInstance>;

/// Each is null for a type that is not of its area.
Rule AboutPlayer(const RequirementData& data);
Rule AboutEconomy(const RequirementData& data);
Rule AboutPrompts(const RequirementData& data);
Rule AboutEvents(const RequirementData& data);
Rule AboutCompetitions(const RequirementData& data);

Rule When(std::function<bool()> condition);

/// Compares a live value by the rules of `Comparison`. It fails while `read` gives nothing.
template <class Comparison, class Read>
Rule Comparing(const RequirementData& data, Read read) {
    struct Instance final : Comparison {
        Instance(const RequirementData& data, Read read) : Comparison(data), read(std::move(read)) {}

        bool Validate() const override {
            const std::optional source = read();
            return source && this->Compare(*source);
        }

        Read read;
    };
    return std::make_shared<Instance>(data, std::move(read));
}

inline Rule ComparingHours(const RequirementData& data, std::function<std::optional<double>()> read) {
    return Comparing<RequirementWithOperatorDoubleInstance>(data, std::move(read));
}

/// By the client's clock; negative for a time to come.
double HoursSince(DateTime time);

}  // namespace Quarn::Corvane::RequirementRules
