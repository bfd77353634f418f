// What the world map screen draws over the globe: the city buttons, the season's time, and the way out.

#include <algorithm>

#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "assets/image_loaders.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/text/locale.h"
#include "engine/tween/tweens.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/events/cities_manager.h"
#include "meta/events/hunts/season_hunt.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/controls/toggle_button.h"
#include "ui/framework/navigation/navigation_context.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/menus/map/map_globe.h"
#include "ui/menus/map/world_map.h"

namespace Quarn::Corvane {

// Buttons over the globe

QUARN_DESCRIBE(MapScreenSpaceUI) {
    QUARN_FIELD(_mapConfig, Required);
    // Added to the configured globe radius, so it moves the rim on which the cities behind the
    // globe wait: 2.52 with an offset of 0.1 gives 2.62 scene units.
    QUARN_FIELD(_radiusOffset);
    // Distance from the camera in scene units; a city at this distance or further counts as behind
    // the globe.
    QUARN_FIELD(_visibleDepth);
    QUARN_FIELD(_scaleCurve);
    QUARN_FIELD(_defaultScale);
    QUARN_FIELD(_screenMargin);
    // In the button's own units, before its scale: at scale 0.5 a lift of 40 raises the label by
    // 20 canvas units.
    QUARN_FIELD(_mostLift);
    QUARN_FIELD(_behindAlpha);
    QUARN_FIELD(_buttonRoot, Required);
    QUARN_FIELD(_cityButtonTemplate, Required);
}

// All three values must be stored before PrecalculateValues runs, since it reads the camera and
// the globe's centre and goes on to measure the canvas.
void MapScreenSpaceUI::Initialize(RectTransform* canvasRect, MapCameraController* cameraController,
                                  Vector3 globeCenter) {
    _canvasRect = canvasRect;
    _cameraController = cameraController;
    _globeCenter = globeCenter;
    PrecalculateValues();
}

// Does the work that need not be repeated each frame. The camera's distance from the globe is read
// here alone; OnLateUpdate afterwards follows only the field of view, so a camera that moves
// nearer or further needs this run again.
void MapScreenSpaceUI::PrecalculateValues() {
    _sqrVisibleDepth = _visibleDepth * _visibleDepth;
    _globeRadius = _mapConfig->GlobeRadius + _radiusOffset;
    const Camera* camera = _cameraController ? _cameraController->MapCamera() : nullptr;
    if (!camera) return;
    const float d2 = Math::SqrMagnitude(_globeCenter - camera->GetNode()->Position());
    // Length of the line from the camera that just touches the sphere, by Pythagoras: at distance
    // 10 from a sphere of radius 6 it is 8. The lower bound keeps the root real and the later
    // division away from zero when the camera is at or inside the sphere.
    _distanceToSphereHorizon = std::sqrt(std::max(d2 - _globeRadius * _globeRadius, 1e-6f));
    // Forgets the cached field of view, so that the next line recomputes the radius even if the
    // camera's zoom is the same as before.
    _lastCameraFov = 0;
    UpdateProjectedRadius();
}

void MapScreenSpaceUI::UpdateProjectedRadius() {
    const float fov = _cameraController->CurrentFOV();
    if (fov == _lastCameraFov) return;
    _lastCameraFov = fov;
    const float canvasHeight = _canvasRect->GetRect().height;
    // Radius over tangent length is the tangent of the globe's apparent half angle; dividing by
    // the tangent of half the field of view makes it a share of half the canvas height. With
    // radius 6, tangent length 8, 90 degrees and a canvas 1000 high: 0.75 * 500 = 375 canvas
    // units.
    _projectedRadius =
        1.0f / std::tan(glm::radians(fov) / 2) * _globeRadius / _distanceToSphereHorizon * canvasHeight * 0.5f;
}

Vector2 MapScreenSpaceUI::CanvasPosition(Vector3 world) const {
    const Vector2 size = _canvasRect->GetRect().Size();
    const Vector3 viewport = _cameraController->MapCamera()->WorldToViewportPoint(world);
    // Viewport coordinates run from 0 to 1 from a corner, while the buttons are placed from the
    // middle of the canvas. On a canvas 1000 wide, a viewport x of 0.75 becomes 750 - 500 = 250.
    return Vector2(viewport) * size - size * 0.5f;
}

CityButton* MapScreenSpaceUI::AddCityButton(std::shared_ptr<MapCity> mapCity, Node* worldAnchor) {
    CityButton* button = Instantiate(_cityButtonTemplate, _buttonRoot.Get());
    // The name has to be read before the city is moved into SetData, which leaves this pointer
    // empty.
    button->GetNode()->SetName(mapCity->ID());
    button->GetNode()->SetActive(true);
    button->SetData(std::move(mapCity), worldAnchor);
    _cityButtons.emplace_back(button);
    return button;
}

// Works in two passes, because where one label goes depends on all the others: first every button
// gets a wished place, then KeepLabelsApart settles them together, and only then are the nodes
// touched.
void MapScreenSpaceUI::OnLateUpdate() {
    // Nothing can be placed until Initialize has supplied the camera controller and the canvas.
    if (!_cameraController || !_canvasRect) return;
    UpdateProjectedRadius();
    const Node& camera = *_cameraController->MapCamera()->GetNode();
    const Vector2 centre = CanvasPosition(_globeCenter);
    _placements.clear();
    for (const Ref<CityButton>& button : _cityButtons) {
        if (!button || !button->Target()) continue;
        const Vector3 anchor = button->Target()->Position();
        // FaceRect gives the label as it is without its lift, so each frame settles the labels
        // afresh instead of adding to the last frame's result.
        Placement placement{.button = button.Get(),
                            .place = CanvasPosition(anchor),
                            .face = button->FaceRect(),
                            .foot = button->FootRect()};
        // Both sides are squared, which spares a root for each city: a visible depth of 8 is
        // compared as 64.
        if (Math::SqrMagnitude(anchor - camera.Position()) >= _sqrVisibleDepth) {
            // The side of the globe that the city lies towards, east or west and north or south: seen through the
            // globe from above, every city behind it would lean to the north pole.
            const Vector3 offset = anchor - _globeCenter;
            const Vector2 side(glm::dot(offset, camera.Right()), offset.y);
            placement.place = centre + Math::Normalized(side) * _projectedRadius;
            placement.isAtRim = true;
        }
        // The curve is read from 0 at the middle of the canvas to 1 at the globe's projected
        // radius and beyond. While that radius is still zero, t stays 0 and nothing is divided by
        // it.
        const float t = _projectedRadius > 0 ? Math::Clamp01(glm::length(placement.place) / _projectedRadius) : 0;
        placement.scale = _scaleCurve.Evaluate(t) * _defaultScale;
        _placements.push_back(placement);
    }
    KeepLabelsApart(centre);
    for (const Placement& placement : _placements) {
        Node* node = placement.button->GetNode();
        node->SetLocalScale(Vector3(placement.scale));
        node->SetLocalPosition(Vector3(placement.place, 0));
        placement.button->SetLift(placement.lift);
        placement.button->SetHidden(placement.hidden);
        // While a city is focused the alphas belong to SetCitySelected; writing them here would
        // undo its dimming in the next frame.
        if (_focusedCityId.empty()) placement.button->SetAlpha(placement.isAtRim ? _behindAlpha : 1.0f);
    }
}

// Limits only the horizontal place; the height is left alone. The margin shrinks with the button:
// on a canvas 1000 wide, a margin of 80 at scale 0.5 allows x from -460 to 460. If the margins
// leave no room the button goes to the middle, and a margin of zero or less turns the limit off.
Vector2 MapScreenSpaceUI::WithinTheScreen(Vector2 place, float scale) const {
    if (_screenMargin <= 0) return place;
    const float side = std::max(_canvasRect->GetRect().width / 2 - _screenMargin * scale, 0.0f);
    return {Math::Clamp(place.x, -side, side), place.y};
}

// The face is measured in the button's own units, so its offset, lift and size all take the scale
// before the place is added. With place 100, face 20, lift 10 and scale 0.5 the lower edge is at
// 115.
Rect MapScreenSpaceUI::Placement::FaceOnCanvas() const {
    return {place.x + face.x * scale, place.y + (face.y + lift) * scale, face.width * scale, face.height * scale};
}

// The lift is left out on purpose: only the label climbs, while the ring stays on its city.
Rect MapScreenSpaceUI::Placement::FootOnCanvas() const {
    return {place.x + foot.x * scale, place.y + foot.y * scale, foot.width * scale, foot.height * scale};
}

// No label covers another, nor another city's ring. Labels on this side of the globe are settled from the lowest on
// the screen up, and each that would cover a label below or a ring climbs above it on a longer stem, so a stack of
// labels reads upwards from its cities. Then each city behind the globe, waiting at its rim, steps along the rim away
// from the label it covers, until neither its label nor the ring at its foot covers another label, nor its label
// another city's ring. A label that finds no free place within its limits is hidden; the city list still has it.
void MapScreenSpaceUI::KeepLabelsApart(Vector2 centre) {
    // These point into _placements, so that list must not grow or be reordered until this method
    // is done.
    std::vector<Placement*> order;
    for (Placement& placement : _placements) order.push_back(&placement);
    // Cities at the rim count as equal to each other, so the stable sort leaves them in the order
    // of the buttons, which SortButtons sets from north to south. The northern ones therefore
    // choose their places first.
    std::ranges::stable_sort(order, [](const Placement* a, const Placement* b) {
        if (a->isAtRim != b->isAtRim) return !a->isAtRim;
        return !a->isAtRim && a->place.y < b->place.y;
    });
    std::vector<Rect> settled;
    // The rings of the cities on this side stay where their cities are, whatever their labels do, and a ring shows
    // even under a label that is hidden; those at the rim join once their cities have found their places.
    std::vector<Rect> feet;
    // All rings on this side are gathered before a label is settled, so even the lowest label
    // already avoids the rings of cities that come later in the order.
    for (Placement* placement : order) {
        if (placement->isAtRim || placement->scale <= 0) continue;
        placement->place = WithinTheScreen(placement->place, placement->scale);
        feet.push_back(placement->FootOnCanvas());
    }
    // Gives the first rectangle in the list that overlaps, or nothing. A city's own ring is
    // recognised by equal value, which works because clamping a place that is already clamped
    // changes nothing, so the ring computed later matches the stored one exactly.
    const auto firstOverlap = [](const std::vector<Rect>& rects, const Rect& rect,
                                 const Rect* own = nullptr) -> std::optional<Rect> {
        const auto found = std::ranges::find_if(
            rects, [&](const Rect& other) { return !(own && other == *own) && other.Overlaps(rect); });
        return found == rects.end() ? std::nullopt : std::optional(*found);
    };
    // The lowest label or ring of another city that a label on this side covers.
    const auto covered = [&](const Placement& placement) {
        const Rect face = placement.FaceOnCanvas();
        const Rect foot = placement.FootOnCanvas();
        const std::optional<Rect> label = firstOverlap(settled, face);
        const std::optional<Rect> ring = firstOverlap(feet, face, &foot);
        // When both are in the way, the lower one is cleared first, so the label climbs in small
        // stages and can stop in a gap between two obstacles.
        if (label && ring) return label->YMin() <= ring->YMin() ? label : ring;
        return label ? label : ring;
    };
    // What a city at the rim would cover with its label or its ring, or whose ring its label would cover.
    const auto inTheWay = [&](const Placement& placement) {
        const Rect face = placement.FaceOnCanvas();
        if (auto other = firstOverlap(settled, face)) return other;
        if (auto other = firstOverlap(settled, placement.FootOnCanvas())) return other;
        // No own ring needs leaving out here: a rim city's ring joins the list only after its
        // place is settled.
        return firstOverlap(feet, face);
    };
    constexpr float Gap = 4.0f;    // canvas units between a raised label and the one below it
    constexpr float Step = 2.0f;   // degrees along the rim
    constexpr int MostSteps = 90;  // each way, half the rim
    for (Placement* placement : order) {
        // The unclamped place is kept, because the search along the rim must turn the true rim
        // point and not one that the screen margin has pulled inwards.
        const Vector2 onRim = placement->place;
        placement->place = WithinTheScreen(onRim, placement->scale);
        // A button with no size, or with no face and so an empty rectangle, has no label to settle
        // and does not hold space against others.
        if (placement->scale <= 0 || placement->face.width <= 0) continue;
        if (!placement->isAtRim) {
            // Each pass puts the label's lower edge just over what it covers, then looks again, as
            // the new place may cover something else. An overlap means the edge was below that
            // top, so the lift grows each time and the loop ends.
            while (const std::optional<Rect> below = covered(*placement)) {
                // The distance is in canvas units and the lift in the button's own, hence the
                // division. With a top at 100, the label's edge at 80 and scale 0.5, the lift
                // grows by 24 / 0.5 = 48, which brings the edge to 104.
                placement->lift += (below->YMax() + Gap - placement->FaceOnCanvas().YMin()) / placement->scale;
                if (placement->lift > _mostLift) break;
            }
        } else if (const std::optional<Rect> other = _projectedRadius > 0 ? inTheWay(*placement) : std::nullopt) {
            // The nearest free place along the rim, looking first away from the label it covers.
            const Vector2 from = onRim - centre;
            // The sign of the angle from the other rectangle to this city, seen from the globe's
            // centre, tells on which side of it the city already lies; going on that way frees it
            // soonest.
            const float away = Math::SignedAngle(other->Center() - centre, from) >= 0 ? 1.0f : -1.0f;
            // Tries 2 degrees away, 2 degrees back, 4 away, 4 back and so on. The inner break
            // leaves only the pair of sides; the test in this condition then ends the search. If
            // nothing is free, the last place tried remains and the label is hidden below.
            for (int step = 1; step <= MostSteps && inTheWay(*placement); ++step) {
                for (const float side : {away, -away}) {
                    const float angle = glm::radians(side * Step * static_cast<float>(step));
                    // Always turns the starting point by the whole angle rather than the last try
                    // by one step, so rounding does not build up: (100, 0) turned by 90 degrees is
                    // (0, 100).
                    const Vector2 turned(from.x * std::cos(angle) - from.y * std::sin(angle),
                                         from.x * std::sin(angle) + from.y * std::cos(angle));
                    placement->place = WithinTheScreen(centre + turned, placement->scale);
                    if (!inTheWay(*placement)) break;
                }
            }
        }
        // Asks once more after the search, since both ways of making room can end without success.
        placement->hidden =
            placement->lift > _mostLift || (placement->isAtRim ? inTheWay(*placement) : covered(*placement));
        if (placement->hidden) {
            // A hidden label goes back to its resting height, so the stem is not left stretched.
            placement->lift = 0;
        } else {
            // Only visible labels take up room for those that follow. A rim city adds its ring
            // together with its label, so a hidden one blocks nobody.
            settled.push_back(placement->FaceOnCanvas());
            if (placement->isAtRim) feet.push_back(placement->FootOnCanvas());
        }
    }
}

// Expects every button to be alive and to have a target. The northernmost gets sibling index 0,
// and the new order of the list also decides which rim city is placed first.
void MapScreenSpaceUI::SortButtons() {
    std::ranges::stable_sort(_cityButtons, [](const Ref<CityButton>& a, const Ref<CityButton>& b) {
        return a->Target()->Position().y > b->Target()->Position().y;
    });
    for (size_t i = 0; i < _cityButtons.size(); ++i) _cityButtons[i]->GetNode()->SetSiblingIndex(static_cast<int>(i));
}

void MapScreenSpaceUI::Refresh() {
    for (const Ref<CityButton>& button : _cityButtons) button->Refresh();
}

void MapScreenSpaceUI::SetCitySelected(const std::string& cityId) {
    // An id that is not empty also stops OnLateUpdate from writing alphas, so the dimming below
    // lasts until ResetButtons.
    _focusedCityId = cityId;
    for (const Ref<CityButton>& button : _cityButtons) {
        button->SetAlpha(button->City()->ID() == cityId ? 1.0f : _mapConfig->CityModeUnselectedButtonAlpha);
    }
}

void MapScreenSpaceUI::ResetButtons() {
    // Hands the alphas back to OnLateUpdate, which fades the cities behind the globe again on its
    // next pass.
    _focusedCityId.clear();
    for (const Ref<CityButton>& button : _cityButtons) button->SetAlpha(1.0f);
}

// The season's time

QUARN_DESCRIBE(MapInformationDisplays) {
    QUARN_FIELD(_timeIndicator, Required);
    QUARN_FIELD(_canvasGroup);
    QUARN_FIELD(_fadeCurve);
    QUARN_FIELD(_fadeDuration);
}

void MapInformationDisplays::SetData(const std::shared_ptr<SeasonHunt>& seasonHunt) {
    // Without a season the panel says that no time is left.
    _seasonEndTime = seasonHunt ? seasonHunt->TimeSlot().EndTime : AppCore::Time().ClientTime();
}

// Has to be called repeatedly for the time to count down, as nothing here schedules itself. With
// no season to follow, the end time becomes the present, the panel shows about zero, and the next
// call asks for a season again.
void MapInformationDisplays::Refresh() {
    const DateTime now = AppCore::Time().ClientTime();
    // A season that ends while the map is open hands its time over to the next one.
    if (_seasonEndTime <= now) SetData(AppManagers::SeasonHunt().CurrentSeasonHunt());
    _timeIndicator->SetTimeSpan(_seasonEndTime - now);
}

// The canvas group is optional: without one the whole node is switched on or off at once, with one
// it is faded.
void MapInformationDisplays::Show() {
    if (!_canvasGroup) return GetNode()->SetActive(true);
    Fade(1.0f);
}

void MapInformationDisplays::Hide() {
    if (!_canvasGroup) return GetNode()->SetActive(false);
    // The node stays active at zero alpha, so Show needs only to fade it back in.
    Fade(0.0f);
}

void MapInformationDisplays::Fade(float alpha) {
    // A tween still running from an earlier Show or Hide would go on writing the same alpha
    // against the new one.
    _fadeTween.Kill();
    _fadeTween = Tweens::Fade(_canvasGroup.Get(), alpha, _fadeDuration).SetEase(_fadeCurve);
}

// Leaving

QUARN_DESCRIBE(MapExitFlowHelper) {
    QUARN_FIELD(_slice, Required);
    QUARN_FIELD(_startRunEvent, Required);
    QUARN_FIELD(_closeButton, Required);
    QUARN_FIELD(_mainMenuView, Required);
    QUARN_FIELD(_cityLoadingView, Required);
    QUARN_METHOD(CloseButtonClicked);
}

void MapExitFlowHelper::OnCreate() {
    _closeButton->OnClick.AddListener(this, &MapExitFlowHelper::CloseButtonClicked);
    _slice->OnPrepareShow.AddListener(this, &MapExitFlowHelper::OnPrepareShow);
}

// The state is fetched anew for each showing. It may be null, in which case leaving the screen
// simply unloads no globe.
void MapExitFlowHelper::OnPrepareShow() { _mapState = _slice->TryGetState<WorldMapStateInfo>(); }

// Closing counts as choosing the city already selected, so it passes through the same ownership
// check and the same unloading as any other choice.
void MapExitFlowHelper::CloseButtonClicked() { SelectCityAndExitScreen(AppManagers::Cities().CurrentSelectedCity()); }

// Settles on a city that may be entered, unloads the globe, then takes one of two ways out:
// straight to the main menu if that city is already the selected one or there is none, or through
// the loading view for another.
void MapExitFlowHelper::SelectCityAndExitScreen(std::shared_ptr<MapCity> requestedCity) {
    CitiesManager& cities = AppManagers::Cities();
    const auto unload = [this] {
        // The pointer is taken out of the shared state before the call, so a second call finds
        // null and the globe is unloaded only once.
        if (IGlobeController* globe = _mapState ? std::exchange(_mapState->GlobeController, nullptr) : nullptr) {
            globe->UnloadMap();
        }
    };
    // The featured city may be entered without being owned. A null request skips the check and
    // goes to the main menu below.
    if (requestedCity && requestedCity != cities.FeaturedCity() && !requestedCity->IsOwned()) {
        const MapCityPtr fallback = cities.GetCurrentFallbackCity();
        UILog().Info(fmt::format("Requested city, ID: {} is inaccessible! Will attempt to load {} as a fallback.",
                                 requestedCity->ID(), fallback ? fallback->ID() : ""));
        requestedCity = fallback;
    }
    // Reached with null either because no city was requested or because there was no fallback.
    if (!requestedCity) {
        unload();
        return _mainMenuView->NavigateToHere();
    }
    unload();
    // Nothing has to be loaded for the selected city. This compares the city after the fallback
    // was applied, so a refused request can end here too.
    if (requestedCity == cities.CurrentSelectedCity()) {
        _mainMenuView->NavigateToHere();
        if (requestedCity->IsTemporarilyOwned) _startRunEvent->Raise();
        return;
    }
    const auto trip = std::make_shared<CityLoadingStateInfo>();
    trip->TargetCityID = requestedCity->ID();
    trip->CityData = requestedCity->MapCityData;
    // Stands in for the start event raised above: with a city to load first, the wish to start a
    // run travels with the trip.
    trip->AutoStartRun = requestedCity->IsTemporarilyOwned;
    _cityLoadingView->NavigateToHere(trip);
}

// City icons

QUARN_DESCRIBE(CityIconWidget) {
    QUARN_FIELD(_imageLoader, Required);
    QUARN_FIELD(_cityNameLabel);
}

void CityIconWidget::SetCity(const std::string& id) {
    _cityId = id;
    // For the id "rome" the request is "icon_city_rome_01".
    _imageLoader->Request(fmt::format("icon_city_{}_01", id));
    // The label gets a function instead of finished text. It reads _cityId when it is called, so
    // it names the city set last.
    if (_cityNameLabel) _cityNameLabel->SetText([this] { return GetLocalizedCityName(); });
}

void CityIconWidget::Cleanup() { _imageLoader->Clean(); }

std::string CityIconWidget::GetLocalizedCityName() const { return LocalizationHelper::GetCityName(_cityId); }

QUARN_DESCRIBE(CityPageIndicator) {
    QUARN_FIELD(_cityIconWidget, Required);
    QUARN_FIELD(_selectedCityIndicator);
}

void CityPageIndicator::SetCity(const std::string& cityId) {
    _cityIconWidget->SetCity(cityId);
    if (!_selectedCityIndicator) return;
    const MapCityPtr selected = AppManagers::Cities().CurrentSelectedCity();
    // Without a selected city the mark is switched off, so an indicator that is used again for
    // another city keeps no old mark.
    _selectedCityIndicator->SetActive(selected && selected->ID() == cityId);
}

// City buttons

QUARN_DESCRIBE(CityButtonColorConfig) {
    QUARN_FIELD(LockedTextColor);
    QUARN_FIELD(OwnedTextColor);
    QUARN_FIELD(FeaturedTextColor);
    QUARN_FIELD(CurrentSelectedTextColor);
}

QUARN_DESCRIBE_VALUE(CityButton::CityButtonState) {
    QUARN_FIELD(State);
    QUARN_FIELD(ButtonSprite);
}

// Canvas group, face, stem and foot may be missing. Without a face the label's rectangle is empty
// and the button takes no part in keeping labels apart; without a face or a stem it is never
// lifted.
QUARN_DESCRIBE(CityButton) {
    QUARN_FIELD(_canvasGroup);
    QUARN_FIELD(_buttonImage, Required);
    QUARN_FIELD(_states);
    QUARN_FIELD(_cityNameLabel, Required);
    QUARN_FIELD(_face);
    QUARN_FIELD(_stem);
    QUARN_FIELD(_foot);
    QUARN_METHOD(Clicked);
}

void CityButton::SetData(std::shared_ptr<MapCity> city, Node* target) {
    _target = target;
    _city = std::move(city);
    // The resting place of the face and, below, the resting height of the stem. SetLift adds to
    // these two, so they must be read while the button is not lifted.
    if (_face) _faceAt = _face->AnchoredPosition();
    if (_stem) _stemHeight = _stem->GetRect().height;
    SetupState();
    _cityNameLabel->SetText([this] { return GetLocalizedCityName(); });
}

// The first case that fits wins: a selected city that is only temporarily owned looks selected.
// The featured city gets the look of an owned one here, whereas the city list gives it a look of
// its own.
void CityButton::SetupState() {
    const MapCityPtr selected = AppManagers::Cities().CurrentSelectedCity();
    if (selected && selected->ID() == _city->ID()) {
        _state = CityUIState::Selected;
    } else if (_city->IsTemporarilyOwned) {
        _state = CityUIState::TemporaryOwned;
    } else if (_city->IsOwned() || _city == AppManagers::Cities().FeaturedCity()) {
        _state = CityUIState::PermanentlyOwned;
    } else {
        _state = CityUIState::Locked;
    }
    const auto entry = std::ranges::find(_states, _state, &CityButtonState::State);
    // A state with no entry leaves the sprite as it was.
    if (entry != _states.end()) _buttonImage->SetSprite(entry->ButtonSprite.Get());
}

void CityButton::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

// The ring is not touched, which is why KeepLabelsApart counts the rings on this side even when
// their labels are hidden.
void CityButton::SetHidden(bool hidden) {
    if (_face) _face->GetNode()->SetActive(!hidden);
    if (_stem) _stem->GetNode()->SetActive(!hidden);
}

Rect CityButton::FootRect() const {
    if (!_foot) return {};
    // Its own rectangle about its place, whatever its scale is in this frame.
    const Rect own = _foot->GetRect();
    const Vector2 at(_foot->GetNode()->LocalPosition());
    return {at.x + own.x, at.y + own.y, own.width, own.height};
}

Rect CityButton::FaceRect() {
    if (!_face) return {};
    Rect rect = _face->RectIn(GetNode());
    // Takes the current lift back out, giving the resting rectangle: a lower edge at 50 with a
    // lift of 30 is reported as 20. Otherwise each frame's lift would feed into the next.
    rect.y -= _lift;
    return rect;
}

void CityButton::SetLift(float lift) {
    // Returning before _lift is stored keeps it at zero for a button that cannot be lifted, so
    // FaceRect stays right.
    if (!_face || !_stem || lift == _lift) return;
    _lift = lift;
    _face->SetAnchoredPosition(_faceAt + Vector2(0, lift));
    // The stem grows by as much as the face rises, so the two stay joined.
    _stem->SetSize(AxisY, _stemHeight + lift);
}

std::string CityButton::GetLocalizedCityName() const {
    return _city ? LocalizationHelper::GetCityName(_city->ID()) : "";
}

void CityButton::Clicked() {
    if (OnClicked.HasListeners()) OnClicked.Raise(_city);
}

// The city list

QUARN_DESCRIBE(CityListButton) {
    QUARN_FIELD(_colorConfig, Required);
    QUARN_FIELD(_focusedElements);
    QUARN_FIELD(_stateElements);
    QUARN_FIELD(_nameLabel, Required);
    QUARN_FIELD(_quarnButton, Required);
}

void CityListButton::Build(std::shared_ptr<Corvane::MapCity> mapCity, bool isFeatured, bool isCurrentSelected) {
    _mapCity = std::move(mapCity);
    // The id is copied into the function, so the name does not depend on what the button holds
    // later.
    _nameLabel->SetText([id = _mapCity->MapCityData->ID] { return LocalizationHelper::GetCityName(id); });
    Refresh(isFeatured, isCurrentSelected);
}

void CityListButton::Refresh(bool isFeatured, bool isCurrentSelected) {
    const bool owned = _mapCity->IsOwned();
    const bool temporary = _mapCity->IsTemporarilyOwned;
    const CityUIState base = isFeatured ? CityUIState::Featured
                             : owned    ? CityUIState::PermanentlyOwned
                                        : CityUIState::Locked;
    // Several groups may show at once: an owned, selected city shows both its owned and its
    // selected elements. Every element is first switched off and then judged by its own group, so
    // if it is listed in two groups the later one decides.
    for (const MapCityStateHelper& group : _stateElements) {
        for (const Ref<Node>& element : group.Elements) {
            element->SetActive(false);
            if (group.State == base) element->SetActive(true);
            // The selected mark is withheld from a city that is neither owned nor featured.
            if (isCurrentSelected && group.State == CityUIState::Selected) element->SetActive(owned || isFeatured);
            if (temporary && !isFeatured && group.State == CityUIState::TemporaryOwned) element->SetActive(true);
        }
    }
    Color color = isFeatured ? _colorConfig->FeaturedTextColor
                  : owned    ? _colorConfig->OwnedTextColor
                             : _colorConfig->LockedTextColor;
    // Comes last because the selected colour wins over all the others.
    if (isCurrentSelected) color = _colorConfig->CurrentSelectedTextColor;
    _nameLabel->GetComponent<Text>()->SetColor(color);
}

void CityListButton::SetFocusedState(bool state) {
    for (const Ref<Node>& element : _focusedElements) element->SetActive(state);
}

QUARN_DESCRIBE(CityList) {
    QUARN_FIELD(_slice, Required);
    QUARN_FIELD(_mapConfig, Required);
    QUARN_FIELD(_isCityListShown, Required);
    QUARN_FIELD(_mapCityFocused, Required);
    QUARN_FIELD(_panel, Required);
    QUARN_FIELD(_scrollFrame, Required);
    QUARN_FIELD(_scrollViewArea, Required);
    QUARN_FIELD(_scrollRectComponent, Required);
    QUARN_FIELD(_scrollViewContent, Required);
    QUARN_FIELD(_onScreenTargetPosition, Required);
    QUARN_FIELD(_offScreenTargetPosition, Required);
    QUARN_FIELD(_openCloseToggleButton, Required);
    QUARN_FIELD(_cityListButtonTemplate, Required);
}

void CityList::OnCreate() {
    _slice->OnInitialize.AddListener(this, &CityList::OnInitialize);
    _slice->OnPrepareShow.AddListener(this, &CityList::OnPrepareShow);
    _slice->OnPrepareHide.AddListener(this, &CityList::OnPrepareHide);
}

// First whether the city is featured, then whether it is selected. Cities are compared by id, and
// a missing featured or selected city gives false.
std::pair<bool, bool> CityList::FlagsOf(const Corvane::MapCity& city) const {
    const CitiesManager& cities = AppManagers::Cities();
    const MapCityPtr& featured = cities.FeaturedCity();
    const MapCityPtr selected = cities.CurrentSelectedCity();
    return {featured && featured->ID() == city.ID(), selected && selected->ID() == city.ID()};
}

void CityList::OnInitialize() {
    _openCloseToggleButton->OnToggle.AddListener(this, [this](bool state) { SetShownState(state, false); });
    _openCloseToggleButton->Initialize(nullptr);
    // SetShownState writes this same variable, so the two do not call each other endlessly only as
    // long as an unchanged value raises no change.
    _isCityListShown->OnChanged.AddListener(this, [this](bool shown) { SetShownState(shown, false); });
    for (const MapCityPtr& city : AppManagers::Cities().GetCities()) {
        CityListButton* button = Instantiate(_cityListButtonTemplate, _scrollViewContent->GetNode());
        button->GetNode()->SetName(city->ID() + "InList");
        button->GetNode()->SetActive(true);
        const auto [featured, selected] = FlagsOf(*city);
        button->Build(city, featured, selected);
        button->SetFocusedState(selected);
        // Remembered so that OnFocused can take the highlight away when another city is focused.
        if (selected) _previousFocused = button;
        button->QuarnButton()->OnClick.AddListener(
            this, [this, data = city->MapCityData] { _mapCityFocused->SetValue(data); });
        _buttons.emplace_back(button);
    }
    SortButtons();
    // Has to come after all buttons exist, because it measures the height of the content.
    ShrinkScrollAreaIfFits();
}

// These listeners live only while the screen is shown; each one added here is removed in
// OnPrepareHide.
void CityList::OnPrepareShow() {
    CitiesManager& cities = AppManagers::Cities();
    cities.OnCityOwnedStateChanged.AddListener(this, [this](const MapCityPtr&) { RefreshButtons(); });
    cities.OnFeaturedCityChanged.AddListener(this, [this](const MapCityPtr&, const MapCityPtr&) { RefreshButtons(); });
    cities.OnCurrentSelectedCityChanged.AddListener(this, [this](const MapCityPtr&) { RefreshButtons(); });
    _mapCityFocused->OnAssigned.AddListener(this, &CityList::OnFocused);
    // Puts the list straight into its place, so no slide is seen as the screen opens.
    SetShownState(_isCityListShown->Value(), true);
    _openCloseToggleButton->SilentToggle(_isCityListShown->Value());
}

void CityList::OnPrepareHide() {
    CitiesManager& cities = AppManagers::Cities();
    cities.OnCityOwnedStateChanged.RemoveListeners(this);
    cities.OnFeaturedCityChanged.RemoveListeners(this);
    cities.OnCurrentSelectedCityChanged.RemoveListeners(this);
    _mapCityFocused->OnAssigned.RemoveListeners(this);
    _isCityListShown->SetValue(false);
}

void CityList::SetShownState(bool isShown, bool immediate) {
    _isCityListShown->SetValue(isShown);
    const Vector3 target = (isShown ? _onScreenTargetPosition : _offScreenTargetPosition)->LocalPosition();
    if (immediate) return _scrollFrame->GetNode()->SetLocalPosition(target);
    // Two slides at once would both move the frame, each towards its own target.
    _doAnimateListRoutine.Stop();
    _doAnimateListRoutine = StartRoutine(DoAnimateList(target));
}

// The target is taken by value because the routine outlives the call that started it, and with it
// the caller's local variable.
Routine CityList::DoAnimateList(Vector3 target) {
    const AnimationCurve& curve = _mapConfig->CityListAndLensShiftAnimation;
    const float duration = curve.EndTime();
    Node* frame = _scrollFrame->GetNode();
    // Starts from where the frame is now, so a slide interrupted halfway turns round without a
    // jump.
    const Vector3 start = frame->LocalPosition();
    // A curve without length skips the loop, which also avoids dividing by zero.
    for (float t = 0; t <= duration && duration > 0; t += Time::DeltaTime()) {
        frame->SetLocalPosition(Math::Lerp(start, target, curve.Evaluate(t / duration)));
        co_await NextFrame();
    }
    // The last step of the loop seldom lands exactly on the end, so the frame is set there.
    frame->SetLocalPosition(target);
}

void CityList::SortButtons() {
    const std::string culture = AppManagers::Localization().CurrentCulture().Name();
    const auto rank = [this](const Ref<CityListButton>& button) {
        const Corvane::MapCity& city = *button->MapCity();
        // False sorts before true, hence the negations: the featured city comes first, then
        // temporarily owned ones, then permanently owned ones (true, true, false), then locked
        // ones (true, true, true). Equal ranks go by name in the current language.
        return std::tuple(!FlagsOf(city).first, !city.IsTemporarilyOwned, !city.IsPermanentlyOwned);
    };
    std::ranges::stable_sort(_buttons, [&](const Ref<CityListButton>& a, const Ref<CityListButton>& b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return Locale::Compare(LocalizationHelper::GetCityName(a->MapCity()->ID()),
                               LocalizationHelper::GetCityName(b->MapCity()->ID()), culture) < 0;
    });
    for (size_t i = 0; i < _buttons.size(); ++i) _buttons[i]->GetNode()->SetSiblingIndex(static_cast<int>(i));
}

void CityList::ShrinkScrollAreaIfFits() {
    const float frame = _scrollFrame->GetRect().height;
    const float area = _scrollViewArea->GetRect().height;
    // The new buttons must be laid out before the content's height is read below.
    Layout::RebuildNow(_scrollViewContent->GetNode());
    // Frame minus area is what surrounds the scrolled part. With a frame of 800, an area of 700
    // and content of 300, 400 is needed; in a panel 1000 high, 600 is left over, so the frame is
    // drawn in by 300 at the top and at the bottom.
    const float needed = frame - area + _scrollViewContent->GetRect().height;
    // A list too long for the frame keeps its full size and its scrolling.
    if (needed > frame) return;
    const float d = _panel->GetRect().height - needed;
    _scrollFrame->SetOffsetMax({_scrollFrame->OffsetMax().x, -d / 2});
    _scrollFrame->SetOffsetMin({_scrollFrame->OffsetMin().x, d / 2});
    _scrollRectComponent->SetEnabled(false);
}

void CityList::OnFocused(const std::shared_ptr<CityData>& city) {
    // The focused city's panel needs the room, so the list makes way.
    if (_isCityListShown->Value()) {
        SetShownState(false, false);
        _openCloseToggleButton->SilentToggle(false);
    }
    // With a null city the old highlight is removed and no new one is set.
    if (_previousFocused) _previousFocused->SetFocusedState(false);
    _previousFocused = nullptr;
    for (const Ref<CityListButton>& button : _buttons) {
        if (!city || button->MapCity()->ID() != city->ID) continue;
        button->SetFocusedState(true);
        _previousFocused = button;
        break;
    }
}

// Updates looks only: the order of the list and the focus highlight stay as they are.
void CityList::RefreshButtons() {
    for (const Ref<CityListButton>& button : _buttons) {
        const auto [featured, selected] = FlagsOf(*button->MapCity());
        button->Refresh(featured, selected);
    }
}

}  // namespace Quarn::Corvane
