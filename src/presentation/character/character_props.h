#pragma once

#include <vector>

#include "engine/reflection/enum.h"
#include "presentation/animation/animation_events.h"

namespace Quarn {
class SkinnedMeshRenderer;
}

namespace Quarn::Corvane {

class CharacterGraphics;
class ModelAttachPointType;

/// On the root of an outfit's props template, and on the parts of a set.
class ICharacterAnimationProp {
public:
    virtual ~ICharacterAnimationProp() = default;
    virtual void Initialize(CharacterGraphics& graphics) = 0;
    virtual void Refresh(CharacterGraphics& graphics) = 0;
    virtual void Cleanup() = 0;
};

/// A prop that sits on one of the model's attach points. It stays where it is when the model lacks that point.
class CharacterAnimationProp : public Component, public ICharacterAnimationProp {
    QUARN_OBJECT(CharacterAnimationProp, Component)

public:
    void Initialize(CharacterGraphics& graphics) override;
    void Refresh(CharacterGraphics& graphics) override;
    void Cleanup() override { Destroy(GetNode()); }

    // For animation events that hand the prop around. They do nothing before `Initialize`.
    void AttachTo(ModelAttachPointType* attachPoint) { Attach(attachPoint, false); }
    void AttachToAndKeepPosition(ModelAttachPointType* attachPoint) { Attach(attachPoint, true); }
    /// Back onto its own point, turned as it is in the world.
    void AttachToAttachPoint();
    void AttachToAttachPointAndReset() { Attach(_attachPoint, false); }
    void Detach();
    void ResetTransform();

private:
    Node& MovingPart() const { return _root ? *_root : *GetNode(); }
    void Attach(const ModelAttachPointType* attachPoint, bool keepWorldPose);

    Ref<ModelAttachPointType> _attachPoint;
    Ref<Node> _root;  ///< What moves; its own node when empty.

    Ref<Node> _originalParent;
    Ref<CharacterGraphics> _characterGraphics;
};

/// All the props below it as one.
class CharacterAnimationPropSet : public Component, public ICharacterAnimationProp {
    QUARN_OBJECT(CharacterAnimationPropSet, Component)

public:
    void Initialize(CharacterGraphics& graphics) override;
    void Refresh(CharacterGraphics& graphics) override;
    void Cleanup() override;

private:
    std::vector<Ref<ICharacterAnimationProp>> _props;
};

/// Lets a prop answer the model's animation events.
class PropAnimationEventListener : public Component,
                                   public ICharacterAnimationProp,
                                   public ICharacterAnimationEventListener {
    QUARN_OBJECT(PropAnimationEventListener, Component)

public:
    void Initialize(CharacterGraphics& graphics) override { Refresh(graphics); }
    void Refresh(CharacterGraphics& graphics) override;
    void Cleanup() override;
    void OnEventTriggered(CharacterAnimationEventType* eventType) override;

private:
    std::vector<CharacterAnimationEventHandler> _eventHandlers;

    Ref<CharacterGraphics> _characterGraphics;
};

/// A part of a node's local pose. The rotations are parts of the quaternion, not angles.
QUARN_ENUM(BlendShapeControlParameter, Position_X, Position_Y, Position_Z, Rotation_X, Rotation_Y, Rotation_Z, Scale_X,
           Scale_Y, Scale_Z);

struct BlendShapeConnection {
    QUARN_VALUE(BlendShapeConnection)

    BlendShapeControlParameter Source = BlendShapeControlParameter::Position_X;
    int TargetIndex = 0;

    bool Disabled = false;
};

/// Drives the blend shapes of the renderer beside it from a node that clips can move.
class BlendShapeListener : public Component {
    QUARN_OBJECT(BlendShapeListener, Component)

public:
    virtual void AssignController(Node* blendShapeController) { _blendShapeController = blendShapeController; }
    void SetBlendShapeEnabled(int index, bool enabled);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::vector<BlendShapeConnection> _connections;
    bool _adjustBlendShapes = true;  ///< A value of 1 or -1 is the full shape; otherwise 100 is.

    Ref<SkinnedMeshRenderer> _renderer;
    Ref<Node> _blendShapeController;
};

/// The same on a prop, from the model's control node.
class PropBlendShapeListener : public BlendShapeListener, public ICharacterAnimationProp {
    QUARN_OBJECT(PropBlendShapeListener, BlendShapeListener)

public:
    void Initialize(CharacterGraphics& graphics) override { Refresh(graphics); }
    void Refresh(CharacterGraphics& graphics) override;
    void Cleanup() override {}
};

}  // namespace Quarn::Corvane
