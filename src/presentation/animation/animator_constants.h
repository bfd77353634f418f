/*
 * Names the parameters, layers and states of animator controllers as compile-time constants, so
 * that code and content meet on one spelling. One struct serves the characters' controllers and
 * the other serves widgets, effects and cameras. An entry is either an AnimatorId, built from its
 * text, or a plain string_view where the text itself is needed. Each text has to match the
 * controller's own name exactly: the compiler cannot check it, so renaming on one side means
 * renaming on the other.
 */
#pragma once

#include <string_view>

#include "engine/animation/state_behaviour.h"
#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

/// The parameters, layers and states that the characters' animator controllers provide.
struct CharacterAnimatorConstants {
    // The order matters as well as the names. CharacterAnimationAudio casts a value of this enum
    // to int and passes it to GetLayerWeight as the layer index, so inserting or moving an entry
    // makes it read the weight of a different layer.
    QUARN_NESTED_ENUM(Layer, Base, Pogostick, Jetpack, Sneakers, Hoverboard);

    // In a run
    static constexpr AnimatorId ParamTrigger_RunStart = "RunStart";
    // The prefix records the kind of parameter: trigger, bool, int or float. All of them share the
    // type AnimatorId, so passing a trigger's id to SetBool still compiles; the prefix is what
    // tells the caller which setter fits.
    static constexpr AnimatorId ParamTrigger_Reset = "Reset";
    static constexpr AnimatorId ParamTrigger_Roll = "Roll";
    static constexpr AnimatorId ParamTrigger_RollOn = "RollOn";
    static constexpr AnimatorId ParamTrigger_Jump = "Jump";
    // A separate parameter from the trigger Jump above. The two texts differ only by their ending,
    // so a mix-up is easy to overlook.
    static constexpr AnimatorId ParamBool_Jumping = "Jumping";
    static constexpr AnimatorId ParamBool_Falling = "Falling";
    static constexpr AnimatorId ParamBool_SkipFall = "SkipFall";
    static constexpr AnimatorId ParamFloat_LandSpeed = "LandSpeed";
    static constexpr AnimatorId ParamTrigger_DoubleJump = "DoubleJump";
    static constexpr AnimatorId ParamTrigger_LaneChangeLeft = "LaneChangeLeft";
    static constexpr AnimatorId ParamTrigger_LaneChangeRight = "LaneChangeRight";
    static constexpr AnimatorId ParamBool_HasHoverboard = "HasHoverboard";
    static constexpr AnimatorId ParamTrigger_GetOnBoard = "GetOnBoard";
    static constexpr AnimatorId ParamBool_Grinding = "Grinding";
    // The text is longer than the constant's name suggests. Search the controllers for
    // RunSpeedMultiplier, not SpeedMultiplier.
    static constexpr AnimatorId ParamFloat_SpeedMultiplier = "RunSpeedMultiplier";
    static constexpr AnimatorId ParamBool_HasMagnet = "HasMagnet";
    static constexpr AnimatorId ParamTrigger_ForceRun = "ForceRun";
    static constexpr AnimatorId ParamTrigger_Stumble = "Stumble";
    static constexpr AnimatorId ParamInt_StumbleType = "StumbleType";
    // Here and in the next entry the text carries the prefix Stumble, which the constant's name
    // leaves out.
    static constexpr AnimatorId ParamInt_HorizontalHit = "StumbleHorizontalHit";
    static constexpr AnimatorId ParamInt_VerticalHit = "StumbleVerticalHit";
    static constexpr AnimatorId ParamTrigger_Die = "Die";
    static constexpr AnimatorId ParamTrigger_HitMovingTrain = "HitByMovingTrain";
    static constexpr AnimatorId ParamTrigger_StumbleDeath = "StumbleDeath";

