/*
 * Shows a reward by swapping in a container made for its type. ModularRewardWidget picks the
 * container from its table, creates it or takes it from a pool, hands it the render camera and
 * model root, and then the reward. The container base classes supply what the kinds share: a name
 * label that obeys the display mode, and a 3D model that is replaced as a whole.
 */
#include "ui/items/rewards/modular_reward_widget.h"

#include "assets/item_visuals_system.h"
#include "content/data/reward_data.h"
#include "engine/canvas/image.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "foundation/pooling/pool_manager.h"
#include "localization/localized_text.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ModularRewardContainer) {
    QUARN_FIELD(_nameText);
    QUARN_FIELD(_iconImage);
}

UIItemVisualsSystem& ModularRewardContainer::ItemVisuals() {
    return *Ref(SystemProvider::GetSystem<UIItemVisualsSystem>());
}

// Can hide the label but does not turn it on again; ShowNameUnlessHidden does that.
void ModularRewardContainer::SetName(std::function<std::string()> text) {
    if (!_nameText) return;
    // Every kind of container keeps a hidden name hidden, whether or not it asks first.
    if (NameDisplayMode == NameDisplayMode::HideName) return _nameText->GetNode()->SetActive(false);
    _nameText->SetText(std::move(text));
}

bool ModularRewardContainer::ShowNameUnlessHidden() {
    if (!_nameText) return false;
    // Sets the flag in both directions, so a label hidden under an earlier mode comes back.
    _nameText->GetNode()->SetActive(NameDisplayMode != NameDisplayMode::HideName);
    return _nameText->GetNode()->ActiveSelf();
}

QUARN_DESCRIBE(ModularRewardContainer3D) {
    QUARN_FIELD(_show3DModel);
    QUARN_FIELD(_3DModelRoot);
}

void ModularRewardContainer3D::Cleanup() { Show3DModel(nullptr); }

void ModularRewardContainer3D::Show3DModel(const Node* model) {
    // The old instance goes even when the new model is null, which is how Cleanup empties the
    // container.
    if (_rewardInstance) Destroy(std::exchange(_rewardInstance, nullptr));
    if (!model) return;
    _rewardInstance = Instantiate(model, _3DModelRoot);
    // A new instance brings the layers of its template, so its nodes are moved to the layer of the
    // root.
    _rewardInstance->SetLayerRecursively(_3DModelRoot->Layer());
}

QUARN_DESCRIBE_VALUE(ModularRewardWidget::TypedRewardContainer) {
    QUARN_FIELD(RewardType);
    QUARN_FIELD(RewardContainer, Required);
    QUARN_FIELD(NameDisplayMode);
}

QUARN_DESCRIBE(ModularRewardWidget) {
    QUARN_FIELD(_rewardContainers);
    QUARN_FIELD(_containerRoot, Required);
    QUARN_FIELD(_useSpawnPool);
    QUARN_FIELD(_spawnPoolName);
    QUARN_FIELD(_cleanupBeforeDestroying);
}

// Null leaves the current container and reward in place. Otherwise the container is rebuilt, even
// for a reward of the same type. Render elements go in before the data, so the container already
// has them when it fills itself.
void ModularRewardWidget::SetData(const RewardPtr& reward) {
    if (!reward) return;
    DestroyCurrentContainer();
    _rewardItemData = reward;
    _currentRewardContainer = CreateContainer(reward->Type);
    if (!_currentRewardContainer) return;
    if (_currentRenderCamera) _currentRewardContainer->SetRenderElements(_currentRenderCamera, _currentModelRoot);
    _currentRewardContainer->SetData(reward);
}

// Both pointers are kept for containers created later, so this may be called before or after
// SetData.
void ModularRewardWidget::SetRenderElements(Camera* renderCamera, Node* modelRoot) {
    _currentRenderCamera = renderCamera;
    _currentModelRoot = modelRoot;
    if (_currentRewardContainer) _currentRewardContainer->SetRenderElements(renderCamera, modelRoot);
}

void ModularRewardWidget::Cleanup() {
    if (_currentRewardContainer) _currentRewardContainer->Cleanup();
}

// Leaves _currentRewardContainer pointing at the removed container, so the caller has to assign it
// straight away, as SetData does.
void ModularRewardWidget::DestroyCurrentContainer() {
    if (!_currentRewardContainer) return;
    if (_cleanupBeforeDestroying) Cleanup();
    Node* node = _currentRewardContainer->GetNode();
    if (_spawnPool) {
        _spawnPool->Despawn(node);
    } else {
        Destroy(node);
    }
}

ModularRewardContainer* ModularRewardWidget::CreateContainer(RewardType type) {
    // If two rows have the same type, the first one is used.
    const auto row = std::ranges::find(_rewardContainers, type, &TypedRewardContainer::RewardType);
    if (row == _rewardContainers.end()) return nullptr;
    if (_useSpawnPool && !_spawnPool) {
        // The pool is looked up by name before one is created, so widgets with the same pool name
        // share it.
        SpawnPool* existing = PoolManager::Pools().Find(_spawnPoolName);
        _spawnPool = existing ? existing : PoolManager::Pools().Create(_spawnPoolName);
    }
    ModularRewardContainer* container = _spawnPool ? _spawnPool->Spawn(row->RewardContainer, _containerRoot.Get())
                                                   : Instantiate(row->RewardContainer, _containerRoot);
    // A pooled node may still have the pose of its last use.
    container->GetNode()->SetLocalPose(Math::Zero, Math::Identity, Vector3(1.0f));
    // Has to be set before SetData, where containers read the mode.
    container->NameDisplayMode = row->NameDisplayMode;
    return container;
}

}  // namespace Quarn::Corvane
