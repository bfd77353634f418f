#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace Quarn {
class SkinnedMeshRenderer;
}

namespace Quarn::Corvane {

class BlendShapeListener;
class CharacterGraphics;

/// Times are in seconds.
struct EyeBlinkSettings {
    QUARN_VALUE(EyeBlinkSettings)

    bool Enable = true;
    float BlinkDuration = 0.15f;
    float MinTimeBetweenBlinks = 0.4f;
    float MaxTimeBetweenBlinks = 5.7f;
};

struct EyeFocusSettings {
    QUARN_VALUE(EyeFocusSettings)

    bool Enable = true;
    int EyeMaterialIndex = 0;
    Vector2 FocusAreaSize{25.0f, 20.0f};     ///< How far the focus point strays from its home, each way.
    Vector2 TextureOffsetLimit{0.5f};        ///< Radians; beyond it the eyes give up.
    Vector2 OutOfFocusOffsetDecrease{0.1f};  ///< They come back only this far inside the limit.
    float MaxTimeBetweenShifts = 1.0f;
    float MinTimeBetweenShifts = 0.1f;
};

/// How an outfit blinks and looks around.
class CharacterEyesConfig : public Asset {
    QUARN_OBJECT(CharacterEyesConfig, Asset)

public:
    void ApplyToCharacter(CharacterGraphics& graphics) const;

private:
    bool _forceResetSettings = false;  ///< Takes the eyes back from a clip that was driving them.
    EyeBlinkSettings _blinkSettings;
    EyeFocusSettings _focusSettings;
};

/// Closes the eyes now and then, with a blend shape of the face.
class CharacterBlinkController : public Component {
    QUARN_OBJECT(CharacterBlinkController, Component)

public:
    void AssignMeshRenderer(SkinnedMeshRenderer* faceRenderer);
    void AssignHeadBlendShapeListener(BlendShapeListener* blendShapeListener);
    /// Without settings there is no blinking.
    void Initialize(std::optional<EyeBlinkSettings> settings);
    /// Switches itself on exactly when the face has the shape.
    void EnableBlinkIfValid();
    /// Leaves the eyes open.
    void DisableBlink();
    void ToggleBlink();
    /// Closes open eyes with the next frame.
    void Blink();
    /// Draws how long the eyes stay as they are now.
    float GetBlinkWaitTime() const;

    bool IsEyeBeingAnimated = false;  ///< A clip drives the eyes.

protected:
    void OnUpdate() override;

private:
    void RestartTimer();

    int _blinkBlendShapeIndex = 0;
    float _closedEyeValue = 100.0f;
    float _openEyeValue = 0.0f;

    Ref<SkinnedMeshRenderer> _faceRenderer;
    Ref<BlendShapeListener> _headBlendShapeListener;
    std::optional<EyeBlinkSettings> _blinkSettings;
    float _blinkTimer = 0.0f;
    float _blinkWaitTime = 0.0f;
    bool _isBlinking = false;
};

/// Slides the pupils towards a point that strays at random, or back to the middle when it is too far aside.
class CharacterEyeFocusController : public Component {
    QUARN_OBJECT(CharacterEyeFocusController, Component)

public:
    enum class FocusState { LookingAway, LookingAtFocusPoint };

    /// Without settings the pupils stand still.
    void Initialize(const CharacterGraphics& graphics, std::optional<EyeFocusSettings> focusSettings);
    void AssignMeshRenderer(SkinnedMeshRenderer* faceRenderer);
    /// Its present place becomes its home.
    void AssignScreenFocusPoint(Node* focusPoint);
    /// Switches itself on exactly when the face has the eye material.
    void EnableEyeFocusIfValid();
    bool IsOffsetWithinLimit(Vector2 offset) const;
    FocusState CurrentState() const { return _currentState; }

    bool IsEyeBeingAnimated = false;  ///< A clip drives the eyes.

protected:
    void OnUpdate() override;

private:
    bool HasEyeMaterial() const;
    void ShiftFocusPointWhenDue();
    void SwitchState(FocusState state);
    /// The angles to the target, in radians.
    Vector2 GetTextureOffsetFromFocus() const;
    void UpdateEyeTextureOffset(Vector2 offset);

    Vector2 _textureOffsetMultiplier{0.1f};  ///< For each radian.
    Ref<Node> _headTransform;                ///< Its z axis points into the face.
    Ref<Node> _defaultFocusOrigin;
    Ref<Node> _focusOriginWhenAnimated;
    Ref<Node> _focusTargetWhenAnimated;
    Vector2 _focusAreaScale{1.0f};
    bool _debugMode = false;  ///< Follows the focus point and nothing else, for tuning.

    Ref<Node> _defaultFocusTarget;
    Ref<CharacterBlinkController> _blinkController;
    Ref<SkinnedMeshRenderer> _faceRenderer;
    std::optional<EyeFocusSettings> _focusSettings;
    FocusState _currentState = FocusState::LookingAtFocusPoint;
    float _focusShiftTimer = 0.0f;
    float _focusShiftWaitTime = 0.0f;
    Vector3 _originalFocusPosition{0.0f};
    Vector2 _currentOffsetLimits{0.0f};
};

}  // namespace Quarn::Corvane
