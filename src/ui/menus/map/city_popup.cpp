// The panel about one city, its icon, and the celebration of a city that has been unlocked.

#include "ads/ad_placements_manager.h"
#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "content/data/product_data.h"
#include "content/data/run_data.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/sprite.h"
#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/events/cities_manager.h"
#include "ui/ads/ads_button_widget.h"
#include "ui/events/progress_widget.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/dialog_state_info.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_log.h"
#include "ui/menus/map/map_globe.h"
#include "ui/menus/map/world_map.h"
#include "ui/shop/price_display.h"

namespace Quarn::Corvane {

// State groups

QUARN_DESCRIBE_VALUE(MapCityStateHelper) {
    QUARN_FIELD(State);
    QUARN_FIELD(Elements);
}

// The scale is put back to 1 because ScaleAlong may have been stopped halfway, which leaves an
// element at whatever size it had reached.
void MapCityStateHelper::SetActive(bool enabled) const {
    for (const Ref<Node>& element : Elements) {
        element->SetLocalScale(Vector3(1));
        element->SetActive(enabled);
    }
}

bool MapCityStateHelper::Contains(const Node* element) const {
    return std::ranges::any_of(Elements, [element](const Ref<Node>& node) { return node.Get() == element; });
}

// The icon

QUARN_DESCRIBE(MapCityIcon) {
    QUARN_FIELD(_cityIcon, Required);
    QUARN_FIELD(_mapConfig, Required);
    QUARN_FIELD(_cutOffMaskMaterial, Required);
    QUARN_FIELD(_shineMaterial, Required);
    QUARN_FIELD(_imageLoader, Required);
}

// For the id "paris" this requests "icon_city_paris_01". The id goes in unchanged, so its spelling
// has to match the picture's name.
void MapCityIcon::SetCity(const std::string& id) { _imageLoader->Request(fmt::format("icon_city_{}_01", id)); }

// The id is not needed: the loader drops whatever it holds.
void MapCityIcon::UnloadCityIcon(const std::string&) { _imageLoader->Clean(); }

// Stops a running wipe or shine first, as either would go on writing its own progress. The mask is
// set on a clone, made once and then reused, so that the material the template refers to keeps its
// values.
void MapCityIcon::SetMask(float progress) {
    StopAllRoutines();
    if (!_cutOffMaskInstance) _cutOffMaskInstance = _cutOffMaskMaterial->Clone();
    _cutOffMaskInstance->SetFloat("_MaskProgress", progress);
    _cityIcon->SetMaterial(_cutOffMaskInstance.Get());
}

// The order matters: Shine puts its own material on the icon, so a wipe still running would no
// longer be seen.
Routine MapCityIcon::DoRevealAndShineAnimation() {
    co_await RevealWipe();
    co_await Shine();
}

Routine MapCityIcon::RevealWipe() {
    const float duration = _mapConfig->RevealWipeAnimation.EndTime();
    for (float t = 0; t <= duration; t += Time::DeltaTime()) {
        // The wipe drives the clone that SetMask made, and without one it only lets the time pass.
        // With a duration of 0.5, the frame at 0.25 sets 0.5; a duration of 0 sets 1 at once
        // instead of dividing by zero.
        if (_cutOffMaskInstance) _cutOffMaskInstance->SetFloat("_MaskProgress", duration > 0 ? t / duration : 1.0f);
        co_await NextFrame();
    }
}

Routine MapCityIcon::Shine() {
    if (!_shineInstance) _shineInstance = _shineMaterial->Clone();
    _shineInstance->SetFloat("_MaskProgress", 0.0f);
    _cityIcon->SetMaterial(_shineInstance.Get());
    const AnimationCurve& curve = _mapConfig->ShineAnimation;
    const float duration = curve.EndTime();
    // The check on the duration keeps an empty curve from dividing by zero; the shine material
    // then stays on the icon with a progress of 0.
    for (float t = 0; t <= duration && duration > 0; t += Time::DeltaTime()) {
        // The curve's value is doubled: 0.5 on the curve sets a progress of 1.
        _shineInstance->SetFloat("_MaskProgress", 2.0f * curve.Evaluate(t / duration));
        co_await NextFrame();
    }
}

// The clones belong to this icon and go with it; the materials they were made from are left alone.
void MapCityIcon::OnDestroy() {
    if (_cutOffMaskInstance) Destroy(_cutOffMaskInstance.Get());
    if (_shineInstance) Destroy(_shineInstance.Get());
}

// The panel

QUARN_DESCRIBE(CityInteractionPopup) {
    // Decides how the panel lives. With a slice it follows that screen's events; without one, as
    // in the carousel, its owner calls Initialize, Show and Hide.
    QUARN_FIELD(_slice);
    QUARN_FIELD(_colorConfig, Required);
    QUARN_FIELD(_mapConfig, Required);
    QUARN_FIELD(_exitFlowHelper);
    QUARN_FIELD(_foregroundCanvasRect, Required);
    QUARN_FIELD(_nonAnimatedRoot);
    QUARN_FIELD(_citySelectionPopupRoot, Required);
    QUARN_FIELD(_cityIconWidget, Required);
    QUARN_FIELD(_cityNameLabel, Required);
    QUARN_FIELD(_tryForAdButton);
    QUARN_FIELD(_purchaseButton);
    QUARN_FIELD(_purchaseButtonPriceDisplay);
    QUARN_FIELD(_availableCityButtons);
    QUARN_FIELD(_lockedCityButton);
    QUARN_FIELD(_selectedCityButton);
    QUARN_FIELD(_closeButton);
    QUARN_FIELD(_stateElements);
    QUARN_FIELD(_huntProgressWidget);
    // When set, the panel is kept over its city's marker on the globe; otherwise it stays where
    // its parent puts it.
    QUARN_FIELD(_updatePosition);
    // When set, opening, closing and changes of state are animated; otherwise they take effect at
    // once.
    QUARN_FIELD(_animateShow);
    QUARN_FIELD(_dialoguePopupView, Required);
}

void CityInteractionPopup::OnCreate() {
    _rectTransform = GetComponent<RectTransform>();
    if (!_slice) return;
    _slice->OnInitialize.AddListener(this, [this] { Initialize(nullptr); });
    _slice->OnPrepareShow.AddListener(this, [this] {
        const auto state = _slice->TryGetState<WorldMapStateInfo>();
        // PositionAt needs this camera and does nothing until there is one.
        if (state && state->GlobeController) _mapCameraController = state->GlobeController->CameraController();
    });
    _slice->OnPrepareHide.AddListener(this, [this] {
        StopListening();
        Hide();
    });
}

// A page of the city carousel has no screen to say when to stop listening.
void CityInteractionPopup::OnDisable() {
    if (!_slice) StopListening();
}

void CityInteractionPopup::OnDestroy() { StopListening(); }

void CityInteractionPopup::Initialize(MapExitFlowHelper* exitFlowHelper) {
    // A null helper, as the slice's event passes, keeps the one given by the template.
    if (exitFlowHelper) _exitFlowHelper = exitFlowHelper;
    if (_tryForAdButton) {
        _tryForAdButton->Initialize(
            AppManagers::AdPlacements().GetAdPlacementData(AdPlacementOptionsId::WorldMapTryCityID),
            RequestType::Multiple);
    }
    for (const Ref<QUARNButton>& button : _availableCityButtons) {
        button->OnClick.AddListener(this, &CityInteractionPopup::TravelToFocusedCity);
    }
    if (_selectedCityButton) _selectedCityButton->OnClick.AddListener(this, &CityInteractionPopup::TravelToFocusedCity);
    if (_lockedCityButton) _lockedCityButton->OnClick.AddListener(this, &CityInteractionPopup::ShowUnlockMessage);
    if (_closeButton) _closeButton->OnClick.AddListener(this, &CityInteractionPopup::CloseClicked);

    CitiesManager& cities = AppManagers::Cities();
    // The events of the manager and of the ad button are tied to _listening rather than to the
    // panel, so that StopListening can end them all with one Reset while the button clicks stay
    // connected.
    cities.OnCityOwnedStateChanged.AddListener(&_listening, [this](const MapCityPtr& city) {
        if (_currentFocusedCityMarker && _currentFocusedCityMarker->MapCity() == city)
            RefreshFeedbackAndInteractions(true);
    });
    // Both cities matter: the one whose stay ends may lock again, and the one whose stay begins
    // opens.
    cities.OnFeaturedCityChanged.AddListener(&_listening, [this](const MapCityPtr& previous, const MapCityPtr& next) {
        if (!_currentFocusedCityMarker) return;
        const MapCityPtr& city = _currentFocusedCityMarker->MapCity();
        if (city == previous || city == next) RefreshFeedbackAndInteractions(true);
    });
    // Not filtered by city, because the selection can move away from the focused city as well as
    // onto it. Without a focused city the refresh returns at once.
    cities.OnCurrentSelectedCityChanged.AddListener(
        &_listening, [this](const MapCityPtr&) { RefreshFeedbackAndInteractions(false); });
    if (_tryForAdButton) {
        _tryForAdButton->OnAdStarted.AddListener(&_listening, [this] { OnAdStarted(); });
        _tryForAdButton->OnWatchedAdSuccess.AddListener(&_listening, [this] { OnWatchedAdSuccess(); });
        _tryForAdButton->OnWatchedAdFailure.AddListener(&_listening, [this] { OnWatchedAdFailure(); });
        _tryForAdButton->OnAdRequestFailure.AddListener(&_listening, [this] { OnWatchedAdFailure(); });
    }
    // Starts from nothing, so the panel is not seen at full size before Show plays the opening
    // animation.
    if (_animateShow) _citySelectionPopupRoot->SetLocalScale(Vector3(0));
}

void CityInteractionPopup::StopListening() { _listening.Reset(); }

void CityInteractionPopup::Show(MapCityMarker* cityMarker) {
    if (!cityMarker) return UILog().Warning(" CityMarker is NULL. It's not possible to update position");
    // Set before the calls below, because the refresh reads the focused marker and does nothing
    // without one.
    _currentFocusedCityMarker = cityMarker;
    if (_updatePosition) PositionAt(*cityMarker);
    RefreshFeedbackAndInteractions(false);
    // Ends a closing animation that is still running. Its last step would otherwise unload the
    // icon that the refresh has just requested.
    StopAllRoutines();
    if (_nonAnimatedRoot) _nonAnimatedRoot->SetActive(true);
    if (_animateShow) StartRoutine(ScaleAlong(_citySelectionPopupRoot, _mapConfig->PopupOpenAnimation, nullptr));
}

void CityInteractionPopup::Hide() {
    // A second Hide ends here, which also keeps ClearCurrentMarker from overwriting the previous
    // marker with null.
    if (!_currentFocusedCityMarker) return;
    ClearCurrentMarker();
    StopAllRoutines();
    if (_nonAnimatedRoot) _nonAnimatedRoot->SetActive(false);
    if (!_animateShow) return _citySelectionPopupRoot->SetActive(false);
    // The icon is still in view while the panel shrinks, so it is unloaded only when the animation
    // has run to its end.
    StartRoutine(ScaleAlong(_citySelectionPopupRoot, _mapConfig->PopupCloseAnimation, [this] { UnloadCityIcon(); }));
}

void CityInteractionPopup::ClearCurrentMarker() {
    // The old marker is remembered so that a closing panel can still follow its city in
    // OnLateUpdate, and for UnloadCityIcon.
    _previouslyFocusedMapMarker = _currentFocusedCityMarker;
    _currentFocusedCityMarker = nullptr;
}

void CityInteractionPopup::UnloadCityIcon() {
    _cityIconWidget->UnloadCityIcon(_previouslyFocusedMapMarker ? _previouslyFocusedMapMarker->CityId() : "");
}

// Repeated on each late update, since the camera may have moved. The focused marker comes first;
// the previous one serves only while nothing is focused.
void CityInteractionPopup::OnLateUpdate() {
    if (!_updatePosition) return;
    if (_currentFocusedCityMarker) return PositionAt(*_currentFocusedCityMarker);
    if (_previouslyFocusedMapMarker) PositionAt(*_previouslyFocusedMapMarker);
}

void CityInteractionPopup::PositionAt(const MapCityMarker& marker) {
    if (!_mapCameraController) return;
    const Vector2 size = _foregroundCanvasRect->GetRect().Size();
    const Vector3 viewport = _mapCameraController->MapCamera()->WorldToViewportPoint(marker.GetNode()->Position());
    // Turns a viewport position, counted from a corner in fractions, into one counted from the
    // middle of the canvas. On a 1000 by 600 canvas, (0.75, 0.5) becomes (750, 300) and, less half
    // the size, (250, 0).
    _citySelectionPopupRoot->SetLocalPosition(Vector3(Vector2(viewport) * size - size * 0.5f, 0));
}

// Works out the city's state anew from the managers on each call, then brings the panel in line
// with it. With animations, only the elements that differ change, one after another; without, the
// groups are switched at once.
void CityInteractionPopup::RefreshFeedbackAndInteractions(bool useAnimations) {
    if (!_currentFocusedCityMarker) return;
    const MapCityPtr city = _currentFocusedCityMarker->MapCity();
    const MapCityPtr selectedCity = AppManagers::Cities().CurrentSelectedCity();
    const bool selected = selectedCity && selectedCity->ID() == city->ID();
    const bool owned = city->IsOwned();
    const MapCityPtr& featured = AppManagers::Cities().FeaturedCity();
    // The featured city is open to every player for its stay: the one the player is in reads as theirs, and from
    // elsewhere it is a trip away, with nothing to unlock.
    const bool open = owned || (featured && featured->ID() == city->ID());
    // Being selected is not enough: a selected city that is neither owned nor featured reads as
    // locked.
    const bool isHere = selected && open;
    const bool animate = useAnimations && _animateShow;

    // The first case that fits wins. An owned city that is also featured therefore shows as owned,
    // and Featured is left for one that the player does not own and is not in.
    _shownState = isHere                     ? CityUIState::Selected
                  : !open                    ? CityUIState::Locked
                  : !owned                   ? CityUIState::Featured
                  : city->IsTemporarilyOwned ? CityUIState::TemporaryOwned
                                             : CityUIState::PermanentlyOwned;
    const MapCityStateHelper* target = nullptr;
    for (const MapCityStateHelper& group : _stateElements) {
        // Everything goes off before the target goes on after the loop. An element may belong to
        // several groups, and a later group would switch it off again if the target were shown
        // inside the loop.
        if (!animate) group.SetActive(false);
        if (group.State == _shownState) target = &group;
    }
    std::vector<Ref<Node>> hide, show;
    if (!animate && target) target->SetActive(true);
    if (animate) {
        // Compares what is active now with what the new state wants. Going from a group of A and B
        // to one of B and C hides A, shows C and leaves B untouched. The counts keep an element
        // that is in several groups from being listed twice.
        for (const MapCityStateHelper& group : _stateElements) {
            for (const Ref<Node>& element : group.Elements) {
                const bool inTarget = target && target->Contains(element.Get());
                if (element->ActiveSelf() && !inTarget && std::ranges::count(hide, element) == 0)
                    hide.push_back(element);
                if (!element->ActiveSelf() && inTarget && std::ranges::count(show, element) == 0)
                    show.push_back(element);
            }
        }
    }
    _cityIconWidget->SetCity(city->ID());
    _cityIconWidget->SetRevealed();
    // With nothing to change, running animations are left alone. Otherwise a sequence still under
    // way is dropped; the lists were made from what is active now, so the new one takes over from
    // where that one got to.
    if (!hide.empty() || !show.empty()) {
        std::vector<std::pair<Ref<Node>, bool>> steps;
        // All that leaves goes before anything new appears, as RunSequence takes the steps in this
        // order.
        for (const Ref<Node>& element : hide) steps.emplace_back(element, false);
        for (const Ref<Node>& element : show) steps.emplace_back(element, true);
        StopAllRoutines();
        StartRoutine(RunSequence(std::move(steps)));
    }
    _cityNameLabel->SetText([id = city->ID()] { return LocalizationHelper::GetCityName(id); });
    // A featured city seen from elsewhere gets the owned colour although it is not owned, because
    // it is open to the player.
    const Color color = isHere  ? _colorConfig->CurrentSelectedTextColor
                        : !open ? _colorConfig->LockedTextColor
                                : _colorConfig->OwnedTextColor;
    _cityNameLabel->GetComponent<Text>()->SetColor(color);
    // Past this point only unlocking is dealt with, so for an owned city, or the one the player is
    // in, the offers are left as they are.
    if (owned || isHere) return;
    // The featured city can still be bought for good, for after its stay; there is nothing to try.
    if (_tryForAdButton) _tryForAdButton->GetNode()->SetActive(!open);
    if (_purchaseButton && _purchaseButtonPriceDisplay) {
        const ProductPtr& unlock = city->MapCityData->UnlockProduct;
        // A missing product or cost is only logged, and the price display is not updated.
        if (unlock && unlock->Cost) {
            _purchaseButtonPriceDisplay->SetPrice(*unlock->Cost);
        } else {
            UILog().Warning("Missing shop data for city: " + city->ID());
        }
    }
    if (_huntProgressWidget && !open) _huntProgressWidget->ShowProgress();
}

// The steps are taken by value because the routine runs on over many frames after its caller's
// list is gone.
Routine CityInteractionPopup::RunSequence(std::vector<std::pair<Ref<Node>, bool>> steps) {
    for (const auto& [element, shown] : steps) {
        // The routine waits between steps, and an element may be gone by the time its turn comes.
        if (!element) continue;
        // An element shrinks while still active and is switched off afterwards; one that appears
        // is switched on first, since its growth could not be seen before that.
        if (!shown) co_await ScaleAlong(element, _mapConfig->ElementDisappearAnimation, nullptr);
        co_await NextFrame();
        element->SetActive(shown);
        if (shown) co_await ScaleAlong(element, _mapConfig->ElementAppearAnimation, nullptr);
    }
}

// The target, curves and callback are copies, as they must last as long as the routine. If the
// routine is stopped, onDone is not called; Show relies on this.
Routine CityInteractionPopup::ScaleAlong(Ref<Node> target, AnimationCurveSet curves, std::function<void()> onDone) {
    const float duration = curves.Duration();
    for (float t = 0; t <= duration; t += Time::DeltaTime()) {
        target->SetLocalScale({curves.ScaleX.Evaluate(t), curves.ScaleY.Evaluate(t), 1});
        co_await NextFrame();
    }
    // Frames seldom land on the end. With a duration of 0.5 and frames of 0.2, the loop last sets
    // the scale for 0.4, and this line sets the one for 0.5.
    target->SetLocalScale({curves.ScaleX.Evaluate(duration), curves.ScaleY.Evaluate(duration), 1});
    if (onDone) onDone();
}

void CityInteractionPopup::TravelToFocusedCity() {
    if (_currentFocusedCityMarker && _exitFlowHelper) {
        _exitFlowHelper->SelectCityAndExitScreen(_currentFocusedCityMarker->MapCity());
    }
}

void CityInteractionPopup::ShowUnlockMessage() {
    LocalizationManager& texts = AppManagers::Localization();
    const auto dialog = UIDialogWindowStateInfo::AsMessage(
        texts.GetString("ui.city.unlockHeader"), texts.GetString("ui.city.unlockMessage"),
        UIDialogWindowHelper::DefaultOKText(), true, UIDialogWindowResult::Negative);
    _dialoguePopupView->NavigateToHere(dialog);
}

void CityInteractionPopup::OnAdStarted() {
    // The city is noted when the ad starts, because the focus may move or be cleared while it
    // plays; the reward belongs to the city it was watched for.
    _currentCityToUnlock = _currentFocusedCityMarker ? _currentFocusedCityMarker->MapCity() : nullptr;
}

void CityInteractionPopup::OnWatchedAdSuccess() {
    if (_currentCityToUnlock) AppManagers::Cities().SetCityTemporarilyOwned(_currentCityToUnlock);
    if (_updatePosition && _currentFocusedCityMarker) PositionAt(*_currentFocusedCityMarker);
    StopAllRoutines();
    // The routine is started after the stop, which would otherwise end it too.
    StartRoutine(RefreshNextFrame());
}

Routine CityInteractionPopup::RefreshNextFrame() {
    // The refresh comes before the wait, not after it, and nothing follows the wait.
    RefreshFeedbackAndInteractions(true);
    co_await NextFrame();
}

void CityInteractionPopup::OnWatchedAdFailure() {
    UILog().Info("Ad watch failed");
    // Shows the same city again, which refreshes the panel without a sequence and replays the
    // opening if that is animated. If the focus has been cleared meanwhile, Show only logs a
    // warning.
    Show(_currentFocusedCityMarker.Get());
}

// Buying a city

QUARN_DESCRIBE(CityPurchaseButton) {
    QUARN_FIELD(_popup, Required);
    QUARN_FIELD(_revealPopupView, Required);
    QUARN_METHOD(Purchase);
}

void CityPurchaseButton::Purchase() {
    const MapCityMarker* marker = _popup->FocusedMarker();
    // Without a focused city, or for a city with no product to unlock it, the tap does nothing.
    if (!marker || !marker->MapCity()->MapCityData->UnlockProduct) return;
    // The id is copied because the panel may have moved to another city by the time the purchase
    // is through. The callback uses only its own copies of the id and the view, not this button.
    const std::string cityId = marker->CityId();
    _purchaseFlowController.DoPurchase(
        marker->MapCity()->MapCityData->UnlockProduct,
        [cityId, view = _revealPopupView] {
            const auto reveal = std::make_shared<CityRevealContext>();
            reveal->CityID = cityId;
            view->NavigateToHere(reveal, false, true);
        },
        {}, RewardOrigin::Default, RewardPlacement::Store, false);
}

// The celebration

QUARN_DESCRIBE(CityRevealWidget) {
    QUARN_FIELD(_mapConfig, Required);
    // Optional: without it both sequences leave out the background fade.
    QUARN_FIELD(_backgroundImage);
    QUARN_FIELD(_glowCanvasGroup, Required);
    QUARN_FIELD(_starParticles, Required);
    QUARN_FIELD(_nameLabelAndMultiplierGroup, Required);
    QUARN_FIELD(_foregroundCanvasGroup, Required);
    QUARN_FIELD(_cityNameLabel, Required);
    QUARN_FIELD(_cityIconWidget, Required);
}

void CityRevealWidget::Initialize(const std::string& cityID) {
    _cityNameLabel->SetText([cityID] { return LocalizationHelper::GetCityName(cityID); });
    _cityIconWidget->SetCity(cityID);
    // The icon's hidden state is set up before its node is switched off, so that it is ready for
    // the reveal that UnlockSequence plays later.
    _cityIconWidget->SetHidden();
    _cityIconWidget->GetNode()->SetActive(false);
    _glowCanvasGroup->SetAlpha(0);
    _nameLabelAndMultiplierGroup->SetAlpha(0);
}

void CityRevealWidget::DoCityUnlockRoutine(std::function<void()> onDone) {
    StartRoutine(UnlockSequence(std::move(onDone)));
}

void CityRevealWidget::DoDismissRoutine(std::function<void()> onDone) {
    // Cuts off an unlock sequence that is still running, whose onDone is then not called.
    StopAllRoutines();
    StartRoutine(DismissSequence(std::move(onDone)));
}

// Awaited steps hold up the next one, while those passed to StartRoutine run alongside. So the
// stars and the glow accompany the rest, but the icon scales in only after the background fade,
// and the reveal waits for the icon.
Routine CityRevealWidget::UnlockSequence(std::function<void()> onDone) {
    const MapConfig& config = *_mapConfig;
    StartRoutine(StarRoutine());
    if (_backgroundImage) co_await AnimationCurveTweens::DoImageFade(_backgroundImage, config.FadeBackgroundInCurve);
    StartRoutine(AnimationCurveTweens::DoCanvasGroupFade(_glowCanvasGroup, config.GlowLifeTimeFadeCurve));
    co_await AnimationCurveTweens::DoScale(_cityIconWidget->GetNode(), config.CityIconScaleInAnimation);
    StartRoutine(
        AnimationCurveTweens::DoCanvasGroupFade(_nameLabelAndMultiplierGroup, config.FadeInLableAndMultiplierCurve));
    co_await _cityIconWidget->DoRevealAndShineAnimation();
    // Called after the shine; the label, the glow and the stars may still be running.
    if (onDone) onDone();
}

Routine CityRevealWidget::StarRoutine() {
    // Counted from the start of the celebration, whatever the other steps take: a start time of 1
    // and a duration of 3 stop the stars 4 seconds in.
    co_await RealSeconds(_mapConfig->StarVFXStartTime);
    _starParticles->Play();
    co_await RealSeconds(_mapConfig->StarVFXDuration);
    _starParticles->Stop();
}

// Strictly one after another: the icon, the foreground, then the background. The callback comes
// last, as it may close the screen on which all this is seen.
Routine CityRevealWidget::DismissSequence(std::function<void()> onDone) {
    const MapConfig& config = *_mapConfig;
    co_await IconFall();
    co_await AnimationCurveTweens::DoCanvasGroupFade(_foregroundCanvasGroup, config.FadeOutForegroundCanvasCurve);
    if (_backgroundImage) co_await AnimationCurveTweens::DoImageFade(_backgroundImage, config.FadeBackgroundOutCurve);
    if (onDone) onDone();
}

Routine CityRevealWidget::IconFall() {
    const AnimationCurve& curve = _mapConfig->CityIconFallCurve;
    const float duration = curve.EndTime();
    Node* icon = _cityIconWidget->GetNode();
    const Vector3 start = icon->LocalPosition();
    for (float t = 0; t <= duration && duration > 0; t += Time::UnscaledDeltaTime()) {
        // The curve gives the height itself, not a distance from the start, so only x and z are
        // kept from the starting place.
        icon->SetLocalPosition({start.x, curve.Evaluate(t / duration), start.z});
        co_await NextFrame();
    }
    // With a curve of no length the loop is skipped, and this line alone moves the icon.
    icon->SetLocalPosition({start.x, curve.Evaluate(duration), start.z});
}

// The reveal popup

QUARN_DESCRIBE(MapCityRevealPopup) {
    QUARN_FIELD(_cityRevealWidget, Required);
    QUARN_FIELD(_mapConfig, Required);
    QUARN_FIELD(_okButton, Required);
    QUARN_FIELD(_backPressed, Required);
}

void MapCityRevealPopup::PrepareShow() {
    Base::PrepareShow();
    // Left true by an earlier dismissal, it would make the popup ignore the back button when shown
    // again.
    _dismissing = false;
    _context = TryGetState<CityRevealContext>();
    // Added before the check for a city, so that the back button still leads out of a popup opened
    // without one.
    _backPressed->AddListener(this, [this] {
        // The channel can report a press while another view is in front, and a second press during
        // the dismissal must not start it again.
        if (!IsInCurrentView() || _dismissing) return;
        // Without a city there is nothing to see, and nothing for OK to end.
        if (!_context) return Navigator().GoBack();
        // Back counts as OK, but only once the OK button is showing; during the celebration it
        // does nothing.
        if (_okButton->GetNode()->ActiveInHierarchy()) OnOkClicked();
    });
    if (!_context) {
        return UILog().Error(
            "Opened city reveal popup without sending data about which city to reveal, should never happen!");
    }
    _cityRevealWidget->Initialize(_context->CityID);
    // Kept away until the celebration has ended and OnUnlockFinished brings it in.
    _okButton->GetNode()->SetActive(false);
    _okButton->OnClick.AddListener(this, &MapCityRevealPopup::OnOkClicked);
}

void MapCityRevealPopup::PrepareHide() {
    Base::PrepareHide();
    _backPressed->RemoveListeners(this);
}

void MapCityRevealPopup::Show() {
    Base::Show();
    // PrepareShow has set the widget up by now; without a city it was not set up, and nothing is
    // played.
    if (_context) _cityRevealWidget->DoCityUnlockRoutine([this] { OnUnlockFinished(); });
}

void MapCityRevealPopup::OnUnlockFinished() {
    StartRoutine(AnimationCurveTweens::DoScale(_okButton->GetNode(), _mapConfig->OkButtonScaleAnimation));
}

void MapCityRevealPopup::OnOkClicked() {
    // Stops the back button from dismissing again, as removing the click listener below does for
    // the OK button.
    _dismissing = true;
    // Ends this popup's own routines, such as the OK button's animation; the widget stops its own
    // in DoDismissRoutine.
    StopAllRoutines();
    _okButton->OnClick.RemoveListeners(this);
    _cityRevealWidget->DoDismissRoutine([this] { OnDismissFinished(); });
}

void MapCityRevealPopup::OnDismissFinished() {
    // The callback is optional, as CityPurchaseButton opens the popup without one. It runs before
    // the navigation, while this popup is still the one in front.
    if (_context && _context->OnPopupClosing) _context->OnPopupClosing();
    Navigator().GoBack();
}

}  // namespace Quarn::Corvane
