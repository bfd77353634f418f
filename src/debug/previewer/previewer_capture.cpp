/*
 * Drives a ScreenCaptureController in two ways: by hand from a panel, with a dialog for progress,
 * and in bulk from a queue of characters and outfits. The bulk run is a small state machine
 * stepped by OnUpdate: take the next outfit, pose it, count frames, take the picture, then wait
 * for the controller's OnCaptureReady, which sets _active and so starts the next step. The panel
 * listens to the same kind of event to turn its waiting message into the done message.
 */
#include "debug/previewer/previewer_capture.h"

#include "app/app_core.h"
#include "debug/capture/screen_capture_controller.h"
#include "debug/previewer/previewer_player.h"
#include "debug/previewer/previewer_widgets.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/reflection/describe.h"
#include "engine/scene/node.h"
#include "engine/text/parsing.h"
#include "platform/files.h"
#include "ui/framework/controls/button.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(AnimPreviewerCaptureDialog) {
    QUARN_FIELD(_groupWaitingMessages, Required);
    QUARN_FIELD(_waitingMessage, Required);
    QUARN_FIELD(_completeMessage, Required);
    QUARN_METHOD(Close);
}

QUARN_DESCRIBE(AnimPreviewerCaptureControl) {
    QUARN_FIELD(_popupCaptureDialog, Required);
    QUARN_FIELD(_captureSettingsDialog, Required);
    QUARN_FIELD(_screenController, Required);
    QUARN_FIELD(_showMenuButton, Required);
    QUARN_FIELD(_settingsButton);
    QUARN_FIELD(_takeSnapshotButton, Required);
    QUARN_FIELD(_captureAnimationButton, Required);
}

QUARN_DESCRIBE(AnimationPreviewerMassSnapshot) {
    QUARN_FIELD(_screenController, Required);
    QUARN_FIELD(_selector, Required);
    QUARN_FIELD(_possibleNames);
    QUARN_FIELD(_noPropCharacters);
    QUARN_FIELD(_frame);
    QUARN_FIELD(_menuButton, Required);
    QUARN_FIELD(_allButton, Required);
    QUARN_FIELD(_currentButton, Required);
    QUARN_FIELD(_pendingButton, Required);
    QUARN_FIELD(_preset);
    QUARN_METHOD(GenerateAll);
    QUARN_METHOD(GenerateMissing);
    QUARN_METHOD(GenerateCurrent);
    QUARN_METHOD(DoTakeScreenshot);
    QUARN_METHOD(HandleShowMenu);
}

// The dialog

void AnimPreviewerCaptureDialog::OnCreate() { _defaultOutput = (AppCore::PersistentPath() / "recordings").string(); }

void AnimPreviewerCaptureDialog::OpenWaiting() {
    GetNode()->SetActive(true);
    _groupWaitingMessages->SetActive(true);
    _waitingMessage->SetActive(true);
    _completeMessage->SetActive(false);
}

void AnimPreviewerCaptureDialog::OpenComplete() {
    _groupWaitingMessages->SetActive(true);
    _waitingMessage->SetActive(false);
    // On a hidden dialog the done message is skipped, and no routine is started on an inactive
    // node.
    if (!GetNode()->ActiveInHierarchy()) return;
    // HandleTakeSnapshot and CaptureReady can both call this for one picture. Stopping the earlier
    // routine restarts the 1.5 seconds, so an old timer can't close the newer message early.
    _completing.Stop();
    _completing = StartRoutine(ShowComplete());
}

Routine AnimPreviewerCaptureDialog::ShowComplete() {
    _completeMessage->SetActive(true);
    co_await Seconds(1.5f);
    _completeMessage->SetActive(false);
    _groupWaitingMessages->SetActive(false);
    Close();
}

void AnimPreviewerCaptureDialog::Close() {
    GetNode()->SetActive(false);
    _groupWaitingMessages->SetActive(false);
}

// The panel

void AnimPreviewerCaptureControl::OnCreate() {
    _popupCaptureDialog->SetActive(false);
    for (QUARNButton* button : {_settingsButton.Get(), _takeSnapshotButton.Get(), _captureAnimationButton.Get()}) {
        if (button) button->GetNode()->SetActive(false);
    }
    // Bound for the component's life and not in OnEnable, so a capture that ends while the panel
    // is disabled is still reported.
    _screenController->OnCaptureReady.AddListener(this, &AnimPreviewerCaptureControl::CaptureReady);
}

void AnimPreviewerCaptureControl::OnDestroy() {
    // The controller may be destroyed before this component, so it is checked although it is
    // Required.
    if (_screenController) _screenController->OnCaptureReady.RemoveListeners(this);
}

