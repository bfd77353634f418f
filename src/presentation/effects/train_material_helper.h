#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Quarn {
class Material;
}

namespace Quarn::Corvane {

/// Gives a train its own copies of its materials, so that it can be displaced and flash its lamps alone.
class TrainMaterialHelper : public Component {
    QUARN_OBJECT(TrainMaterialHelper, Component)

public:
    /// For the renderers that are active below it now.
    void CacheMaterials();
    /// Draws the train that far ahead.
    void Displace(float position);
    /// The copy of the material with that instance id, or null.
    Material* GetCachedMaterial(int id) const;
    void DestroyMaterials();

protected:
    void OnStart() override;
    void OnDestroy() override { DestroyMaterials(); }

private:
    struct Copy {
        Ref<Material> source;
        Ref<Material> material;
    };

    Material* CopyOf(Material* source, const std::vector<Copy>& oldCopies);

    std::vector<Copy> _materialCache;
};

}  // namespace Quarn::Corvane
