/*
 * Shows a long list with few elements: there is a light slot for each valid index, but an element
 * is built just for slots inside the safe zone. NotifyNewData creates the slots from the
 * provider's answers, and UpdateRecycleScrolling, run from the late update, frees slots that left
 * the zone before it fills those that entered. Freed elements wait in a pool per template and are
 * taken from there first. The sorted index list _filled ties this together, and FillSlot and
 * FreeSlot are what keep it in step with the slots.
 */
#include "ui/framework/lists/recycle_scrolling.h"

#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/reflection/describe.h"
#include "ui/framework/ui_helpers.h"

namespace Quarn::Corvane {

/// The zone during one pass. It is brought into the space of the slots' parent, which is far cheaper than bringing
/// each slot into the world.
class UIRecycleScrolling::SafeZone {
public:
    SafeZone(RectTransform* zone, bool testsPivotOnly) : _zone(zone), _testsPivotOnly(testsPivotOnly) {}

    bool Contains(const UIRecycleScrollingSlot& slot) {
        // Without a zone each slot counts as in view, so the whole list gets filled.
        if (!_zone) return true;
        const Node& node = *slot.GetNode();
        // The zone is converted again just when the parent changes, so slots that share one cost a
        // single conversion. The result holds for one pass, as scrolling moves the parent against
        // the zone.
        if (std::exchange(_space, node.Parent()) != node.Parent()) {
            _area = UIExtensions::GetLocalRectRelativeTo(*_zone, *_space);
        }
        const Vector2 pivot(node.LocalPosition());
        if (_testsPivotOnly) return _area.Contains(pivot);
        const Rect own = slot.LayoutElement()->GetRectTransform()->GetRect();
        // The slot's rectangle is relative to its pivot. With corners (-50, -20) and (50, 20) and
        // the pivot at (0, -60), it covers y from -80 to -40 in the parent.
        return _area.Overlaps(Rect::FromMinMax(own.Min() + pivot, own.Max() + pivot));
    }

private:
    RectTransform* _zone;
    bool _testsPivotOnly;
    const Node* _space = nullptr;
    Rect _area;
};

QUARN_DESCRIBE(UIRecycleScrollingElement) { QUARN_FIELD(_layoutElement); }

LayoutElement* UIRecycleScrollingElement::LayoutElement() const {
    return _layoutElement ? _layoutElement.Get() : GetComponent<Quarn::LayoutElement>();
}

QUARN_DESCRIBE(UIRecycleScrollingSlot) { QUARN_FIELD(_layoutElement, Required); }

QUARN_DESCRIBE(UIRecycleScrollingRows) {}

const std::vector<Node*>* UIRecycleScrollingRows::ShownChildren() const {
    return List ? List->ShownSlots(*GetNode()) : nullptr;
}

QUARN_DESCRIBE(UIRecycleScrolling) {
    QUARN_FIELD(_scrollRect);
    QUARN_FIELD(_updateMode);
    QUARN_FIELD(_safeZoneRectTransform);
    QUARN_FIELD(_doSimpleSafeZoneCheck);
    QUARN_FIELD(_scrollingSlotTemplate, Required);
    QUARN_FIELD(_ignoreSafeZone);
}

void UIRecycleScrolling::OnCreate() {
    if (!_scrollRect) _scrollRect = GetComponent<ScrollRect>();
}

void UIRecycleScrolling::OnEnable() {
    if (!_scrollRect) return;
    // This just sets a flag, so several scroll events in a frame lead to one pass in the late
    // update. The mode is read when the event comes, not when the listener is added.
    _scrollRect->OnValueChanged.AddListener(
        this, [this] { _isDirty |= _updateMode == UIRecycleScrollingUpdateMode::OnScroll; });
}

void UIRecycleScrolling::OnDisable() {
    if (_scrollRect) _scrollRect->OnValueChanged.RemoveListeners(this);
}

void UIRecycleScrolling::OnLateUpdate() {
    using enum UIRecycleScrollingUpdateMode;
    // With no scroll rect there is no event to wait for, so the list falls back to a pass each
    // frame.
    if (_updateMode == OnScroll && !_scrollRect) _updateMode = OnLateUpdate;
    if (_updateMode == OnLateUpdate || _isDirty) UpdateRecycleScrolling();
}

// An equal count keeps the slots, with the parents they were created under, and refreshes their
// contents. A different count destroys the slots and creates them anew, all of them empty until
// the next pass.
void UIRecycleScrolling::NotifyNewData(bool markAsDirty) {
    if (!_provider) {
        EngineLog::Warning(GetNode()->Path(), "[UIRecycleScrolling] No Provider Set");
        return;
    }
    _isDirty |= markAsDirty;
    const int count = _provider->GetNumberOfChildren(*this);
    if (count == std::ssize(_recycleScrollingSlots)) {
        NotifyDataReordered();
        return;
    }
    CleanupElements(true);
    for (int index = 0; index < count; ++index) {
        // An invalid element still takes a place, as null, so that a position in the vector stays
        // equal to the provider's index. Loops over the slots therefore have to test for null.
        _recycleScrollingSlots.emplace_back(HasValidElement(index) ? CreateSlot(index) : nullptr);
    }
    _slotCount = static_cast<int>(std::ranges::count_if(_recycleScrollingSlots, [](const auto& slot) { return slot; }));
    PutRowsOnSlotParent();
}

// Slots spread over several parents get no rows component, as one list of shown children could not
// describe them. The old component is detached first, so that it stops asking this list.
void UIRecycleScrolling::PutRowsOnSlotParent() {
    if (_rows) std::exchange(_rows, nullptr)->List = nullptr;
    Node* parent = nullptr;
    for (const UIRecycleScrollingSlot* slot : _recycleScrollingSlots) {
        if (!slot) continue;
        if (parent && slot->GetNode()->Parent() != parent) return;
        parent = slot->GetNode()->Parent();
    }
    if (!parent) return;
    _rows = parent->GetOrAddComponent<UIRecycleScrollingRows>();
    _rows->List = this;
    _shownSlotsStale = true;
}

// The answer is null when the parent has a different number of children than there are slots,
// since the list would then not account for all of them. Otherwise it is rebuilt from _filled, in
// index order, after a slot was filled, freed or removed.
const std::vector<Node*>* UIRecycleScrolling::ShownSlots(const Node& parent) {
    if (!_rows || _rows->GetNode() != &parent || parent.ChildCount() != _slotCount) return nullptr;
    if (std::exchange(_shownSlotsStale, false)) {
        _shownSlots.clear();
        for (const int index : _filled) _shownSlots.push_back(_recycleScrollingSlots[index]->GetNode());
    }
    return &_shownSlots;
}

bool UIRecycleScrolling::HasValidElement(int index) {
    if (!_provider->GetElementParent(*this, index)) {
        EngineLog::Warning(GetNode()->Path(), "[UIRecycleScrolling] No valid parent for element {0}", index);
        return false;
    }
    const UIRecycleScrollingElement* elementTemplate = _provider->GetElementTemplate(*this, index);
    if (!elementTemplate || !elementTemplate->LayoutElement()) {
        EngineLog::Warning(GetNode()->Path(), "[UIRecycleScrolling] No valid template for element {0}", index);
        return false;
    }
    return true;
}

UIRecycleScrollingSlot* UIRecycleScrolling::CreateSlot(int index) {
    UIRecycleScrollingSlot* slot = Instantiate(_scrollingSlotTemplate, _provider->GetElementParent(*this, index));
    slot->GetNode()->SetName(fmt::format("RecycleSlot - Item {0}", index));
    SetSlotTemplate(*slot, _provider->GetElementTemplate(*this, index));
    return slot;
}

// The slot takes over the template's layout, so that it holds the right space while it is still
// empty.
void UIRecycleScrolling::SetSlotTemplate(UIRecycleScrollingSlot& slot, UIRecycleScrollingElement* elementTemplate) {
    slot.ElementTemplate = elementTemplate;
    if (elementTemplate && elementTemplate->LayoutElement()) {
        UIExtensions::CopyLayout(*slot.LayoutElement(), *elementTemplate->LayoutElement());
    }
}

void UIRecycleScrolling::NotifyDataReordered() {
    for (int index = 0; index < std::ssize(_recycleScrollingSlots); ++index) {
        UIRecycleScrollingSlot* slot = _recycleScrollingSlots[index];
        if (!slot) continue;
        UIRecycleScrollingElement* elementTemplate = _provider->GetElementTemplate(*this, index);
        const bool wasFilled = slot->IsFilled();
        if (elementTemplate != slot->ElementTemplate) {
            // The old element must go before the template changes, because FreeSlot files it in
            // the pool under the slot's current template. In the other order it would later be
            // handed out for the wrong template.
            FreeSlot(*slot, index);
            SetSlotTemplate(*slot, elementTemplate);
            if (wasFilled) FillSlot(*slot, index);
        } else if (wasFilled) {
            _provider->BuildElement(*slot->Element, index);
        }
    }
}

void UIRecycleScrolling::RefreshElements() {
    // A copy is walked, so that changes to _filled while the provider builds do not disturb the
    // loop.
    for (const int index : std::vector(_filled)) {
        const UIRecycleScrollingSlot* slot = _recycleScrollingSlots[index];
        if (slot && slot->IsFilled()) _provider->BuildElement(*slot->Element, index);
    }
}

// From the last, so that each slot goes from the end of its parent's children.
void UIRecycleScrolling::CleanupElements(bool cleanupSlots) {
    for (auto index = static_cast<int>(std::ssize(_recycleScrollingSlots)) - 1; index >= 0; --index) {
        if (cleanupSlots) {
            RemoveSpecificSlot(index);
        } else if (UIRecycleScrollingSlot* slot = _recycleScrollingSlots[index]) {
            FreeSlot(*slot, index);
        }
    }
    if (cleanupSlots) {
        _recycleScrollingSlots.clear();
        _slotCount = 0;
    }
}

void UIRecycleScrolling::RemoveSpecificSlot(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= std::ssize(_recycleScrollingSlots)) return;
    UIRecycleScrollingSlot* slot = _recycleScrollingSlots[slotIndex];
    if (!slot) return;
    // Freeing moves the element out from under the slot and into the pool. Otherwise it would be
    // destroyed along with the slot.
    FreeSlot(*slot, slotIndex);
    _recycleScrollingSlots[slotIndex] = nullptr;
    --_slotCount;
    _shownSlotsStale = true;
    slot->GetNode()->SetActive(false);
    Destroy(slot->GetNode());
}

