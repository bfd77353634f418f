/*
 * Records how a set of nodes looks under named states and puts a chosen look back on them
 * together. Names serve for lookup by callers, while snapshots are filed under the state's id,
 * once per target. A switch finds the id, then lets each target look for its own snapshot of it;
 * saving follows the same path in the other direction. A target holds no snapshots when it is
 * added, so a state must be saved again before that target takes part in it.
 */
#include "ui/framework/widgets/state_switcher.h"

#include "engine/canvas/image.h"
#include "engine/core/guid.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(TransformState) {
    QUARN_FIELD(_savedPosition);
    QUARN_FIELD(_savedRotation);
    QUARN_FIELD(_savedScale);
}

void TransformState::Save(const Node& node) {
    _savedPosition = node.LocalPosition();
    _savedRotation = node.LocalRotation();
    _savedScale = node.LocalScale();
}

void TransformState::Apply(Node& node) const { node.SetLocalPose(_savedPosition, _savedRotation, _savedScale); }

QUARN_DESCRIBE_VALUE(RectTransformState) {
    QUARN_FIELD(_savedAnchorMin);
    QUARN_FIELD(_savedAnchorMax);
    QUARN_FIELD(_savedAnchored3DPosition);
    QUARN_FIELD(_savedSizeDelta);
    QUARN_FIELD(_savedPivot);
    QUARN_FIELD(_savedLocalRotation);
    QUARN_FIELD(_savedLocalScale);
    QUARN_FIELD(_savedSiblingIndex);
}

void RectTransformState::Save(RectTransform& rect) {
    const Node& node = *rect.GetNode();
    _savedAnchorMin = rect.AnchorMin();
    _savedAnchorMax = rect.AnchorMax();
    _savedAnchored3DPosition = Vector3(rect.AnchoredPosition(), node.LocalPosition().z);
    _savedSizeDelta = rect.SizeDelta();
    _savedPivot = rect.Pivot();
    _savedLocalRotation = node.LocalRotation();
    _savedLocalScale = node.LocalScale();
    _savedSiblingIndex = node.SiblingIndex();
}

// The anchored position goes through the rectangle and the depth through the node, because the
// saved vector mixes the two: its x and y are relative to the anchors, its z is the node's local
// depth.
void RectTransformState::Apply(RectTransform& rect) const {
    Node& node = *rect.GetNode();
    rect.SetAnchors(_savedAnchorMin, _savedAnchorMax);
    rect.SetAnchoredPosition(Vector2(_savedAnchored3DPosition));
    rect.SetSizeDelta(_savedSizeDelta);
    rect.SetPivot(_savedPivot);
    // Local x and y are read back after the rectangle has been placed, so that setting the pose
    // changes depth, rotation and scale but keeps that placement. The saved x and y would be wrong
    // here, as they are not local coordinates.
    const Vector3 position(Vector2(node.LocalPosition()), _savedAnchored3DPosition.z);
    node.SetLocalPose(position, _savedLocalRotation, _savedLocalScale);
    node.SetSiblingIndex(_savedSiblingIndex);
}

QUARN_DESCRIBE_VALUE(ImageState) {
    QUARN_FIELD(_savedColor);
    QUARN_FIELD(_savedSprite);
}

void ImageState::Save(const Image& image) {
    _savedColor = image.GetColor();
    _savedSprite = image.GetSprite();
}

void ImageState::Apply(Image& image) const {
    image.SetColor(_savedColor);
    image.SetSprite(_savedSprite);
}

QUARN_DESCRIBE_VALUE(BaseState) {
    QUARN_FIELD(_stateID);
    QUARN_FIELD(_activeSelf);
    QUARN_FIELD(_transformState);
    QUARN_FIELD(_rectTransformState);
    QUARN_FIELD(_imageState);
}

// Starts from a blank state that keeps the id, so a part saved earlier does not survive when its
// component has since been removed from the node.
void BaseState::Save(const Node& target) {
    *this = BaseState(_stateID);
    _activeSelf = target.ActiveSelf();
    if (auto* rect = target.GetComponent<RectTransform>()) {
        _rectTransformState.emplace().Save(*rect);
    } else {
        _transformState.emplace().Save(target);
    }
    if (const auto* image = target.GetComponent<Image>()) _imageState.emplace().Save(*image);
}

