/*
 * Ties sounds to animation frames by writing events into the clips of the character's current
 * controller. Each event carries an index into _audioClipsInitialized, and when the clip reaches
 * it, the named method looks the entry up and plays its sound through the pool of AudioHandler. A
 * change of controller rebuilds the events and the list together, since the indices mean nothing
 * without the list they were written for.
 */
#include "presentation/audio/character_animation_audio.h"

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "foundation/events/variables.h"
#include "presentation/character/character_animation_config.h"
#include "presentation/character/character_graphics.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(KeyFrameInfo) {
    QUARN_FIELD(Keyframe);
    QUARN_FIELD(Audio, Required);
    QUARN_FIELD(Callback);
    QUARN_FIELD(DurationType);
}

QUARN_DESCRIBE(KeyFrameAudioEventObject) {
    QUARN_FIELD(AnimationClipName);
    QUARN_FIELD(MutedOnLayers);
    QUARN_FIELD(KeyFrameInfomation);
}

QUARN_DESCRIBE(CharacterAnimationAudio) {
    QUARN_FIELD(_keyFrameAudioEventObjects);
    QUARN_FIELD(_excludedClips);
    QUARN_FIELD(_animationConfig, Required);
    QUARN_FIELD(_superJumpAudio);
    QUARN_METHOD(PlayKeyframeAnimation);
    QUARN_METHOD(PlayJump);
}

void CharacterAnimationAudio::OnCreate() {
    const Ref graphics = GetComponent<CharacterGraphics>();
    graphics->OnAnimatorControllerChanged.AddListener(this, &CharacterAnimationAudio::AddAudioEventsToAnimationClips);
    _targetAnimator = graphics->Animator();
    _isSoundEffectsMuted->OnChanged.AddListener(this, &CharacterAnimationAudio::SetMuteState);
}

void CharacterAnimationAudio::AddAudioEventsToAnimationClips() {
    // Indices are taken from the list's size, so it has to be empty for them to start at 0 again.
    _audioClipsInitialized.clear();
    const std::vector<AnimationClip*> clips = _targetAnimator->Controller()->AnimationClips();
    for (const auto& sounds : _keyFrameAudioEventObjects) {
        const std::string& name = sounds->AnimationClipName;
        // An excluded clip is skipped before WriteEvents and so keeps the events it already has.
        if (std::ranges::count(_excludedClips, name)) continue;
        if (const auto clip = std::ranges::find(clips, name, &AnimationClip::Name); clip != clips.end()) {
            WriteEvents(*sounds, **clip);
        } else {
            EngineLog::Warning(
                {},
                "<color=#008000ff>{}</color> Query produced no valid result. check: correct enum is "
                "selected in keyframe audio object and that all needed information in the object is present",
                name);
        }
    }
}

void CharacterAnimationAudio::WriteEvents(const KeyFrameAudioEventObject& sounds, AnimationClip& clip) {
    // Without this, a second pass over the same clip would add its events twice.
    clip.ClearEvents();
    for (const KeyFrameInfo& info : sounds.KeyFrameInfomation) {
        AnimationEvent event;
        // Turns a frame number into seconds: frame 15 of a clip at 30 frames per second gives 0.5.
        event.time = static_cast<float>(info.Keyframe) / clip.FrameRate();
        // The event finds its method by name, so the entries of AnimationCallback have to be
        // spelled like the methods registered above.
        event.functionName = EnumName(info.Callback);
        // Read before the entry is appended, so it equals that entry's position. If a first object
        // lists three sounds, the next one starts at index 3.
        event.intParameter = static_cast<int>(_audioClipsInitialized.size());
        clip.AddEvent(std::move(event));
        _audioClipsInitialized.emplace_back(info).MutedOnLayers = sounds.MutedOnLayers;
    }
}

// The pointer refers into the list and holds only until the list is rebuilt. An index outside the
// list gives null.
const KeyFrameInfo* CharacterAnimationAudio::InfoAt(int soundIndex) const {
    return soundIndex >= 0 && soundIndex < std::ssize(_audioClipsInitialized) ? &_audioClipsInitialized[soundIndex]
                                                                              : nullptr;
}

bool CharacterAnimationAudio::ShouldMute(const KeyFrameInfo& info) const {
    // One listed layer with any weight is enough to mute; an empty list never mutes.
    return std::ranges::any_of(info.MutedOnLayers, [this](CharacterAnimatorConstants::Layer layer) {
        return _targetAnimator->GetLayerWeight(static_cast<int>(layer)) > 0.0f;
    });
}

void CharacterAnimationAudio::PlayKeyframeAnimation(int soundIndex) {
    const KeyFrameInfo* info = InfoAt(soundIndex);
    // PlayClip would still occupy a source while muted, so the check comes first.
    if (info && !IsSoundEffectsMuted() && !ShouldMute(*info)) PlayClip(info->Audio);
}

void CharacterAnimationAudio::PlayJump(int soundIndex) {
    if (IsSoundEffectsMuted()) return;
    // The override replaces the frame's own sound, and the index is then not looked at. Unlike
    // PlayKeyframeAnimation, neither branch consults MutedOnLayers.
    if (_animationConfig->SuperSneakersOverride.IsApplied(*_targetAnimator)) {
        PlayClip(_superJumpAudio);
    } else if (const KeyFrameInfo* info = InfoAt(soundIndex)) {
        PlayClip(info->Audio);
    }
}

}  // namespace Quarn::Corvane
