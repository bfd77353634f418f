/*
 * Turns a reward into a flight of icons between two nodes that different cameras may show. Both
 * ends go through screen space into the world of the controller's own camera, so that the whole
 * flight lies in one layer. The chosen listener supplies the destination and receives the
 * operation before its icons spawn. OnUpdate then drives the operation until it has no icons left,
 * and drops it.
 */
#include "ui/framework/flying/flying_sprite_controller.h"

#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/slice_manager.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {
namespace {

constexpr float SecondsAcrossTheScreen = 1.2f;  ///< Along its diagonal.

}  // namespace

QUARN_DESCRIBE(FlyingSpriteController) {
    QUARN_FIELD(_content, Required);
    QUARN_FIELD(_camera, Required);
}

// Registration order decides between several takers. Entries whose listener no longer exists are
// passed over.
IFlyingSpriteListener* FlyingSpriteController::FindListener(const RewardItemData& reward, bool mustBeActive) const {
    for (const auto& listener : _listeners) {
        if (!listener || !listener->InterestedInFlyingSpriteIdentifier(reward)) continue;
        if (!mustBeActive || listener->gameObject()->ActiveInHierarchy()) return listener;
    }
    return nullptr;
}

void FlyingSpriteController::UnregisterListener(const IFlyingSpriteListener* listener) {
    std::erase_if(_listeners, [&](const auto& other) { return !other || other.Get() == listener; });
    // A listener that is inactive still keeps its flight going. An aborted operation has no icons
    // left, so the next OnUpdate drops it.
    for (const auto& operation : _flyingSpriteOperations) {
        if (!FindListener(operation->RewardItem, false)) operation->Abort();
    }
}

Vector2 FlyingSpriteController::ToFlightLayer(const Node& node, const Camera& camera) const {
    return _camera->ScreenToWorldPoint(camera.WorldToScreenPoint(node.Position()));
}

void FlyingSpriteController::TriggerFlyingSprite(const RewardItemData& reward, const Node& startPosition,
                                                 const Camera& startCameraSpace) {
    IFlyingSpriteListener* listener = FindListener(reward, true);
    const auto setup = std::ranges::find_if(_setups, [&](const FlyingSpriteSetup& candidate) {
        return candidate.RewardType == reward.Type && candidate.RewardId == reward.ID;
    });
    // Settled before an operation is made, which also keeps NumSpawns above 0 for the divisions by
    // it.
    if (!listener || setup == _setups.end() || setup->SpritesForAmount(reward.Value) <= 0) return;
    Slice* slice = UIManager::Instance()->NavigationManager()->SliceManager()->GetActiveSlice(listener->GetSliceName());
    const Camera* targetCamera = slice ? slice->GetOrthoCamera() : nullptr;
    if (!targetCamera) return;

    const auto operation = std::make_shared<FlyingSpriteOperation>();
    operation->NumSpawns = setup->SpritesForAmount(reward.Value);
    operation->Template = setup->Sprite;
    operation->RewardItem = reward;
    operation->CurrencyAmount = reward.Value;
    operation->RootTransform = _content;
    operation->OutsetWorldPosition = ToFlightLayer(startPosition, startCameraSpace);
    operation->TargetWorldPosition = ToFlightLayer(*listener->GetDestination(reward), *targetCamera);
    // Measuring against the diagonal makes the pace independent of the camera's size: a path half
    // as long as the diagonal takes 0.6 s.
    const float diagonal = glm::distance(_camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f}),
                                         _camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f}));
    operation->FlightTime = glm::distance(operation->OutsetWorldPosition, operation->TargetWorldPosition) *
                            SecondsAcrossTheScreen / diagonal;

    _flyingSpriteOperations.push_back(operation);
    // Initialize raises OnSpriteSpawned for its icons at once, so a listener has to get the
    // operation first to hear of them.
    listener->HandleOperationAdded(*operation);
    operation->Initialize();
}

void FlyingSpriteController::OnUpdate() {
    // A listener may start another flight.
    for (auto i = std::ssize(_flyingSpriteOperations) - 1; i >= 0; --i) _flyingSpriteOperations[i]->UpdateOperation();
    // Erased after the loop and not within it, since an event raised there may add to the vector.
    std::erase_if(_flyingSpriteOperations, [](const auto& operation) { return !operation->IsActive(); });
}

}  // namespace Quarn::Corvane
