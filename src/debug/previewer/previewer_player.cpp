/*
 * Dresses and places the previewed character, then moves it either by a single clip or by the
 * board preview. On a new selection the display applies the outfit and pose, and then puts the
 * model on a board or hands the chosen clip to the player. The player switches the model's
 * animator off and drives the same node through its own Animation component until Dispose switches
 * the animator on again. Both ways of moving the model share that node, so the display disposes
 * the player before it relies on the animator for a board.
 */
#include "debug/previewer/previewer_player.h"

#include <fmt/format.h>

#include <cmath>

#include "assets/asset_manager.h"
#include "debug/previewer/previewer_capture.h"
#include "debug/previewer/previewer_selector.h"
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "engine/scene/node.h"
#include "engine/text/parsing.h"
#include "presentation/animation/animator_constants.h"
#include "presentation/character/character_graphics.h"
#include "presentation/character/character_props_controller.h"
#include "presentation/menu/menu_character.h"
#include "ui/framework/controls/button.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(AnimPreviewerPlayer) {
    QUARN_FIELD(_framesLabel, Required);
    QUARN_FIELD(_clipsLabel, Required);
    QUARN_FIELD(_showButtonText, Required);
    QUARN_FIELD(_contentRoot, Required);
    QUARN_FIELD(_showMenuButton, Required);
    QUARN_FIELD(_stopButton, Required);
    QUARN_FIELD(_playButton, Required);
    QUARN_FIELD(_pauseButton, Required);
    QUARN_FIELD(_slider, Required);
    QUARN_METHOD(StopCharacterAnimation);
    QUARN_METHOD(PlayCharacterAnimation);
    QUARN_METHOD(PauseCharacterAnimation);
    QUARN_METHOD(HandleShowMenu);
}

QUARN_DESCRIBE(AnimPreviewerCharacterDisplay) {
    QUARN_FIELD(_characterGraphics, Required);
    QUARN_FIELD(_characterModel, Required);
    QUARN_FIELD(_animationControl, Required);
}

namespace {
constexpr std::string_view DisplayTag = "AnimationPreviewer";
}

// The player

void AnimPreviewerPlayer::OnCreate() {
    // With no clip the time and frame getters return 0, so the labels start as the no-clip message
    // and "0/0".
    UpdateStats();
    _contentRoot->SetActive(true);
    _showButtonText->SetText("-");
    _showMenuButton->OnClick.AddListener(this, &AnimPreviewerPlayer::HandleShowMenu);
    SetTransportEnabled(false);
}

void AnimPreviewerPlayer::HandleShowMenu() {
    _contentRoot->SetActive(!_contentRoot->ActiveSelf());
    _showButtonText->SetText(_contentRoot->ActiveSelf() ? "-" : "+");
}

void AnimPreviewerPlayer::SetTransportEnabled(bool enabled) {
    for (QUARNButton* button : {_stopButton.Get(), _playButton.Get(), _pauseButton.Get()}) {
        button->SetIsDisabled(!enabled);
    }
    _slider->SetInteractable(enabled);
}

