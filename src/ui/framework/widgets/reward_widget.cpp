/*
 * Describes to reflection the number text that reward widgets share.
 */
#include "ui/framework/widgets/reward_widget.h"

#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(BaseRewardWidget) { QUARN_FIELD(_numberText); }

}  // namespace Quarn::Corvane
