#pragma once

#include "engine/scene/component.h"

namespace Quarn {
class Image;
class Sprite;
}  // namespace Quarn

namespace Quarn::Corvane {

class UIItemVisualsSystem;

/// The base of images whose sprite code picks.
class DynamicImage : public Component {
    QUARN_OBJECT(DynamicImage, Component)

public:
    /// Keeps the function, for `UpdateImage`.
    void SetSprite(std::function<Sprite*()> spriteGetter);
    void UpdateImage();

protected:
    /// An override calls this first.
    void OnEnable() override;

    bool _setAtRuntime = false;  ///< Set by a subclass once code has replaced the sprite that content asked for.
    Ref<Image> _image;           ///< The one beside this unless another is given.
    Ref<UIItemVisualsSystem> _itemVisualsSystem;

private:
    void FindReferences();

    std::function<Sprite*()> _spriteGetter;
};

}  // namespace Quarn::Corvane
