#pragma once

#include <unordered_map>

#include "engine/canvas/pointer_events.h"
#include "engine/core/color.h"
#include "engine/core/date_time.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "meta/economy/shop/purchase_flow_controller.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/widgets/pagination.h"
#include "ui/menus/map/map_types.h"

namespace Quarn {
class CanvasGroup;
class Image;
class Material;
class ParticleSystem;
class RectTransform;
class ScrollRect;
class Sprite;
}  // namespace Quarn

namespace Quarn::Corvane {

class AdsButtonWidget;
class BaseProgressWidget;
class CityButton;
class CityInteractionPopup;
class CityPanelCarousel;
class EventChannel;
class ImageLoader;
class MapAutomation;
class MapExitFlowHelper;
class MapInformationDisplays;
class MapInput;
class MapInteractable;
class MapScreenSpaceUI;
class PriceDisplay;
class QUARNButton;
class RichTextLocalized;
class SeasonHunt;
class ToggleButton;
class UIElementSpawner;
class UITimeIndicator;
struct MapCity;

/// The screen over the globe, in world mode (the whole globe turns under the finger) or city mode (one city is
/// focused). Its behaviour is shared with the components beside it.
class WorldMapSlice : public Slice {
    QUARN_OBJECT(WorldMapSlice, Slice)

public:
    MapUIMode CurrentMode() const { return _currentMode; }
    bool IsSwitching() const { return _isSwitching; }
    /// Null once the globe's scene has gone.
    IGlobeController* Globe() const { return _mapState ? _mapState->GlobeController : nullptr; }
    MapCityMarker* FocusedMarker() const { return _focusedCityMarker.Get(); }

    void SwitchToWorldMode();
    void SwitchToCityMode(const std::string& cityId);
    /// +1 or -1, wrapping at both ends.
    void ChangeFocusedCity(int direction);
    void ChangeFocusedCity(const std::string& cityId);

    void PrepareShow() override;
    void UpdateSlice() override;
    void PrepareHide() override;

private:
    void InitializeMap();
    void OnFocusedCityAssigned(const std::shared_ptr<CityData>& city);
    void OnPageIndicatorClicked(int page);
    void OnPageIndicatorBuilt(PageIndicator* indicator, int page);
    void OnRelease();
    void OnBackPressed();
    void OnTransitionToCityDone();
    void SetCloseButtonShown(bool shown);
    void FadeCityModeElements(float alpha);

    Ref<MapConfig> _mapConfig;
    Ref<MapInput> _mapInput;
    Ref<MapAutomation> _mapAutomation;
    Ref<MapScreenSpaceUI> _mapScreenSpaceUI;
    Ref<MapExitFlowHelper> _mapExitFlowHelper;
    Ref<CityInteractionPopup> _cityInteractionPopup;
    Ref<CityPanelCarousel> _cityPanelCarousel;
    Ref<MapInformationDisplays> _mapInformationDisplays;
    Ref<PaginationWidget> _paginationWidget;
    Ref<RectTransform> _closeButtonRect;
    Ref<MapCityDataEventVariable> _mapCityFocused;
    Ref<EventChannel> _backPressed;
    Ref<CanvasGroup> _cityModeElements;
    float _fadeDuration = 0.3f;  ///< Seconds.
    AnimationCurve _fadeCurve;
    Ref<RectTransform> _bottomTabsRect;
    AnimationCurve _slideOutCurve;
    float _slideOutDuration = 0.3f;
    float _slideOffset = 0.0f;

