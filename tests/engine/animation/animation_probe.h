#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace Quarn {

/// Has fields for clips to drive, and keeps a diary of events and state hooks.
class AnimationProbe : public Component {
    QUARN_OBJECT(AnimationProbe, Component)

public:
    void OnFieldsChanged() override { ++changeCount; }
    void Step(int foot) { diary.push_back("step " + std::to_string(foot)); }
    std::vector<std::string> Take() { return std::exchange(diary, {}); }

    Color tint;
    std::string label;
    std::vector<float> weights;
    int changeCount = 0;
    std::vector<std::string> diary;
};

}  // namespace Quarn
