#pragma once

#include <deque>

#include "engine/core/date_time.h"
#include "engine/reflection/enum.h"
#include "meta/economy/economy_types.h"
#include "meta/economy/item_identifiers.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/tabbed_slice.h"

namespace Quarn {
class Camera;
class Image;
class Sprite;
}  // namespace Quarn

namespace Quarn::Corvane {

class AddedMultiplierWidget;
class AdsButtonWidget;
class CharacterActionButtonWidget;
class NotEnoughCurrencySystem;
class PriceDisplay;
class CharacterRenderImage;
class MenuCharacter;
class EventChannelTabNavigation;
class HoverboardRenderImage;
class RichTextLocalized;
class UITimeIndicator;
struct Currency;
class ViewConfig;
class WordHuntStateWidget;
struct TemporaryMultiplierData;

/// The name of a daily event over two labels: all but its last word, and its last word.
class DailyEventNameWidget : public Component {
    QUARN_OBJECT(DailyEventNameWidget, Component)

public:
    void SetEventText(std::string eventId);
    /// The words before the last space and the last word; without a space, a compound splits after its last hyphen,
    /// and another name stands whole on the second label.
    static std::string SplitName(std::string_view name, bool first);

private:
    Ref<RichTextLocalized> _firstLabel;
    Ref<RichTextLocalized> _secondLabel;
    std::string _eventId;
};

/// What the daily-events tab and popup show of the running event. Each kind of event has a template; those that
/// need more than texts have a class of their own.
class DailyEventPanel : public Component {
    QUARN_OBJECT(DailyEventPanel, Component)

public:
    virtual void SetData(std::string eventId);
    virtual void SetRenderElements(Camera* /*renderCamera*/, Node* /*modelsRoot*/) {}
    virtual void Cleanup() {}

    UITimeIndicator* TimeIndicator() const { return _timeIndicator; }
    const std::string& EventId() const { return _eventId; }

protected:
    virtual void SetEventName();
    /// Binds the description box, where the template has one, to the two texts below.
    virtual void SetDescriptionBoxTexts();
    virtual std::string GetHeadlineText() const;
    virtual std::string GetDescriptionText() const;

private:
    Ref<UITimeIndicator> _timeIndicator;
    Ref<DailyEventNameWidget> _eventName;
    Ref<RichTextLocalized> _descriptionBoxTopText;
    Ref<RichTextLocalized> _descriptionBoxBottomText;
    std::string _eventId;
};

/// The day of bigger jackpots: the top prizes of the two mystery boxes.
class TerrificTuesdayPanel : public DailyEventPanel {
    QUARN_OBJECT(TerrificTuesdayPanel, DailyEventPanel)

public:
    void SetData(std::string eventId) override;

private:
    Ref<RichTextLocalized> _mysteryJackpotText;
    Ref<RichTextLocalized> _superMysteryJackpotText;
};

/// The day of a product: its character or board, named in the texts, and a button to its screen.
class WildWednesdayPanel : public DailyEventPanel {
    QUARN_OBJECT(WildWednesdayPanel, DailyEventPanel)

public:
    static constexpr const char* CharacterCrewTextKey = "ui.dailyEvents.characterCrew";
    static constexpr const char* BoardCollectionTextKey = "ui.dailyEvents.boardCollection";

    void SetData(std::string eventId) override;
    void Cleanup() override;
    void NavigateToProductSpecificScreen();

    const RewardPtr& ProductItem() const { return _eventProductItem; }

protected:
    std::string GetHeadlineText() const override;
    std::string GetDescriptionText() const override;

private:
    Ref<CharacterRenderImage> _eventCharacter;
    Ref<HoverboardRenderImage> _eventBoard;
    Ref<ViewConfig> _charactersView;
    Ref<ViewConfig> _boardsView;
    RewardPtr _eventProductItem;
    std::string _productName;
    std::string _productCollectionName;
};

/// The day of a character's multiplier: the character, its multiplier and a button to the crew.
class CharacterThursdayPanel : public DailyEventPanel {
    QUARN_OBJECT(CharacterThursdayPanel, DailyEventPanel)

public:
    void SetData(std::string eventId) override;
    void Cleanup() override;
    void NavigateToMultiplierCharacterScreen();

protected:
    std::string GetDescriptionText() const override;

private:
    Ref<AddedMultiplierWidget> _scoreMultiplier;
    Ref<CharacterRenderImage> _eventCharacter;
    Ref<ViewConfig> _charactersView;
    std::shared_ptr<TemporaryMultiplierData> _eventMultiplierData;
};

/// Where a hunted character stands in the weekend's row; `Past` has left it.
QUARN_ENUM(HuntCharacterPosition, Past = -2, Previous = -1, Active = 0, Next = 1, Future = 2);

/// The weekend's character hunt: the character before the one to spell, that one, and the two after it; the letters
/// picked for it; and a skip of it for keys or a video.
class GlyphyWeekendPanel : public DailyEventPanel {
    QUARN_OBJECT(GlyphyWeekendPanel, DailyEventPanel)

public:
    struct HuntCharacterInfo {
        std::string CharacterId;
        Ref<CharacterRenderImage> RenderImage;
        HuntCharacterPosition Position = HuntCharacterPosition::Past;
    };

