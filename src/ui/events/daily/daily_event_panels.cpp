#include "ui/events/daily/daily_event_panels.h"

#include "analytics/crashlytics.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/live_event_data.h"
#include "content/data/loot_data.h"
#include "content/data/product_data.h"
#include "engine/canvas/image.h"
#include "engine/canvas/sprite.h"
#include "engine/core/wait.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/events/badges/notification_paths.h"
#include "meta/events/live_events_manager.h"
#include "presentation/menu/render_images.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/tab_navigation.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/items/browser/item_panels.h"
#include "ui/items/rewards/multiplier_widgets.h"

namespace Quarn::Corvane {
namespace {

LocalizationManager& Localization() { return AppManagers::Localization(); }
DateTime Now() { return AppCore::Time().ClientTime(); }

/// Makes the panel of the first mapping of that event under the root, fed and reported; null without one.
DailyEventPanel* MakePanel(const std::vector<DailyEventPanelMapping>& mappings, const std::string& eventId, Node* root,
                           Camera* renderCamera, Node* modelsRoot, DateTime endTime,
                           EventChannelTabNavigation* navigationChannel) {
    const auto mapping =
        std::ranges::find_if(mappings, [&](const DailyEventPanelMapping& entry) { return entry.EventId == eventId; });
    if (mapping == mappings.end() || !mapping->Panel) return nullptr;
    DailyEventPanel* panel = Instantiate(mapping->Panel.Get(), root);
    panel->GetNode()->SetActive(true);
    panel->SetRenderElements(renderCamera, modelsRoot);
    panel->SetData(eventId);
    if (UITimeIndicator* indicator = panel->TimeIndicator()) indicator->SetTimeSpan(endTime - Now());
    if (navigationChannel) navigationChannel->Raise({mapping->AnalyticsName, Navigator().CurrentView()});
    return panel;
}

void UpdateCountdown(const DailyEventPanel* panel, DateTime endTime) {
    if (!panel) return;
    if (UITimeIndicator* indicator = panel->TimeIndicator()) indicator->SetTimeSpan(endTime - Now());
}

void OpenCharacterScreen(ViewConfig* view, const CharacterOutfitIdentifier& character, bool replace) {
    auto context = std::make_shared<NavigationContext>(view);
    auto state = std::make_shared<ItemPanelStateInfo>();
    state->AutoSelectItem = std::make_shared<CharacterOutfitIdentifier>(character);
    context->Set(std::move(state));
    if (replace) {
        Navigator().QueueAndGoBack(context);
    } else {
        Navigator().QueueNavigation(context);
    }
}

}  // namespace

// The name.

QUARN_DESCRIBE(DailyEventNameWidget) {
    QUARN_FIELD(_firstLabel, Required);
    QUARN_FIELD(_secondLabel, Required);
}

std::string DailyEventNameWidget::SplitName(std::string_view name, bool first) {
    const size_t space = name.rfind(' ');
    if (space == std::string_view::npos) return std::string(name);
    return std::string(first ? name.substr(0, space) : name.substr(space + 1));
}

void DailyEventNameWidget::SetEventText(std::string eventId) {
    _eventId = std::move(eventId);
    const auto text = [id = _eventId](bool first) {
        return SplitName(AppManagers::LiveEvents().GetEventDisplayName(id), first);
    };
    _firstLabel->SetText([text] { return text(true); });
    _secondLabel->SetText([text] { return text(false); });
}

// The panels.

QUARN_DESCRIBE(DailyEventPanel) {
    QUARN_FIELD(_timeIndicator);
    QUARN_FIELD(_eventName, Required);
    QUARN_FIELD(_descriptionBoxTopText);
    QUARN_FIELD(_descriptionBoxBottomText);
}

void DailyEventPanel::SetData(std::string eventId) {
    _eventId = std::move(eventId);
    SetEventName();
}

void DailyEventPanel::SetEventName() { _eventName->SetEventText(_eventId); }

void DailyEventPanel::SetDescriptionBoxTexts() {
    const Ref<DailyEventPanel> self(this);
    if (_descriptionBoxTopText) {
        _descriptionBoxTopText->SetText([self] { return self ? self->GetHeadlineText() : std::string(); });
    }
    if (_descriptionBoxBottomText) {
        _descriptionBoxBottomText->SetText([self] { return self ? self->GetDescriptionText() : std::string(); });
    }
}

std::string DailyEventPanel::GetHeadlineText() const {
    return Localization().GetString(LocalizationHelper::GetEventHeadlineKey(_eventId));
}

std::string DailyEventPanel::GetDescriptionText() const {
    return Localization().GetString(LocalizationHelper::GetEventDescriptionKey(_eventId));
}

QUARN_DESCRIBE(TerrificTuesdayPanel) {
    QUARN_FIELD(_mysteryJackpotText, Required);
    QUARN_FIELD(_superMysteryJackpotText, Required);
}

void TerrificTuesdayPanel::SetData(std::string eventId) {
    DailyEventPanel::SetData(std::move(eventId));
    const LiveEventsManager& events = AppManagers::LiveEvents();
    const auto mega = events.GetMegaJackpotRewardEntry(EventId());
    if (!mega) return UILog().Error("TerrificTuesdayPanel : No loot table override found for mystery box.");
    const auto superMega = events.GetSuperMegaJackpotRewardEntry(EventId());
    if (!superMega) return UILog().Error("TerrificTuesdayPanel : No loot table override found for super mystery box.");
    _mysteryJackpotText->SetText([max = mega->Max] { return Localization().FormatNumber(max); });
    _superMysteryJackpotText->SetText([max = superMega->Max] { return Localization().FormatNumber(max); });
}

QUARN_DESCRIBE(WildWednesdayPanel) {
    QUARN_FIELD(_eventCharacter, Required);
    QUARN_FIELD(_eventBoard, Required);
    QUARN_FIELD(_charactersView, Required);
    QUARN_FIELD(_boardsView, Required);
    QUARN_METHOD(NavigateToProductSpecificScreen);
}

void WildWednesdayPanel::SetData(std::string eventId) {
    DailyEventPanel::SetData(std::move(eventId));
    _eventCharacter->GetNode()->SetActive(false);
    _eventBoard->GetNode()->SetActive(false);
    const ProductList products = AppManagers::LiveEvents().GetProductsForEvent(EventId());
    const std::string time = Now().ToString();
    if (products.empty()) {
        return FirebaseCrashlyticsWrapper::LogException(
            CorvaneException("No products found for event " + EventId() + ". Time: " + time));
    }
    _eventProductItem = products.front() ? products.front()->GetMainItem() : nullptr;
    if (!_eventProductItem) {
        return FirebaseCrashlyticsWrapper::LogException(
            CorvaneException("Null product found for event " + EventId() + ". Time: " + time));
    }
    if (_eventProductItem->Type == RewardType::Character) {
        const auto character = CharacterOutfitIdentifier::FromID(_eventProductItem->ID);
        _eventCharacter->GetNode()->SetActive(true);
        _eventCharacter->ShowCharacter(character, OutfitVisualMode::Menu, false);
        _productName = LocalizationHelper::GetCharacterName(character.Character);
        _productCollectionName = Localization().GetString(CharacterCrewTextKey);
    } else if (_eventProductItem->Type == RewardType::Hoverboard) {
        const auto board = BoardUpgradeIdentifier::FromID(_eventProductItem->ID);
        _eventBoard->GetNode()->SetActive(true);
        _eventBoard->ShowBoard(board);
        _productName = LocalizationHelper::GetBoardName(board.Board);
        _productCollectionName = Localization().GetString(BoardCollectionTextKey);
    }
    SetDescriptionBoxTexts();
}

void WildWednesdayPanel::Cleanup() {
    _eventCharacter->Cleanup();
    _eventBoard->Cleanup();
}

std::string WildWednesdayPanel::GetHeadlineText() const {
    return Localization().FormatString(LocalizationHelper::GetEventHeadlineKey(EventId()), _productName);
}

std::string WildWednesdayPanel::GetDescriptionText() const {
    return Localization().FormatString(LocalizationHelper::GetEventDescriptionKey(EventId()), _productName,
                                       _productCollectionName);
}

void WildWednesdayPanel::NavigateToProductSpecificScreen() {
    if (!_eventProductItem) return;
    if (_eventProductItem->Type == RewardType::Character) {
        return OpenCharacterScreen(_charactersView, CharacterOutfitIdentifier::FromID(_eventProductItem->ID), true);
    }
    if (_eventProductItem->Type != RewardType::Hoverboard) return;
    auto context = std::make_shared<NavigationContext>(_boardsView.Get());
    context->ApplyDefaults();
    auto state = std::make_shared<ItemPanelStateInfo>();
    state->AutoSelectItem =
        std::make_shared<BoardUpgradeIdentifier>(BoardUpgradeIdentifier::FromID(_eventProductItem->ID));
    context->Set(std::move(state));
    Navigator().QueueAndGoBack(context);
}

QUARN_DESCRIBE(CharacterThursdayPanel) {
    QUARN_FIELD(_scoreMultiplier);
    QUARN_FIELD(_eventCharacter, Required);
    QUARN_FIELD(_charactersView, Required);
    QUARN_METHOD(NavigateToMultiplierCharacterScreen);
}

void CharacterThursdayPanel::SetData(std::string eventId) {
    DailyEventPanel::SetData(std::move(eventId));
    _eventMultiplierData = AppManagers::LiveEvents().GetEventCharacterMultiplierData(EventId());
    if (!_eventMultiplierData) UILog().Error("Thursday event: No multiplier found for event " + EventId() + "!");
    SetDescriptionBoxTexts();
    _eventCharacter->GetNode()->SetActive(_eventMultiplierData != nullptr);
    if (_scoreMultiplier) _scoreMultiplier->GetNode()->SetActive(_eventMultiplierData != nullptr);
    if (!_eventMultiplierData) return;
    _eventCharacter->ShowCharacter(CharacterOutfitIdentifier::FromIDs(_eventMultiplierData->Id, ""),
                                   OutfitVisualMode::Menu, false);
    if (_scoreMultiplier) {
        _scoreMultiplier->SetMultiplier(
            AppManagers::ScoreMultiplier().GetCharacterTotalMultiplierValue(_eventMultiplierData->Id));
    }
}

void CharacterThursdayPanel::Cleanup() { _eventCharacter->Cleanup(); }

std::string CharacterThursdayPanel::GetDescriptionText() const {
    const std::string key = LocalizationHelper::GetEventDescriptionKey(EventId());
    if (!_eventMultiplierData) return Localization().GetString(key);
    return Localization().FormatString(key, _eventMultiplierData->Value,
                                       LocalizationHelper::GetCharacterName(_eventMultiplierData->Id));
}

void CharacterThursdayPanel::NavigateToMultiplierCharacterScreen() {
    if (!_eventMultiplierData) return;
    OpenCharacterScreen(_charactersView, CharacterOutfitIdentifier::FromID(_eventMultiplierData->Id), false);
}

// The tab.

QUARN_DESCRIBE_VALUE(DailyEventPanelMapping) {
    QUARN_FIELD(EventId);
    QUARN_FIELD(AnalyticsName);
    QUARN_FIELD(Panel, Required);
}

QUARN_DESCRIBE(DailyEventTab) {
    QUARN_FIELD(_panelMappings);
    QUARN_FIELD(_panelRoot, Required);
    QUARN_FIELD(_noEventsRoot);
    QUARN_FIELD(_navigationToTabEvent);
}

void DailyEventTab::SetRenderElements(Camera* renderCamera, Node* renderModelsRoot) {
    _renderCamera = renderCamera;
    _renderModelsRoot = renderModelsRoot;
}

void DailyEventTab::SetNotification(BreadcrumbNotificationNode* node) {
    TabbedPanel::SetNotification(node);
    RefreshNotifications();
}

void DailyEventTab::RefreshNotifications() {
    if (!_ingameNotificationNode) return;
    _ingameNotificationNode->SetPath(InGameNotificationsHelper::NewDailyEventNotification());
    _ingameNotificationNode->CheckForNotifications();
}

void DailyEventTab::OnEnable() {
    TabbedPanel::OnEnable();
    const LiveEventPtr event = AppManagers::LiveEvents().GetActiveDailyEvent();
    if (event && _renderCamera) {
        _eventId = event->EventId;
        _eventEndTime = event->TimeSlot.EndTime;
        ShowPanel();
    } else {
        if (_eventPanel) Destroy(_eventPanel->GetNode());
        _eventPanel = nullptr;
        if (_noEventsRoot) _noEventsRoot->SetActive(true);
    }
    RefreshNotifications();
}

void DailyEventTab::ShowPanel() {
    if (_noEventsRoot) _noEventsRoot->SetActive(false);
    if (_eventPanel) Destroy(_eventPanel->GetNode());
    _eventPanel = MakePanel(_panelMappings, _eventId, _panelRoot, _renderCamera, _renderModelsRoot, _eventEndTime,
                            _navigationToTabEvent);
}

void DailyEventTab::OnDisable() {
    TabbedPanel::OnDisable();
    if (_eventPanel) _eventPanel->Cleanup();
}

void DailyEventTab::OnUpdate() { UpdateCountdown(_eventPanel, _eventEndTime); }

// The popup.

QUARN_DESCRIBE(DailyEventPopUpSlice) {
    QUARN_FIELD(_panelMappings);
    QUARN_FIELD(_panelRoot, Required);
    QUARN_FIELD(_renderCamera);
    QUARN_FIELD(_renderModelsRoot);
    QUARN_FIELD(_navigationToTabEvent);
    QUARN_METHOD(Close);
}

void DailyEventPopUpSlice::PrepareShow() {
    const LiveEventPtr event = AppManagers::LiveEvents().GetActiveDailyEvent();
    // The popup is for the running event: with none, it goes away as soon as it can.
    if (!event) {
        StartRoutine(CloseWhenReady());
        return;
    }
    _eventId = event->EventId;
    _eventEndTime = event->TimeSlot.EndTime;
    _eventPanel = MakePanel(_panelMappings, _eventId, _panelRoot, _renderCamera, _renderModelsRoot, _eventEndTime,
                            _navigationToTabEvent);
}

void DailyEventPopUpSlice::PrepareHide() {
    if (_eventPanel) _eventPanel->Cleanup();
}

void DailyEventPopUpSlice::Close() { Navigator().GoBack(); }

Routine DailyEventPopUpSlice::CloseWhenReady() {
    while (!Navigator().IsReadyForNavigation()) co_await NextFrame();
    Close();
}

void DailyEventPopUpSlice::OnUpdate() { UpdateCountdown(_eventPanel, _eventEndTime); }

// The home button.

QUARN_DESCRIBE(DailyEventsButtonWidget) {
    QUARN_FIELD(_buttonImage, Required);
    QUARN_FIELD(_regularSprite, Required);
    QUARN_FIELD(_specialSprite, Required);
}

void DailyEventsButtonWidget::OnStart() {
    const bool highlight =
        AppManagers::Challenges().ShowChallengeHighlight(InGameNotificationsHelper::NewChallengeAccessPath());
    _buttonImage->SetSprite(highlight ? _specialSprite.Get() : _regularSprite.Get());
}

}  // namespace Quarn::Corvane