void AnimPreviewerPlayer::Init(CharacterGraphics& characterGraphics, AnimationClip& clip) {
    // Runs while _characterGraphics still points at the character that played the last clip. After
    // the assignments below, Dispose could no longer switch that character's animator back on.
    Dispose();
    _currentClip = &clip;
    _characterGraphics = &characterGraphics;
    // Init runs again for each new clip, so earlier registrations go first; otherwise one click
    // would reach its handler several times.
    _stopButton->OnClick.RemoveListeners(this);
    _playButton->OnClick.RemoveListeners(this);
    _pauseButton->OnClick.RemoveListeners(this);
    _slider->OnValueChanged.RemoveListeners(this);
    _stopButton->OnClick.AddListener(this, &AnimPreviewerPlayer::StopCharacterAnimation);
    _playButton->OnClick.AddListener(this, &AnimPreviewerPlayer::PlayCharacterAnimation);
    _pauseButton->OnClick.AddListener(this, &AnimPreviewerPlayer::PauseCharacterAnimation);
    _slider->OnValueChanged.AddListener(this, &AnimPreviewerPlayer::HandleSliderChanged);
    // A 2 second clip at 30 frames per second gives a range of 0 to 60. If setting the range
    // raises a value change, _playable is still null here and SetAnimationToFrame returns at once.
    _slider->SetRange(0, static_cast<float>(GetTotalFrames()));

    // The clip drives the model's node itself; its animator rests meanwhile and keeps its state.
    Animator* animator = characterGraphics.Animator();
    // Set before the disable, so that it already holds when the animator goes off.
    animator->SetKeepStateOnDisable(true);
    animator->SetEnabled(false);
    _playable = animator->GetNode()->AddComponent<Animation>();
    _playable->AddClip(&clip);
    _playable->SetClip(&clip);
    _playable->Play(clip.Name());
    State()->wrapMode = WrapMode::Loop;
    // Stopping first puts the pose of time 0 on the model; playing then sets the speed that lets
    // it run.
    StopCharacterAnimation();
    PlayCharacterAnimation();
    SetTransportEnabled(true);
    UpdateStats();
}

// Looks the state up by clip name at each call and gives null after Dispose. The transport methods
// test IsPlayable before they dereference it.
AnimationState* AnimPreviewerPlayer::State() const {
    return _playable && _currentClip ? _playable->State(_currentClip->Name()) : nullptr;
}

bool AnimPreviewerPlayer::IsPlayable() const { return _currentClip && State(); }

// Paused means speed 0, with no separate flag to keep in step. Having nothing to play counts as
// paused too.
bool AnimPreviewerPlayer::IsPaused() const { return !IsPlayable() || State()->speed == 0; }

void AnimPreviewerPlayer::StopCharacterAnimation() {
    if (!IsPlayable()) return;
    AnimationState& state = *State();
    state.SetTime(0);
    state.speed = 0;
    // At speed 0 the time stands still; sampling puts the pose of time 0 on the model right away.
    _playable->Sample();
}

void AnimPreviewerPlayer::PlayCharacterAnimation() {
    if (!IsPlayable()) return;
    // Time is read before Play and written back after it, so a restarted state goes on from where
    // it was held.
    if (!_playable->IsPlaying(_currentClip->Name())) {
        const float time = State()->Time();
        _playable->Play(_currentClip->Name());
        State()->SetTime(time);
    }
    State()->wrapMode = WrapMode::Loop;
    // The speed is the ratio of the wanted rate to the clip's own: 60 over 30 plays at 2, and
    // without an override the ratio is 1.
    State()->speed = GetFrameRate() / _currentClip->FrameRate();
}

void AnimPreviewerPlayer::PauseCharacterAnimation() {
    if (!IsPlayable()) return;
    State()->speed = 0;
}

// Playing first makes the clip the active state, and pausing then holds it. With 60 frames in 2
// seconds, frame 15 becomes 15 / 60 * 2 = 0.5 seconds. A total of 0 gives time 0 instead of a
// division by zero. The frame isn't clamped here.
void AnimPreviewerPlayer::SetAnimationToFrame(int frame) {
    if (!IsPlayable()) return;
    PlayCharacterAnimation();
    PauseCharacterAnimation();
    const int total = GetTotalFrames();
    State()->SetTime(total > 0 ? static_cast<float>(frame) / static_cast<float>(total) * _currentClip->Length() : 0);
    _playable->Sample();
}

// Moving the slider leaves the clip paused at the chosen frame. The cast drops any fraction, so
// 15.9 selects frame 15.
void AnimPreviewerPlayer::HandleSliderChanged(float value) { SetAnimationToFrame(static_cast<int>(value)); }

