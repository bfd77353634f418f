#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "presentation/quality/device_rating_system.h"

// Components that switch optional things by the device's quality profile. Without a rating system they change nothing.

namespace Quarn {
class Animator;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace Quarn

namespace Quarn::Corvane {

/// Enables its feature when the device has any of those that it checks.
class DeviceQualityFeatureController : public Component {
    QUARN_OBJECT(DeviceQualityFeatureController, Component)

public:
    /// Asks whatever depends on the quality to look again.
    static Event<>& OnRefreshState();
    static void RaiseRefreshEvent() { OnRefreshState().Raise(); }

protected:
    virtual void EnableFeature() = 0;
    virtual void DisableFeature() = 0;

    void OnCreate() override { UpdateState(); }
    void OnEnable() override { UpdateState(); }
    void OnStart() override { UpdateState(); }

private:
    void UpdateState();

    Features _toCheck{};
};

/// Switches its own node.
class QualitySceneObjectToggler : public DeviceQualityFeatureController {
    QUARN_OBJECT(QualitySceneObjectToggler, DeviceQualityFeatureController)

protected:
    void EnableFeature() override { GetNode()->SetActive(true); }
    void DisableFeature() override { GetNode()->SetActive(false); }
};

/// Shows one of two sets of nodes.
class AdvancedQualitySceneObjectToggler : public DeviceQualityFeatureController {
    QUARN_OBJECT(AdvancedQualitySceneObjectToggler, DeviceQualityFeatureController)

protected:
    void EnableFeature() override { Toggle(true); }
    void DisableFeature() override { Toggle(false); }

private:
    void Toggle(bool enabled);

    std::vector<Ref<Node>> _activeObjectsWhenEnabled;
    std::vector<Ref<Node>> _activeObjectsWhenDisabled;
};

/// Switches the animator beside it.
class QualityAnimatorToggler : public DeviceQualityFeatureController {
    QUARN_OBJECT(QualityAnimatorToggler, DeviceQualityFeatureController)

protected:
    void EnableFeature() override { Toggle(true); }
    void DisableFeature() override { Toggle(false); }

private:
    void Toggle(bool enabled);
};

/// Tells its subclass which of several features the device has, and which it lacks.
class DeviceQualityMultiFeatureController : public Component {
    QUARN_OBJECT(DeviceQualityMultiFeatureController, Component)

protected:
    // Neither is called with an empty list.
    virtual void EnableFeatures(const std::vector<Features>& features) = 0;
    virtual void DisableFeatures(const std::vector<Features>& features) = 0;

    void OnCreate() override { UpdateState(); }
    void OnEnable() override { UpdateState(); }

private:
    void UpdateState();

    std::vector<Features> _toCheck;
};

/// Shows a simpler mesh on devices without `Environment_High_Poly`.
class DeviceQualityLowPolySwapper : public Component {
    QUARN_OBJECT(DeviceQualityLowPolySwapper, Component)

public:
    /// Swaps down where that is needed, but never back. Logs what is missing.
    void ForceMeshQualityChange();
    /// Swaps either way, after `CacheHighQualityAssets`.
    void SwapAssets();
    void CacheHighQualityAssets();
    void EnsureMeshComponentsSet();

protected:
    void OnCreate() override;

private:
    void Show(Mesh* mesh, const std::vector<Ref<Material>>& materials);

    Ref<MeshRenderer> _meshRenderer;  ///< The one beside it, unless content names another.
    Ref<Mesh> _replacementMesh;
    std::vector<Ref<Material>> _replaceMaterials;

    Ref<DeviceRatingSystem> _deviceRatingSystem;
    Ref<Mesh> _cachedMesh;
    std::vector<Ref<Material>> _cachedMaterials;
};

}  // namespace Quarn::Corvane