void AnimPreviewerCaptureControl::OnEnable() {
    _showMenuButton->OnClick.AddListener(this, &AnimPreviewerCaptureControl::HandleShowMenu);
    if (_settingsButton) _settingsButton->OnClick.AddListener(this, &AnimPreviewerCaptureControl::HandleOpenSettings);
    _takeSnapshotButton->OnClick.AddListener(this, &AnimPreviewerCaptureControl::HandleTakeSnapshot);
    _captureAnimationButton->OnClick.AddListener(this, &AnimPreviewerCaptureControl::HandleCaptureAnimation);
}

void AnimPreviewerCaptureControl::OnDisable() {
    for (QUARNButton* button :
         {_showMenuButton.Get(), _settingsButton.Get(), _takeSnapshotButton.Get(), _captureAnimationButton.Get()}) {
        if (button) button->OnClick.RemoveListeners(this);
    }
}

void AnimPreviewerCaptureControl::CaptureReady() { _captureSettingsDialog->OpenComplete(); }

void AnimPreviewerCaptureControl::HandleShowMenu() {
    ToggleShown(_settingsButton.Get());
    ToggleShown(_takeSnapshotButton.Get());
    ToggleShown(_captureAnimationButton.Get());
}

void AnimPreviewerCaptureControl::HandleOpenSettings() { _captureSettingsDialog->OpenSettings(); }

void AnimPreviewerCaptureControl::HandleTakeSnapshot() {
    _captureSettingsDialog->OpenWaiting();
    _screenController->TakeScreenShot();
    // Folds the menu by toggling it, which relies on the menu being open when its button is
    // clicked.
    HandleShowMenu();
    // Shown straight away for a single picture; for an animation, only CaptureReady brings the
    // done message.
    _captureSettingsDialog->OpenComplete();
}

void AnimPreviewerCaptureControl::HandleCaptureAnimation() {
    _captureSettingsDialog->OpenWaiting();
    _screenController->CaptureAnimation();
    HandleShowMenu();
}

// The mass snapshot

Event<AnimPreviewerSelectionPtr>& AnimationPreviewerMassSnapshot::OnMassSnapshotChanged() {
    // One event for the whole program, made on first use, so a listener needs no pointer to the
    // component that raises it.
    static Event<AnimPreviewerSelectionPtr> event;
    return event;
}

std::string AnimationPreviewerMassSnapshot::PreviewFolder(const std::string& characterId) {
    return AppCore::DataPath().string() + "/Art/Characters/" + characterId + "/Previews";
}

std::string AnimationPreviewerMassSnapshot::PictureName(const std::string& characterId, const std::string& outfitId) {
    // For example "kai" and "gold" give "kai_gold_preview_small", without folder or extension.
    return characterId + "_" + outfitId + "_preview_small";
}

void AnimationPreviewerMassSnapshot::OnCreate() {
    _screenController->OnCaptureReady.AddListener(this, &AnimationPreviewerMassSnapshot::CaptureReady);
    _active = false;
    _menuButton->OnClick.AddListener(this, &AnimationPreviewerMassSnapshot::HandleShowMenu);
    _allButton->OnClick.AddListener(this, &AnimationPreviewerMassSnapshot::GenerateAll);
    _currentButton->OnClick.AddListener(this, &AnimationPreviewerMassSnapshot::GenerateCurrent);
    _pendingButton->OnClick.AddListener(this, &AnimationPreviewerMassSnapshot::GenerateMissing);
    // The name marks a configured preset. Without one the fields below are overwritten, even those
    // that were set.
    if (_preset.Name.empty()) {
        _preset.Name = "ScrollView";
        _preset.Position = Vector3(4.4079f, 12.5f, -5.571f);
        _preset.Rotation = Vector4(0.389f, 0, 0, 0.921f);
        _preset.Fov = 60;
        _preset.Near = 0;
        _preset.Far = 30;
        _preset.CameraType = PreviewCameraType::Game;
        _preset.IsOrthographic = true;
        _preset.OrthographicSize = 5;
    }
}

void AnimationPreviewerMassSnapshot::OnDestroy() {
    if (_screenController) _screenController->OnCaptureReady.RemoveListeners(this);
    _active = false;
}

void AnimationPreviewerMassSnapshot::HandleShowMenu() {
    ToggleShown(_allButton.Get());
    ToggleShown(_currentButton.Get());
    ToggleShown(_pendingButton.Get());
    ToggleShown(_frame.Get());
}

void AnimationPreviewerMassSnapshot::GenerateAll() { BuildQueue(false); }
void AnimationPreviewerMassSnapshot::GenerateMissing() { BuildQueue(true); }

