#pragma once

#include "engine/reflection/enum.h"

namespace Quarn {

QUARN_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack,
           OutBack, OutElastic, OutBounce);

/// Maps progress in 0..1 to eased progress, which some eases take beyond that range.
float ApplyEase(Ease ease, float progress);

}  // namespace Quarn
