#pragma once

#include <span>

#include "engine/reflection/enum.h"
#include "engine/scene/component.h"

namespace Quarn::Corvane {

/// The slot of a screen in which a model is shown.
QUARN_ENUM(MenuModelPlacement, None, PromotionPopup_ThreeItems, ShopGrid, FeaturedCityPopup, DailyEvent,
           PromotionPopup_WelcomePack, ShopWidget_BundleWithHighlight, ShopWidget_smallSingleCharacter,
           ShopWidget_smallSingleHoverboard, NotEnoughEventCoins, RewardContainer, CalendarMegaReward,
           SeasonToken_Generic = 30, SeasonToken_Shop = 31);

class IModelOffsetProvider;

/// The local pose of a model in one slot. It replaces the model's own.
struct MenuModelTransformOffset {
    QUARN_VALUE(MenuModelTransformOffset)

    /// Applies the provider's first offset for that slot, if it has one.
    static void TryToApplyOffset(const IModelOffsetProvider& provider, MenuModelPlacement placement, Node& model);

    MenuModelPlacement Placement() const { return _placement; }
    void Apply(Node& model) const;

private:
    MenuModelPlacement _placement = MenuModelPlacement::None;
    Vector3 _position{0.0f};
    Vector3 _rotation{0.0f};
    Vector3 _scale{1.0f};
    bool _useScale = false;
};

class IModelOffsetProvider {
public:
    virtual ~IModelOffsetProvider() = default;
    virtual std::span<const MenuModelTransformOffset> Offsets() const = 0;
};

/// Notes which offset, of which asset or template, the model beside it was placed by.
class MenuModelOffsetSync : public Component {
    QUARN_OBJECT(MenuModelOffsetSync, Component)

public:
    void LinkToOffsetObject(const MenuModelTransformOffset& offsetObject, Object* containerObject);

private:
    bool _sync = false;
    MenuModelTransformOffset _offsetObject;
    Ref<Object> _containerObject;
};

}  // namespace Quarn::Corvane