void UIRecycleScrolling::UpdateRecycleScrolling() {
    if (!_provider) return;
    // A list that is scaled away, as at the start of a transition, cannot tell what will be in view.
    const Vector3 scale = GetNode()->LossyScale();
    // A pass at zero scale is put off rather than lost: the flag stays set, and the next late
    // update tries again.
    _isDirty = scale.x == 0.0f || scale.y == 0.0f;
    if (_isDirty) return;

    Layout::Flush();  // New slots would all lie in one place.
    SafeZone zone(_ignoreSafeZone ? nullptr : _safeZoneRectTransform.Get(), _doSimpleSafeZoneCheck);
    // Freeing comes before filling, so that elements that leave at one end can be used again at
    // the other in the same pass. The indices are copied because FreeSlot erases from _filled.
    for (const int index : std::vector(_filled.rbegin(), _filled.rend())) {
        UIRecycleScrollingSlot* slot = _recycleScrollingSlots.at(index);
        if (slot && slot->IsFilled() && !zone.Contains(*slot)) FreeSlot(*slot, index);
    }
    const auto count = static_cast<int>(std::ssize(_recycleScrollingSlots));
    // With nothing filled, as after new slots or a jump past all that was in view, there is no
    // neighbour to start from and each slot is tested.
    if (_filled.empty()) {
        for (int index = 0; index < count; ++index) FillInZone(zone, index);
        return;
    }
    // What is in view follows on from what was, so only the neighbours of the filled slots need a look.
    const int first = _filled.front();
    const int last = _filled.back();
    // Gaps between the filled slots are tested without an early stop, as a slot there may have
    // been emptied or skipped.
    for (int index = first + 1; index < last; ++index) FillInZone(zone, index);
    for (int index = first - 1; index >= 0; --index) {
        const UIRecycleScrollingSlot* slot = _recycleScrollingSlots[index];
        // The walk ends at the first slot outside the zone, which relies on slots lying in index
        // order; a null slot does not end it. If 4 to 7 were filled and 4 has just been freed,
        // this stops at 4, while the walk below fills 8 and stops at 9 if that is out of view.
        if (slot && !zone.Contains(*slot)) break;
        FillInZone(zone, index);
    }
    for (int index = last + 1; index < count; ++index) {
        const UIRecycleScrollingSlot* slot = _recycleScrollingSlots[index];
        if (slot && !zone.Contains(*slot)) break;
        FillInZone(zone, index);
    }
}

