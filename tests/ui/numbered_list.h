/*
 * Feeds a recycling list with rows whose text is their index, so a test can tell whether a reused
 * row was filled for the right place. AddRowTemplate registers the row that GetElementTemplate
 * later loads, and so has to run first.
 */
#pragma once

#include "engine/canvas/text.h"
#include "engine/resources/resources.h"
#include "ui/framework/lists/recycle_scrolling.h"

namespace Quarn::Corvane {

/// A list whose rows show their index.
class NumberedList : public Tracked, public IRecycleScrollingProvider {
public:
    /// Once, before the first list.
    static void AddRowTemplate() {
        Resources::AddFile(
            "test/row.yaml",
            "Text: {style: ui/text#Body}\nLayoutElement: {preferredHeight: 180}\nUIRecycleScrollingElement: {}");
    }

    NumberedList(Node& canvas, int count) : list(canvas.GetComponentInChildren<UIRecycleScrolling>()), _count(count) {
        // Both members are set by now, so the list may call back into this provider at once.
        list->SetProvider(this);
        list->NotifyNewData();
    }

    int GetNumberOfChildren(UIRecycleScrolling&) override { return _count; }
    Node* GetElementParent(UIRecycleScrolling&, int) override { return list->GetNode()->Find("Rows"); }
    UIRecycleScrollingElement* GetElementTemplate(UIRecycleScrolling&, int) override {
        return Resources::Load<Node>("test/row")->GetComponent<UIRecycleScrollingElement>();
    }
    void BuildElement(UIRecycleScrollingElement& element, int index) override {
        // A recycled row still holds its former index until this overwrites it.
        element.GetComponent<Text>()->SetText(std::to_string(index));
    }

    /// The spare ones included.
    size_t RowsMade() const { return list->GetComponentsInChildren<Text>(true).size(); }
    bool Shows(int index) const {
        // An index outside the slots throws, while a slot without an element counts as not shown.
        const auto& element = list->RecycleScrollingSlots().at(index)->Element;
        return element && element->GetComponent<Text>()->GetText() == std::to_string(index);
    }

    Ref<UIRecycleScrolling> list;

private:
    int _count;
};

}  // namespace Quarn::Corvane