// Does nothing without a clip, so repeated calls do no harm. The clip is cleared before
// UpdateStats, which then falls back to the no-clip message.
void AnimPreviewerPlayer::Dispose() {
    if (!_currentClip) return;
    if (_playable) Destroy(_playable);
    _playable = nullptr;
    if (_characterGraphics && _characterGraphics->Animator()) _characterGraphics->Animator()->SetEnabled(true);
    _currentClip = nullptr;
    UpdateStats();
    SetTransportEnabled(false);
}

float AnimPreviewerPlayer::GetFrameRate() const {
    if (!_currentClip) return 0;
    return _frameRate > 0 ? _frameRate : _currentClip->FrameRate();
}

// Only stores the rate. The playing speed follows at the next PlayCharacterAnimation and the
// slider range at the next Init; 0 or less means the clip's own rate.
void AnimPreviewerPlayer::SetFrameRate(float framesPerSecond) { _frameRate = framesPerSecond; }

float AnimPreviewerPlayer::GetTotalTime() const { return _currentClip ? _currentClip->Length() : 0; }

// Rounds down to whole frames: 1.55 seconds at 30 frames per second is 46.5, so 46.
int AnimPreviewerPlayer::GetTotalFrames() const {
    return _currentClip ? static_cast<int>(std::floor(GetTotalTime() * GetFrameRate())) : 0;
}

float AnimPreviewerPlayer::GetCurrentTime() const {
    // The length test also keeps a zero divisor away from fmod. For a 2 second clip, a time of 5
    // gives 1, and a time of exactly 2 gives 0.
    if (!IsPlayable() || GetTotalTime() <= 0) return 0;
    return std::fmod(State()->Time(), GetTotalTime());
}

int AnimPreviewerPlayer::GetCurrentFrame() const {
    return static_cast<int>(std::floor(GetCurrentTime() * GetFrameRate()));
}

void AnimPreviewerPlayer::UpdateStats() {
    _clipsLabel->SetText(_currentClip ? fmt::format("Clip: {0}", _currentClip->Name()) : NoClipMessage);
    _framesLabel->SetText(fmt::format("{0}/{1}", GetCurrentFrame(), GetTotalFrames()));
}

void AnimPreviewerPlayer::OnUpdate() {
    if (!IsPlayable()) return;
    UpdateStats();
    // A notifying change would go through HandleSliderChanged and pause the clip on every update.
    _slider->SetValueWithoutNotify(static_cast<float>(GetCurrentFrame()));
}

// The display

void AnimPreviewerCharacterDisplay::OnCreate() { StartWhenAssetsAreReady(); }

// Listens only after the assets are ready, so no selection event can start a refresh before that.
// The closing refresh shows the pick held at that moment.
Task<> AnimPreviewerCharacterDisplay::StartWhenAssetsAreReady() {
    co_await AssetManager::Instance().Initialize();
    AnimPreviewerSelector::OnSelectionChanged().AddListener(this,
                                                            &AnimPreviewerCharacterDisplay::HandleSelectionChanged);
    AnimationPreviewerMassSnapshot::OnMassSnapshotChanged().AddListener(
        this, &AnimPreviewerCharacterDisplay::HandleSelectionChanged);
    RefreshPreview();
}

// The selector's event is a static that outlives this component, so the registration has to be
// taken back here.
void AnimPreviewerCharacterDisplay::OnDestroy() {
    AnimPreviewerSelector::OnSelectionChanged().RemoveListeners(this);
    AnimationPreviewerMassSnapshot::OnMassSnapshotChanged().RemoveListeners(this);
}

void AnimPreviewerCharacterDisplay::HandleSelectionChanged(AnimPreviewerSelectionPtr selection) {
    _currentSelection = std::move(selection);
    RefreshPreview();
}

