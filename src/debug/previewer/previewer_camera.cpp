/*
 * Runs the camera presets of the previewer: a fold-out panel opens a dialog in save or load mode,
 * and the dialog reads and changes the presets held by AnimationPreviewerSettings. Saving hands
 * the typed name and the render camera to the settings. For loading, a click on a row goes from
 * the item through its callback to the scroll view's event and on to the dialog, which remembers
 * the name and applies the preset only when the load button is pressed. The dialog fetches the
 * settings again wherever it needs them and keeps only the chosen name between steps.
 */
#include "debug/previewer/previewer_camera.h"

#include "debug/previewer/previewer_widgets.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "ui/framework/controls/button.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(AnimPreviewerCameraControl) {
    QUARN_FIELD(_renderCamera, Required);
    QUARN_FIELD(_popupCameraDialog, Required);
    QUARN_FIELD(_cameraDialog, Required);
    QUARN_FIELD(_showMenuButton, Required);
    // Not Required, unlike its neighbours, so OnCreate, OnEnable and OnDisable have to cope with a
    // null here.
    QUARN_FIELD(_selectCameraButton);
    QUARN_FIELD(_saveCameraButton, Required);
    QUARN_FIELD(_loadCameraButton, Required);
}

QUARN_DESCRIBE(AnimPreviewerPresetItem) {
    QUARN_FIELD(_selectButton, Required);
    QUARN_FIELD(_deleteButton, Required);
    QUARN_FIELD(_text, Required);
}

QUARN_DESCRIBE(AnimPreviewerCameraPresetsScrollView) {
    QUARN_FIELD(_content, Required);
    QUARN_FIELD(_rowTemplate, Required);
}

QUARN_DESCRIBE(AnimPreviewerCameraDialog) {
    QUARN_FIELD(_renderCamera, Required);
    QUARN_FIELD(_closeButton, Required);
    QUARN_FIELD(_saveCameraButton, Required);
    QUARN_FIELD(_loadCameraButton, Required);
    QUARN_FIELD(_saveDialog, Required);
    QUARN_FIELD(_loadDialog, Required);
    QUARN_FIELD(_inputText, Required);
    QUARN_FIELD(_warningText, Required);
    QUARN_FIELD(_successText, Required);
    QUARN_FIELD(_scrollView, Required);
}

namespace {

void SetShown(QUARNButton* button, bool shown) {
    if (button) button->GetNode()->SetActive(shown);
}

}  // namespace

// The panel

void AnimPreviewerCameraControl::OnCreate() {
    _popupCameraDialog->SetActive(false);
    SetShown(_selectCameraButton, false);
    SetShown(_saveCameraButton, false);
    SetShown(_loadCameraButton, false);
}

void AnimPreviewerCameraControl::OnEnable() {
    // OnDisable removes these again. Without that pairing, a disable and enable would leave two
    // calls per click, and a menu toggled twice stays as it was.
    _showMenuButton->OnClick.AddListener(this, &AnimPreviewerCameraControl::HandleShowMenu);
    _saveCameraButton->OnClick.AddListener(this, &AnimPreviewerCameraControl::HandleSaveCamera);
    _loadCameraButton->OnClick.AddListener(this, &AnimPreviewerCameraControl::HandleLoadCamera);
    if (_selectCameraButton)
        _selectCameraButton->OnClick.AddListener(this, &AnimPreviewerCameraControl::HandleSelectCamera);
}

void AnimPreviewerCameraControl::OnDisable() {
    for (QUARNButton* button :
         {_showMenuButton.Get(), _saveCameraButton.Get(), _loadCameraButton.Get(), _selectCameraButton.Get()}) {
        if (button) button->OnClick.RemoveListeners(this);
    }
}

void AnimPreviewerCameraControl::HandleShowMenu() {
    // Each button is flipped on its own; they move together because OnCreate hides them together.
    ToggleShown(_selectCameraButton.Get());
    ToggleShown(_saveCameraButton.Get());
    ToggleShown(_loadCameraButton.Get());
}

