#pragma once

#include "content/data/item_data.h"
#include "engine/core/ref.h"

namespace Quarn::Corvane {

class HoverboardAnimationData;

struct HoverboardPower {
    std::string ToString() const { return EnumName(PowerType); }

    HoverboardPowerType PowerType = HoverboardPowerType::None;
    std::string CustomPowerEffectId;  ///< Empty for a standard power.
};

/// A board with its upgrades, as a run uses it.
struct Hoverboard {
    Ref<HoverboardAnimationData> AnimationData;
    std::vector<HoverboardPower> Powers;
};

}  // namespace Quarn::Corvane
