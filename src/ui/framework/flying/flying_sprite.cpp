/*
 * Sends pooled icons along a tweened path and takes them back once they land. Initialize spawns
 * them with staggered delays, and Init builds a sequence whose end sets Done. UpdateOperation
 * polls that flag, so it has to run regularly for icons to return to the pool and for the
 * completion event to be raised.
 */
#include "ui/framework/flying/flying_sprite.h"

#include "engine/canvas/image.h"
#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "foundation/pooling/pool_manager.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(FlyingSprite) {
    QUARN_FIELD(_image, Required);
    QUARN_FIELD(_fadeStartsAt);
    QUARN_FIELD(_startScale);
    QUARN_FIELD(_scaleupEndsAt);
    QUARN_FIELD(_speedCurve);
    QUARN_FIELD(_rotationStrength);
}

void FlyingSprite::Init(float delay, float flightTime, Vector3 endPos) {
    Done = false;
    // A pooled icon may still carry the sequence, scale and alpha of its last flight, so they are
    // reset before the new one.
    KillSequence();
    Node* node = GetNode();
    node->SetActive(false);
    node->SetLocalScale(Vector3(_startScale));
    _image->SetAlpha(1.0f);

    // The fade ends together with the move: with a delay of 0.1 s, a flight of 1 s and a start at
    // 0.8, it runs from 0.9 s to 1.1 s.
    const float fadeTime = flightTime * (1.0f - _fadeStartsAt);
    _sequence = Tweens::NewSequence(this);
    _sequence.AppendInterval(delay)
        .AppendCallback([node] { node->SetActive(true); })
        .Append(Tweens::Move(node, endPos, flightTime).SetEase(_speedCurve))
        .Insert(delay, Tweens::ShakeRotation(node, flightTime, Math::Forward * _rotationStrength, 10, 90.0f, false))
        .Insert(delay, Tweens::Scale(node, 1.0f, flightTime * _scaleupEndsAt))
        .Insert(delay + flightTime - fadeTime, Tweens::Fade(_image.Get(), 0.0f, fadeTime))
        .OnComplete([this] { Done = true; });
}

QUARN_DESCRIBE_VALUE(FlyingSpriteSetup::FlyingSpriteAmountMapping) {
    QUARN_FIELD(MinAmount);
    QUARN_FIELD(NumSprites);
}

QUARN_DESCRIBE_VALUE(FlyingSpriteSetup) {
    QUARN_FIELD(Sprite, Required);
    QUARN_FIELD(RewardType);
    QUARN_FIELD(RewardId);
    QUARN_FIELD(AmountMapping);
}

// With mappings {1, 3} and {100, 6}, an amount of 50 gives 3 icons. The loop stops at the first
// larger minimum, hence the need for rising order.
int FlyingSpriteSetup::SpritesForAmount(int amount) const {
    int count = 0;
    for (const FlyingSpriteAmountMapping& mapping : AmountMapping) {
        if (mapping.MinAmount > amount) break;
        count = mapping.NumSprites;
    }
    return count;
}

void FlyingSpriteOperation::Initialize() {
    // Four spawns over 0.4 s get delays of 0, 0.1, 0.2 and 0.3 s, before SpawnSprite varies them
    // by up to a tenth.
    for (int i = 0; i < NumSpawns; ++i) SpawnSprite(SpawnTime * static_cast<float>(i) / static_cast<float>(NumSpawns));
}

void FlyingSpriteOperation::SpawnSprite(float delay) {
    Node* node = PoolManager::Spawn(Template->GetNode());
    const float depth = RootTransform->Position().z;
    node->SetParent(RootTransform, false);
    node->SetLocalRotation(Math::Identity);
    node->SetPosition(Vector3(OutsetWorldPosition, depth));
    _sprites.emplace_back(node->GetComponent<FlyingSprite>());
    _sprites.back()->Init(delay * Random::Range(0.9f, 1.1f), FlightTime, Vector3(TargetWorldPosition, depth));
    OnSpriteSpawned.Raise(this);
}

void FlyingSpriteOperation::UpdateOperation() {
    if (!IsActive()) return;
    // Backwards, so that an erase leaves the indices still to come valid. An icon that no longer
    // exists counts as landed.
    for (auto i = std::ssize(_sprites) - 1; i >= 0; --i) {
        const Ref<FlyingSprite> sprite = _sprites[i];
        if (sprite && !sprite->Done) continue;
        _sprites.erase(_sprites.begin() + i);
        if (sprite) PoolManager::Despawn(sprite->GetNode());
        OnSpriteDespawned.Raise(this);
    }
    if (!IsActive()) OnOperationCompleted.Raise(this);
}

void FlyingSpriteOperation::Abort() {
    // The list is emptied first, so the operation is already inactive while the icons go back.
    for (const auto& sprite : std::exchange(_sprites, {})) {
        if (!sprite) continue;
        sprite->KillSequence();
        PoolManager::Despawn(sprite->GetNode());
    }
}

}  // namespace Quarn::Corvane
