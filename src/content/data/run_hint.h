#pragma once

#include <memory>
#include <string>

#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

QUARN_ENUM(RunHintCondition, None, NotOnHoverboard);

/// A reminder that the run shows while its condition holds.
struct RunHint : Record {
    QUARN_RECORD(RunHint, Record)

    RunHintCondition Condition = {};
    std::string TextKey;  ///< Empty for a hint without text.
    std::string VisualId;
    int Priority = 0;     ///< Lower goes first.
    Ref<Record> Context;  ///< What the hint is about, such as a challenge.

    int CompareTo(const RunHint& other) const { return (Priority > other.Priority) - (Priority < other.Priority); }
};

/// The texts that tell the player why a revive is worth it.
struct ReviveHintData {
    static const ReviveHintData& Default();

    std::string HeadlineTextKey;
    std::string DescriptionTextKey;
    std::string MilestoneReachedHeadlineTextKey;
    std::string MilestoneReachedDescriptionTextKey;
};

}  // namespace Quarn::Corvane
