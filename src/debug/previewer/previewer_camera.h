/*
 * Declares the panel, dialog and list through which camera presets are saved, loaded and deleted.
 * The control opens the dialog, the dialog fills the scroll view, and the view makes one item per
 * preset. Choices travel back up through callbacks and events that carry the preset's name, not a
 * pointer, so they keep their meaning when the list is rebuilt.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "debug/previewer/previewer_settings.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Quarn {
class Camera;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class AnimPreviewerCameraDialog;
class PreviewerTextInput;
class QUARNButton;

/// The camera panel: a fold button that shows the save and load buttons.
class AnimPreviewerCameraControl : public Component {
    QUARN_OBJECT(AnimPreviewerCameraControl, Component)

public:
    void HandleShowMenu();
    void HandleSaveCamera();
    void HandleLoadCamera();
    void HandleSelectCamera() {}

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Camera> _renderCamera;
    Ref<Node> _popupCameraDialog;
    Ref<AnimPreviewerCameraDialog> _cameraDialog;
    Ref<QUARNButton> _showMenuButton;
    // May be null; the other buttons of the panel are Required.
    Ref<QUARNButton> _selectCameraButton;
    Ref<QUARNButton> _saveCameraButton;
    Ref<QUARNButton> _loadCameraButton;
};

/// One row of the preset list.
class AnimPreviewerPresetItem : public Component {
    QUARN_OBJECT(AnimPreviewerPresetItem, Component)

public:
    using Callback = std::function<void(const std::string&)>;

    // Can be called again on the same row, and the new callbacks replace the old. Either may be
    // empty, and its button then does nothing.
    void Init(const AnimationPreviewerCameraPreset& preset, Callback onSelected, Callback onDeleted);

private:
    void Selected();
    void Deleted();

    Ref<QUARNButton> _selectButton;
    Ref<QUARNButton> _deleteButton;
    Ref<Text> _text;
    AnimationPreviewerCameraPreset _cameraPreset;
    Callback _onSelected;
    Callback _onDeleted;
};

/// The saved presets, one row each.
class AnimPreviewerCameraPresetsScrollView : public Component {
    QUARN_OBJECT(AnimPreviewerCameraPresetsScrollView, Component)

public:
    void Init(const std::vector<AnimationPreviewerCameraPreset>* presets);
    // Destroys the rows but keeps the copied presets, the template and the listeners of both
    // events.
    void CleanUp();

    // Carries the name of the clicked row; the view itself remembers no selection.
    Event<std::string> OnSelectionChanged;
    Event<std::string> OnSelectionDeleted;

private:
    Ref<Node> _content;
    Ref<AnimPreviewerPresetItem> _rowTemplate;
    std::vector<AnimationPreviewerCameraPreset> _cameraPresets;
    // The rows made by the last Init, in the order of _cameraPresets.
    std::vector<Ref<AnimPreviewerPresetItem>> _items;
};

/// Saves the camera under a name, or loads or deletes a saved preset.
class AnimPreviewerCameraDialog : public Component {
    QUARN_OBJECT(AnimPreviewerCameraDialog, Component)

public:
    static constexpr const char* WarningMessage =
        "Invalid name!! Choose a different name to save your camera settings : )";
    static constexpr const char* SuccessMessage =
        "Camera settings added! You can access to all camera presets upon 'camera/load' selection";

    void OpenSaveCameraDialog();
    void OpenLoadDialog();
    void HandleSaveCamera();
    void HandleLoadCamera();
    void HandleCloseCamera();
    // An empty or unknown name clears the choice.
    void UpdateLoadButton(std::string presetName);
    void OnDeleteSelection(std::string name);
    void HandleInputTextChanged(std::string text);

    const std::optional<std::string>& ChosenPreset() const { return _cameraPresetSelected; }

protected:
    void OnCreate() override;

private:
    Ref<Camera> _renderCamera;
    Ref<QUARNButton> _closeButton;
    Ref<QUARNButton> _saveCameraButton;
    Ref<QUARNButton> _loadCameraButton;
    Ref<Node> _saveDialog;
    Ref<Node> _loadDialog;
    Ref<PreviewerTextInput> _inputText;
    Ref<Text> _warningText;
    Ref<Text> _successText;
    Ref<AnimPreviewerCameraPresetsScrollView> _scrollView;
    // Empty when nothing is chosen; otherwise a name that existed when UpdateLoadButton last
    // looked it up.
    std::optional<std::string> _cameraPresetSelected;
};

}  // namespace Quarn::Corvane
