#pragma once

#include <string>
#include <vector>

#include "presentation/animation/animator_constants.h"
#include "presentation/audio/audio_handler.h"

namespace Quarn {
class AnimationClip;
class Animator;
}  // namespace Quarn

namespace Quarn::Corvane {

class CharacterAnimationConfig;

/// The method that a clip's event calls.
QUARN_ENUM(AnimationCallback, PlayKeyframeAnimation, PlayJump);
QUARN_ENUM(AudioDurationType, OneShot, LoopStart, LoopStop);

struct KeyFrameInfo {
    QUARN_VALUE(KeyFrameInfo)

    int Keyframe = 0;
    Ref<AudioClipInfo> Audio;
    AnimationCallback Callback = AnimationCallback::PlayKeyframeAnimation;
    AudioDurationType DurationType = AudioDurationType::OneShot;   ///< Every sound plays as `OneShot`.
    std::vector<CharacterAnimatorConstants::Layer> MutedOnLayers;  ///< Copied from the object that lists it.
};

/// The sounds of one clip.
class KeyFrameAudioEventObject : public Asset {
    QUARN_OBJECT(KeyFrameAudioEventObject, Asset)

public:
    std::string AnimationClipName;
    std::vector<CharacterAnimatorConstants::Layer> MutedOnLayers;  ///< Those that cover the clip while they show.
    std::vector<KeyFrameInfo> KeyFrameInfomation;
};

/// Times steps, jumps and the like to the frames of the model beside it, by writing events into its clips.
class CharacterAnimationAudio : public AudioHandler {
    QUARN_OBJECT(CharacterAnimationAudio, AudioHandler)

public:
    /// Replaces the events of the listed clips. Done for each new controller.
    void AddAudioEventsToAnimationClips();

    // Called by those events.
    void PlayKeyframeAnimation(int soundIndex);
    void PlayJump(int soundIndex);

protected:
    void OnCreate() override;

private:
    void WriteEvents(const KeyFrameAudioEventObject& sounds, AnimationClip& clip);
    const KeyFrameInfo* InfoAt(int soundIndex) const;
    bool ShouldMute(const KeyFrameInfo& info) const;

    std::vector<Ref<KeyFrameAudioEventObject>> _keyFrameAudioEventObjects;
    std::vector<std::string> _excludedClips;
    Ref<CharacterAnimationConfig> _animationConfig;
    Ref<AudioClipInfo> _superJumpAudio;

    Ref<Animator> _targetAnimator;
    std::vector<KeyFrameInfo> _audioClipsInitialized;  ///< By the events' argument.
};

}  // namespace Quarn::Corvane