void UIRecycleScrolling::FillInZone(SafeZone& zone, int index) {
    UIRecycleScrollingSlot* slot = _recycleScrollingSlots[index];
    if (slot && !slot->IsFilled() && zone.Contains(*slot)) FillSlot(*slot, index);
}

UIRecycleScrollingElement* UIRecycleScrolling::TakeElement(const UIRecycleScrollingElement* elementTemplate,
                                                           Node* parent) {
    auto& spares = _spareElements[elementTemplate];
    // Spares can be destroyed while they wait, and their references then compare equal to null.
    std::erase(spares, nullptr);
    if (spares.empty()) return Instantiate(elementTemplate, parent);
    UIRecycleScrollingElement* element = spares.back();
    spares.pop_back();
    element->GetNode()->SetParent(parent, false);
    element->GetNode()->SetActive(true);
    return element;
}

void UIRecycleScrolling::FillSlot(UIRecycleScrollingSlot& slot, int index) {
    UIRecycleScrollingElement* elementTemplate = _provider->GetElementTemplate(*this, index);
    if (!elementTemplate) return;
    // The provider may name another template since the slot was set up. The slot has to match
    // before it gets its element, as FreeSlot picks the pool by it.
    if (elementTemplate != slot.ElementTemplate) SetSlotTemplate(slot, elementTemplate);
    UIRecycleScrollingElement* element = TakeElement(elementTemplate, slot.GetNode());
    slot.Element = element;
    RectTransform::Of(element->GetNode())->Stretch();
    // One-time setup belongs to the element and not to the slot, so a reused element skips it and
    // just gets built with the new index.
    if (!std::exchange(element->IsInitialized, true)) element->InitializeElement();
    _provider->BuildElement(*element, index);
    element->GetNode()->SetActive(true);
    // Inserted in rising order and without duplicates; the binary searches and the use of the
    // first and last entry as the filled range depend on it.
    if (const auto place = std::ranges::lower_bound(_filled, index); place == _filled.end() || *place != index) {
        _filled.insert(place, index);
    }
    _shownSlotsStale = true;
}

void UIRecycleScrolling::FreeSlot(UIRecycleScrollingSlot& slot, int index) {
    // The slot lets go of its element first, so a second call for the same slot returns early and
    // cannot put one element into the pool twice.
    UIRecycleScrollingElement* element = std::exchange(slot.Element, nullptr);
    if (!element) return;
    if (const auto found = std::ranges::lower_bound(_filled, index); found != _filled.end() && *found == index) {
        _filled.erase(found);
    }
    _shownSlotsStale = true;
    element->CleanupElement();
    element->GetNode()->SetActive(false);
    element->GetNode()->SetParent(GetNode(), false);
    _spareElements[slot.ElementTemplate].emplace_back(element);
}

}  // namespace Quarn::Corvane
