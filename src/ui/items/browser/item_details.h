#pragma once

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "ui/items/browser/skin_buttons.h"

namespace Quarn::Corvane {

class AddedMultiplierWidget;
class AvailableItem;
class CrewMultiplierWidget;
class EventNameWidget;
class RichTextLocalized;
class SkinnableItemActionButton;
class UIElementSpawner;
class UITimeIndicator;
enum class TemporaryMultiplierType : int32_t;

/// Shows one character or board at a time: its model, its name, a button for each skin, the action button, and the
/// event or offer that it is part of. It forgets the item when it is disabled.
class SkinnableItemDetailsWidget : public Component {
    QUARN_OBJECT(SkinnableItemDetailsWidget, Component)

public:
    /// An empty skin is the first. The item that is shown already is only refreshed, unless a rebuild is forced.
    void DisplayItem(std::shared_ptr<AvailableItem> item, std::string selectedSkinId, bool forceRebuild = false);
    /// Catches up with what the player owns of the shown item.
    virtual void Refresh() {}
    void SetVisible(bool visible) { GetNode()->SetActive(visible); }

    /// May be null.
    const std::shared_ptr<AvailableItem>& Item() const { return _item; }
    const std::string& SelectedSkin() const { return _selectedSkin; }
    /// Whether the model shows.
    bool IsLoaded() const { return _isLoaded; }

    Event<std::string> OnSelectionSkinChanged;

protected:
    using SkinButton = NonConsumableItemSkinButton;

    virtual TemporaryMultiplierType MultiplierType() const = 0;
    /// The shop's group of products for this kind of item.
    virtual std::string_view ProductGroupId() const = 0;
    virtual std::string GetLocalizedItemName() const = 0;
    virtual std::string GetLocalizedSkinName() const = 0;
    virtual int GetCrewMultiplierForItem() const = 0;
    /// Of the live event that features the item, or empty.
    virtual std::string GetCurrentEventId() const = 0;
    virtual void LoadAndShowItem() = 0;
    virtual void BuildSkinButton(SkinButton& button, int index) = 0;

    virtual void Populate();
    virtual void HandleSkinButtonSelected(SkinButton& button);
    virtual void ShowSkinDetails();
    virtual bool ShouldShowSkinName() const { return true; }
    virtual void UpdateActionButton();

    void OnStart() override;
    void OnEnable() override { SetFrontElementsActive(true); }
    void OnDisable() override;

    SkinButton::SelectedCallback SkinButtonCallback();
    void NotifyLoadingStarted();
    void NotifyLoadingCompleted(bool success);

    Ref<SkinnableItemActionButton> _actionButton;
    std::vector<Ref<SkinButton>> _skinButtons;  ///< In the order of the item's skins.
    Ref<SkinButton> _selectedSkinButton;

private:
    void ShowEventElements();
    void ShowPromotionElements();
    void ShowAvailabilityTimer();
    void SetOfferTimer(std::string_view timeSlotId);
    /// A skin that is owned has none.
    void SetOfferTimer(DateTime endTime);
    void SetFrontElementsActive(bool active);

    Ref<RichTextLocalized> _itemNameText;
    Ref<RichTextLocalized> _skinNameText;
    Ref<Node> _skinButtonsRoot;
    Ref<SkinButton> _skinButtonsTemplate;
    Ref<UIElementSpawner> _uiElementSpawner;
    Ref<Node> _eventBanner;
    Ref<EventNameWidget> _eventName;
    Ref<Node> _scoreMultiplierGroup;  ///< Without it an event's multipliers are not shown.
    Ref<AddedMultiplierWidget> _multiplierWidget;
    Ref<UITimeIndicator> _offerTimer;
    Ref<Node> _frontCanvasRoot;             ///< Is drawn in front of the model, and has the widget's rectangle.
    std::vector<Ref<Node>> _frontElements;  ///< These move there.
    Ref<Node> _loadingState;
    std::vector<Ref<Node>> _loadingCompletedStateElements;
    Ref<Node> _loadingFailedState;
    Ref<CrewMultiplierWidget> _crewMultiplierWidget;

    std::shared_ptr<AvailableItem> _item;
    std::string _selectedSkin;
    bool _isLoaded = false;
};

}  // namespace Quarn::Corvane
