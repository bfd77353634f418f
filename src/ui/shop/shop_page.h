#pragma once

#include "engine/core/routine.h"
#include "engine/reflection/enum.h"
#include "ui/framework/lists/recycle_scrolling.h"
#include "ui/framework/navigation/tabbed_slice.h"
#include "ui/shop/shop_widgets.h"

namespace Quarn {
class AnimatorController;
class Camera;
}  // namespace Quarn

namespace Quarn::Corvane {

struct InGameNotificationInstance;
class MenuCharacter;
class RenderImage;
class ScrollListSnapping;
class ViewportCatcher;
struct ShopLayoutData;
struct ShopPagePlaces;

QUARN_ENUM(UnloadBehaviour, DontUnload, UnloadOnDisable, UnloadOnDestroy);

/// A tab of the shop, which may show a character beside its content.
class StorePanel : public TabbedPanel {
    QUARN_OBJECT(StorePanel, TabbedPanel)

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnOutfitLoadSuccess();

    Ref<RenderImage> _renderImage;
    Ref<MenuCharacter> _menuCharacter;  ///< None: no character.
    Ref<AnimatorController> _decorationAnimator;
    std::string _characterBundle;
    std::string _outfitId = "default";
    UnloadBehaviour _unloadCharacterBehaviour = UnloadBehaviour::DontUnload;
};

/// What a page knows of one entry that it shows.
struct ShopWidgetInfo {
    Ref<Node> Parent;  ///< A layout group, or the page's root.
    Ref<ShopWidget> WidgetTemplate;
    std::shared_ptr<ShopWidgetData> Data;
    std::shared_ptr<InGameNotificationInstance> InGameNotificationInstance;  ///< The entry's badge, or none.
    Ref<Corvane::ViewportCatcher> ViewportCatcher;
};

/// A page built from a layout of the game data: layout groups holding widgets, of which only those in view exist.
/// It is built again when the game data is reloaded; in between, entries can only lose their slots. It opens on the
/// first entry with a new badge, or, back from a view on top such as a purchase's rewards, where the player left it.
class ShopScrollablePanel : public StorePanel, public IRecycleScrollingProvider {
    QUARN_OBJECT(ShopScrollablePanel, StorePanel)

public:
    void BuildShopPage();
    /// Re-checks every entry: those that no longer qualify lose their slots, and the rest refresh.
    virtual void HandleOnRefreshShop();
    /// The page's answer to a widget that hid itself.
    void OnWidgetVisibilityUpdate(ShopWidget& widget);
    void HideEmptyLayoutGroups();
    /// The first entry whose badge is unseen; -1 for none.
    int FindSnapToPosition() const;

    const std::vector<ShopWidgetInfo>& WidgetInfo() const { return _widgetInfo; }
    UIRecycleScrolling* RecycleScrolling() const { return _recycleScrolling; }

    // IRecycleScrollingProvider
    int GetNumberOfChildren(UIRecycleScrolling& list) override;
    Node* GetElementParent(UIRecycleScrolling& list, int index) override;
    UIRecycleScrollingElement* GetElementTemplate(UIRecycleScrolling& list, int index) override;
    void BuildElement(UIRecycleScrollingElement& element, int index) override;

protected:
    /// Never null.
    virtual const std::vector<std::shared_ptr<ShopLayoutData>>& GetLayoutData() const = 0;
    virtual void AddShopWidget(Node* parent, const std::shared_ptr<ShopWidgetData>& data);
    Node* AddShopLayoutGroup(const std::string& layout);
    void SetCorrectSiblingOrder();
    /// A slot whose widget's height follows what it shows takes the height that the template expects.
    void SizeSlots();
    /// A slot takes the name of its product, or else of its promotion or widget, so that it can be told apart.
    void NameSlots();
    Routine Snap(Ref<Node> element);

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    Ref<ScrollListSnapping> _scrollListSnapping;
    Ref<Node> _panelRoot;
    Ref<UIRecycleScrolling> _recycleScrolling;
    Ref<Camera> _renderCamera;
    Ref<Camera> _orthoCamera;
    Ref<ShopLayoutGroupCollection> _shopLayoutGroupCollection;
    Ref<ShopWidgetCollection> _shopWidgetCollection;
    Ref<Node> _modelRoot;
    std::vector<Ref<Node>> _shopLayoutGroups;
    std::vector<ShopWidgetInfo> _widgetInfo;  ///< By slot.
    ShopWidget::ViewportCallback _onHandleViewportChange;

private:
    /// The content of the page's list, or none.
    RectTransform* ListContent() const;
    void RememberPlace();
    /// The screen's state outlives the page, which is built anew when the screen comes back.
    std::shared_ptr<ShopPagePlaces> Places(bool create) const;

    Ref<Slice> _parentSlice;
};

/// The store tab.
class ShopPanel : public ShopScrollablePanel {
    QUARN_OBJECT(ShopPanel, ShopScrollablePanel)

protected:
    const std::vector<std::shared_ptr<ShopLayoutData>>& GetLayoutData() const override;
};

/// The shop opens on the offers unless only the store has something new.
class ShopNavigationContext : public TabbedNavigationContext {
    QUARN_OBJECT(ShopNavigationContext, TabbedNavigationContext)

public:
    std::shared_ptr<StateInfo> GetStateInfo() const override;
    int GetDefaultIndex() const;

private:
    int _offersIndex = 0;
    int _storeIndex = 1;
};

}  // namespace Quarn::Corvane
