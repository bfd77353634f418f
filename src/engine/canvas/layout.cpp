/*
 * Collects nodes whose layout changed and rebuilds them during the Layout phase of the frame or on
 * an explicit Flush. MarkDirty climbs to the outermost node that the change can affect and queues
 * it. Rebuild then works downwards from there, sizing the root if it fits its content and letting
 * each LayoutGroup place its children. Sizes come from Layout::Measure, which merges what the
 * components of a node ask for by priority.
 */
#include "engine/canvas/layout.h"

#include <algorithm>
#include <climits>

#include "engine/reflection/describe.h"
#include "engine/scene/application.h"

namespace Quarn {
namespace {

/// One layout can resize what another depends on; more rounds than this mean that they chase each other.
constexpr int MostRounds = 16;

LayoutGroup* GroupOn(const Node* node) {
    auto* group = node ? node->GetComponent<LayoutGroup>() : nullptr;
    return group && group->Enabled() ? group : nullptr;
}

bool IgnoresLayout(const Node& node) {
    return std::ranges::any_of(node.Components(), [](Component* component) {
        if (!component->Enabled() || !component->GetType().IsA(LayoutElement::StaticType())) return false;
        return static_cast<LayoutElement*>(component)->IgnoreLayout();
    });
}

int Depth(const Node* node) { return node ? Depth(node->Parent()) + 1 : 0; }

/// Places the node's children, and theirs for as long as one group follows another.
void ArrangeBelow(const Node& node, Axis axis) {
    LayoutGroup* group = GroupOn(&node);
    if (!group) return;
    // The children are placed before the descent, so an inner group divides a size that its parent
    // has already set.
    group->ArrangeChildren(axis);
    for (int i = 0; i < node.ChildCount(); ++i) {
        const Node& child = *node.Child(i);
        if (child.ActiveSelf() && !IgnoresLayout(child)) ArrangeBelow(child, axis);
    }
}

void Rebuild(const Node& root) {
    auto* rect = root.GetComponent<RectTransform>();
    if (!rect || !root.ActiveInHierarchy()) return;
    // The whole tree is finished on X before Y starts, so anything whose height depends on its
    // width measures against the new width.
    for (Axis axis : {AxisX, AxisY}) {
        if (rect->FitsContent(axis)) rect->Arrange(axis, Layout::Measure(*rect, axis).preferred);
        ArrangeBelow(root, axis);
    }
}

/// The outermost nodes of the layouts that changed.
class LayoutQueue : public Tracked {
public:
    LayoutQueue() { Application::Current().Phase(FramePhase::Layout).AddListener(this, &LayoutQueue::Flush); }

    void Add(Node* root) {
        // A node that waits already is not added again, so many changes in one frame cost one
        // rebuild.
        if (std::ranges::find(_waiting, root) == _waiting.end()) _waiting.emplace_back(root);
    }

    void Flush() {
        // A flush called from within a rebuild returns at once. What was queued meanwhile is
        // handled by a later round of the outer loop, or by the next flush once the rounds are
        // used up.
        if (std::exchange(_isFlushing, true)) return;
        for (int round = 0; round < MostRounds && !_waiting.empty(); ++round) {
            // Rebuilding may call Add, which then fills the other vector and leaves the one being
            // iterated alone.
            std::swap(_waiting, _running);
            // Outer layouts first, as they size the inner ones.
            std::ranges::sort(_running, {}, [](const Ref<Node>& root) { return Depth(root); });
            for (const Ref<Node>& root : _running) {
                // Checked again because things may have changed since the node was queued: it may
                // be gone, or a group above may now arrange it.
                if (root && !Layout::IsArranged(*root)) Guarded([&] { Rebuild(*root); });
            }
            _running.clear();
        }
        _isFlushing = false;
    }

private:
    std::vector<Ref<Node>> _waiting;
    std::vector<Ref<Node>> _running;
    bool _isFlushing = false;
};

/// Keeps the value with the highest priority, and of several with that priority the largest.
struct Choice {
    float value = 0.0f;
    int priority = INT_MIN;

