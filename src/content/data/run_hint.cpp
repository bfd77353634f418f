/*
 * Names the fields of a run hint for serialization and supplies the default text keys for revive
 * hints.
 */
#include "content/data/run_hint.h"

#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(RunHint) {
    QUARN_FIELD(Condition, EnumAsString());
    QUARN_FIELD(TextKey);
    QUARN_FIELD(VisualId);
    QUARN_FIELD(Priority);
}

const ReviveHintData& ReviveHintData::Default() {
    // Built once, on the first call. The strings are matched by position, so their order matters.
    static const ReviveHintData texts{
        "ui.reviveCommunication.header",
        "ui.reviveCommunication.description",
        "ui.reviveCommunication.milestone_01_header",
        "ui.reviveCommunication.milestone_01_description",
    };
    return texts;
}

}  // namespace Quarn::Corvane
