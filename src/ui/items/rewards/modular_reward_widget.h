#pragma once

#include "engine/reflection/enum.h"
#include "ui/items/rewards/reward_widgets.h"

namespace Quarn::Corvane {

class SpawnPool;

/// `None` is the container's own choice.
QUARN_ENUM(NameDisplayMode, None, HideName, ShowNameWithAmount, ShowRewardText, ShowOnlyAmount);

/// Shows one kind of reward inside a `ModularRewardWidget`. The kinds are in reward_containers.h.
class ModularRewardContainer : public Component, public IRewardWidget {
    QUARN_OBJECT(ModularRewardContainer, Component)

public:
    void SetRenderElements(Camera* /*renderCamera*/, Node* /*modelRoot*/) override {}
    void Cleanup() override {}

    /// May be null.
    RichTextLocalized* NameText() const { return _nameText; }

    Corvane::NameDisplayMode NameDisplayMode = Corvane::NameDisplayMode::None;

protected:
    static UIItemVisualsSystem& ItemVisuals();
    /// The function is called again when the language changes.
    void SetName(std::function<std::string()> text);
    /// Shows or hides the label as the mode says, and tells whether there is one to fill.
    bool ShowNameUnlessHidden();

    Ref<Image> _iconImage;

private:
    Ref<RichTextLocalized> _nameText;
};

class ModularRewardContainer3D : public ModularRewardContainer {
    QUARN_OBJECT(ModularRewardContainer3D, ModularRewardContainer)

public:
    void Cleanup() override;

protected:
    /// Replaces the last one. Null shows none.
    void Show3DModel(const Node* model);

    bool _show3DModel = false;

private:
    Ref<Node> _3DModelRoot;

    Ref<Node> _rewardInstance;
};

/// The reward widget that swaps a whole container for each type of reward, such as ui/widgets/modular_reward.
class ModularRewardWidget : public BaseRewardWidget {
    QUARN_OBJECT(ModularRewardWidget, BaseRewardWidget)

public:
    struct TypedRewardContainer {
        QUARN_VALUE(TypedRewardContainer)

        Corvane::RewardType RewardType{};
        Ref<ModularRewardContainer> RewardContainer;
        Corvane::NameDisplayMode NameDisplayMode = Corvane::NameDisplayMode::None;
    };

    /// Ignores null. A type without a container leaves the widget empty.
    void SetData(const RewardPtr& reward) override;
    void SetRenderElements(Camera* renderCamera, Node* modelRoot) override;
    /// The container stays until the next reward.
    void Cleanup() override;

    Node* ContainerRoot() const { return _containerRoot; }
    ModularRewardContainer* CurrentContainer() const { return _currentRewardContainer; }
    const RewardPtr& RewardItemData() const { return _rewardItemData; }

private:
    void DestroyCurrentContainer();
    ModularRewardContainer* CreateContainer(RewardType type);

    std::vector<TypedRewardContainer> _rewardContainers;  ///< One for each type.
    Ref<Node> _containerRoot;
    bool _useSpawnPool = false;
    std::string _spawnPoolName;
    bool _cleanupBeforeDestroying = true;

    Ref<ModularRewardContainer> _currentRewardContainer;
    Ref<SpawnPool> _spawnPool;
    Ref<Camera> _currentRenderCamera;
    Ref<Node> _currentModelRoot;
    RewardPtr _rewardItemData;
};

}  // namespace Quarn::Corvane
