#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "runner/world/theme/theme_effect.h"

// Theme effects for cities that host a challenge.

namespace Quarn {
class MeshRenderer;
class ParticleSystem;
class Texture;
}  // namespace Quarn

namespace Quarn::Corvane {

/// An effect that is always on, or only while a board is in use. Its parts lie loose in the world, not below it.
class ThemeEffectBaseChallenge : public ThemeEffect {
    QUARN_OBJECT(ThemeEffectBaseChallenge, ThemeEffect)

public:
    void Initialize(Node* root) override;
    void Play() override;
    void Stop() override {}
    void UpdateEffect() override;
    bool IsEffectActive() const { return _isEffectActive; }

protected:
    void OnDestroy() override;
    virtual void StartEffect() {}
    virtual void OnUpdateActiveEffect() {}
    /// These two come for any board, also one that does not switch the effect on.
    virtual void OnBoardEnabled() {}
    virtual void OnBoardDisabled() {}

    Vector3 RunnerPosition() const { return _mainCharacter->Position(); }
    /// Makes a part a root of the scene, to be destroyed with the effect. Null is ignored.
    void Detach(Node* part);

private:
    void HandleBoard(bool inUse);

    Ref<Node> _followRootZ;
    Ref<Node> _followRootZX;
    bool _effectRequiresBoard = false;
    std::string _specialBoardRequired;  ///< Empty for any board.
    bool _isEffectActive = false;
    Ref<Node> _mainCharacter;
    std::vector<Ref<Node>> _detached;
};

/// Two pieces that leapfrog along the track, so that one always lies ahead of the runner.
class ThemeEffectSegments : public ThemeEffectBaseChallenge {
    QUARN_OBJECT(ThemeEffectSegments, ThemeEffectBaseChallenge)

public:
    void Initialize(Node* root) override;
    void Stop() override { ResetPositions(); }
    float SegmentSize() const { return _segmentSize; }

protected:
    void StartEffect() override;
    void OnUpdateActiveEffect() override;
    virtual void OnSegmentSwap() {}

    /// 0 or 1: the segment that lies ahead.
    int ActiveIndex() const { return _activeIndex; }
    Node& Segment(int index) const { return index == 0 ? *_segmentA : *_segmentB; }

private:
    void ResetPositions();

    float _segmentSize = 0.0f;
    Ref<Node> _segmentA;
    Ref<Node> _segmentB;
    Vector3 _offset{0.0f};
    float _distanceMultiplierForResetting = 1.25f;
    int _activeIndex = 0;
};

/// Segments of a soft surface, in which the runner leaves a trail.
class ThemeEffectTextureIndent : public ThemeEffectSegments {
    QUARN_OBJECT(ThemeEffectTextureIndent, ThemeEffectSegments)

public:
    static constexpr int TextureSize = 16;

    void Initialize(Node* root) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void OnUpdateActiveEffect() override;
    void OnSegmentSwap() override;
    virtual void OnIndentChange(bool /*show*/) {}
    virtual bool ShouldIndent() const { return true; }

    /// Blows a round hole around the runner, in both segments.
    void ShowExplosion();

private:
    /// How deep each pixel of one segment is trodden, from 0 to 1.
    struct Trail {
        void Mark(Vector2Int pixel, float amount);
        void Upload() const;

        std::array<float, TextureSize * TextureSize> depths{};
        Ref<Texture> texture;
    };

    Vector2Int GetPixelPosition(int segment) const;
    /// Returns how hard the runner presses.
    float FillIn(int segment);

    Ref<MeshRenderer> _rendererSegmentA;
    Ref<MeshRenderer> _rendererSegmentB;
    float _UVPadding = 0.1875f;
    Ref<Node> _staticSegment;  ///< Untrodden surface beyond the two.
    float _trackWidth = 64.0f;
    std::array<Trail, 2> _trails;
    bool _isIndenting = false;
};

/// Snow that bursts open when the runner reaches a milestone of its challenge.
class ThemeEffectChristmas : public ThemeEffectTextureIndent {
    QUARN_OBJECT(ThemeEffectChristmas, ThemeEffectTextureIndent)

public:
    void Initialize(Node* root) override;

protected:
    void OnEnable() override;
    void OnUpdateActiveEffect() override;
    void OnBoardEnabled() override;
    void OnBoardDisabled() override;
    void OnIndentChange(bool show) override;
    bool ShouldIndent() const override { return _snowTrailPauseTimer < 0.0f; }

private:
    Routine Explode();
    Routine ClearBoardParticlesLater();

    Ref<ParticleSystem> _milestoneEffect;
    Ref<ParticleSystem> _playerSnowTrailEffect;
    std::string _challengeId;
    float _explosionDelay = 0.5f;  ///< Real seconds.
    float _explosionSnowPause = 0.5f;
    std::vector<Ref<ParticleSystem>> _boardParticles;
    float _snowTrailPauseTimer = 0.0f;
    RoutineHandle _clearing;
};

/// Drives the shaders that give the world colour and growth in a circle around the runner.
class ThemeEffectMeshShader : public ThemeEffectSegments {
    QUARN_OBJECT(ThemeEffectMeshShader, ThemeEffectSegments)

public:
    void Initialize(Node* root) override;
    void Stop() override;

protected:
    void StartEffect() override;
    void OnUpdateActiveEffect() override;

private:
    void SetReach(float share) const;

    float _smoothStepStart = 40.0f;
    float _smoothStepEnd = 60.0f;
    float _greySmoothMultiplier = 1.0f;
    float _meshSmoothMultiplier = 1.0f;
    float _spawnTime = 2.0f;
    Tween _activationTweener;
};

/// A grey world that regains its colour with each reward tier of its challenge.
class ThemeEffectRegrowth : public ThemeEffectMeshShader {
    QUARN_OBJECT(ThemeEffectRegrowth, ThemeEffectMeshShader)

public:
    void Initialize(Node* root) override;

protected:
    void OnEnable() override;
    void OnUpdateActiveEffect() override;
    void OnBoardEnabled() override;

private:
    Routine Bloom(bool reachedTier);
    void UpdateWorldGrayValue() const;

    std::string _challengeId;
    Ref<Node> _treesRoot;
    Ref<Node> _flowersRoot;
    float _delayTime = 0.0f;  ///< Real seconds.
    std::vector<Ref<ParticleSystem>> _particles;
    std::vector<Ref<ParticleSystem>> _delayedParticles;
    int _completedTiers = 0;
    int _totalTiers = 0;
};

}  // namespace Quarn::Corvane
