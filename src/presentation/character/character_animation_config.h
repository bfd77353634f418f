#pragma once

#include "presentation/animation/animation_overrides.h"

namespace Quarn::Corvane {

class BlockConfig;
class EventChannel;

/// How the runner's animator answers power-ups and the catch.
class CharacterAnimationConfig : public Asset {
    QUARN_OBJECT(CharacterAnimationConfig, Asset)

public:
    float StartTransitionDuration = 0.0f;  ///< Seconds from the tap until the run begins.
    int GuardCatchLayer = 1;
    float CatchLayerWeightSmoothTime = 0.2f;

    AnimationOverrideSet SuperSneakersOverride;
    AnimationOverrideSet PogostickOverride;
    AnimationOverrideSet JetpackOverride;
    AnimationOverrideSet HoverboardOverride;

    Ref<BlockConfig> TrainConfig;  ///< A block of this kind counts as a train to land on.

    Ref<EventChannel> MagnetEnabled;
    Ref<EventChannel> MagnetDisabled;
    Ref<EventChannel> PogostickEnabled;
    Ref<EventChannel> PogostickDisabled;
    Ref<EventChannel> SuperSneakersEnabled;
    Ref<EventChannel> SuperSneakersDisabled;
    Ref<EventChannel> HoverboardEnabled;
    Ref<EventChannel> HoverboardDisabled;
};

}  // namespace Quarn::Corvane
