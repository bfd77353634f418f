#include "foundation/scene/cache_behavior.h"

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(CacheBehavior) {}

Component* CacheBehavior::Cached(const TypeInfo& type) {
    for (auto& [cachedType, sibling] : _siblings) {
        if (cachedType != &type) continue;
        if (!sibling) sibling = GetNode()->GetComponent(type);
        return sibling;
    }
    return _siblings.emplace_back(&type, GetNode()->GetComponent(type)).second;
}

}  // namespace Quarn::Corvane
