#pragma once

#include "engine/scene/component.h"
#include "ui/framework/tooltips/tooltip_data.h"

namespace Quarn {
class Animation;
class CanvasGroup;
class RectTransform;
}  // namespace Quarn

namespace Quarn::Corvane {

class RichTextLocalized;
class UITimeIndicator;

/// The root of a tooltip. Instances are pooled, so `Initialize` sets all that a showing needs.
class TooltipTemplate : public Component {
    QUARN_OBJECT(TooltipTemplate, Component)

public:
    /// Throws for data of another kind than the template's.
    virtual void Initialize(std::shared_ptr<TooltipData> data) = 0;
    virtual std::string ContextName() const = 0;
    virtual std::string TooltipId() const = 0;
    virtual TooltipLocation Location() const = 0;
    virtual void OnTooltipClicked() {}

    /// Moves into the container at the end of the frame, keeping its place on screen, and is hidden with it.
    void ReParentTo(Node* parent);
    void HideMe();

protected:
    void OnDisable() override;

private:
    friend class TooltipParentContainerBehaviour;

    Routine MoveIntoContainer();

    Ref<Node> _container;
};

/// A tooltip that shows data of the kind `T`.
template <class T, class BaseClass = TooltipTemplate>
class SimpleTooltip : public BaseClass {
public:
    void Initialize(std::shared_ptr<Corvane::TooltipData> data) override {
        TooltipData = std::dynamic_pointer_cast<T>(data);
        if (!TooltipData) throw std::invalid_argument("The tooltip " + this->Name() + " got no data of its kind.");
        OnInitialize(TooltipData);
    }

    std::string ContextName() const override { return TooltipData ? TooltipData->ContextName : std::string(); }
    std::string TooltipId() const override { return TooltipData ? TooltipData->Id : std::string(); }
    TooltipLocation Location() const override { return TooltipLocation::Other; }

protected:
    virtual void OnInitialize(const std::shared_ptr<T>& data) = 0;

    std::shared_ptr<T> TooltipData;
};

/// For a tooltip that a control makes for itself, such as the list of an item's multipliers: once its layout has
/// settled, it moves to the front of the layer that it is drawn in, keeping its place, and slides inside the screen.
class TooltipInSightBehaviour : public Component {
    QUARN_OBJECT(TooltipInSightBehaviour, Component)

protected:
    void OnEnable() override;

private:
    Routine Settle();

    float _margin = 40.0f;  ///< Canvas units kept from the sides of the screen.
};

/// Where the arrow sits on the bubble for one anchor.
struct TooltipArrowAnchorPosition {
    QUARN_VALUE(TooltipArrowAnchorPosition)

    TooltipArrowAnchor Anchor = TooltipArrowAnchor::TopLeft;
    float PositionX = 0.0f;
    float MultiplierY = 0.0f;  ///< In half heights of the bubble.
    float Rotation = 0.0f;     ///< Degrees.
};

/// A bubble with a text, and an arrow whose tip is on the node's origin.
class TooltipBubble : public TooltipTemplate {
    QUARN_OBJECT(TooltipBubble, TooltipTemplate)

public:
    void OnTooltipClicked() override;
    /// Does nothing for an anchor that the template has no position for.
    void SetAnchorPoint(TooltipArrowAnchor anchor);
    Vector2 GetArrowOffset(TooltipArrowAnchor anchor) const;

protected:
    /// Keeps the bubble invisible until its layout has settled.
    void ShowBubble(std::shared_ptr<GenericTooltipData> data);

private:
    /// Canvas units that a bubble keeps from the sides of the screen.
    static constexpr float ScreenMargin = 40.0f;
    /// Canvas units from the side of the bubble to its arrow's middle, at the least.
    static constexpr float ArrowInset = 50.0f;

    Routine Appear(TooltipArrowAnchor anchor);
    /// Moves a bubble that reaches past a side of the screen in from it, and its arrow back by as much.
    void KeepOnScreen(Vector2 arrow);

    Ref<RichTextLocalized> _localized;
    std::vector<TooltipArrowAnchorPosition> _arrowAnchorPositions;
    Ref<RectTransform> _arrowRoot;
    float _arrowSize = 0.0f;
    Ref<RectTransform> _graphicsRoot;  ///< The bubble with its arrow.
    Ref<RectTransform> _bubbleRoot;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Animation> _clickAnimation;
    Ref<Animation> _spawnAnimation;  ///< Brings the group's alpha up.
};

template <std::derived_from<GenericTooltipData> T>
class GenericBaseTooltip : public SimpleTooltip<T, TooltipBubble> {
public:
    TooltipLocation Location() const override {
        return this->TooltipData ? this->TooltipData->Location : TooltipLocation::Other;
    }

protected:
    void OnInitialize(const std::shared_ptr<T>& data) override { this->ShowBubble(data); }

    static std::shared_ptr<T> NewData(TooltipLocalePtr locale, TooltipArrowAnchor anchor) {
        auto data = std::make_shared<T>();
        data->LocalizedText = std::move(locale);
        data->Anchor = anchor;
        return data;
    }
};

class GenericTooltip : public GenericBaseTooltip<GenericTooltipData> {
    QUARN_OBJECT(GenericTooltip, GenericBaseTooltip<GenericTooltipData>)

public:
    static std::shared_ptr<GenericTooltipData> CreateData(TooltipLocalePtr locale, TooltipArrowAnchor anchor) {
        return NewData(std::move(locale), anchor);
    }
};

/// With a second text.
class GenericDoubleTooltip : public GenericBaseTooltip<GenericDoubleTooltipData> {
    QUARN_OBJECT(GenericDoubleTooltip, GenericBaseTooltip<GenericDoubleTooltipData>)

public:
    static std::shared_ptr<GenericDoubleTooltipData> CreateData(TooltipLocalePtr locale, TooltipLocalePtr subText,
                                                                TooltipArrowAnchor anchor);

protected:
    void OnInitialize(const std::shared_ptr<GenericDoubleTooltipData>& data) override;

private:
    Ref<RichTextLocalized> _subLocalized;
};

/// With a time span below the text.
class GenericTimerTooltip : public GenericBaseTooltip<GenericTimerTooltipData> {
    QUARN_OBJECT(GenericTimerTooltip, GenericBaseTooltip<GenericTimerTooltipData>)

public:
    static std::shared_ptr<GenericTimerTooltipData> CreateData(TooltipLocalePtr locale, bool showTime, TimeSpan span,
                                                               TooltipArrowAnchor anchor);

protected:
    void OnInitialize(const std::shared_ptr<GenericTimerTooltipData>& data) override;

private:
    Ref<UITimeIndicator> _timeIndicator;
};

}  // namespace Quarn::Corvane
