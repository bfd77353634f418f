/*
 * Finds the nodes on a model that are registered for a kind of place, by a linear search that
 * compares types through SameKey. A null type gives an empty result without a warning.
 */
#include "presentation/menu/model_attach_points.h"

#include "engine/core/log.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ModelAttachPointType) {}

QUARN_DESCRIBE_VALUE(ModelAttachPoint) {
    QUARN_FIELD(Type, Required);
    QUARN_FIELD(Transform, Required);
}

QUARN_DESCRIBE(ModelAttachPoints) { QUARN_FIELD(_attachPoints); }

Node* ModelAttachPoints::GetAttachPoint(const ModelAttachPointType* type) const {
    if (!type) return nullptr;
    for (const ModelAttachPoint& point : _attachPoints) {
        if (SameKey(point.Type, type)) return point.Transform;
    }
    EngineLog::Warning("Character", "Failed to find attachpoint for type \"{}\"", type->Name());
    return nullptr;
}

std::vector<Node*> ModelAttachPoints::GetAttachPoints(const ModelAttachPointType* type) const {
    if (!type) return {};
    std::vector<Node*> found;
    // Keeps the order of the list. With back at A, hand at B and hand at C, a hand gives B and C
    // here, while GetAttachPoint gives B alone.
    for (const ModelAttachPoint& point : _attachPoints) {
        if (SameKey(point.Type, type)) found.push_back(point.Transform);
    }
    if (found.empty()) EngineLog::Warning("Character", "Failed to find attachpoints for type '{0}'", type->Name());
    return found;
}

}  // namespace Quarn::Corvane
