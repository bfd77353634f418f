#pragma once

#include "engine/canvas/ui_component.h"
#include "engine/reflection/enum.h"

namespace Quarn {
class LayoutElement;
class RectTransform;
class ScrollRect;
}  // namespace Quarn

namespace Quarn::Corvane {

class UIRecycleScrolling;

/// The base of a list's rows and cells. One instance shows many items in its life.
class UIRecycleScrollingElement : public Component {
    QUARN_OBJECT(UIRecycleScrollingElement, Component)

public:
    /// Gives the size of its slot. It is the one beside this unless another is given.
    Quarn::LayoutElement* LayoutElement() const;

    /// Once, before the instance is first built.
    virtual void InitializeElement() {}
    /// Each time that it leaves a slot.
    virtual void CleanupElement() {}

    bool IsInitialized = false;

private:
    Ref<Quarn::LayoutElement> _layoutElement;
};

/// Holds an item's place in the layout, whether or not the item is on screen.
class UIRecycleScrollingSlot : public Component {
    QUARN_OBJECT(UIRecycleScrollingSlot, Component)

public:
    Quarn::LayoutElement* LayoutElement() const { return _layoutElement; }
    bool IsFilled() const { return Element != nullptr; }

    Ref<UIRecycleScrollingElement> ElementTemplate;
    Ref<UIRecycleScrollingElement> Element;

private:
    Ref<Quarn::LayoutElement> _layoutElement;
};

/// The items of a list. It must be `Tracked`, as a component is.
class IRecycleScrollingProvider {
public:
    virtual ~IRecycleScrollingProvider() = default;

    virtual int GetNumberOfChildren(UIRecycleScrolling& list) = 0;
    /// The node with the layout group in which the item goes.
    virtual Node* GetElementParent(UIRecycleScrolling& list, int index) = 0;
    virtual UIRecycleScrollingElement* GetElementTemplate(UIRecycleScrolling& list, int index) = 0;
    virtual void BuildElement(UIRecycleScrollingElement& element, int index) = 0;
};

/// Put by a list on the parent of its slots, so that the canvas draws and hits only the slots that hold an element.
class UIRecycleScrollingRows : public UIComponent {
    QUARN_OBJECT(UIRecycleScrollingRows, UIComponent)

public:
    const std::vector<Node*>* ShownChildren() const override;

    Ref<UIRecycleScrolling> List;
};

/// When a list looks for items that came into view. It also does so after `NotifyNewData(true)`.
QUARN_ENUM(UIRecycleScrollingUpdateMode, OnScroll, OnLateUpdate, Manual);

/// A list in which every item has an empty slot, and only the slots inside the safe zone hold an element.
/// It keeps its spare elements to itself, so they go with the screen and no other list loses any.
class UIRecycleScrolling : public Component {
    QUARN_OBJECT(UIRecycleScrolling, Component)

public:
    using Slots = std::vector<Ref<UIRecycleScrollingSlot>>;

    void SetProvider(IRecycleScrollingProvider* provider) { _provider = provider; }
    /// Makes new slots when the count has changed. `markAsDirty` has them filled in this frame.
    void NotifyNewData(bool markAsDirty = true);
    /// Keeps the slots, and builds the shown elements again from their items and templates.
    void NotifyDataReordered();
    /// Builds the shown elements again.
    void RefreshElements();
    /// Frees every element, and with `cleanupSlots` the slots too.
    void CleanupElements(bool cleanupSlots);
    /// Takes one item out of the layout. The others keep their indices.
    void RemoveSpecificSlot(int slotIndex);
    /// Frees and fills now, as after a jump.
    void UpdateRecycleScrolling();

    /// By item; null for one that was removed or has no parent or template.
    const Slots& RecycleScrollingSlots() const { return _recycleScrollingSlots; }
    /// The filled slots in their order, while they and only they are the children of that node; else null.
    const std::vector<Node*>* ShownSlots(const Node& parent);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    class SafeZone;

    bool HasValidElement(int index);
    UIRecycleScrollingSlot* CreateSlot(int index);
    static void SetSlotTemplate(UIRecycleScrollingSlot& slot, UIRecycleScrollingElement* elementTemplate);
    void FillSlot(UIRecycleScrollingSlot& slot, int index);
    void FreeSlot(UIRecycleScrollingSlot& slot, int index);
    void FillInZone(SafeZone& zone, int index);
    void PutRowsOnSlotParent();
    UIRecycleScrollingElement* TakeElement(const UIRecycleScrollingElement* elementTemplate, Node* parent);

    Ref<ScrollRect> _scrollRect;  ///< The one beside this unless another is given.
    UIRecycleScrollingUpdateMode _updateMode = UIRecycleScrollingUpdateMode::OnScroll;
    Ref<RectTransform> _safeZoneRectTransform;
    bool _doSimpleSafeZoneCheck = true;  ///< Tests only a slot's pivot, instead of its rectangle.
    Ref<UIRecycleScrollingSlot> _scrollingSlotTemplate;
    bool _ignoreSafeZone = false;

    Ref<IRecycleScrollingProvider> _provider;
    Slots _recycleScrollingSlots;
    std::unordered_map<const UIRecycleScrollingElement*, std::vector<Ref<UIRecycleScrollingElement>>> _spareElements;
    bool _isDirty = false;

    std::vector<int> _filled;  ///< The indices of the filled slots, in order.
    int _slotCount = 0;        ///< Those that are not null.
    Ref<UIRecycleScrollingRows> _rows;
    std::vector<Node*> _shownSlots;
    bool _shownSlotsStale = true;
};

}  // namespace Quarn::Corvane
