/*
 * Places a menu model by the offset its provider lists for a screen slot, and records which offset
 * was used.
 */
#include "presentation/menu/model_offsets.h"

#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(MenuModelTransformOffset) {
    QUARN_FIELD(_placement);
    QUARN_FIELD(_position);
    QUARN_FIELD(_rotation);
    QUARN_FIELD(_scale);
    QUARN_FIELD(_useScale);
}

void MenuModelTransformOffset::TryToApplyOffset(const IModelOffsetProvider& provider, MenuModelPlacement placement,
                                                Node& model) {
    const auto offsets = provider.Offsets();
    // The search stops at the first match, so a second entry for the same slot has no effect. None
    // is looked up like the other slots, and it is what an entry holds by default.
    const auto found = std::ranges::find(offsets, placement, &MenuModelTransformOffset::Placement);
    if (found != offsets.end()) found->Apply(model);
}

void MenuModelTransformOffset::Apply(Node& model) const {
    // Position and rotation are overwritten, while the scale changes only if the offset asks for
    // it.
    model.SetLocalPose(_position, Math::FromEuler(_rotation), _useScale ? _scale : model.LocalScale());
}

QUARN_DESCRIBE(MenuModelOffsetSync) {
    QUARN_FIELD(_sync);
    QUARN_FIELD(_offsetObject);
    QUARN_FIELD(_containerObject);
}

void MenuModelOffsetSync::LinkToOffsetObject(const MenuModelTransformOffset& offsetObject, Object* containerObject) {
    // Stores a copy, so later edits to the provider's offset don't show up here.
    _offsetObject = offsetObject;
    _containerObject = containerObject;
}

}  // namespace Quarn::Corvane