    void Offer(float offered, int offeredPriority) {
        // A negative offer means no opinion and leaves the choice as it was. Offers of 50 and 80
        // at priority 0 give 80, and a later 30 at priority 1 replaces it.
        if (offered < 0.0f || offeredPriority < priority) return;
        value = offeredPriority > priority ? offered : std::max(value, offered);
        priority = offeredPriority;
    }
};

}  // namespace

void Layout::MarkDirty(Node* node) {
    if (!node || !node->ActiveInHierarchy() || Application::Current().IsQuitting()) return;
    while (IsArranged(*node)) node = node->Parent();
    // Arranged nodes hand the change to their parent, so the climb ends at the outermost group, or
    // at the node itself if no group places it. A node that neither fits its content nor has a
    // group has nothing to rebuild and is not queued.
    const auto* rect = node->GetComponent<RectTransform>();
    const bool fits = rect && (rect->FitsContent(AxisX) || rect->FitsContent(AxisY));
    if (fits || GroupOn(node)) Service<LayoutQueue>().Add(node);
}

void Layout::MarkChildrenChanged(Node* node) {
    const auto* rect = node ? node->GetComponent<RectTransform>() : nullptr;
    const bool fits = rect && (rect->FitsContent(AxisX) || rect->FitsContent(AxisY));
    // Without a group or a size that fits its content, the node does not depend on its children,
    // so their change stops here and does not climb.
    if (fits || GroupOn(node)) MarkDirty(node);
}

void Layout::RebuildNow(Node* node) {
    // Every rectangle is marked because groups below may be separate layouts with roots of their
    // own. The flush then runs everything that waits, including layouts elsewhere.
    node->ForEachInChildren<RectTransform>([](RectTransform& rect) { MarkDirty(rect.GetNode()); });
    Flush();
}

void Layout::Flush() { Service<LayoutQueue>().Flush(); }

LayoutSize Layout::Measure(RectTransform& rect, Axis axis) {
    Choice min;
    Choice preferred;
    Choice flexible;
    const std::optional<float> ownSize = rect.OwnSize(axis);
    for (Component* component : rect.GetNode()->Components()) {
        UIComponent* element = UIComponent::IfLive(component);
        // When the rectangle has a size of its own, components with a negative priority, such as
        // an Image at -3, have no say.
        if (!element || (ownSize && element->LayoutPriority() < 0)) continue;
        const LayoutSize size = element->Measure(axis);
        min.Offer(size.min, element->LayoutPriority());
        preferred.Offer(size.preferred, element->LayoutPriority());
        flexible.Offer(size.flexible, element->LayoutPriority());
    }
    if (ownSize) {
        // The own size competes at priority 0: a larger offer at 0 beats it, and so does any
        // non-negative offer of a higher priority. The result then serves as a minimum too, so a
        // group does not squeeze the node below it.
        preferred.Offer(*ownSize, 0);
        min.Offer(preferred.value, 0);
    }
    // The preferred size is raised to the minimum: a minimum of 120 with a preferred 100 yields
    // 120 for both.
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

// A node without a parent is not arranged, which is what ends the climb in MarkDirty.
bool Layout::IsArranged(const Node& node) { return GroupOn(node.Parent()) && !IgnoresLayout(node); }

QUARN_DESCRIBE(LayoutElement) {
    QUARN_FIELD(_ignoreLayout);
    QUARN_FIELD(_minWidth);
    QUARN_FIELD(_minHeight);
    QUARN_FIELD(_preferredWidth);
    QUARN_FIELD(_preferredHeight);
    QUARN_FIELD(_flexibleWidth);
    QUARN_FIELD(_flexibleHeight);
    QUARN_FIELD(_layoutPriority);
}

LayoutSize LayoutElement::Measure(Axis axis) {
    if (axis == AxisX) return {_minWidth, _preferredWidth, _flexibleWidth};
    return {_minHeight, _preferredHeight, _flexibleHeight};
}

void LayoutElement::OnFieldsChanged() {
    SetLayoutDirty();
    // The parent's group must also close the gap of a node that it now ignores.
    if (GroupOn(GetNode()->Parent())) Layout::MarkDirty(GetNode()->Parent());
}

void LayoutElement::OnEnable() {
    UIComponent::OnEnable();
    // Enabling can change whether the node is ignored, so it has to tell the parent's group just
    // as an edited field does.
    OnFieldsChanged();
}

}  // namespace Quarn
