#pragma once

#include <span>

#include "ui/framework/flying/flying_sprite.h"

namespace Quarn {
class Camera;
}

namespace Quarn::Corvane {

/// Where icons fly to. It must be `Tracked`, as a component is.
class IFlyingSpriteListener {
public:
    virtual ~IFlyingSpriteListener() = default;

    /// The slice whose camera shows the destination.
    virtual std::string GetSliceName() const = 0;
    virtual Node* gameObject() const = 0;
    virtual bool InterestedInFlyingSpriteIdentifier(const RewardItemData& reward) const = 0;
    virtual void HandleOperationAdded(FlyingSpriteOperation& operation) = 0;
    virtual Node* GetDestination(const RewardItemData& reward) const = 0;
};

/// Flies icons of a claimed reward to its counter, above all slices. The wallet is the caller's to credit.
class FlyingSpriteController : public Component {
    QUARN_OBJECT(FlyingSpriteController, Component)

public:
    void Initialize(std::span<const FlyingSpriteSetup> setups) { _setups.assign(setups.begin(), setups.end()); }

    void RegisterListener(IFlyingSpriteListener* listener) { _listeners.emplace_back(listener); }
    /// Ends the flights that no other listener wants.
    void UnregisterListener(const IFlyingSpriteListener* listener);

    /// Flies from a node, as that camera sees it, to the first active listener that wants the reward. Does nothing
    /// without one, or when the reward has no icons.
    void TriggerFlyingSprite(const RewardItemData& reward, const Node& startPosition, const Camera& startCameraSpace);

protected:
    void OnUpdate() override;

private:
    IFlyingSpriteListener* FindListener(const RewardItemData& reward, bool mustBeActive) const;
    Vector2 ToFlightLayer(const Node& node, const Camera& camera) const;

    Ref<Node> _content;
    Ref<Camera> _camera;

    std::vector<FlyingSpriteSetup> _setups;
    std::vector<std::shared_ptr<FlyingSpriteOperation>> _flyingSpriteOperations;
    std::vector<Ref<IFlyingSpriteListener>> _listeners;
};

}  // namespace Quarn::Corvane
