/*
 * Keeps challenge scenery level with the runner: segments that leapfrog along the track, a surface
 * that takes a trail, and shader circles that grow around the runner. Initialize moves the parts
 * to the scene root and starts an effect that needs no board; otherwise a board event does so
 * through HandleBoard and Play. While the effect is active, UpdateEffect calls
 * OnUpdateActiveEffect. Classes built on the segments call their base there first, because it may
 * swap or reset the segments that they read next. Milestones and boards start timed routines
 * beside that path.
 */
#include "runner/world/theme/challenge_effects.h"

#include <algorithm>

#include "app/app_managers.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/tween/tweens.h"
#include "runner/character/motor/character_motor.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/goals/milestones.h"
#include "runner/world/game_links.h"

namespace Quarn::Corvane {

namespace {

using Particles = std::vector<Ref<ParticleSystem>>;

void RestartAll(const Particles& systems) {
    for (ParticleSystem* system : systems) system->Restart();
}

void StopAll(const Particles& systems) {
    for (ParticleSystem* system : systems) system->Stop();
}

void RewindAll(const Particles& systems) {
    for (ParticleSystem* system : systems) {
        system->Clear();
        system->SetPlaybackTime(0.0f);
    }
}

void ListenForMilestones(const Scope& owner, const std::string& challengeId, std::function<void()> onReached) {
    // The lambda holds copies of the id and the callback, because the event can fire long after
    // this call has returned.
    AppManagers::CoreRunner().OnMilestoneCompleted.AddListener(&owner, [challengeId, onReached](const auto& milestone) {
        if (milestone->ChallengeID == challengeId) onReached();
    });
}

}  // namespace

QUARN_DESCRIBE(ThemeEffectBaseChallenge) {
    QUARN_FIELD(_followRootZ);
    QUARN_FIELD(_followRootZX);
    QUARN_FIELD(_effectRequiresBoard);
    QUARN_FIELD(_specialBoardRequired);
}

void ThemeEffectBaseChallenge::Initialize(Node*) {
    _mainCharacter = GameLinks::MainMotor()->GetNode();
    Detach(_followRootZ);
    Detach(_followRootZX);
    AppManagers::CoreRunner().OnHoverboardActivated.AddListener(this, &ThemeEffectBaseChallenge::HandleBoard);
    _isEffectActive = !_effectRequiresBoard;
    // Has to follow the lookup of the main character: StartEffect in a derived class reads
    // RunnerPosition.
    Play();
}

void ThemeEffectBaseChallenge::Detach(Node* part) {
    if (!part) return;
    part->SetParent(nullptr);
    _detached.emplace_back(part);
}

void ThemeEffectBaseChallenge::OnDestroy() {
    // Detached parts no longer hang below the effect's node, so they would outlive it if they were
    // not destroyed here.
    for (Node* part : _detached) Destroy(part);
}

void ThemeEffectBaseChallenge::HandleBoard(bool inUse) {
    if (_effectRequiresBoard) {
        // With a special board set, any other board leaves the effect inactive. Putting the board
        // away also clears the flag, which halts UpdateEffect but does not call Stop.
        _isEffectActive =
            inUse && (_specialBoardRequired.empty() || GameLinks::SelectedBoardId() == _specialBoardRequired);
        Play();
    }
    inUse ? OnBoardEnabled() : OnBoardDisabled();
}

void ThemeEffectBaseChallenge::Play() {
    if (_isEffectActive) StartEffect();
}

void ThemeEffectBaseChallenge::UpdateEffect() {
    if (!_isEffectActive) return;
    const Vector3 runner = RunnerPosition();
    // Height stays 0, so the parts remain on the ground while the runner jumps. This root also
    // keeps to x = 0, whatever lane the runner is in.
    if (_followRootZ) _followRootZ->SetPosition({0.0f, 0.0f, runner.z});
    if (_followRootZX) _followRootZX->SetPosition({runner.x, 0.0f, runner.z});
    OnUpdateActiveEffect();
}

QUARN_DESCRIBE(ThemeEffectSegments) {
    QUARN_FIELD(_segmentSize);
    // Both segments are used without a null check, unlike the optional follow roots of the base
    // class.
    QUARN_FIELD(_segmentA, Required);
    QUARN_FIELD(_segmentB, Required);
    QUARN_FIELD(_offset);
    QUARN_FIELD(_distanceMultiplierForResetting);
}

void ThemeEffectSegments::Initialize(Node* root) {
    // Hide the segments before the base call, which may start the effect at once and show them. In
    // the other order an effect without a board would begin hidden.
    for (Node* segment : {_segmentA, _segmentB}) {
        segment->SetActive(false);
        Detach(segment);
    }
    ThemeEffectBaseChallenge::Initialize(root);
}

void ThemeEffectSegments::StartEffect() {
    _segmentA->SetActive(true);
    _segmentB->SetActive(true);
    ResetPositions();
}

void ThemeEffectSegments::ResetPositions() {
    // Both segments land on the same spot, so either index may be the active one; the next swap
    // pulls them apart. As roots of the scene, their local position is also their world position.
    const Vector3 position = _offset + Math::Forward * RunnerPosition().z;
    _segmentA->SetLocalPosition(position);
    _segmentB->SetLocalPosition(position);
}

void ThemeEffectSegments::OnUpdateActiveEffect() {
    const Vector3 active = Segment(_activeIndex).Position();
    const float lead = active.z - RunnerPosition().z;
    // With a size of 100, the other segment moves to 100 beyond the active one once the lead drops
    // below 25, and then leads by just under 125. Each call moves one segment at most, so a long
    // leap forward takes several updates to catch up.
    if (lead < _segmentSize * 0.25f) {
        _activeIndex = 1 - _activeIndex;
        Segment(_activeIndex).SetPosition(active + Math::Forward * _segmentSize);
        OnSegmentSwap();
    } else if (lead >= _segmentSize * _distanceMultiplierForResetting) {
        // Swaps alone keep the lead below 0.25 + 1 = 1.25 sizes, which is the default factor. A
        // drop in the runner's z can exceed it. A lower factor could also cause a reset right
        // after a swap.
        Stop();
    }
}

QUARN_DESCRIBE(ThemeEffectTextureIndent) {
    QUARN_FIELD(_rendererSegmentA, Required);
    QUARN_FIELD(_rendererSegmentB, Required);
    QUARN_FIELD(_UVPadding);
    QUARN_FIELD(_staticSegment, Required);
    QUARN_FIELD(_trackWidth);
}

void ThemeEffectTextureIndent::Trail::Mark(Vector2Int pixel, float amount) {
    // Callers rely on this check: the runner is often off one of the segments, and the explosion's
    // circle spills over the edges.
    if (std::min(pixel.x, pixel.y) < 0 || std::max(pixel.x, pixel.y) >= TextureSize) return;
    float& depth = depths[pixel.y * TextureSize + pixel.x];
    depth = Math::Clamp01(depth + amount);
}

void ThemeEffectTextureIndent::Trail::Upload() const {
    std::array<uint8_t, TextureSize * TextureSize> bytes;
    std::ranges::transform(depths, bytes.begin(), [](float depth) { return Math::RoundToInt(depth * 255.0f); });
    texture->SetPixels(0, 0, TextureSize, TextureSize, bytes);
}

void ThemeEffectTextureIndent::Initialize(Node* root) {
    ThemeEffectSegments::Initialize(root);
    for (Trail& trail : _trails) trail.texture = Texture::Create(TextureSize, TextureSize, TextureFormat::R8);
    // Each segment needs a material of its own, or both would show the same trail.
    _rendererSegmentA->OwnMaterial()->SetTexture("_IndentTex", _trails[0].texture);
    _rendererSegmentB->OwnMaterial()->SetTexture("_IndentTex", _trails[1].texture);
    Detach(_staticSegment);
}

void ThemeEffectTextureIndent::OnEnable() {
    ThemeEffectSegments::OnEnable();
    // Starting from true makes a first update without indenting report a change, while one that
    // indents reports none.
    _isIndenting = true;
}

void ThemeEffectTextureIndent::OnDestroy() {
    ThemeEffectSegments::OnDestroy();
    for (const Trail& trail : _trails) Destroy(trail.texture);
}

Vector2Int ThemeEffectTextureIndent::GetPixelPosition(int segment) const {
    constexpr int last = TextureSize - 1;
    const Vector3 relative = RunnerPosition() - Segment(segment).Position();
    const float padding = _UVPadding * TextureSize;
    // Both axes are mirrored, and the padding narrows the columns. With the defaults it is 3
    // pixels: a runner at the segment's centre gives column 8, x = 3 + 10 * 7 / 15 = 7.67, and so
    // pixel (15 - 7, 15 - 8) = (8, 7). The track's edges at -32 and 32 map to x pixels 13 and 2.
    // Well past either end of the segment, the row falls outside the texture.
    const float column = std::trunc((relative.x + _trackWidth * 0.5f) / _trackWidth * TextureSize);
    const float x = padding + (TextureSize - 2.0f * padding) * (column - 1.0f) / last;
    const float y = (relative.z + SegmentSize() * 0.5f) / SegmentSize() * TextureSize;
    return {last - Math::TruncateToInt(x), last - Math::TruncateToInt(y)};
}

// Full on the surface, and nothing from one unit above it.
float ThemeEffectTextureIndent::FillIn(int segment) {
    const float intensity = Math::SmoothStep(1.0f, 0.0f, RunnerPosition().y - Segment(segment).Position().y);
    // Half the intensity is added per update, so a pixel under a grounded runner is at full depth
    // after two.
    _trails[segment].Mark(GetPixelPosition(segment), intensity * 0.5f);
    _trails[segment].Upload();
    return intensity;
}

void ThemeEffectTextureIndent::OnUpdateActiveEffect() {
    ThemeEffectSegments::OnUpdateActiveEffect();
    // The sum makes both FillIn calls run, where a logical "or" could skip the second. While
    // indenting is barred or the motor is inactive, neither runs and the trails stay as they are.
    const bool show = ShouldIndent() && GameLinks::MainMotor()->IsActive && FillIn(0) + FillIn(1) > 0.0f;
    if (std::exchange(_isIndenting, show) != show) OnIndentChange(show);
}

void ThemeEffectTextureIndent::OnSegmentSwap() {
    // The index has already flipped, so this is the segment that just moved ahead. Its old trail
    // must go, or it would reappear in front of the runner.
    Trail& fresh = _trails[ActiveIndex()];
    fresh.depths = {};
    fresh.Upload();
    _staticSegment->SetPosition(Segment(ActiveIndex()).Position() + Math::Forward * (SegmentSize() * 0.5f));
}

void ThemeEffectTextureIndent::ShowExplosion() {
    constexpr int radius = TextureSize / 2;
    for (const int segment : {0, 1}) {
        const Vector2Int center = GetPixelPosition(segment);
        for (int y = -radius; y <= radius; ++y) {
            for (int x = -radius; x <= radius; ++x) {
                // The radius is 8 pixels. Around centre (8, 7), pixel (0, 7) is marked since 64 <=
                // 64, but corner (0, 0) is not, since 64 + 49 = 113.
                if (x * x + y * y <= radius * radius) _trails[segment].Mark(center + Vector2Int(x, y), 1.0f);
            }
        }
        _trails[segment].Upload();
    }
}

QUARN_DESCRIBE(ThemeEffectChristmas) {
    QUARN_FIELD(_milestoneEffect);
    QUARN_FIELD(_playerSnowTrailEffect, Required);
    QUARN_FIELD(_challengeId);
    QUARN_FIELD(_explosionDelay);
    QUARN_FIELD(_explosionSnowPause);
    QUARN_FIELD(_boardParticles);
}

void ThemeEffectChristmas::Initialize(Node* root) {
    ThemeEffectTextureIndent::Initialize(root);
    RewindAll(_boardParticles);
    StopAll(_boardParticles);
}

void ThemeEffectChristmas::OnEnable() {
    ThemeEffectTextureIndent::OnEnable();
    ListenForMilestones(_whileEnabled, _challengeId, [this] { StartRoutine(Explode()); });
}

void ThemeEffectChristmas::OnUpdateActiveEffect() {
    ThemeEffectTextureIndent::OnUpdateActiveEffect();
    // Counted down after the base update, so the initial 0 still bars indenting in the first one;
    // ShouldIndent wants a value below 0.
    _snowTrailPauseTimer -= Time::DeltaTime();
}

void ThemeEffectChristmas::OnIndentChange(bool show) {
    show ? _playerSnowTrailEffect->Play() : _playerSnowTrailEffect->Stop();
}

Routine ThemeEffectChristmas::Explode() {
    if (_milestoneEffect) _milestoneEffect->Restart();
    co_await RealSeconds(_explosionDelay);
    ShowExplosion();
    // Holds back new marks and the snow trail for a moment after the hole appears.
    _snowTrailPauseTimer = _explosionSnowPause;
}

void ThemeEffectChristmas::OnBoardEnabled() {
    // Cancels a pending clear, which would otherwise wipe the new board's particles up to two
    // seconds later.
    _clearing.Stop();
    RestartAll(_boardParticles);
}

void ThemeEffectChristmas::OnBoardDisabled() {
    StopAll(_boardParticles);
    _clearing = StartRoutine(ClearBoardParticlesLater());
}

Routine ThemeEffectChristmas::ClearBoardParticlesLater() {
    co_await RealSeconds(2.0);
    RewindAll(_boardParticles);
}

QUARN_DESCRIBE(ThemeEffectMeshShader) {
    QUARN_FIELD(_smoothStepStart);
    QUARN_FIELD(_smoothStepEnd);
    QUARN_FIELD(_greySmoothMultiplier);
    QUARN_FIELD(_meshSmoothMultiplier);
    QUARN_FIELD(_spawnTime);
}

void ThemeEffectMeshShader::Initialize(Node* root) {
    ThemeEffectSegments::Initialize(root);
    SetReach(0.0f);
}

void ThemeEffectMeshShader::StartEffect() {
    ThemeEffectSegments::StartEffect();
    SetReach(0.0f);
    // Two running tweens would both write the reach.
    _activationTweener.Kill();
    _activationTweener = Tweens::Progress(this, _spawnTime, [this](float share) { SetReach(share); });
    _activationTweener.SetEase(Ease::InOutSine);
}

void ThemeEffectMeshShader::SetReach(float share) const {
    // Both radii scale together: with the defaults, a share of 0.5 gives 20 and 30 before the
    // multipliers.
    const Vector4 radii = Vector4(_smoothStepStart, _smoothStepEnd, 0.0f, 0.0f) * share;
    Shader::SetGlobalVector("_MeshSize", radii * _meshSmoothMultiplier);
    Shader::SetGlobalVector("_ColorSize", radii * _greySmoothMultiplier);
}

void ThemeEffectMeshShader::OnUpdateActiveEffect() {
    ThemeEffectSegments::OnUpdateActiveEffect();
    // If the base update has just called Stop, this replaces the far-off position in the same
    // update.
    Shader::SetGlobalVector("_PlayerPos", Vector4(RunnerPosition(), 0.0f));
}

void ThemeEffectMeshShader::Stop() {
    ThemeEffectSegments::Stop();
    const Vector4 farOffTheTrack(5000.0f, 0.0f, 0.0f, 0.0f);
    Shader::SetGlobalVector("_PlayerPos", farOffTheTrack);
}

QUARN_DESCRIBE(ThemeEffectRegrowth) {
    QUARN_FIELD(_challengeId);
    QUARN_FIELD(_treesRoot, Required);
    QUARN_FIELD(_flowersRoot, Required);
    QUARN_FIELD(_delayTime);
    QUARN_FIELD(_particles);
    QUARN_FIELD(_delayedParticles);
}

void ThemeEffectRegrowth::Initialize(Node* root) {
    ThemeEffectMeshShader::Initialize(root);
    Detach(_treesRoot);
    Detach(_flowersRoot);
}

void ThemeEffectRegrowth::OnEnable() {
    ThemeEffectMeshShader::OnEnable();
    ListenForMilestones(_whileEnabled, _challengeId, [this] { StartRoutine(Bloom(true)); });

    // Read afresh on each enable, replacing what Bloom has counted. Without tier data it assumes 0
    // of 8, a share of 0.
    const GameLinks::TierProgress tiers =
        GameLinks::ChallengeTiers(_challengeId).value_or(GameLinks::TierProgress{0, 8});
    _completedTiers = tiers.completed;
    _totalTiers = tiers.total;
    UpdateWorldGrayValue();
}

void ThemeEffectRegrowth::OnUpdateActiveEffect() {
    ThemeEffectMeshShader::OnUpdateActiveEffect();
    _flowersRoot->SetPosition({RunnerPosition().x, 0.0f, RunnerPosition().z});
}

void ThemeEffectRegrowth::OnBoardEnabled() { StartRoutine(Bloom(false)); }

Routine ThemeEffectRegrowth::Bloom(bool reachedTier) {
    RestartAll(_particles);
    if (!reachedTier) co_return;
    co_await RealSeconds(_delayTime);
    // The position is read after the wait, as the runner has moved on meanwhile.
    _treesRoot->SetPosition({0.0f, 0.0f, RunnerPosition().z + SegmentSize()});
    RestartAll(_delayedParticles);
    ++_completedTiers;
    UpdateWorldGrayValue();
}

void ThemeEffectRegrowth::UpdateWorldGrayValue() const {
    // With no tiers the share is 0 rather than a division by zero; 3 of 8 gives 0.375.
    const float share = _totalTiers == 0 ? 0.0f : static_cast<float>(_completedTiers) / static_cast<float>(_totalTiers);
    Shader::SetGlobalFloat("_AlternateColorValue", share);
}

}  // namespace Quarn::Corvane
