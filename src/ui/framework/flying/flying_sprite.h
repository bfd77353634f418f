#pragma once

#include "content/data/reward_data.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Quarn {
class Image;
}

namespace Quarn::Corvane {

/// One icon on its way to a counter. It moves on the game's time.
class FlyingSprite : public Component {
    QUARN_OBJECT(FlyingSprite, Component)

public:
    /// It stays hidden during the delay. The end is in the world.
    void Init(float delay, float flightTime, Vector3 endPos);
    void KillSequence() { _sequence.Kill(); }

    bool Done = false;

private:
    Ref<Image> _image;
    float _fadeStartsAt = 0.8f;  ///< A share of the flight.
    float _startScale = 0.7f;
    float _scaleupEndsAt = 0.3f;  ///< A share of the flight.
    AnimationCurve _speedCurve;
    float _rotationStrength = 60.0f;  ///< Degrees.

    Sequence _sequence;
};

/// Which icon flies for one reward, and how many of it.
struct FlyingSpriteSetup {
    QUARN_VALUE(FlyingSpriteSetup)

    struct FlyingSpriteAmountMapping {
        QUARN_VALUE(FlyingSpriteAmountMapping)

        int MinAmount = 0;
        int NumSprites = 0;
    };

    /// 0 for an amount below the first mapping's.
    int SpritesForAmount(int amount) const;

    Ref<FlyingSprite> Sprite;
    Corvane::RewardType RewardType{};
    std::string RewardId;
    std::vector<FlyingSpriteAmountMapping> AmountMapping;  ///< By rising amount.
};

/// One flight: several pooled icons that start one after the other.
class FlyingSpriteOperation {
public:
    bool IsActive() const { return !_sprites.empty(); }
    int AmountPerSpawn() const { return std::max(1, CurrencyAmount / NumSpawns); }
    /// What the icons do not add up to; negative when they add up to more.
    int LeftoverAmount() const { return CurrencyAmount - AmountPerSpawn() * NumSpawns; }

    void Initialize();
    /// Takes back the icons that have landed.
    void UpdateOperation();
    void SpawnSprite(float delay);
    /// Takes back all icons, and tells nobody.
    void Abort();

    Event<FlyingSpriteOperation*> OnSpriteSpawned;
    Event<FlyingSpriteOperation*> OnSpriteDespawned;
    Event<FlyingSpriteOperation*> OnOperationCompleted;

    Vector2 OutsetWorldPosition{0.0f};
    Vector2 TargetWorldPosition{0.0f};
    Ref<Node> RootTransform;
    float FlightTime = 0.0f;
    float SpawnTime = 0.4f;  ///< Seconds over which the starts are spread.
    int NumSpawns = 1;
    Ref<FlyingSprite> Template;
    RewardItemData RewardItem;
    int CurrencyAmount = 0;

private:
    std::vector<Ref<FlyingSprite>> _sprites;
};

}  // namespace Quarn::Corvane