// Replaces the waiting queue with the known characters and their outfits. The list is built aside
// and moved in at the end.
void AnimationPreviewerMassSnapshot::BuildQueue(bool onlyMissing) {
    std::deque<CharacterEntry> queue;
    for (const std::string& id : AnimPreviewerSelectorHelper::GetCharactersList()) {
        CharacterEntry entry{.Id = id};
        if (const auto* outfits = AnimPreviewerSelectorHelper::GetCharacterOutfits(id)) {
            for (const std::string& outfit : *outfits) {
                // Has to match the folder and name that Pose hands to the controller; otherwise
                // GenerateMissing would not recognise pictures already made.
                const std::string picture = PreviewFolder(id) + "/" + PictureName(id, outfit) + ".png";
                if (!onlyMissing || !Files::Exists(picture)) entry.Outfits.push_back(outfit);
            }
        }
        // A character with no outfit to do is left out: if "kai" has two outfits and both pictures
        // exist, GenerateMissing does not queue "kai".
        if (!entry.Outfits.empty()) queue.push_back(std::move(entry));
    }
    _characters = std::move(queue);
    // Set even for an empty queue; the next update then only clears the overrides.
    _active = true;
}

void AnimationPreviewerMassSnapshot::GenerateCurrent() {
    const AnimPreviewerSelection& shown = *_selector->CurrentSelection();
    // Takes just the character and outfit from the pick on show; Pose chooses the clip, props and
    // placement itself.
    _characters = {CharacterEntry{.Id = shown.CharacterID, .Outfits = {shown.OutfitID}}};
    _active = true;
}

void AnimationPreviewerMassSnapshot::DoTakeScreenshot() { _screenController->TakeScreenShot(); }

// Does at most one step per call. With one character and outfits x and y: x is taken and posed,
// its picture is made, y follows in the same way, then the empty character is dropped, and one
// update later the empty queue ends the run.
void AnimationPreviewerMassSnapshot::OnUpdate() {
    // Stands before the _active check because _active is false while a pose settles. With a count
    // of 25, the picture is taken on the 25th update after Pose.
    if (_waitFrames > 0 && --_waitFrames == 0) _screenController->TakeScreenShot();
    if (!_active) return;
    // Cleared before the step, so the run pauses until CaptureReady, or a branch below that has
    // nothing to capture, sets it again.
    _active = false;
    if (!_activeCharacter) {
        // The end of the run: later captures no longer use the size, name and camera of the last
        // outfit.
        if (_characters.empty()) return _screenController->ClearOverrideSettings();
        _activeCharacter = std::move(_characters.front());
        _characters.pop_front();
    }
    if (_activeCharacter->Outfits.empty()) {
        _activeCharacter.reset();
        // Nothing was captured, so no event will come; the flag is set here to reach the next
        // character.
        _active = true;
        return;
    }
    const std::string outfit = std::move(_activeCharacter->Outfits.front());
    _activeCharacter->Outfits.pop_front();
    Pose(_activeCharacter->Id, outfit);
}

void AnimationPreviewerMassSnapshot::Pose(const std::string& characterId, const std::string& outfitId) {
    const std::vector<std::string> animations = AnimPreviewerSelectorHelper::GetCharacterAnimationsFor(characterId);
    std::optional<std::string> animation;
    for (const std::string& fragment : _possibleNames) {
        // The outer loop goes over the fragments, so their order beats the clips' order: with
        // fragments "scroll", "idle" and clips "Idle_A", "Shop_Scroll", the second clip is picked.
        // Only the clip name is lowered, so a fragment with capitals never matches.
        const auto found = std::ranges::find_if(
            animations, [&](const std::string& name) { return AsciiLower(name).find(fragment) != std::string::npos; });
        if (found != animations.end()) {
            animation = *found;
            break;
        }
    }
    if (!animation) {
        // No picture will be taken for this outfit, so the queue is moved on by hand; otherwise
        // the run would stall here.
        _active = true;
        EngineLog::Error("AnimationPreviewer", "No scroll animation found for {}", characterId);
        return;
    }
    _selection->Animation = *animation;
    _selection->ShowProps = std::ranges::find(_noPropCharacters, characterId) == _noPropCharacters.end();
    // The record is reused from pose to pose, so the board is cleared and not left to chance.
    _selection->BoardID.reset();
    _selection->BoardVariantID.reset();
    _selection->CharacterID = characterId;
    _selection->OutfitID = outfitId;
    _selection->Placement = MenuModelPlacement::ShopGrid;
    // Raised only when the record is complete. Listeners get the shared pointer, so one that keeps
    // it sees the next outfit's values later.
    OnMassSnapshotChanged().Raise(_selection);
    _screenController->OverwriteSetting(PictureName(characterId, outfitId), PreviewFolder(characterId), Resolution,
                                        _preset);
    // Starts the countdown in OnUpdate, which gives the listeners time to show the new pose.
    _waitFrames = FramesToSettle;
}

}  // namespace Quarn::Corvane