// A part is applied when it was saved and the node still has the matching kind of transform or
// image. A node saved without a rectangle that has gained one since keeps its present pose, since
// neither branch fits.
void BaseState::Apply(Node& target) const {
    target.SetActive(_activeSelf);
    auto* rect = target.GetComponent<RectTransform>();
    auto* image = target.GetComponent<Image>();
    if (!rect && _transformState) _transformState->Apply(target);
    if (rect && _rectTransformState) _rectTransformState->Apply(*rect);
    if (image && _imageState) _imageState->Apply(*image);
}

QUARN_DESCRIBE_VALUE(StateSwitcher::State) {
    QUARN_FIELD(StateName);
    QUARN_FIELD(StateID);
}

QUARN_DESCRIBE_VALUE(StateSwitcher::StateTarget) {
    QUARN_FIELD(Target);
    QUARN_FIELD(States);
}

void StateSwitcher::StateTarget::Apply(std::string_view stateID) const {
    const auto found = std::ranges::find(States, stateID, &BaseState::StateID);
    if (Target && found != States.end()) found->Apply(*Target);
}

// Overwrites the snapshot with this id or appends a new one, so repeated saves leave one snapshot
// per id, which is the one `Apply` finds.
void StateSwitcher::StateTarget::Save(const std::string& stateID) {
    if (!Target) return;
    const auto found = std::ranges::find(States, stateID, &BaseState::StateID);
    (found != States.end() ? *found : States.emplace_back(stateID)).Save(*Target);
}

void StateSwitcher::StateTarget::RemoveState(std::string_view stateID) {
    std::erase_if(States, [&](const BaseState& state) { return state.StateID() == stateID; });
}

QUARN_DESCRIBE(StateSwitcher) {
    QUARN_FIELD(_states);
    QUARN_FIELD(_targets);
    QUARN_FIELD(_currentStateID);
    QUARN_METHOD(SwitchState);
    QUARN_METHOD(SwitchStateUsingID);
}

// Names need not be unique; the first state with the name wins. The others can still be reached by
// id.
void StateSwitcher::SwitchState(const std::string& stateName) {
    const auto found = std::ranges::find(_states, stateName, &State::StateName);
    if (found != _states.end()) SwitchStateUsingID(found->StateID);
}

// An unknown id returns before anything changes, so the current id stays valid. Switching to the
// state that is already current is not skipped: it applies the snapshots again and undoes changes
// made to the nodes since.
void StateSwitcher::SwitchStateUsingID(const std::string& stateID) {
    if (std::ranges::find(_states, stateID, &State::StateID) == _states.end()) return;
    for (const StateTarget& target : _targets) target.Apply(stateID);
    _currentStateID = stateID;
}

void StateSwitcher::AddState(std::string stateName) {
    _states.push_back({std::move(stateName), Guid::NewGuid().ToString()});
    SaveState(_states.back());
    // The first state becomes the current one at once. Later ones are only recorded, and the
    // current id stays as it was.
    if (_states.size() == 1) SwitchStateUsingID(_states.front().StateID);
}

void StateSwitcher::SaveState(const State& state) {
    for (StateTarget& target : _targets) target.Save(state.StateID);
}

// The state is taken by value because a caller may pass an element of `States()`. Erasing would
// move or destroy that element, and its id is still needed for the targets below.
void StateSwitcher::DeleteState(State state) {
    std::erase_if(_states, [&](const State& other) { return other.StateID == state.StateID; });
    for (StateTarget& target : _targets) target.RemoveState(state.StateID);
    // Falls back to the first state that is left. The lookup by name takes the first match, so it
    // lands on that same state even if others share its name.
    if (_currentStateID == state.StateID && !_states.empty()) SwitchState(_states.front().StateName);
}

void StateSwitcher::DeleteTarget(const Node* target) {
    std::erase_if(_targets, [&](const StateTarget& entry) { return entry.Target.Get() == target; });
}

}  // namespace Quarn::Corvane
