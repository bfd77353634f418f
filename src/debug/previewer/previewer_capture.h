#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "debug/previewer/previewer_catalogue.h"
#include "debug/previewer/previewer_settings.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"

namespace Quarn::Corvane {

class AnimPreviewerCharacterDisplay;
class QUARNButton;
class ScreenCaptureController;

/// A waiting message while a capture runs, and a done message for a moment after.
class AnimPreviewerCaptureDialog : public Component {
    QUARN_OBJECT(AnimPreviewerCaptureDialog, Component)

public:
    void OpenWaiting();
    void OpenComplete();
    void Close();
    void OpenSettings() {}

protected:
    void OnCreate() override;

private:
    Routine ShowComplete();

    Ref<Node> _groupWaitingMessages;
    Ref<Node> _waitingMessage;
    Ref<Node> _completeMessage;
    std::string _defaultOutput;
    RoutineHandle _completing;
};

/// The capture panel: one picture, or every frame of the clip on show.
class AnimPreviewerCaptureControl : public Component {
    QUARN_OBJECT(AnimPreviewerCaptureControl, Component)

public:
    void HandleShowMenu();
    void HandleOpenSettings();
    void HandleTakeSnapshot();
    void HandleCaptureAnimation();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CaptureReady();

    Ref<Node> _popupCaptureDialog;
    Ref<AnimPreviewerCaptureDialog> _captureSettingsDialog;
    Ref<ScreenCaptureController> _screenController;
    Ref<QUARNButton> _showMenuButton;
    Ref<QUARNButton> _settingsButton;
    Ref<QUARNButton> _takeSnapshotButton;
    Ref<QUARNButton> _captureAnimationButton;
};

/// Makes the small shop pictures of character outfits: poses each outfit, waits for it to settle, and saves a square
/// picture into the character's preview folder, one outfit after another.
class AnimationPreviewerMassSnapshot : public Component {
    QUARN_OBJECT(AnimationPreviewerMassSnapshot, Component)

public:
    struct CharacterEntry {
        std::string Id;
        std::deque<std::string> Outfits;
    };

    static constexpr int Resolution = 256;
    static constexpr int FramesToSettle = 25;

    /// Carries the pick to show; the same record every time.
    static Event<AnimPreviewerSelectionPtr>& OnMassSnapshotChanged();
    /// "Art/Characters/<id>/Previews" of the data folder.
    static std::string PreviewFolder(const std::string& characterId);
    static std::string PictureName(const std::string& characterId, const std::string& outfitId);

    void GenerateAll();
    /// Only the outfits without a picture.
    void GenerateMissing();
    void GenerateCurrent();
    void DoTakeScreenshot();
    void HandleShowMenu();

    bool IsBusy() const { return _active || _activeCharacter || _waitFrames > 0 || !_characters.empty(); }
    const std::deque<CharacterEntry>& Queue() const { return _characters; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void BuildQueue(bool onlyMissing);
    void Pose(const std::string& characterId, const std::string& outfitId);
    void CaptureReady() { _active = true; }

    Ref<ScreenCaptureController> _screenController;
    Ref<AnimPreviewerCharacterDisplay> _selector;
    std::vector<std::string> _possibleNames;  ///< Lower-case parts of clip names, the best first.
    std::vector<std::string> _noPropCharacters;
    Ref<Node> _frame;
    Ref<QUARNButton> _menuButton;
    Ref<QUARNButton> _allButton;
    Ref<QUARNButton> _currentButton;
    Ref<QUARNButton> _pendingButton;
    std::deque<CharacterEntry> _characters;
    bool _active = false;
    std::optional<CharacterEntry> _activeCharacter;
    int _waitFrames = 0;
    AnimPreviewerSelectionPtr _selection = std::make_shared<AnimPreviewerSelection>();
    AnimationPreviewerCameraPreset _preset;  ///< The built-in one unless it has a name.
};

}  // namespace Quarn::Corvane