    // In the menus
    static constexpr std::string_view ParamTrigger_ScrollPose_Name = "ScrollPose";
    static constexpr std::string_view ParamTrigger_EventScreenPose_Name = "EventScreenPose";
    static constexpr std::string_view ParamTrigger_OutfitChanged_Name = "OutfitChanged";
    static constexpr std::string_view ParamInt_OutfitIndex_Name = "OutfitIndex";
    static constexpr std::string_view ParamTrigger_EventBreath_Name = "EventBreath";
    static constexpr std::string_view ParamTrigger_UnlockOutfit_Name = "UnlockOutfit";

    // The ids down to ParamTrigger_EventBreath, and ParamTrigger_UnlockOutfit, are built from the
    // string constants above instead of repeating the literal, so text and id cannot drift apart.
    // The strings have to be declared first, since an initializer here can use only constants that
    // already have their value.
    static constexpr AnimatorId ParamTrigger_ScrollPose = ParamTrigger_ScrollPose_Name;
    static constexpr AnimatorId ParamTrigger_EventScreenPose = ParamTrigger_EventScreenPose_Name;
    static constexpr AnimatorId ParamTrigger_OutfitChanged = ParamTrigger_OutfitChanged_Name;
    static constexpr AnimatorId ParamInt_OutfitIndex = ParamInt_OutfitIndex_Name;
    static constexpr AnimatorId ParamTrigger_EventBreath = ParamTrigger_EventBreath_Name;
    static constexpr AnimatorId ParamTrigger_PlayHoverboardPreview = "PlayHoverboardPreview";
    static constexpr AnimatorId ParamTrigger_PlayHoverboardUnlock = "PlayHoverboardUnlock";
    static constexpr AnimatorId ParamTrigger_CelebrationAnimation = "Celebrate";
    static constexpr AnimatorId ParamTrigger_UnlockOutfit = ParamTrigger_UnlockOutfit_Name;
    // The lower-case ending after the underscore is part of the controller's name and has to stay.
    static constexpr AnimatorId ParamTrigger_HighscoreRunMain = "HighscoreRun_main";

    // The same text as the last entry of the Layer enum, for callers that look the layer up by
    // name rather than by index. Change both together.
    static constexpr std::string_view Layer_Hoverboard = "Hoverboard";
    static constexpr std::string_view State_HoverboardPreviewIntro = "HoverboardPreviewIntro";
    static constexpr std::string_view State_HoverboardPreviewIdle = "HoverboardPreviewIdle";
    static constexpr std::string_view State_HoverboardUnlockIntro = "HoverboardUnlockIntro";
};

/// The parameters of the animators of widgets, effects and cameras.
struct AnimationConstants {
    // These names carry no prefix for the kind of parameter, so look at the controller in question
    // before choosing a setter. Different animators can share an entry, and changing its text
    // affects each of them.
    static constexpr AnimatorId Activate = "Activate";
    static constexpr AnimatorId InCooldown = "InCooldown";
    static constexpr AnimatorId Visible = "Visible";
    static constexpr AnimatorId Selected = "Selected";
    static constexpr AnimatorId Position = "Position";
    static constexpr AnimatorId Show = "Show";
    static constexpr AnimatorId Hide = "Hide";
    static constexpr AnimatorId Play = "Play";
    static constexpr AnimatorId GameSpeed = "GameSpeed";
    static constexpr AnimatorId Direction = "Direction";
    static constexpr AnimatorId LaneChangingStarted = "LaneChangingStarted";
    // The same text as ParamTrigger_Reset of the characters, but a constant of its own; editing
    // one leaves the other as it was.
    static constexpr AnimatorId Reset = "Reset";
    static constexpr AnimatorId Start = "Start";
    static constexpr AnimatorId Open = "Open";
    static constexpr AnimatorId Squeeze = "Squeeze";
    static constexpr AnimatorId Idle = "Idle";
    static constexpr AnimatorId Pop = "Pop";
    static constexpr AnimatorId Shake = "Shake";
};

}  // namespace Quarn::Corvane
