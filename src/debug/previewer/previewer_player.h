#pragma once

#include <string>

#include "debug/previewer/previewer_catalogue.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"

namespace Quarn {
class Animation;
class AnimationClip;
class AnimationState;
class Slider;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class CharacterGraphics;
class MenuCharacter;
class QUARNButton;

/// Plays one clip on the character in place of its animator, with stop, play and pause, a frame slider and labels.
class AnimPreviewerPlayer : public Component {
    QUARN_OBJECT(AnimPreviewerPlayer, Component)

public:
    static constexpr const char* NoClipMessage = "NO CLIP SELECTED YET!!";
    static constexpr const char* NoFramesMessageFormat = "{0}/{1}";

    /// Takes the clip and starts it.
    void Init(CharacterGraphics& characterGraphics, AnimationClip& clip);
    /// Back to time 0, paused.
    void StopCharacterAnimation();
    void PlayCharacterAnimation();
    void PauseCharacterAnimation();
    /// Holds the pose of that frame.
    void SetAnimationToFrame(int frame);
    /// Gives the character back to its animator.
    void Dispose();

    int GetCurrentFrame() const;
    int GetTotalFrames() const;
    /// Seconds into the clip, wrapping at its end.
    float GetCurrentTime() const;
    float GetTotalTime() const;
    float GetFrameRate() const;
    void SetFrameRate(float framesPerSecond);
    void UpdateStats();
    bool IsPlayable() const;
    AnimationClip* CurrentClip() const { return _currentClip; }
    bool IsPaused() const;

    void HandleShowMenu();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override { Dispose(); }

private:
    void SetTransportEnabled(bool enabled);
    void HandleSliderChanged(float value);
    AnimationState* State() const;

    Ref<Text> _framesLabel;
    Ref<Text> _clipsLabel;
    Ref<Text> _showButtonText;
    Ref<Node> _contentRoot;
    Ref<QUARNButton> _showMenuButton;
    Ref<QUARNButton> _stopButton;
    Ref<QUARNButton> _playButton;
    Ref<QUARNButton> _pauseButton;
    Ref<Slider> _slider;
    Ref<CharacterGraphics> _characterGraphics;
    Ref<Animation> _playable;  ///< Plays the clip on the model's node while the animator is off.
    Ref<AnimationClip> _currentClip;
    float _frameRate = 0;  ///< 0 for the clip's own.
};

/// Puts the selected character into the previewer as the menus show it, and hands its clip to the player.
class AnimPreviewerCharacterDisplay : public Component {
    QUARN_OBJECT(AnimPreviewerCharacterDisplay, Component)

public:
    void HandleSelectionChanged(AnimPreviewerSelectionPtr selection);
    void RefreshPreview();
    void RefreshAnimation();
    void RefreshCharacterProps();
    void ShowCharacterOnBoard();

    const AnimPreviewerSelectionPtr& CurrentSelection() const { return _currentSelection; }
    CharacterConfig* CurrentCharacter() const { return _currentCharacterSelected; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Task<> StartWhenAssetsAreReady();

    Ref<CharacterGraphics> _characterGraphics;
    Ref<MenuCharacter> _characterModel;
    Ref<AnimPreviewerPlayer> _animationControl;
    Ref<CharacterConfig> _currentCharacterSelected;
    AnimPreviewerSelectionPtr _currentSelection = AnimPreviewerSelection::Default();
};

}  // namespace Quarn::Corvane