    void SetData(std::string eventId) override;
    void Cleanup() override;
    void SkipCharacterHuntKeys();

    const std::vector<HuntCharacterInfo>& Characters() const { return _huntCharactersInfo; }

private:
    void ShowHunt();
    void PrepareCharacter(const std::string& id, HuntCharacterPosition position);
    void PrepareFutureCharacter();
    void RefreshElements();
    void PrepareSkip();
    void UpdateSkipButtons();
    void SetUpAdButton();
    void OnSkipAdWatched();
    void OnSkipAdFailed();
    void OnSkipAdRequestFailed();
    void Skip(const Currency* price = nullptr);
    void Place(HuntCharacterInfo& info, bool animate);
    void ApplyAnimationState(const HuntCharacterInfo& info) const;
    void OnCharacterLoaded(MenuCharacter* model);
    const HuntCharacterInfo* Find(HuntCharacterPosition position) const;

    Ref<Node> _characterHuntDisplay;
    Ref<WordHuntStateWidget> _characterHuntState;
    Ref<Node> _characterSkipGroup;
    Ref<Node> _characterSkipKeys;
    Ref<PriceDisplay> _characterSkipPriceDisplay;
    Ref<Node> _characterSkipAds;
    Ref<AdsButtonWidget> _characterSkipAdsButton;
    std::vector<Ref<CharacterRenderImage>> _characterRenderImages;
    std::vector<Ref<Node>> _slotAnchors;  ///< Where Previous, Active, Next and Future stand.
    Ref<Node> _previousCompletedCheck;
    Ref<CharacterActionButtonWidget> _characterButton;
    Ref<NotEnoughCurrencySystem> _notEnoughCurrencySystem;
    std::deque<Ref<CharacterRenderImage>> _freeRenderImages;
    std::vector<HuntCharacterInfo> _huntCharactersInfo;
    bool _isAdAvailable = true;
    bool _adSubscribed = false;
};

/// Which template shows which daily event.
struct DailyEventPanelMapping {
    QUARN_VALUE(DailyEventPanelMapping)

    std::string EventId;
    std::string AnalyticsName;
    Ref<DailyEventPanel> Panel;
};

/// The last tab of the challenges screen: the running daily event, or a word that none runs.
class DailyEventTab : public TabbedPanel {
    QUARN_OBJECT(DailyEventTab, TabbedPanel)

public:
    void SetRenderElements(Camera* renderCamera, Node* renderModelsRoot);
    void SetNotification(BreadcrumbNotificationNode* node) override;
    DailyEventPanel* Panel() const { return _eventPanel; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void ShowCurrentEvent();
    void ShowPanel();
    void RefreshNotifications();
    void OnGameDataProcessed();

    std::vector<DailyEventPanelMapping> _panelMappings;
    Ref<Node> _panelRoot;
    Ref<Node> _noEventsRoot;
    Ref<EventChannelTabNavigation> _navigationToTabEvent;
    DateTime _eventEndTime;
    std::string _eventId;
    Ref<DailyEventPanel> _eventPanel;
    Ref<Camera> _renderCamera;
    Ref<Node> _renderModelsRoot;
};

/// The running daily event in a popup. With none running, it closes.
class DailyEventPopUpSlice : public Slice {
    QUARN_OBJECT(DailyEventPopUpSlice, Slice)

public:
    void PrepareShow() override;
    void PrepareHide() override;
    void Close();

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ShowEvent();
    void OnGameDataProcessed();
    Routine CloseWhenReady();

    std::vector<DailyEventPanelMapping> _panelMappings;
    Ref<Node> _panelRoot;
    Ref<Camera> _renderCamera;
    Ref<Node> _renderModelsRoot;
    Ref<EventChannelTabNavigation> _navigationToTabEvent;
    DateTime _eventEndTime;
    std::string _eventId;
    Ref<DailyEventPanel> _eventPanel;
};

/// Gives the home screen's challenges button its highlighted look while a new challenge can be entered.
class DailyEventsButtonWidget : public Component {
    QUARN_OBJECT(DailyEventsButtonWidget, Component)

protected:
    void OnStart() override;

private:
    Ref<Image> _buttonImage;
    Ref<Sprite> _regularSprite;
    Ref<Sprite> _specialSprite;
};

}  // namespace Quarn::Corvane
