#pragma once

#include <optional>
#include <string>

#include "engine/core/date_time.h"

namespace Quarn::Corvane {

class ModelBase;

/// What the mergers need to know of the game at the time of a merge.
struct MergeGameSnapshot {
    Quarn::DateTime DateTime;  ///< Client time.
    std::optional<std::string> CurrentSeasonHuntId;
};

namespace ModelMergers {

/// Changes `source` in place by the rule of its class, and marks nothing as changed. Both are of one class.
void Merge(ModelBase& source, const ModelBase& other, const MergeGameSnapshot& snapshot);

}  // namespace ModelMergers
}  // namespace Quarn::Corvane
