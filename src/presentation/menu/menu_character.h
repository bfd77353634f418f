#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "presentation/character/base_character_display.h"

namespace Quarn {
class ParticleSystem;
}

namespace Quarn::Corvane {

class CharacterEffectsController;
class CharacterPropsController;
class ConstrainedAnimationSelector;
class MenuBoardController;
class MenuHoverboardController;
struct AnimatorStateConstraints;

/// The character of menus and reward screens, with or without a board. Its template is characters/menu_character.
/// Any callback may be empty, and must not outlive what it captures: call `CleanLoadRequest` when the screen hides.
class MenuCharacter : public BaseCharacterDisplay {
    QUARN_OBJECT(MenuCharacter, BaseCharacterDisplay)

public:
    using Callback = std::function<void()>;
    QUARN_NESTED_ENUM(PoseType, None, Scroll, Event, EventBreath);

    // Outfits

    /// The model is hidden until the outfit is shown. An empty outfit is the character's default one.
    void LoadAndShowCharacter(const std::string& characterId, const std::string& outfitId, OutfitVisualMode purpose,
                              bool useOutfitAnimator, Callback success = {}, Callback error = {});
    /// Loads with the current purpose and shows the first outfit, without hiding the model meanwhile.
    void LoadCharacterOutfit(const std::string& characterId, const std::string& outfitId, Callback success = {},
                             Callback error = {});
    void LoadCharacterOutfits(const std::string& characterId, const std::vector<std::string>& outfitIds,
                              Callback success = {}, Callback error = {});
    /// False for an outfit that is not loaded.
    bool ShowLoadedOutfit(std::string_view outfitId, bool useOutfitAnimator);
    /// Abandons the loads of outfit and board.
    void CleanLoadRequest();
    /// Connects props, shadow and eyes to the model and its current controller. Showing an outfit does it.
    void Initialize();

    // Look

    void ShowCustomAnimator(AnimatorController* controller);
    void SetVisible(bool visible);
    void SetStarParticlesActive(bool on);
    void SetUseUnlockOutfitIdles(bool use) { _useUnlockIdles = use; }
    /// From the next `Initialize` on.
    void AssignEyeFocusPoint(Node* focusPoint) { _eyeFocusPoint = focusPoint; }
    MenuModelPlacement ScreenPlacement() const { return _screenPlacement; }
    void SetScreenPlacement(MenuModelPlacement placement) { _screenPlacement = placement; }

    void TriggerUnlockOutfitIdles();
    void TriggerTopRunCelebration();
    void TriggerHighScoreAnimation();

    // Boards

    /// Switches to the board's animations.
    void PrepareForHoverboardPreview();
    void LoadHoverboard(const std::string& boardId, std::vector<std::string> upgrades, Callback success,
                        Callback failed = {});
    void LoadAndShowHoverboard(const std::string& boardId, std::vector<std::string> upgrades, Callback callback = {});
    /// Shows the loaded board with some of its loaded upgrades.
    void ShowHoverboardWithUpgrades(const std::vector<std::string>& upgrades);

    void PlayHoverboardPreviewAnimation();
    void PlayHoverboardPreviewAnimation(std::string_view upgradeForAnimation);
    /// Unless it is forced, an intro of a single clip that is playing already goes on.
    void PlayHoverboardPreviewAnimation(const AnimatorStateConstraints* intro, const AnimatorStateConstraints* idle,
                                        bool forceTrigger);
    /// Starts at the end of the frame.
    void PlayHoverboardUnlockAnimation();
    void PlayHoverboardUnlockAnimation(const AnimatorStateConstraints* unlock, const AnimatorStateConstraints* idle);

    // Parts; all but the first may be null

    Corvane::CharacterGraphics* CharacterGraphics() const { return _characterGraphics; }
    CharacterPropsController* PropsController() const { return _propsController; }
    CharacterEffectsController* EffectsController() const { return _effectController; }
    MenuBoardController* BoardController() const;

    Event<> OnInitializeComplete;
    /// Only for the character that it loads by itself when it starts.
    Event<> OnCharacterLoaded;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override { Clean(); }
    void OnAssetsLoaded(const std::vector<OutfitBaseConfig*>& outfits) override;
    void OnAssetsFailed() override;

private:
    struct LocalPose {
        Vector3 position;
        Quaternion rotation;
    };

    Animator& ModelAnimator() const;
    void ShowOutfit(const OutfitBaseConfig& outfit);
    void ShowDefault(const OutfitBaseConfig& outfit);
    void ShowIdles(const OutfitBaseConfig& outfit);
    void PlaceForScreen(const OutfitMenuConfig* outfit);
    void ConnectAnimator();
    void CollectHoverboardControllers();
    void ApplyHoverboardAnimationConstraints(const AnimatorStateConstraints* constraints);
    bool IsPlayingOnBoard(std::string_view clipName) const;
    Routine TriggerUnlockAtEndOfFrame();
    void ForwardAnimationEvent(CharacterAnimationEventType* eventType);

    Ref<Corvane::CharacterGraphics> _characterGraphics;
    Ref<CharacterPropsController> _propsController;
    Ref<CharacterEffectsController> _effectController;
    Ref<ParticleSystem> _starParticles;
    Ref<Node> _eyeFocusPoint;
    bool _initializeOnStart = false;  ///< Loads the character and outfit below by itself.
    std::string _characterBundle;
    std::string _outfitId = "default";
    Ref<AnimatorController> _customController;  ///< Replaces that of any outfit.
    PoseType _defaultPose = PoseType::None;
    MenuModelPlacement _screenPlacement = MenuModelPlacement::None;
    bool _useUnlockIdles = false;

    std::vector<Ref<MenuHoverboardController>> _menuHoverboardControllers;
    std::vector<Ref<ConstrainedAnimationSelector>> _hoverboardAnimationSelectors;
    std::optional<LocalPose> _defaultLocalPose;  ///< From before the first offset.
    bool _usePoseAnimatorOnLoad = false;
    Callback _successCallbackOnLoad;
    Callback _errorCallbackOnLoad;
};

}  // namespace Quarn::Corvane
