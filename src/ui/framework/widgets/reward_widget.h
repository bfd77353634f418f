#pragma once

#include "engine/scene/component.h"
#include "meta/economy/economy_types.h"

namespace Quarn {
class Camera;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

/// Shows a reward inside a row, a banner or a popup. It can be filled again and again.
class IRewardWidget {
public:
    virtual ~IRewardWidget() = default;

    virtual void SetData(const RewardPtr& reward) = 0;
    /// The camera that draws characters and boards into images, and the node below which they stand.
    virtual void SetRenderElements(Camera* renderCamera, Node* modelRoot) = 0;
    virtual void Cleanup() = 0;
};

class BaseRewardWidget : public Component, public IRewardWidget {
    QUARN_OBJECT(BaseRewardWidget, Component)

public:
    /// Without a 3D model, and without the name of a loot box unless asked. A widget that has neither shows it as
    /// `SetData` does.
    virtual void SetFlatData(const RewardPtr& reward, [[maybe_unused]] bool showLootBoxName) { SetData(reward); }
    /// May be null.
    Text* NumberText() const { return _numberText; }

private:
    Ref<Text> _numberText;
};

}  // namespace Quarn::Corvane