void AnimPreviewerCharacterDisplay::RefreshPreview() {
    _characterModel->Initialize();
    CharacterConfig* config = AnimPreviewerSelectorHelper::GetCharacterConfig(_currentSelection->CharacterID);
    // On this early return the model keeps whatever it showed before. Past it, Outfits has at
    // least one entry, which makes the front() fallback below valid.
    if (!config || config->Outfits.empty()) {
        EngineLog::Warning(DisplayTag, "Unable to refresh character. There isn't one selected.");
        return;
    }
    _currentCharacterSelected = config;
    // Both sides are lowered, so "Default" finds "default". An id that matches nothing gets the
    // first outfit.
    const std::string wanted = AsciiLower(_currentSelection->OutfitID);
    const auto found = std::ranges::find_if(
        config->Outfits, [&](const CharacterOutfit& outfit) { return AsciiLower(outfit.OutfitId) == wanted; });
    const CharacterOutfit& outfit = found != config->Outfits.end() ? *found : config->Outfits.front();
    outfit.ApplyToCharacter(*_characterGraphics, OutfitVisualMode::Menu, true, true);

    // Clears the offset left by the previous pick; an outfit without a Menu entry stays at this
    // neutral pose.
    GetNode()->SetLocalPose(Math::Zero, Math::Identity, Vector3(1));
    if (outfit.Menu) outfit.Menu->ApplyModelOffsetForScreen(_currentSelection->Placement, *GetNode());
    _characterGraphics->Animator()->SetTrigger(CharacterAnimatorConstants::ParamTrigger_OutfitChanged);

    // A board takes precedence over the clip: the Animation and ShowProps of the selection aren't
    // read on this path.
    if (_currentSelection->BoardID) return ShowCharacterOnBoard();
    if (CharacterPropsController* props = _characterModel->PropsController()) props->HideHoverboard();
    RefreshAnimation();
    RefreshCharacterProps();
}

void AnimPreviewerCharacterDisplay::ShowCharacterOnBoard() {
    // The player keeps the animator disabled while it holds a clip, and the layer weight set below
    // belongs to that animator.
    _animationControl->Dispose();
    _characterGraphics->UseMenuAnimations(nullptr);
    _characterModel->PrepareForHoverboardPreview();
    _characterGraphics->CleanupProps();
    Animator* animator = _characterGraphics->Animator();
    animator->SetLayerWeight(animator->GetLayerIndex("Hoverboard"), 1);
    const std::string& board = *_currentSelection->BoardID;
    // Null for an unknown board, which is passed on as an empty list.
    const std::vector<std::string>* upgrades = AnimPreviewerSelectorHelper::GetBoardUpgrades(board);
    _characterModel->LoadAndShowHoverboard(board, upgrades ? *upgrades : std::vector<std::string>{},
                                           [model = Ref<MenuCharacter>(_characterModel)] {
                                               if (model) model->PlayHoverboardPreviewAnimation();
                                           });
    // Undoes the pause that RefreshAnimation leaves behind when a clip isn't found.
    _characterGraphics->UnpauseAnimator();
}

// Lets go of the old clip before the lookup. If the new one is missing, the player therefore stays
// empty with its controls disabled, and the animator is paused.
void AnimPreviewerCharacterDisplay::RefreshAnimation() {
    _animationControl->StopCharacterAnimation();
    _animationControl->Dispose();
    AnimationClip* clip = AnimPreviewerSelectorHelper::GetCharacterAnimationClip(_currentSelection->Animation);
    if (clip) return _animationControl->Init(*_characterGraphics, *clip);
    _characterGraphics->PauseAnimator();
    EngineLog::Warning(DisplayTag, "[AnimationPreviewerDisplay] AnimationClip not available, {0} - Default to Idle",
                       _currentSelection->Animation);
}

void AnimPreviewerCharacterDisplay::RefreshCharacterProps() {
    if (_currentSelection->ShowProps) {
        _characterGraphics->RefreshProps();
    } else {
        _characterGraphics->CleanupProps();
    }
}

}  // namespace Quarn::Corvane
