/*
 * Builds the rule for a requirement by asking each area in turn and taking the first answer that
 * is not null.
 */
#include "content/requirements/rules.h"

namespace Quarn::Corvane {

std::shared_ptr<AbstractRequirementInstance> RequirementsFactory::Generate(
    const std::shared_ptr<RequirementData>& data) {
    using namespace RequirementRules;
    if (data) {
        for (const auto area : {AboutPlayer, AboutEconomy, AboutPrompts, AboutEvents, AboutCompetitions}) {
            if (Rule rule = area(*data)) return rule;
        }
    }
    // Missing data and unknown types always pass.
    return When([] { return true; });
}

}  // namespace Quarn::Corvane
