/*
 * Keeps a sprite getter and puts its result on an `Image`, both when the getter is set and at each
 * later `UpdateImage`. References are looked up only while empty, so an image that content
 * assigned is kept.
 */
#include "ui/framework/effects/dynamic_image.h"

#include "assets/item_visuals_system.h"
#include "engine/canvas/image.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(DynamicImage) { QUARN_FIELD(_image); }

void DynamicImage::OnEnable() { FindReferences(); }

void DynamicImage::FindReferences() {
    if (!_itemVisualsSystem) _itemVisualsSystem = SystemProvider::GetSystem<UIItemVisualsSystem>();
    if (!_image) _image = GetComponent<Image>();
}

void DynamicImage::SetSprite(std::function<Sprite*()> spriteGetter) {
    _spriteGetter = std::move(spriteGetter);
    UpdateImage();
}

void DynamicImage::UpdateImage() {
    FindReferences();  // Banners and list rows are filled before they are first shown.
    // An empty getter clears the sprite, which is how a subclass blanks the image.
    if (_image) _image->SetSprite(_spriteGetter ? _spriteGetter() : nullptr);
}

}  // namespace Quarn::Corvane
