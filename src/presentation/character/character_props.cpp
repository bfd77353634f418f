/*
 * Hangs an outfit's props on the runner's model and lets them answer its animation events and
 * blend shape controls. A set finds the props below it and passes `Initialize`, `Refresh` and
 * `Cleanup` on to them, so its owner deals with one object. `Initialize` comes first and gives a
 * prop its model; until then the attach calls do nothing. `Refresh` hands over the model again, or
 * another one, and the listeners move their subscription or control node to it.
 */
#include "presentation/character/character_props.h"

#include "engine/reflection/describe.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "presentation/character/character_graphics.h"
#include "presentation/menu/model_attach_points.h"

namespace Quarn::Corvane {
namespace {

float ReadParameter(const Node& control, BlendShapeControlParameter parameter) {
    using enum BlendShapeControlParameter;
    switch (parameter) {
        case Position_X:
            return control.LocalPosition().x;
        case Position_Y:
            return control.LocalPosition().y;
        case Position_Z:
            return control.LocalPosition().z;
        // A quaternion part: a turn of 90 degrees about x alone reads about 0.707.
        case Rotation_X:
            return control.LocalRotation().x;
        case Rotation_Y:
            return control.LocalRotation().y;
        case Rotation_Z:
            return control.LocalRotation().z;
        case Scale_X:
            return control.LocalScale().x;
        case Scale_Y:
            return control.LocalScale().y;
        case Scale_Z:
            return control.LocalScale().z;
    }
    return 0.0f;
}

}  // namespace

QUARN_DESCRIBE(CharacterAnimationProp) {
    QUARN_FIELD(_attachPoint);
    QUARN_FIELD(_root);
    QUARN_METHOD(AttachTo);
    QUARN_METHOD(AttachToAndKeepPosition);
    QUARN_METHOD(AttachToAttachPoint);
    QUARN_METHOD(AttachToAttachPointAndReset);
    QUARN_METHOD(Detach);
    QUARN_METHOD(ResetTransform);
}

void CharacterAnimationProp::Initialize(CharacterGraphics& graphics) {
    _characterGraphics = &graphics;
    // Read before `Attach`, which can move this node under an attach point; `Detach` goes back to
    // this parent.
    _originalParent = GetNode()->Parent();
    Attach(_attachPoint, false);
}

// Moves nothing; later attach calls look up their points on this model.
void CharacterAnimationProp::Refresh(CharacterGraphics& graphics) { _characterGraphics = &graphics; }

void CharacterAnimationProp::AttachToAttachPoint() {
    if (!_characterGraphics) return;
    Attach(_attachPoint, true);
    MovingPart().SetLocalPosition(Math::Zero);
}

void CharacterAnimationProp::Detach() {
    if (_characterGraphics) MovingPart().SetParent(_originalParent);
}

void CharacterAnimationProp::ResetTransform() {
    // The local position stays; only the turn and the scale are reset.
    if (_characterGraphics) MovingPart().SetLocalPose(MovingPart().LocalPosition(), Math::Identity, Math::One);
}

void CharacterAnimationProp::Attach(const ModelAttachPointType* attachPoint, bool keepWorldPose) {
    if (!_characterGraphics) return;
    if (Node* point = _characterGraphics->AttachPoints()->GetAttachPoint(attachPoint)) {
        MovingPart().SetParent(point, keepWorldPose);
    }
}

QUARN_DESCRIBE(CharacterAnimationPropSet) {}

void CharacterAnimationPropSet::Initialize(CharacterGraphics& graphics) {
    auto props = GetComponentsInChildren<ICharacterAnimationProp>();
    // The search returns the set itself too, and without this line `Initialize` would call itself
    // without end.
    std::erase(props, this);
    // Kept because parts can leave this node once attached, and a later search from here would
    // miss them.
    _props.assign(props.begin(), props.end());
    for (ICharacterAnimationProp* prop : props) prop->Initialize(graphics);
    GetNode()->SetParent(graphics.GetNode());
}

void CharacterAnimationPropSet::Refresh(CharacterGraphics& graphics) {
    for (const auto& prop : _props) {
        if (prop) prop->Refresh(graphics);
    }
}

void CharacterAnimationPropSet::Cleanup() {
    for (const auto& prop : _props) {
        // Needed besides the `Destroy` below, as parts that hang on the model are no longer under
        // this node.
        if (prop) prop->Cleanup();
    }
    Destroy(GetNode());
}

QUARN_DESCRIBE(PropAnimationEventListener) { QUARN_FIELD(_eventHandlers); }

void PropAnimationEventListener::Refresh(CharacterGraphics& graphics) {
    // Goes first, while `_characterGraphics` is still the old model. It also keeps a refresh with
    // the same model from subscribing twice.
    Cleanup();
    _characterGraphics = &graphics;
    graphics.OnAnimationEventTriggered.AddListener(this, &PropAnimationEventListener::OnEventTriggered);
}

void PropAnimationEventListener::Cleanup() {
    if (_characterGraphics) _characterGraphics->OnAnimationEventTriggered.RemoveListeners(this);
}

void PropAnimationEventListener::OnEventTriggered(CharacterAnimationEventType* eventType) {
    for (const CharacterAnimationEventHandler& handler : _eventHandlers) handler.OnEventTriggered(eventType);
}

QUARN_DESCRIBE_VALUE(BlendShapeConnection) {
    QUARN_FIELD(Source);
    QUARN_FIELD(TargetIndex);
}

QUARN_DESCRIBE(BlendShapeListener) {
    QUARN_FIELD(_connections);
    QUARN_FIELD(_adjustBlendShapes);
}

void BlendShapeListener::SetBlendShapeEnabled(int index, bool enabled) {
    for (BlendShapeConnection& connection : _connections) {
        // Disabling stops further writes and leaves the weight where it is; it is not set back to
        // 0.
        if (connection.TargetIndex == index) connection.Disabled = !enabled;
    }
}

void BlendShapeListener::OnCreate() { _renderer = GetComponent<SkinnedMeshRenderer>(); }

void BlendShapeListener::OnUpdate() {
    const Mesh* mesh = _renderer->SharedMesh();
    if (!_blendShapeController || !mesh) return;
    for (const BlendShapeConnection& connection : _connections) {
        // A mesh with fewer shapes is no error: index 5 on a mesh with 4 shapes is passed over.
        if (connection.Disabled || connection.TargetIndex >= mesh->BlendShapeCount()) continue;
        const float value = ReadParameter(*_blendShapeController, connection.Source);
        // Adjusted, -0.4 gives 40 and 1.7 is held at 100; unadjusted, 35 is written as 35.
        _renderer->SetBlendShapeWeight(connection.TargetIndex,
                                       _adjustBlendShapes ? Math::Clamp01(std::abs(value)) * 100.0f : value);
    }
}

QUARN_DESCRIBE(PropBlendShapeListener) {}

void PropBlendShapeListener::Refresh(CharacterGraphics& graphics) {
    AssignController(graphics.BlendShapeControlTransform());
}

}  // namespace Quarn::Corvane