void AnimPreviewerCameraControl::HandleSaveCamera() { _cameraDialog->OpenSaveCameraDialog(); }
void AnimPreviewerCameraControl::HandleLoadCamera() { _cameraDialog->OpenLoadDialog(); }

// The list

void AnimPreviewerPresetItem::Init(const AnimationPreviewerCameraPreset& preset, Callback onSelected,
                                   Callback onDeleted) {
    // The row keeps its own copy, since it reports the name on later clicks, when the caller's
    // list may have changed.
    _cameraPreset = preset;
    _onSelected = std::move(onSelected);
    _onDeleted = std::move(onDeleted);
    GetNode()->SetName(preset.Name);
    // Shows the row even if the template it was copied from is hidden.
    GetNode()->SetActive(true);
    _text->SetText(preset.Name);
    // Removing first keeps a second Init on the same row from making one click report twice.
    _selectButton->OnClick.RemoveListeners(this);
    _deleteButton->OnClick.RemoveListeners(this);
    _selectButton->OnClick.AddListener(this, &AnimPreviewerPresetItem::Selected);
    _deleteButton->OnClick.AddListener(this, &AnimPreviewerPresetItem::Deleted);
}

void AnimPreviewerPresetItem::Selected() {
    if (_onSelected) _onSelected(_cameraPreset.Name);
}

void AnimPreviewerPresetItem::Deleted() {
    if (_onDeleted) _onDeleted(_cameraPreset.Name);
}

void AnimPreviewerCameraPresetsScrollView::Init(const std::vector<AnimationPreviewerCameraPreset>* presets) {
    if (!presets) return;
    // Copied before the rows are rebuilt, so the caller's list is needed only during this call. An
    // empty list clears the rows, while a null one has already returned and leaves them standing.
    _cameraPresets = *presets;
    CleanUp();
    for (const AnimationPreviewerCameraPreset& preset : _cameraPresets) {
        auto* item = Instantiate(_rowTemplate.Get(), _content.Get());
        // Rows report to this view, which raises its own events, so a listener subscribes to the
        // view once and not to each new row.
        item->Init(
            preset, [this](const std::string& name) { OnSelectionChanged.Raise(name); },
            [this](const std::string& name) { OnSelectionDeleted.Raise(name); });
        _items.emplace_back(item);
    }
}

void AnimPreviewerCameraPresetsScrollView::CleanUp() {
    for (const Ref<AnimPreviewerPresetItem>& item : _items) {
        if (item) Destroy(item->GetNode());
    }
    _items.clear();
}

// The dialog

void AnimPreviewerCameraDialog::OnCreate() {
    // These three stay for the dialog's life. The load button and the list events are wired in
    // OpenLoadDialog and unwired in HandleCloseCamera.
    _closeButton->OnClick.AddListener(this, &AnimPreviewerCameraDialog::HandleCloseCamera);
    _saveCameraButton->OnClick.AddListener(this, &AnimPreviewerCameraDialog::HandleSaveCamera);
    _inputText->OnValueChanged.AddListener(this, &AnimPreviewerCameraDialog::HandleInputTextChanged);
}

void AnimPreviewerCameraDialog::OpenSaveCameraDialog() {
    GetNode()->SetActive(true);
    _saveDialog->SetActive(true);
    _loadDialog->SetActive(false);
    _warningText->GetNode()->SetActive(false);
    _successText->GetNode()->SetActive(false);
    // Clearing without notice skips HandleInputTextChanged, so the save button is disabled by hand
    // below; otherwise it could still be enabled from the last name typed.
    _inputText->SetTextWithoutNotify({});
    _inputText->GetNode()->SetActive(true);
    _inputText->Focus();
    _saveCameraButton->GetNode()->SetActive(true);
    _saveCameraButton->SetIsDisabled(true);
}

void AnimPreviewerCameraDialog::HandleInputTextChanged(std::string text) {
    _saveCameraButton->SetIsDisabled(text.empty());
    // A warning goes away once there is new text to try; emptying the box leaves it up.
    if (!text.empty()) _warningText->GetNode()->SetActive(false);
}

