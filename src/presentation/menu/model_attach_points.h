#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "foundation/systems/key_config_asset.h"

namespace Quarn::Corvane {

/// A kind of place on a model, such as the back or a hand.
class ModelAttachPointType : public KeyConfigAsset {
    QUARN_OBJECT(ModelAttachPointType, KeyConfigAsset)
};

struct ModelAttachPoint {
    QUARN_VALUE(ModelAttachPoint)

    Ref<ModelAttachPointType> Type;
    Ref<Node> Transform;
};

/// The places on a model where props and effects go. Asking for a type that it lacks logs a warning.
class ModelAttachPoints : public Component {
    QUARN_OBJECT(ModelAttachPoints, Component)

public:
    /// The first of that type, or null.
    Node* GetAttachPoint(const ModelAttachPointType* type) const;
    std::vector<Node*> GetAttachPoints(const ModelAttachPointType* type) const;

private:
    std::vector<ModelAttachPoint> _attachPoints;
};

}  // namespace Quarn::Corvane
