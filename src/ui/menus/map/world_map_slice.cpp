// The world map screen and the components that share its behaviour: set-up, touch input, camera control and the
// automatic turns.

#include "app/app_managers.h"
#include "content/data/run_data.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "foundation/events/event_channel.h"
#include "meta/events/cities_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/pagination.h"
#include "ui/menus/map/map_globe.h"
#include "ui/menus/map/world_map.h"

namespace Quarn::Corvane {
namespace {

// MapInput::UpdateInput writes one of these values, and WorldMapSlice::OnRelease reads it. There,
// anything that is neither none nor left counts as right.
constexpr int SwipeNone = 0;
constexpr int SwipeLeft = 3;
constexpr int SwipeRight = 4;

std::shared_ptr<WorldMapStateInfo> MapStateOf(const Slice& slice) { return slice.TryGetState<WorldMapStateInfo>(); }

// Null when the slice has no map state or the state holds no globe, so each component tests the
// result before it asks for the camera.
IGlobeController* GlobeOf(const Slice& slice) {
    const auto state = MapStateOf(slice);
    return state ? state->GlobeController : nullptr;
}

}  // namespace

// The screen

QUARN_DESCRIBE(WorldMapSlice) {
    QUARN_FIELD(_mapConfig, Required);
    QUARN_FIELD(_mapInput, Required);
    QUARN_FIELD(_mapAutomation, Required);
    QUARN_FIELD(_mapScreenSpaceUI, Required);
    QUARN_FIELD(_mapExitFlowHelper, Required);
    // The popup, the strip of city panels, the back event, the city mode elements and the bottom
    // tabs may be left empty, and every use of them sits behind a null test. New code that touches
    // them needs the same test.
    QUARN_FIELD(_cityInteractionPopup);
    QUARN_FIELD(_cityPanelCarousel);
    QUARN_FIELD(_mapInformationDisplays, Required);
    QUARN_FIELD(_paginationWidget, Required);
    QUARN_FIELD(_closeButtonRect, Required);
    QUARN_FIELD(_mapCityFocused, Required);
    QUARN_FIELD(_backPressed);
    QUARN_FIELD(_cityModeElements);
    QUARN_FIELD(_fadeDuration);
    QUARN_FIELD(_fadeCurve);
    QUARN_FIELD(_bottomTabsRect);
    QUARN_FIELD(_slideOutCurve);
    QUARN_FIELD(_slideOutDuration);
    QUARN_FIELD(_slideOffset);
}

void WorldMapSlice::PrepareShow() {
    Base::PrepareShow();
    // Kept so that PrepareHide can leave the id of the open city in the shared state for the next
    // time the map is shown.
    _mapState = MapStateOf(*this);
    _mapCityFocused->OnAssigned.AddListener(this, &WorldMapSlice::OnFocusedCityAssigned);
    // The strip of city panels takes the swipes between cities, and leaves the globe to turn.
    if (!_cityPanelCarousel) _mapInput->OnRelease.AddListener(this, &WorldMapSlice::OnRelease);
    if (_backPressed) _backPressed->AddListener(this, &WorldMapSlice::OnBackPressed);
    if (_cityInteractionPopup) _cityInteractionPopup->OnClosed.AddListener(this, &WorldMapSlice::SwitchToWorldMode);
    if (_cityPanelCarousel) _cityPanelCarousel->OnClosed.AddListener(this, &WorldMapSlice::SwitchToWorldMode);
    _mapInformationDisplays->SetData(AppManagers::SeasonHunt().CurrentSeasonHunt());
    // InitializeMap uses the globe without testing it, so this check has to come first. Its
    // opening zoom also needs MapAutomation to have picked up the camera in its own OnPrepareShow
    // handler, as without a camera DoZoomInToCity simply returns.
    if (Globe()) return InitializeMap();
    // Come back to after the map let its globe go (a trip that failed goes back from the travel screen): the
    // globe is gone with its cities, so the map leaves for the home screen, as its close button does.
    _mapExitFlowHelper->CloseButtonClicked();
}

void WorldMapSlice::InitializeMap() {
    IGlobeController* globe = Globe();
    _paginationWidget->OnPageIndicatorClicked.AddListener(this, &WorldMapSlice::OnPageIndicatorClicked);
    // This listener goes on before SetData, so that any indicator built by that call already
    // passes through OnPageIndicatorBuilt and gets its city. A page number is the index of a
    // marker in CityMarkers.
    _paginationWidget->OnPageIndicatorBuilt.AddListener(this, &WorldMapSlice::OnPageIndicatorBuilt);
    _paginationWidget->SetData(static_cast<int>(globe->CityMarkers().size()), 0);
    if (_cityPanelCarousel) {
        _cityPanelCarousel->SetData(_mapExitFlowHelper.Get(), globe->CityMarkers());
        _cityPanelCarousel->OnElementChanged.AddListener(this, &WorldMapSlice::OnPageIndicatorClicked);
    }

    // Back from a screen that a city's panel opened, such as a shop for the keys that its unlock wants.
    const std::string returnTo = _mapState ? std::exchange(_mapState->ReturnToCityId, {}) : std::string();
    // The id was taken out of the state when it was read, so it counts for one return only. A city
    // that has no marker on this globe falls through to the normal start.
    if (!returnTo.empty() && globe->FindCityMarker(returnTo)) {
        // If the slice is still in city mode from its last showing, SwitchToCityMode would see
        // that this city already has the focus and return. Calling ChangeFocusedCity directly
        // brings its panel and the camera back.
        if (_currentMode == MapUIMode::City && !_isSwitching) return ChangeFocusedCity(returnTo);
        return SwitchToCityMode(returnTo);
    }
    const MapCityPtr selected = AppManagers::Cities().CurrentSelectedCity();
    const std::string selectedId = selected ? selected->ID() : std::string();
    if (!_mapConfig->StartInWorldMode) return SwitchToCityMode(selectedId);
    if (MapCityMarker* marker = globe->FindCityMarker(selectedId)) {
        // Forced, so the camera goes to the selected city even when AllowAutoZoomingToCity is off.
        // There is no callback, so no popup or dots appear at the end of this turn.
        _mapAutomation->DoZoomInToCity(marker, nullptr, _mapConfig->InstantAutoRotateOnScreenOpen, true);
    }
    // Does nothing when the mode is already world, and the turn begun above runs on. Coming from
    // city mode, the zoom out stops that turn and takes its place.
    SwitchToWorldMode();
}

void WorldMapSlice::UpdateSlice() {
    Base::UpdateSlice();
    if (_currentMode == MapUIMode::World) _mapInformationDisplays->Refresh();
    if (_currentMode == MapUIMode::City && _cityPanelCarousel) {
        // The strip runs on from the last city to the first, and the dots follow it there.
        _paginationWidget->AnimatePageTransition(_cityPanelCarousel->CurrentSwipeDelta(), true);
    }
}

void WorldMapSlice::PrepareHide() {
    Base::PrepareHide();
    if (_mapState) {
        // During the zoom out the mode is still City, so _isSwitching is tested as well: a city
        // that the player is already leaving is not reopened later. In every other case the stored
        // id is cleared.
        const bool inCity = _currentMode == MapUIMode::City && !_isSwitching && _focusedCityMarker;
        _mapState->ReturnToCityId = inCity ? _focusedCityMarker->CityId() : std::string();
    }
    _mapCityFocused->OnAssigned.RemoveListeners(this);
    _mapInput->OnRelease.RemoveListeners(this);
    if (_backPressed) _backPressed->RemoveListeners(this);
    if (_cityInteractionPopup) _cityInteractionPopup->OnClosed.RemoveListeners(this);
    if (_cityPanelCarousel) {
        _cityPanelCarousel->OnClosed.RemoveListeners(this);
        _cityPanelCarousel->OnElementChanged.RemoveListeners(this);
    }
}

// The back key steps out of a city as its panel's close button does, and leaves the world as the home button does,
// which also lets the globe go.
void WorldMapSlice::OnBackPressed() {
    // The key may be meant for a popup over the map, or come again while the map is being left.
    if (_isSwitching || !IsInCurrentView() || !Globe()) return;
    if (_currentMode == MapUIMode::City) return SwitchToWorldMode();
    _mapExitFlowHelper->CloseButtonClicked();
}

void WorldMapSlice::SwitchToWorldMode() {
    // A second request while the zoom out runs is dropped here, as is one made when the world is
    // already shown.
    if (_currentMode == MapUIMode::World || _isSwitching || !Globe()) return;
    // Set before the popup and the strip are hidden. Should hiding them raise OnClosed, which is
    // bound to this same method, the nested call ends at the guard above.
    _isSwitching = true;
    _mapScreenSpaceUI->ResetButtons();
    _paginationWidget->Hide();
    if (_cityInteractionPopup) _cityInteractionPopup->Hide();
    if (_cityPanelCarousel) _cityPanelCarousel->Hide();
    // UpdateSlice refreshes the displays only once the mode is World, which is not until the zoom
    // out ends, so they are brought up to date here before they appear.
    _mapInformationDisplays->Refresh();
    _mapInformationDisplays->Show();
    SetCloseButtonShown(true);
    FadeCityModeElements(0.0f);
    // The mode changes in the callback and not at the start, so until the camera has arrived the
    // screen still counts as being in a city, with _isSwitching telling the two states apart.
    _mapAutomation->DoZoomOutToWorld(
        [this] {
            _currentMode = MapUIMode::World;
            _isSwitching = false;
        },
        false);
}

void WorldMapSlice::SwitchToCityMode(const std::string& cityId) {
    // Choosing a city during the zoom out ends it here, or the zoom out would never report and world mode never return.
    if (_isSwitching) {
        _mapAutomation->StopAllRoutines();
        // Drops any target left from a turn that the zoom out cut short. Otherwise DoZoomInToCity
        // would take that city for one it is already turning to and ignore the request.
        _mapAutomation->ResetAutoRotation();
        _isSwitching = false;
    }
    // The focused marker is not cleared on the way back to the world, so it is compared with the
    // new city only when city mode is already on. From the world, the city visited last can be
    // opened again.
    if (_currentMode != MapUIMode::City) {
        _currentMode = MapUIMode::City;
        _mapInformationDisplays->Hide();
        SetCloseButtonShown(false);
        FadeCityModeElements(1.0f);
    } else if (!_focusedCityMarker || _focusedCityMarker->CityId() == cityId) {
        return;
    }
    ChangeFocusedCity(cityId);
}

// Moves every part of the screen to one city: marker, strip, dots, buttons and camera. The popup
// of the former city is hidden at once, and the new one appears only when the camera reports
// through OnTransitionToCityDone.
void WorldMapSlice::ChangeFocusedCity(const std::string& cityId) {
    IGlobeController* globe = Globe();
    MapCityMarker* marker = globe ? globe->FindCityMarker(cityId) : nullptr;
    if (!marker) {
        return UILog().Error(
            "WorldMapSlice: Trying to focus on a city that doesn't have a marker on globe. This shouldn't happen!!");
    }
    // Has to be set before the zoom starts. With automatic zooming turned off, DoZoomInToCity
    // calls back at once, and OnTransitionToCityDone reads this marker.
    _focusedCityMarker = marker;
    if (_cityInteractionPopup) _cityInteractionPopup->Hide();
    if (_cityPanelCarousel) _cityPanelCarousel->Show(marker);
    const auto& markers = globe->CityMarkers();
    _paginationWidget->SetCurrentPage(static_cast<int>(std::ranges::find(markers, marker) - markers.begin()));
    _mapScreenSpaceUI->ResetButtons();
    _mapAutomation->DoZoomInToCity(marker, [this] { OnTransitionToCityDone(); }, false, false);
}

void WorldMapSlice::ChangeFocusedCity(int direction) {
    // Stands in for the marker list when there is no globe, so that the empty test below covers
    // both cases.
    static const std::vector<Ref<MapCityMarker>> none;
    const auto& markers = Globe() ? Globe()->CityMarkers() : none;
    if (markers.empty() || !_focusedCityMarker) return;
    const int count = static_cast<int>(markers.size());
    const int index = static_cast<int>(std::ranges::find(markers, _focusedCityMarker) - markers.begin());
    // Wraps at both ends. With 5 cities, going on from index 4 gives (1 + 4 + 5) % 5 = 0, and
    // going back from index 0 gives (-1 + 0 + 5) % 5 = 4. Without the added count, the second
    // would be -1, outside the list.
    const int next = (direction + index + count) % count;
    ChangeFocusedCity(markers[next]->CityId());
}

void WorldMapSlice::OnTransitionToCityDone() {
    if (!_focusedCityMarker) return;
    if (_cityInteractionPopup) _cityInteractionPopup->Show(_focusedCityMarker.Get());
    _paginationWidget->Show();
    // Dots that wake up only now start out unselected.
    _paginationWidget->Refresh();
    _mapScreenSpaceUI->SetCitySelected(_focusedCityMarker->CityId());
}

// The city list can still be tapped while the map is being left, when the globe and its markers are already gone.
void WorldMapSlice::OnFocusedCityAssigned(const std::shared_ptr<CityData>& city) {
    const IGlobeController* globe = Globe();
    if (city && globe && !globe->CityMarkers().empty()) SwitchToCityMode(city->ID);
}

// Serves both the dots and the strip's OnElementChanged. Choosing the page that is already current
// leaves the city for the world.
void WorldMapSlice::OnPageIndicatorClicked(int page) {
    if (page == _paginationWidget->CurrentPage()) return SwitchToWorldMode();
    static const std::vector<Ref<MapCityMarker>> none;
    const auto& markers = Globe() ? Globe()->CityMarkers() : none;
    // With a strip, the dots are moved here because SwitchToCityMode returns before it sets the
    // page if that city already has the focus.
    if (_cityPanelCarousel) _paginationWidget->SetCurrentPage(page);
    if (page >= 0 && page < static_cast<int>(markers.size())) SwitchToCityMode(markers[page]->CityId());
}

void WorldMapSlice::OnPageIndicatorBuilt(PageIndicator* indicator, int page) {
    auto* cityIndicator = dynamic_cast<CityPageIndicator*>(indicator);
    const auto& markers = Globe()->CityMarkers();
    // Indicators of another type, and pages beyond the last marker, are left without a city.
    if (cityIndicator && page < static_cast<int>(markers.size())) cityIndicator->SetCity(markers[page]->CityId());
}

// Connected only when there is no strip of panels. In a city a swipe to the left goes on to the
// next one and a swipe to the right goes back, while a release without a swipe returns to the
// world. In world mode the last call has no effect.
void WorldMapSlice::OnRelease() {
    const int swipe = _mapInput->SwipeInput();
    if (_currentMode == MapUIMode::City && swipe != SwipeNone) return ChangeFocusedCity(swipe == SwipeLeft ? 1 : -1);
    SwitchToWorldMode();
}

void WorldMapSlice::SetCloseButtonShown(bool shown) {
    if (!_bottomTabsRect) return _closeButtonRect->GetNode()->SetActive(shown);
    // The former slide is stopped first, or two tweens would pull the same rect towards different
    // places when the mode changes quickly.
    _slideTween.Kill();
    // The tabs rest at 0 when shown. Hidden, with an offset of 20 and a button 100 high, they go
    // to 20 - 100 = -80.
    const float y = shown ? 0.0f : _slideOffset - _closeButtonRect->SizeDelta().y;
    _slideTween = Tweens::AnchoredMoveY(_bottomTabsRect.Get(), y, _slideOutDuration).SetEase(_slideOutCurve);
}

void WorldMapSlice::FadeCityModeElements(float alpha) {
    if (!_cityModeElements) return;
    _fadeTween.Kill();
    _fadeTween = Tweens::Fade(_cityModeElements.Get(), alpha, _fadeDuration).SetEase(_fadeCurve);
}

// Touch input

QUARN_DESCRIBE(MapInput) {
    QUARN_FIELD(_slice, Required);
    // In pixels, since it is compared with the drag, which is not divided by the DPI as the
    // frame's movement is.
    QUARN_FIELD(_minSwipeDistance);
}

void MapInput::OnCreate() {
    // The camera is looked up again at each showing, because it belongs to the globe and the globe
    // can go between two showings.
    _slice->OnPrepareShow.AddListener(this, [this] {
        const IGlobeController* globe = GlobeOf(*_slice);
        _cameraController = globe ? globe->CameraController() : nullptr;
    });
    _slice->OnUpdateSlice.AddListener(this, &MapInput::UpdateInput);
}

void MapInput::OnPointerDown(const PointerEvent& event) {
    // A second press with an id that is already down is ignored, so each finger has one entry and
    // keeps its starting point.
    if (std::ranges::find(_touches, event.pointerId, &std::pair<int, TouchData>::first) != _touches.end()) return;
    // All the positions start out equal, so the first frame of a touch reports no movement.
    const TouchData touch{event.position, event.position, event.position, false};
    if (_touches.empty()) {
        _swipeInput = SwipeNone;
        _hasTouchInput = true;
        _mainTouch = event.pointerId;
        // Raised before the touch is added to the list, so listeners run while _touches is still
        // empty, though _hasTouchInput is already set.
        OnTouchInputStarted.Raise();
    }
    _touches.emplace_back(event.pointerId, touch);
}

// Only records where the finger is. UpdateInput works out the movement once a frame, so several
// drag events within one frame add up to a single step.
void MapInput::OnDrag(const PointerEvent& event) {
    const auto found = std::ranges::find(_touches, event.pointerId, &std::pair<int, TouchData>::first);
    if (found == _touches.end()) return;
    found->second.CurrentPosition = event.position;
    found->second.Moved = true;
}

void MapInput::OnPointerUp(const PointerEvent& event) {
    const auto found = std::ranges::find(_touches, event.pointerId, &std::pair<int, TouchData>::first);
    // A release of an unknown pointer is ignored while other fingers are down. With no touch
    // recorded at all it still goes on to raise OnRelease.
    if (found == _touches.end() && !_touches.empty()) return;
    if (found != _touches.end()) _touches.erase(found);
    if (!_touches.empty()) return;
    // Cleared before the event is raised, because a listener may open a city and DoZoomInToCity
    // refuses to start while there is touch input. The drag, the swipe and the objects under the
    // finger are still those of the last UpdateInput, and the listeners rely on them.
    _hasTouchInput = false;
    OnRelease.Raise();
}

// Notches add up until the next UpdateInput takes them. The sign is turned round to match a pinch:
// scrolling up gives a negative distance, as fingers moving apart do.
void MapInput::OnScroll(const PointerEvent& event) { _wheelPinch -= event.wheel.y * PixelsPerWheelNotch; }

// Turns the recorded touches into one frame's input. The swipe is not reset here, as it has to
// last until the release; OnPointerDown clears it when the next first finger lands.
void MapInput::UpdateInput() {
    _hasTouchInput = _hasPinchInput = false;
    _frameDelta = _drag = Vector2(0);
    _pinchDistanceDelta = 0;

    const auto find = [this](int id) { return std::ranges::find(_touches, id, &std::pair<int, TouchData>::first); };
    // From here to the choice of a second finger, lifted fingers are replaced. With fingers 1, 2
    // and 3 down and 1 lifted, 2 becomes the main one, gives up its place as second, and 3 takes
    // that place. -1 means no finger, so pointer ids have to be 0 or more.
    if (find(_mainTouch) == _touches.end()) _mainTouch = -1;
    if (find(_secondTouch) == _touches.end()) _secondTouch = -1;
    if (!_touches.empty() && _mainTouch < 0) {
        _mainTouch = _touches.front().first;
        if (_secondTouch == _mainTouch) _secondTouch = -1;
    }
    if (_touches.size() > 1 && _secondTouch < 0) {
        for (const auto& [id, touch] : _touches) {
            if (id == _mainTouch) continue;
            _secondTouch = id;
            break;
        }
    }

    if (_mainTouch >= 0) {
        const TouchData& main = find(_mainTouch)->second;
        _hasTouchInput = true;
        // The frame's movement is in inches and the drag below in pixels. The camera uses the
        // first, and the swipe and click thresholds the second.
        _frameDelta = (main.CurrentPosition - main.PreviousFramePosition) / DPI();
        _drag = main.CurrentPosition - main.InitialPosition;
        if (main.Moved) {
            // Judged anew each frame from the whole drag, so moving back to the start cancels a
            // swipe. Only the sign of x gives the direction: with a minimum of 100, a drag of
            // (-30, 200) is about 202 long and counts as left.
            _swipeInput = glm::length(_drag) < _minSwipeDistance ? SwipeNone : _drag.x > 0 ? SwipeRight : SwipeLeft;
        }
    }
    if (_mainTouch >= 0 && _secondTouch >= 0) {
        const TouchData& a = find(_mainTouch)->second;
        const TouchData& b = find(_secondTouch)->second;
        const float d0 = glm::distance(a.PreviousFramePosition, b.PreviousFramePosition);
        const float d1 = glm::distance(a.CurrentPosition, b.CurrentPosition);
        // Positive when the fingers close in: from 300 to 280 pixels apart gives 20, which widens
        // the field of view when ZoomSpeed is positive.
        _pinchDistanceDelta = d0 - d1;
        _hasPinchInput = d0 - d1 != 0;
    } else if (_wheelPinch != 0) {
        // Read and emptied in one step, so each notch counts once. Wheel movement that arrives
        // while two fingers are down waits until the pinch is over.
        _pinchDistanceDelta = std::exchange(_wheelPinch, 0.0f);
        _hasPinchInput = true;
    }
    // Has to come after both the drag and the pinch are worked out, since they measure from the
    // previous positions.
    for (auto& [id, touch] : _touches) touch.PreviousFramePosition = touch.CurrentPosition;
    FindInteractables();
}

void MapInput::FindInteractables() {
    // Without a touch the last hits are kept rather than cleared. With one, UpdateInput has made
    // sure that the main finger is in the list, which the lookup below depends on, as it does not
    // test for a miss.
    if (!_hasTouchInput) return;
    _mapInteractables.clear();
    const Camera* camera = _cameraController ? _cameraController->MapCamera() : nullptr;
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(find_if(_touches.begin(), _touches.end(), [this](const auto& touch) {
                                                 return touch.first == _mainTouch;
                                             })->second.CurrentPosition);
    const LayerMask globeLayers = LayerMask::Of({"Globe", "GlobeLand"});
    for (const RaycastHit& hit : Physics::RaycastAll(ray.origin, ray.direction, InputRayLength, globeLayers)) {
        const auto* collider = hit.collider ? hit.collider->GetComponent<MapInteractableCollider>() : nullptr;
        if (!collider) continue;
        MapInteractable* interactable = collider->GetInteractable();
        if (!interactable) {
            UILog().Error(fmt::format("Attempted interaction with {}, but bo interactable has been assigned.",
                                      hit.collider->GetNode()->Name()));
            continue;
        }
        // The hits keep the order in which RaycastAll returns them, and MapInteraction::OnRelease
        // clicks the one in front.
        _mapInteractables.emplace_back(interactable);
    }
}

// Camera control

QUARN_DESCRIBE(MapInteraction) {
    QUARN_FIELD(_slice, Required);
    QUARN_FIELD(_mapConfig, Required);
    QUARN_FIELD(_mapInput, Required);
}

void MapInteraction::OnCreate() {
    _slice->OnPrepareShow.AddListener(this, &MapInteraction::OnPrepareShow);
    _slice->OnPrepareHide.AddListener(this, &MapInteraction::OnPrepareHide);
}

void MapInteraction::OnPrepareShow() {
    const IGlobeController* globe = GlobeOf(*_slice);
    _cameraController = globe ? globe->CameraController() : nullptr;
    _mapInput->OnRelease.AddListener(this, &MapInteraction::OnRelease);
    // After the input's own step, which it added when it was created.
    _slice->OnUpdateSlice.AddListener(this, &MapInteraction::UpdateCamera);
}

void MapInteraction::OnPrepareHide() {
    // Both listeners are added at each showing, so they have to come off at each hiding, or the
    // next showing would turn the globe twice a frame and click twice a release.
    _mapInput->OnRelease.RemoveListeners(this);
    _slice->OnUpdateSlice.RemoveListener(this, &MapInteraction::UpdateCamera);
}

// A pinch zooms in either mode. One finger turns the globe in world mode only, and when no drag is
// steering it the globe coasts on the speed left over from the last one.
void MapInteraction::UpdateCamera() {
    if (!_cameraController) return;
    const MapConfig& config = *_mapConfig;
    if (_mapInput->HasPinchInput() && _mapInput->PinchDistanceDelta() != 0) {
        _cameraController->SetFieldOfViewClamped(_cameraController->CurrentFOV() +
                                                 _mapInput->PinchDistanceDelta() * config.ZoomSpeed());
    }
    const float dt = Time::UnscaledDeltaTime();
    const bool worldMode = _slice->CurrentMode() == MapUIMode::World;
    if (!_mapInput->HasPinchInput() && _mapInput->HasTouchInput() && worldMode) {
        // Written for frames of 1/60 s, so that a drag of one inch turns the globe as far at any frame rate.
        Vector2 turn = _mapInput->FrameDelta() * (config.RotationSpeed / MapConfig::ReferenceFrameRate);
        // At half the starting field of view the same drag turns the globe half as far, which
        // keeps the movement under the finger similar when zoomed in.
        if (config.LetZoomAffectRotationSpeed) turn *= _cameraController->CurrentFOV() / config.CameraStartingFOV;
        _cameraController->RotateCamera(turn.x, turn.y, true);
        // Kept as a speed per second with the two axes swapped, and swapped back when coasting. A
        // turn of 5 within 1/60 s is stored as 300. A finger held still before it lifts stores 0,
        // so the globe does not coast.
        if (dt > 0) _inertia = Vector2(turn.y, turn.x) / dt;
        return;
    }
    if (_inertia == Vector2(0) || dt <= 0) return;
    // At 60 frames a second each frame keeps 1 - dampening of the last one's turn, as written. At other rates the
    // speed falls as it would over the same time, and the globe coasts as far in all.
    const float kept60 = 1.0f - config.RotationDampeningFactor;
    // With a dampening of 0.1, a frame of 1/60 s keeps 0.9 and one of 1/30 s keeps 0.81. At a
    // speed of 300, coastSeconds is 0.15, so the short frame turns 300 * 0.1 * 0.15 = 4.5 and the
    // long one 8.55, the same as two short ones (4.5 + 4.05). The dampening has to be above 0, or
    // coastSeconds divides by zero.
    const float kept = std::pow(kept60, dt * MapConfig::ReferenceFrameRate);
    const float coastSeconds = kept60 / (1.0f - kept60) / MapConfig::ReferenceFrameRate;
    const Vector2 turn = _inertia * (1.0f - kept) * coastSeconds;
    _inertia *= kept;
    // The speed shrinks by a share each frame and would take very long to reach 0, so a small rest
    // is cut off.
    if (glm::length(_inertia) < 0.01f) _inertia = Vector2(0);
    _cameraController->RotateCamera(turn.y, turn.x, worldMode);
}

void MapInteraction::OnRelease() {
    const auto& interactables = _mapInput->MapInteractables();
    // A release counts as a click only if the finger ended close to where it started. A longer
    // drag was meant to turn the globe.
    if (glm::length(_mapInput->Drag()) >= _mapConfig->InteractableDragThreshold || interactables.empty()) return;
    if (MapInteractable* nearest = interactables.front().Get()) nearest->Click();
}

// Automatic turns

QUARN_DESCRIBE(MapAutomation) {
    QUARN_FIELD(_slice, Required);
    QUARN_FIELD(_mapConfig, Required);
    QUARN_FIELD(_mapInput, Required);
}

void MapAutomation::OnCreate() {
    _slice->OnPrepareShow.AddListener(this, &MapAutomation::OnPrepareShow);
    _slice->OnPrepareHide.AddListener(this, [this] {
        // A turn must not run on while the map is hidden. Clearing its target as well lets the
        // same city be chosen again at the next showing.
        StopAllRoutines();
        ResetAutoRotation();
    });
}

void MapAutomation::OnPrepareShow() {
    const IGlobeController* globe = GlobeOf(*_slice);
    _cameraController = globe ? globe->CameraController() : nullptr;
    _modelsRoot = globe ? globe->ModelsRoot() : nullptr;
}

// A target that is set means a turn to that city is under way, so every turn clears it at its end.
void MapAutomation::ResetAutoRotation() {
    _currentTarget = nullptr;
    _targetAngles = Vector2(0);
}

float MapAutomation::TurnDuration(float turnAngle) const {
    // With a weight of 2, a quarter turn of 90 degrees takes 1 second and a half turn 2, before
    // the limits apply.
    return Math::Clamp(turnAngle / 180.0f * _mapConfig->AutoRotateAngleWeight, _mapConfig->MinimumMovementDuration,
                       _mapConfig->MaximumMovementDuration);
}

// Returns without calling onDone when a finger is down, when there is no marker or camera, or when
// a turn to the same city is already running; in that last case the first request's callback stays
// in force. Only the switched-off zoom reports at once.
void MapAutomation::DoZoomInToCity(MapCityMarker* cityMarker, std::function<void()> onDone, bool instant, bool force) {
    if (_mapInput->HasTouchInput() || !cityMarker || !_cameraController) return;
    if (_currentTarget && _currentTarget->CityId() == cityMarker->CityId()) return;
    if (!force && !_mapConfig->AllowAutoZoomingToCity) {
        if (onDone) onDone();
        return;
    }
    _currentTarget = cityMarker;
    DoAutomaticRotationToTarget(std::move(onDone), instant);
}

void MapAutomation::DoAutomaticRotationToTarget(std::function<void()> onDone, bool instant) {
    const Vector3 v = _currentTarget->GetNode()->Position() - _modelsRoot->Position();
    const Vector3 up = _modelsRoot->Up();
    // The city's direction laid flat gives the yaw. At a pole nothing is left of it and no yaw can
    // be measured, so the camera keeps the one it has.
    const Vector3 flat = Math::ProjectOnPlane(v, Math::Up);
    const float poleAngle = Math::Angle(up, v);
    const float yaw = poleAngle == 0 || poleAngle == 180 || Math::SqrMagnitude(flat) == 0
                          ? _cameraController->CurrentRotation().y
                          : Math::SignedAngle(-_modelsRoot->Forward(), flat, Math::Up);
    const float limit = _mapConfig->LockHorizontalRotationAtAngle;
    // The angle from the pole becomes a height above the equator: 50 degrees from the pole gives a
    // pitch of 40, or 30 if the limit is 30.
    const float pitch = Math::Clamp(90.0f - poleAngle, -limit, limit);
    // Stored with pitch in x and yaw in y, as CurrentRotation returns them, while SetRotation
    // takes yaw first.
    _targetAngles = {pitch, yaw};
    if (instant) {
        _cameraController->SetRotation(yaw, pitch);
        _cameraController->SetFieldOfViewClamped(_mapConfig->ZoomInTargetFOV);
        if (onDone) onDone();
        return ResetAutoRotation();
    }
    // Only one routine may steer the camera, so a new turn ends the one before it, and the earlier
    // callback does not run.
    StopAllRoutines();
    StartRoutine(DoRotateTo(std::move(onDone)));
}

Routine MapAutomation::DoRotateTo(std::function<void()> onDone) {
    const MapConfig& config = *_mapConfig;
    const Vector2 current = _cameraController->CurrentRotation();
    const float targetYaw = _targetAngles.y;
    const float targetPitch = _targetAngles.x;
    const float turnAngle =
        Math::Angle(Math::FromEuler(current.x, current.y, 0), Math::FromEuler(targetPitch, targetYaw, 0));
    // The start is restated relative to the target to turn the short way. From a yaw of 350 to 10
    // the difference is 20, so the turn runs from -10 to 10 and not back through 340 degrees.
    const float startYaw = targetYaw - Math::DeltaAngle(current.y, targetYaw);
    const float startPitch = targetPitch - Math::DeltaAngle(current.x, targetPitch);
    const float a = turnAngle / 180.0f;
    const float duration = TurnDuration(turnAngle);
    const AnimationCurve& curve = config.CameraMovementCurve;
    const float curveEnd = curve.EndTime();
    float startFov = _cameraController->CurrentFOV();
    // The longer the turn, the nearer the camera's widest point comes to
    // ZoomOutMaximumAngleTargetFOV.
    const float zoomOutFov = Math::Lerp(config.ZoomOutMinimumAngleTargetFOV, config.ZoomOutMaximumAngleTargetFOV, a);
    bool zoomInStarted = false;
    for (float t = 0; t <= duration; t += Time::DeltaTime()) {
        // MinimumMovementDuration has to be above 0, as this divides by the duration even when
        // there is no angle left to turn.
        const float p = t / duration;
        const float e = curve.Evaluate(p * curveEnd);
        _cameraController->SetRotation(startYaw + (targetYaw - startYaw) * e,
                                       startPitch + (targetPitch - startPitch) * e);
        if (config.ZoomOnAutoRotateEnabled) {
            const float fov = _cameraController->CurrentFOV();
            // The first half widens the view and the second narrows it. From 40 out to 60 and in
            // to 30, a quarter of the way gives 50, the middle 60 and three quarters 45. The max
            // and min keep each half from moving the other way, as when the camera starts out
            // wider than the widest point.
            if (p <= 0.5f) {
                _cameraController->SetFieldOfViewClamped(std::max(Math::Lerp(startFov, zoomOutFov, 2 * p), fov));
            } else {
                // The second half starts from the view that was really reached, not from the
                // planned one, so there is no jump in the middle.
                if (!std::exchange(zoomInStarted, true)) startFov = fov;
                _cameraController->SetFieldOfViewClamped(
                    std::min(Math::Lerp(startFov, config.ZoomInTargetFOV, (p - 0.5f) * 2), fov));
            }
        }
        co_await NextFrame();
        // The globe, and its camera with it, can go while the turn is under way: the player has left the map.
        if (!_cameraController) co_return;
    }
    // The last frame rarely falls exactly on the end of the turn, so the camera is set to the
    // target itself.
    _cameraController->SetRotation(targetYaw, targetPitch);
    if (onDone) onDone();
    ResetAutoRotation();
}

void MapAutomation::DoZoomOutToWorld(std::function<void()> onDone, bool instant) {
    if (!_cameraController) return;
    Vector2 target = _cameraController->CurrentRotation();
    // A pitch of 350 means 10 degrees below zero. Without this step a limit of 30 would clamp it
    // to 30, on the other side of the equator, instead of leaving it at -10.
    if (target.x > 180) target.x -= 360;
    const float limit = _mapConfig->WorldModeRotationLockAngle;
    target.x = Math::Clamp(target.x, -limit, limit);
    _targetAngles = target;
    if (instant) {
        _cameraController->SetRotation(target.y, target.x);
        _cameraController->SetFieldOfViewClamped(_mapConfig->CameraStartingFOV);
        if (onDone) onDone();
        return ResetAutoRotation();
    }
    StopAllRoutines();
    StartRoutine(ZoomOutToWorldRoutine(std::move(onDone), _mapConfig->CameraStartingFOV));
}

Routine MapAutomation::ZoomOutToWorldRoutine(std::function<void()> onDone, float targetFov) {
    const Vector2 target = _targetAngles;
    const float current = _cameraController->CurrentRotation().x;
    const float startPitch = target.x - Math::DeltaAngle(current, target.x);
    const AnimationCurve& curve = _mapConfig->CameraMovementCurve;
    const float curveEnd = curve.EndTime();
    const float duration = _mapConfig->ZoomOutToWorldDuration;
    const float startFov = _cameraController->CurrentFOV();
    for (float t = 0; t <= duration; t += Time::DeltaTime()) {
        const float p = t / duration;
        const float pitch = startPitch + (target.x - startPitch) * curve.Evaluate(p * curveEnd);
        // Only the pitch and the field of view are moved. The yaw is read back each frame, so the
        // world comes into view on the side the player was looking at.
        _cameraController->SetRotation(_cameraController->CurrentRotation().y, pitch);
        _cameraController->SetFieldOfViewClamped(Math::Lerp(startFov, targetFov, p));
        co_await NextFrame();
        if (!_cameraController) co_return;
    }
    _cameraController->SetRotation(target.y, target.x);
    // Cleared before the callback, so that a turn to a city started from there keeps its target.
    ResetAutoRotation();
    if (onDone) onDone();
}

// Set-up

QUARN_DESCRIBE(MapSetup) {
    QUARN_FIELD(_slice, Required);
    QUARN_FIELD(_foregroundCanvasRect, Required);
    QUARN_FIELD(_mapScreenSpaceUI, Required);
    QUARN_FIELD(_mapCityFocused, Required);
    QUARN_FIELD(_worldMapDisplayed);
    QUARN_FIELD(_worldMapHidden);
    QUARN_FIELD(_mapConfig, Required);
}

void MapSetup::OnCreate() {
    _slice->OnPrepareShow.AddListener(this, &MapSetup::OnPrepareShow);
    _slice->OnPrepareHide.AddListener(this, &MapSetup::OnPrepareHide);
}

void MapSetup::OnPrepareShow() {
    _mapState = MapStateOf(*_slice);
    if (!_mapState || !_mapState->GlobeController) return;
    // The markers have to be on the globe before WorldMapSlice::InitializeMap runs, since it
    // counts them for the dots and looks up cities among them.
    LoadCityButtons();
    CitiesManager& cities = AppManagers::Cities();
    cities.OnCurrentSelectedCityChanged.AddListener(this, [this](const MapCityPtr&) { RefreshButtons(); });
    cities.OnFeaturedCityChanged.AddListener(this, [this](const MapCityPtr&, const MapCityPtr&) { RefreshButtons(); });
    cities.OnCityOwnedStateChanged.AddListener(this, [this](const MapCityPtr&) { RefreshButtons(); });
    if (_worldMapDisplayed) _worldMapDisplayed->Raise();
    StartRoutine(RefreshCityStatesRoutine());
}

void MapSetup::OnPrepareHide() {
    CitiesManager& cities = AppManagers::Cities();
    cities.OnCurrentSelectedCityChanged.RemoveListeners(this);
    cities.OnFeaturedCityChanged.RemoveListeners(this);
    cities.OnCityOwnedStateChanged.RemoveListeners(this);
    if (_worldMapHidden) _worldMapHidden->Raise();
    // Ends RefreshCityStatesRoutine, which has no end of its own.
    StopAllRoutines();
}

void MapSetup::RefreshButtons() { _mapScreenSpaceUI->Refresh(); }

void MapSetup::LoadCityButtons() {
    IGlobeController& globe = *_mapState->GlobeController;
    _mapScreenSpaceUI->Initialize(_foregroundCanvasRect.Get(), globe.CameraController(), globe.GlobeCenter());
    // The globe keeps its markers between showings, so cities are added only to an empty one;
    // otherwise each return to the map would double them. The buttons are made again every time.
    if (globe.CityMarkers().empty()) {
        for (const MapCityPtr& city : AppManagers::Cities().GetCities()) {
            const AngleCoordinatesData& at = *city->MapCityData->AngleCoordinates;
            globe.AddCity(at.X, at.Y, _mapConfig->GlobeRadius)->SetData(city);
        }
    }
    for (const Ref<MapCityMarker>& marker : globe.CityMarkers()) {
        CityButton* button = _mapScreenSpaceUI->AddCityButton(marker->MapCity(), marker->GetNode());
        // A tap only assigns the focused city. WorldMapSlice listens for that assignment and opens
        // the city, provided both components refer to the same _mapCityFocused object.
        button->OnClicked.AddListener(this,
                                      [this](const MapCityPtr& city) { _mapCityFocused->SetValue(city->MapCityData); });
    }
    _mapScreenSpaceUI->SortButtons();
}

Routine MapSetup::RefreshCityStatesRoutine() {
    // Runs for as long as the map is shown. Changes that raise one of the events bound in
    // OnPrepareShow reach the buttons through RefreshButtons.
    while (true) {
        AppManagers::Cities().RefreshCityStates();
        co_await RealSeconds(0.5);
    }
}

}  // namespace Quarn::Corvane