void AnimPreviewerCameraDialog::HandleSaveCamera() {
    const auto settings = AnimationPreviewerSettings::FetchFresh();
    // The settings decide whether the name is accepted. On false the save group stays open, so
    // another name can be typed.
    if (settings->AddCameraPreset(_inputText->GetText(), *_renderCamera)) {
        _saveDialog->SetActive(false);
        _successText->SetText(SuccessMessage);
        _successText->GetNode()->SetActive(true);
    } else {
        _warningText->SetText(WarningMessage);
        _warningText->GetNode()->SetActive(true);
        _successText->GetNode()->SetActive(false);
    }
}

void AnimPreviewerCameraDialog::OpenLoadDialog() {
    GetNode()->SetActive(true);
    _loadDialog->SetActive(true);
    _saveDialog->SetActive(false);
    _warningText->GetNode()->SetActive(false);
    _successText->GetNode()->SetActive(false);
    // The pointer has to last only for this call, because Init copies the list.
    _scrollView->Init(&AnimationPreviewerSettings::FetchFresh()->Presets);
    // The dialog can be opened again without being closed, so old listeners go first; otherwise
    // one click would be handled twice.
    _scrollView->OnSelectionChanged.RemoveListeners(this);
    _scrollView->OnSelectionDeleted.RemoveListeners(this);
    _scrollView->OnSelectionChanged.AddListener(this, &AnimPreviewerCameraDialog::UpdateLoadButton);
    _scrollView->OnSelectionDeleted.AddListener(this, &AnimPreviewerCameraDialog::OnDeleteSelection);
    // The choice outlives a closed dialog. Checking it again enables the button if the preset
    // still exists and drops the choice if it does not; no choice is passed as an empty name.
    UpdateLoadButton(_cameraPresetSelected.value_or(""));
    _loadCameraButton->OnClick.RemoveListeners(this);
    _loadCameraButton->OnClick.AddListener(this, &AnimPreviewerCameraDialog::HandleLoadCamera);
}

// Keeps the choice and the button in step: after this call the load button is enabled exactly when
// _cameraPresetSelected holds a name. The name is taken by value, so it stays intact when the
// field is overwritten or reset.
void AnimPreviewerCameraDialog::UpdateLoadButton(std::string presetName) {
    const bool exists = !presetName.empty() && AnimationPreviewerSettings::FetchFresh()->GetCameraPreset(presetName);
    if (exists) {
        _cameraPresetSelected = std::move(presetName);
    } else {
        _cameraPresetSelected.reset();
    }
    _loadCameraButton->SetIsDisabled(!exists);
}

void AnimPreviewerCameraDialog::HandleLoadCamera() {
    if (!_cameraPresetSelected) return;
    const auto settings = AnimationPreviewerSettings::FetchFresh();
    // The preset may have gone since it was chosen; the camera then stays as it is and the dialog
    // still closes.
    if (const AnimationPreviewerCameraPreset* preset = settings->GetCameraPreset(*_cameraPresetSelected)) {
        preset->ApplySettings(*_renderCamera);
    }
    HandleCloseCamera();
}

void AnimPreviewerCameraDialog::OnDeleteSelection(std::string name) {
    const auto settings = AnimationPreviewerSettings::FetchFresh();
    settings->RemovePreset(name);
    // Only deleting the chosen preset drops the choice: with "front" chosen, deleting "side"
    // leaves the button enabled for "front".
    if (_cameraPresetSelected == name) _cameraPresetSelected.reset();
    UpdateLoadButton(_cameraPresetSelected.value_or(""));
    // Rebuilt after RemovePreset, from the same settings object, so the deleted row is not made
    // again.
    _scrollView->Init(&settings->Presets);
}

void AnimPreviewerCameraDialog::HandleCloseCamera() {
    GetNode()->SetActive(false);
    _scrollView->OnSelectionChanged.RemoveListeners(this);
    _scrollView->OnSelectionDeleted.RemoveListeners(this);
    _loadCameraButton->OnClick.RemoveListeners(this);
}

}  // namespace Quarn::Corvane