    bool _isSwitching = false;
    std::shared_ptr<WorldMapStateInfo> _mapState;
    Ref<MapCityMarker> _focusedCityMarker;
    Tween _slideTween;
    Tween _fadeTween;
    MapUIMode _currentMode = MapUIMode::Default;
};

/// Turns the fingers on the screen's surface into per-frame values. The wheel stands in for a pinch.
class MapInput : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler,
                 public IScrollHandler {
    QUARN_OBJECT(MapInput, Component)

public:
    struct TouchData {
        Vector2 InitialPosition{0};
        Vector2 CurrentPosition{0};
        Vector2 PreviousFramePosition{0};
        bool Moved = false;
    };

    static constexpr float InputRayLength = 10;  ///< Scene units.
    /// Pixels of pinch that one notch of the wheel stands for.
    static constexpr float PixelsPerWheelNotch = 40;

    bool HasTouchInput() const { return _hasTouchInput; }
    bool HasPinchInput() const { return _hasPinchInput; }
    /// Inches since the last frame.
    Vector2 FrameDelta() const { return _frameDelta; }
    /// Pixels from where the main touch went down.
    Vector2 Drag() const { return _drag; }
    /// Pixels; positive when the fingers close.
    float PinchDistanceDelta() const { return _pinchDistanceDelta; }
    /// None, Left or Right.
    int SwipeInput() const { return _swipeInput; }
    const std::vector<Ref<MapInteractable>>& MapInteractables() const { return _mapInteractables; }
    /// A desktop reports no density, so its screen counts as the standard 96.
    float DPI() const { return 96.0f; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

    /// One step; the screen runs it each frame while it is shown.
    void UpdateInput();

    Event<> OnTouchInputStarted;
    Event<> OnRelease;

protected:
    void OnCreate() override;

private:
    void FindInteractables();

    Ref<WorldMapSlice> _slice;
    float _minSwipeDistance = 0.1f;  ///< Pixels.

    /// In the order in which the fingers went down.
    std::vector<std::pair<int, TouchData>> _touches;
    int _mainTouch = -1;  ///< A pointer id, or -1.
    int _secondTouch = -1;
    float _wheelPinch = 0.0f;
    Ref<MapCameraController> _cameraController;

    bool _hasTouchInput = false;
    bool _hasPinchInput = false;
    Vector2 _frameDelta{0};
    Vector2 _drag{0};
    float _pinchDistanceDelta = 0.0f;
    int _swipeInput = 0;
    std::vector<Ref<MapInteractable>> _mapInteractables;
};

/// Turns the globe by drag with inertia, zooms by pinch, and clicks what lies under a tap.
class MapInteraction : public Component {
    QUARN_OBJECT(MapInteraction, Component)

public:
    /// Degrees per second that the globe still turns by itself.
    Vector2 Inertia() const { return _inertia; }

protected:
    void OnCreate() override;

private:
    void OnPrepareShow();
    void OnPrepareHide();
    void UpdateCamera();
    void OnRelease();

    Ref<WorldMapSlice> _slice;
    Ref<MapConfig> _mapConfig;
    Ref<MapInput> _mapInput;
    Ref<MapCameraController> _cameraController;
    /// x: pitch, y: yaw.
    Vector2 _inertia{0};
};

/// Turns the globe to a city and back out to the world without the player.
class MapAutomation : public Component {
    QUARN_OBJECT(MapAutomation, Component)

public:
    void DoZoomInToCity(MapCityMarker* cityMarker, std::function<void()> onDone, bool instant, bool force);
    void DoZoomOutToWorld(std::function<void()> onDone, bool instant);
    void ResetAutoRotation();

    /// The seconds that a turn of so many degrees takes.
    float TurnDuration(float turnAngle) const;

protected:
    void OnCreate() override;

private:
    void OnPrepareShow();
    void DoAutomaticRotationToTarget(std::function<void()> onDone, bool instant);
    Routine DoRotateTo(std::function<void()> onDone);
    Routine ZoomOutToWorldRoutine(std::function<void()> onDone, float targetFov);

    Ref<WorldMapSlice> _slice;
    Ref<MapConfig> _mapConfig;
    Ref<MapInput> _mapInput;
    Ref<MapCityMarker> _currentTarget;
    Vector2 _targetAngles{0};
    Ref<MapCameraController> _cameraController;
    Ref<Node> _modelsRoot;
};

/// Puts the city buttons on their markers and listens to the cities while the screen is shown.
class MapSetup : public Component {
    QUARN_OBJECT(MapSetup, Component)

public:
    void RefreshButtons();

protected:
    void OnCreate() override;

private:
    void OnPrepareShow();
    void OnPrepareHide();
    void LoadCityButtons();
    Routine RefreshCityStatesRoutine();

    Ref<WorldMapSlice> _slice;
    Ref<RectTransform> _foregroundCanvasRect;
    Ref<MapScreenSpaceUI> _mapScreenSpaceUI;
    Ref<MapCityDataEventVariable> _mapCityFocused;
    Ref<EventChannel> _worldMapDisplayed;
    Ref<EventChannel> _worldMapHidden;
    Ref<MapConfig> _mapConfig;
    std::shared_ptr<WorldMapStateInfo> _mapState;
};

/// Keeps a city button over each marker, or on the globe's outline when the marker has turned away.
class MapScreenSpaceUI : public Component {
    QUARN_OBJECT(MapScreenSpaceUI, Component)

public:
    void Initialize(RectTransform* canvasRect, MapCameraController* cameraController, Vector3 globeCenter);
    CityButton* AddCityButton(std::shared_ptr<MapCity> mapCity, Node* worldAnchor);
    void SortButtons();
    void Refresh();
    void SetCitySelected(const std::string& cityId);
    void ResetButtons();
    const std::vector<Ref<CityButton>>& CityButtons() const { return _cityButtons; }
    /// In canvas units, from the canvas's centre.
    Vector2 CanvasPosition(Vector3 world) const;

protected:
    void OnLateUpdate() override;

private:
    void PrecalculateValues();
    void UpdateProjectedRadius();
    void KeepLabelsApart(Vector2 centre);

    /// Where a button goes this frame, in canvas units from the canvas's centre.
    struct Placement {
        CityButton* button;
        Vector2 place;  ///< Where its foot stands; a city at the rim can move along it.
        bool isAtRim = false;
        float scale = 1.0f;
        Rect face;  ///< In the button's own units, not raised.
        Rect foot;  ///< The same.
        float lift = 0.0f;
        bool hidden = false;

        Rect FaceOnCanvas() const;
        Rect FootOnCanvas() const;
    };
    Vector2 WithinTheScreen(Vector2 place, float scale) const;

    Ref<MapConfig> _mapConfig;
    float _radiusOffset = 0.0f;  ///< Scene units.
    float _visibleDepth = 0.0f;  ///< Scene units from the camera.
    AnimationCurve _scaleCurve;
    float _defaultScale = 1.0f;
    /// Canvas units that a button's middle keeps from the canvas's sides, so that none is cut off; 0 for none.
    float _screenMargin = 0.0f;
    /// Canvas units, at a scale of 1, that a label may be raised to stand clear of the labels below it; one that
    /// cannot stand clear within it is hidden.
    float _mostLift = 0.0f;
    float _behindAlpha = 1.0f;  ///< Opacity of the buttons of cities behind the globe, which wait at its rim.
    Ref<Node> _buttonRoot;
    Ref<CityButton> _cityButtonTemplate;

    std::string _focusedCityId;  ///< In city mode; empty in world mode.
    Ref<RectTransform> _canvasRect;
    Ref<MapCameraController> _cameraController;
    Vector3 _globeCenter{0};
    float _globeRadius = 0.0f;
    float _sqrVisibleDepth = 0.0f;
    float _distanceToSphereHorizon = 0.0f;
    float _projectedRadius = 0.0f;
    float _lastCameraFov = 0.0f;
    std::vector<Ref<CityButton>> _cityButtons;
    std::vector<Placement> _placements;
};

/// The time left in the season, shown in world mode.
class MapInformationDisplays : public Component {
    QUARN_OBJECT(MapInformationDisplays, Component)

public:
    void SetData(const std::shared_ptr<SeasonHunt>& seasonHunt);
    void Refresh();
    void Show();
    void Hide();

private:
    void Fade(float alpha);

    Ref<UITimeIndicator> _timeIndicator;
    Ref<CanvasGroup> _canvasGroup;
    AnimationCurve _fadeCurve;
    float _fadeDuration = 0.3f;
    DateTime _seasonEndTime;
    Tween _fadeTween;
};

/// The one way out of the world map: home, or on to another city.
class MapExitFlowHelper : public Component {
    QUARN_OBJECT(MapExitFlowHelper, Component)

public:
    void SelectCityAndExitScreen(std::shared_ptr<MapCity> requestedCity);
    void CloseButtonClicked();

protected:
    void OnCreate() override;

private:
    void OnPrepareShow();

    Ref<WorldMapSlice> _slice;
    Ref<EventChannel> _startRunEvent;
    Ref<QUARNButton> _closeButton;
    Ref<ViewConfig> _mainMenuView;
    Ref<ViewConfig> _cityLoadingView;
    std::shared_ptr<WorldMapStateInfo> _mapState;
};

/// The colours of city names.
class CityButtonColorConfig : public Asset {
    QUARN_OBJECT(CityButtonColorConfig, Asset)

public:
    Color LockedTextColor = Color::White;
    Color OwnedTextColor = Color::White;
    Color FeaturedTextColor = Color::White;
    Color CurrentSelectedTextColor = Color::White;
};

/// The button that floats over a city on the globe.
class CityButton : public Component {
    QUARN_OBJECT(CityButton, Component)

public:
    struct CityButtonState {
        QUARN_VALUE(CityButtonState)

        CityUIState State = CityUIState::None;
        Ref<Sprite> ButtonSprite;
    };

    void SetData(std::shared_ptr<MapCity> city, Node* target);
    void SetupState();
    void Refresh() { SetupState(); }
    void SetAlpha(float alpha);
    /// Hidden, it takes no taps.
    void SetHidden(bool hidden);
    std::string GetLocalizedCityName() const;
    void Clicked();

    /// The face that carries the name, in the button's own units and as if not raised.
    Rect FaceRect();
    /// The spot on the city with the ring that spreads from it, at its full size, in the button's own units.
    Rect FootRect() const;
    float Lift() const { return _lift; }
    /// Raises the face that far above its usual place, on a longer stem, so that it stands clear of another.
    void SetLift(float lift);

    Node* Target() const { return _target.Get(); }
    const std::shared_ptr<MapCity>& City() const { return _city; }
    CityUIState State() const { return _state; }

    Event<std::shared_ptr<MapCity>> OnClicked;

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _buttonImage;
    std::vector<CityButtonState> _states;
    Ref<RichTextLocalized> _cityNameLabel;
    Ref<RectTransform> _face;  ///< Raised by a lift; the face and where it takes taps.
    Ref<RectTransform> _stem;  ///< Grows by a lift.
    Ref<RectTransform> _foot;  ///< The ring on the city, whose scale comes and goes.

    Ref<Node> _target;
    std::shared_ptr<MapCity> _city;
    CityUIState _state = CityUIState::None;
    float _lift = 0.0f;
    Vector2 _faceAt{0};     ///< The face's anchored position without a lift.
    float _stemHeight = 0;  ///< The stem's height without a lift.
};

/// A city's icon and name.
class CityIconWidget : public Component {
    QUARN_OBJECT(CityIconWidget, Component)

public:
    void SetCity(const std::string& id);
    void Cleanup();
    std::string GetLocalizedCityName() const;

private:
    Ref<ImageLoader> _imageLoader;
    Ref<RichTextLocalized> _cityNameLabel;
    std::string _cityId;
};

/// A page dot that shows its city.
class CityPageIndicator : public PageIndicator {
    QUARN_OBJECT(CityPageIndicator, PageIndicator)

public:
    void SetCity(const std::string& cityId);

private:
    Ref<CityIconWidget> _cityIconWidget;
    Ref<Node> _selectedCityIndicator;
};

/// The scene objects that a city panel shows in one state.
struct MapCityStateHelper {
    QUARN_VALUE(MapCityStateHelper)

    void SetActive(bool enabled) const;
    bool Contains(const Node* element) const;

    CityUIState State = CityUIState::None;
    std::vector<Ref<Node>> Elements;
};

/// A flat city icon that can hide behind a wipe, be revealed by it, and shine.
class MapCityIcon : public Component {
    QUARN_OBJECT(MapCityIcon, Component)

public:
    void SetCity(const std::string& id);
    void UnloadCityIcon(const std::string& id);
    void SetHidden() { SetMask(0.0f); }
    void SetRevealed() { SetMask(1.0f); }
    Routine DoRevealAndShineAnimation();

protected:
    void OnDestroy() override;

private:
    void SetMask(float progress);
    Routine RevealWipe();
    Routine Shine();

    Ref<Image> _cityIcon;
    Ref<MapConfig> _mapConfig;
    Ref<Material> _cutOffMaskMaterial;
    Ref<Material> _shineMaterial;
    Ref<ImageLoader> _imageLoader;
    Ref<Material> _cutOffMaskInstance;
    Ref<Material> _shineInstance;
};

/// The panel about one city: travel there, play it, or see what unlocks it.
class CityInteractionPopup : public Component {
    QUARN_OBJECT(CityInteractionPopup, Component)

public:
    void Initialize(MapExitFlowHelper* exitFlowHelper);
    void Show(MapCityMarker* cityMarker);
    void Hide();
    void RefreshFeedbackAndInteractions(bool useAnimations);
    void ClearCurrentMarker();
    void UnloadCityIcon();
    MapCityMarker* FocusedMarker() const { return _currentFocusedCityMarker.Get(); }
    RectTransform* GetRectTransform() const { return _rectTransform.Get(); }
    /// The state whose elements are shown.
    CityUIState ShownState() const { return _shownState; }

    Event<> OnClosed;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopListening();
    void PositionAt(const MapCityMarker& marker);
    void TravelToFocusedCity();
    void ShowUnlockMessage();
    void CloseClicked() { OnClosed.Raise(); }
    void OnAdStarted();
    void OnWatchedAdSuccess();
    void OnWatchedAdFailure();
    Routine RefreshNextFrame();
    Routine RunSequence(std::vector<std::pair<Ref<Node>, bool>> steps);
    Routine ScaleAlong(Ref<Node> target, AnimationCurveSet curves, std::function<void()> onDone);

    Ref<WorldMapSlice> _slice;
    Ref<CityButtonColorConfig> _colorConfig;
    Ref<MapConfig> _mapConfig;
    Ref<MapExitFlowHelper> _exitFlowHelper;
    Ref<RectTransform> _foregroundCanvasRect;
    Ref<Node> _nonAnimatedRoot;
    Ref<Node> _citySelectionPopupRoot;
    Ref<MapCityIcon> _cityIconWidget;
    Ref<RichTextLocalized> _cityNameLabel;
    Ref<AdsButtonWidget> _tryForAdButton;
    Ref<QUARNButton> _purchaseButton;
    Ref<PriceDisplay> _purchaseButtonPriceDisplay;
    std::vector<Ref<QUARNButton>> _availableCityButtons;
    Ref<QUARNButton> _lockedCityButton;
    Ref<QUARNButton> _selectedCityButton;
    Ref<QUARNButton> _closeButton;
    std::vector<MapCityStateHelper> _stateElements;
    Ref<BaseProgressWidget> _huntProgressWidget;  ///< The season's progress, shown for a locked city.
    bool _updatePosition = true;
    bool _animateShow = true;
    Ref<ViewConfig> _dialoguePopupView;

    Ref<MapCameraController> _mapCameraController;
    Ref<MapCityMarker> _currentFocusedCityMarker;
    Ref<MapCityMarker> _previouslyFocusedMapMarker;
    std::shared_ptr<MapCity> _currentCityToUnlock;
    CityUIState _shownState = CityUIState::None;
    Ref<RectTransform> _rectTransform;
    Scope _listening;
};

/// A strip of city panels that the player swipes through, one page per city marker. Only the pages before, at and
/// after the current one exist; a swipe that goes far enough slides the strip on to the neighbour.
class CityPanelCarousel : public Component {
    QUARN_OBJECT(CityPanelCarousel, Component)

public:
    void SetData(MapExitFlowHelper* exitFlowHelper, std::vector<Ref<MapCityMarker>> cityMarkers);
    /// Keeps the pages when the page is the current one already.
    void Show(int currentPage);
    void Show(MapCityMarker* currentMarker);
    void Hide();
    /// The end of a drag on the strip.
    void OnClickRelease();

    /// -1 while nothing is shown.
    int CurrentPage() const { return _currentPage; }
    bool IsSnapping() const { return _isSnapping; }
    /// In -1..1: how far the strip has been swiped towards the next page (+) or the previous one (-).
    float CurrentSwipeDelta() const { return _currentSwipeDelta; }
    /// Previous, current and next.
    const std::vector<Ref<RectTransform>>& Pages() const { return _panelInstances; }

    Event<> OnClosed;
    Event<int> OnElementChanged;

protected:
    void OnDestroy() override;

private:
    RectTransform* CreatePage(int index);
    void StopSnapping();
    int CyclicIndex(int index) const;
    void OnScrollValueChanged(Vector2 value);
    Routine Snap(int direction);

    Ref<UIElementSpawner> _uiElementSpawner;
    Ref<CityInteractionPopup> _panelTemplate;
    Ref<RectTransform> _emptyPageTemplate;
    Ref<ScrollRect> _scrollRect;
    float _switchPageThreshold = 0.5f;  ///< Of the content's width, from the rest position.
    float _snapDuration = 0.5f;         ///< Seconds.
    AnimationCurve _snapCurve;
    bool _allowCycling = false;

    int _currentPagePosition = -1;  ///< In `_panelInstances`.
    int _currentPage = -1;
    bool _isSnapping = false;
    float _currentSwipeDelta = 0.0f;
    Ref<MapExitFlowHelper> _exitFlowHelper;
    std::vector<Ref<MapCityMarker>> _cityMarkers;
    std::vector<Ref<RectTransform>> _panelInstances;
    std::vector<Tween> _snapTweens;
};

/// One city in the city list.
class CityListButton : public Component {
    QUARN_OBJECT(CityListButton, Component)

public:
    void Build(std::shared_ptr<Corvane::MapCity> mapCity, bool isFeatured, bool isCurrentSelected);
    void Refresh(bool isFeatured, bool isCurrentSelected);
    void SetFocusedState(bool state);
    QUARNButton* QuarnButton() const { return _quarnButton.Get(); }
    const std::shared_ptr<Corvane::MapCity>& MapCity() const { return _mapCity; }

private:
    Ref<CityButtonColorConfig> _colorConfig;
    std::vector<Ref<Node>> _focusedElements;
    std::vector<MapCityStateHelper> _stateElements;
    Ref<RichTextLocalized> _nameLabel;
    Ref<QUARNButton> _quarnButton;
    std::shared_ptr<Corvane::MapCity> _mapCity;
};

/// A panel beside the globe with a button for each city, which slides out and in.
class CityList : public Component {
    QUARN_OBJECT(CityList, Component)

protected:
    void OnCreate() override;

private:
    void OnInitialize();
    void OnPrepareShow();
    void OnPrepareHide();
    void SetShownState(bool isShown, bool immediate);
    Routine DoAnimateList(Vector3 target);
    void SortButtons();
    void ShrinkScrollAreaIfFits();
    void OnFocused(const std::shared_ptr<CityData>& city);
    void RefreshButtons();
    std::pair<bool, bool> FlagsOf(const Corvane::MapCity& city) const;

    Ref<Slice> _slice;
    Ref<MapConfig> _mapConfig;
    Ref<BoolVariable> _isCityListShown;
    Ref<MapCityDataEventVariable> _mapCityFocused;
    Ref<RectTransform> _panel;
    Ref<RectTransform> _scrollFrame;
    Ref<RectTransform> _scrollViewArea;
    Ref<ScrollRect> _scrollRectComponent;
    Ref<RectTransform> _scrollViewContent;
    Ref<Node> _onScreenTargetPosition;
    Ref<Node> _offScreenTargetPosition;
    Ref<ToggleButton> _openCloseToggleButton;
    Ref<CityListButton> _cityListButtonTemplate;
    Ref<CityListButton> _previousFocused;
    std::vector<Ref<CityListButton>> _buttons;
    RoutineHandle _doAnimateListRoutine;
};

/// Buys the unlock of the city that its popup shows, then celebrates it.
class CityPurchaseButton : public Component {
    QUARN_OBJECT(CityPurchaseButton, Component)

public:
    void Purchase();

protected:
    void OnUpdate() override { _purchaseFlowController.Update(); }
    void OnDestroy() override { _purchaseFlowController.OnDestroy(); }

private:
    Ref<CityInteractionPopup> _popup;
    Ref<ViewConfig> _revealPopupView;
    PurchaseFlowController _purchaseFlowController;
};

/// The celebration of a city that has just been unlocked.
class CityRevealWidget : public Component {
    QUARN_OBJECT(CityRevealWidget, Component)

public:
    void Initialize(const std::string& cityID);
    void DoCityUnlockRoutine(std::function<void()> onDone);
    void DoDismissRoutine(std::function<void()> onDone);

private:
    Routine UnlockSequence(std::function<void()> onDone);
    Routine DismissSequence(std::function<void()> onDone);
    Routine StarRoutine();
    Routine IconFall();

    Ref<MapConfig> _mapConfig;
    Ref<Image> _backgroundImage;
    Ref<CanvasGroup> _glowCanvasGroup;
    Ref<ParticleSystem> _starParticles;
    Ref<CanvasGroup> _nameLabelAndMultiplierGroup;
    Ref<CanvasGroup> _foregroundCanvasGroup;
    Ref<RichTextLocalized> _cityNameLabel;
    Ref<MapCityIcon> _cityIconWidget;
};

/// Plays the reveal of a newly unlocked city and closes on OK.
class MapCityRevealPopup : public Slice {
    QUARN_OBJECT(MapCityRevealPopup, Slice)

public:
    void PrepareShow() override;
    void Show() override;
    void PrepareHide() override;

private:
    void OnUnlockFinished();
    void OnOkClicked();
    void OnDismissFinished();

    Ref<CityRevealWidget> _cityRevealWidget;
    Ref<MapConfig> _mapConfig;
    Ref<QUARNButton> _okButton;
    /// The back key, which closes the popup as OK does once OK shows.
    Ref<EventChannel> _backPressed;
    std::shared_ptr<CityRevealContext> _context;
    bool _dismissing = false;
};

}  // namespace Quarn::Corvane
