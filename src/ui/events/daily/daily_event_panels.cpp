/*
 * Builds and runs the panel of the day's running event, in a tab and in a popup, and picks the
 * look of the home button. Both hosts ask the live events manager for the active event, keep its
 * id and end time, and let MakePanel clone the mapped panel, which then fills itself in SetData.
 * When game data is processed again they compare the active event with the kept id and end time,
 * and replace the panel only if it differs. A panel's Cleanup has to run before its node is
 * destroyed. The weekend panel has the most state: a pool of render images that it hands to the
 * hunt's characters and takes back as they are skipped.
 */
#include "ui/events/daily/daily_event_panels.h"

#include "ads/ad_placement_options_id.h"
#include "ads/ad_placements_manager.h"
#include "analytics/crashlytics.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "content/data/ads_data.h"
#include "content/data/game_data.h"
#include "content/data/live_event_data.h"
#include "content/data/loot_data.h"
#include "content/data/product_data.h"
#include "engine/canvas/image.h"
#include "engine/canvas/sprite.h"
#include "engine/core/wait.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/not_enough_currency_system.h"
#include "meta/events/badges/notification_paths.h"
#include "meta/events/hunts/character_hunt_manager.h"
#include "meta/events/live_events_manager.h"
#include "presentation/character/character_graphics.h"
#include "presentation/menu/menu_character.h"
#include "presentation/menu/render_images.h"
#include "profile/profile_model.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/ads/ads_button_widget.h"
#include "ui/events/daily/word_hunt_widgets.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/tab_navigation.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/items/browser/action_buttons.h"
#include "ui/items/browser/item_panels.h"
#include "ui/items/rewards/multiplier_widgets.h"
#include "ui/shop/price_display.h"

namespace Quarn::Corvane {
namespace {

LocalizationManager& Localization() { return AppManagers::Localization(); }
DateTime Now() { return AppCore::Time().ClientTime(); }

/// Makes the panel of the first mapping of that event under the root, fed and reported; null without one.
DailyEventPanel* MakePanel(const std::vector<DailyEventPanelMapping>& mappings, const std::string& eventId, Node* root,
                           Camera* renderCamera, Node* modelsRoot, DateTime endTime,
                           EventChannelTabNavigation* navigationChannel) {
    // The first match wins, so a second mapping with the same event id is never used. A mapping
    // without a panel ends like no mapping at all, and callers must expect null.
    const auto mapping =
        std::ranges::find_if(mappings, [&](const DailyEventPanelMapping& entry) { return entry.EventId == eventId; });
    if (mapping == mappings.end() || !mapping->Panel) return nullptr;
    DailyEventPanel* panel = Instantiate(mapping->Panel.Get(), root);
    panel->GetNode()->SetActive(true);
    // The camera and models root go in before SetData, because some SetData overrides start to
    // show a character at once.
    panel->SetRenderElements(renderCamera, modelsRoot);
    panel->SetData(eventId);
    if (UITimeIndicator* indicator = panel->TimeIndicator()) indicator->SetTimeSpan(endTime - Now());
    if (navigationChannel) navigationChannel->Raise({mapping->AnalyticsName, Navigator().CurrentView()});
    return panel;
}

// An event is told by its id and its end time together. The same id coming back a week later has
// another end time, so it counts as a new event and gets a fresh panel. A null event matches
// nothing.
bool ShowsEvent(const LiveEventPtr& event, std::string_view eventId, DateTime endTime) {
    return event && event->EventId == eventId && event->TimeSlot.EndTime == endTime;
}

// The remaining time is worked out anew from the end time on every call instead of being counted
// down, so a jump of the clock shows at once and no error builds up.
void UpdateCountdown(const DailyEventPanel* panel, DateTime endTime) {
    if (!panel) return;
    if (UITimeIndicator* indicator = panel->TimeIndicator()) indicator->SetTimeSpan(endTime - Now());
}

// The identifier is copied into the state, so callers may pass a temporary. With replace set, the
// new screen is queued together with a step back; otherwise it is queued on top of the current
// one.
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
    // Both labels are Required because SetEventText uses them without a null test.
    QUARN_FIELD(_firstLabel, Required);
    QUARN_FIELD(_secondLabel, Required);
}

// The last space decides: "Super Mystery Box" gives "Super Mystery" and "Box", with the space
// itself dropped. A space wins over a hyphen, so the hyphen is looked for only in a name without
// spaces.
std::string DailyEventNameWidget::SplitName(std::string_view name, bool first) {
    if (const size_t space = name.rfind(' '); space != std::string_view::npos) {
        return std::string(first ? name.substr(0, space) : name.substr(space + 1));
    }
    // A compound such as "Schatz-Dienstag" breaks after its hyphen; a name of one word, or in a script without
    // spaces, stands whole on the second label alone rather than twice.
    if (const size_t hyphen = name.rfind('-');
        hyphen != std::string_view::npos && hyphen > 0 && hyphen + 1 < name.size()) {
        return std::string(first ? name.substr(0, hyphen + 1) : name.substr(hyphen + 1));
    }
    return first ? std::string() : std::string(name);
}

void DailyEventNameWidget::SetEventText(std::string eventId) {
    _eventId = std::move(eventId);
    // The lambda holds its own copy of the id and nothing of the widget. The name is looked up
    // when a label asks for its text, not when SetEventText runs.
    const auto text = [id = _eventId](bool first) {
        // A panel can outlive its event when the clock moves on; its name then says nothing.
        if (!AppManagers::LiveEvents().IsHappening(id)) return std::string();
        return SplitName(AppManagers::LiveEvents().GetEventDisplayName(id), first);
    };
    _firstLabel->SetText([text] { return text(true); });
    _secondLabel->SetText([text] { return text(false); });
}

// The panels.

QUARN_DESCRIBE(DailyEventPanel) {
    // The fields without Required may be left unset, so the code tests them before use. The name
    // widget is used without a test.
    QUARN_FIELD(_timeIndicator);
    QUARN_FIELD(_eventName, Required);
    QUARN_FIELD(_descriptionBoxTopText);
    QUARN_FIELD(_descriptionBoxBottomText);
}

// Overrides call this first, since they read EventId() right afterwards.
void DailyEventPanel::SetData(std::string eventId) {
    _eventId = std::move(eventId);
    SetEventName();
}

void DailyEventPanel::SetEventName() { _eventName->SetEventText(_eventId); }

// The base SetData does not call this. A panel that wants these texts calls it once the values its
// GetHeadlineText and GetDescriptionText need are in place. The lambdas test the Ref each time
// they run, and give an empty text if the panel is gone.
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
    // Both entries are fetched before either label is set, so if one is missing, neither label
    // changes. The lambdas keep only a copy of Max and do not depend on the entries staying alive.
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
    // Both displays start hidden, so any early return below, or an item of another type, leaves
    // neither a character nor a board on view.
    _eventCharacter->GetNode()->SetActive(false);
    _eventBoard->GetNode()->SetActive(false);
    const ProductList products = AppManagers::LiveEvents().GetProductsForEvent(EventId());
    const std::string time = Now().ToString();
    if (products.empty()) {
        return FirebaseCrashlyticsWrapper::LogException(
            CorvaneException("No products found for event " + EventId() + ". Time: " + time));
    }
    // Only the first product counts. A null product and a product without a main item both end up
    // as null here and are reported the same way.
    _eventProductItem = products.front() ? products.front()->GetMainItem() : nullptr;
    if (!_eventProductItem) {
        return FirebaseCrashlyticsWrapper::LogException(
            CorvaneException("Null product found for event " + EventId() + ". Time: " + time));
    }
    // The two names must be filled in before SetDescriptionBoxTexts, because the headline and
    // description are formatted from them. For an item of any other type they keep their old
    // values and the texts are set all the same.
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
    // Both displays are cleaned up, whichever one was shown, so no record of the product type is
    // needed here.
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

// Does nothing without a product or with one that is neither a character nor a board. Both kinds
// of screen replace the current view rather than stack on it.
void WildWednesdayPanel::NavigateToProductSpecificScreen() {
    if (!_eventProductItem) return;
    if (_eventProductItem->Type == RewardType::Character) {
        return OpenCharacterScreen(_charactersView, CharacterOutfitIdentifier::FromID(_eventProductItem->ID), true);
    }
    if (_eventProductItem->Type != RewardType::Hoverboard) return;
    auto context = std::make_shared<NavigationContext>(_boardsView.Get());
    // The defaults are applied first, so the state that selects the board is put into the context
    // last.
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
    // The texts are set before the null check below, so a panel without multiplier data still has
    // its headline and a description.
    SetDescriptionBoxTexts();
    _eventCharacter->GetNode()->SetActive(_eventMultiplierData != nullptr);
    if (_scoreMultiplier) _scoreMultiplier->GetNode()->SetActive(_eventMultiplierData != nullptr);
    if (!_eventMultiplierData) return;
    _eventCharacter->ShowCharacter(CharacterOutfitIdentifier::FromIDs(_eventMultiplierData->Id, ""),
                                   OutfitVisualMode::Menu, false);
    // The badge shows the character's total multiplier from the score manager, while the
    // description quotes the event's own value.
    if (_scoreMultiplier) {
        _scoreMultiplier->SetMultiplier(
            AppManagers::ScoreMultiplier().GetCharacterTotalMultiplierValue(_eventMultiplierData->Id));
    }
}

void CharacterThursdayPanel::Cleanup() { _eventCharacter->Cleanup(); }

std::string CharacterThursdayPanel::GetDescriptionText() const {
    const std::string key = LocalizationHelper::GetEventDescriptionKey(EventId());
    // With no data there is nothing to fill into the placeholders, so the string is returned
    // without formatting.
    if (!_eventMultiplierData) return Localization().GetString(key);
    return Localization().FormatString(key, ToFormattedNumber(_eventMultiplierData->Value),
                                       LocalizationHelper::GetCharacterName(_eventMultiplierData->Id));
}

void CharacterThursdayPanel::NavigateToMultiplierCharacterScreen() {
    if (!_eventMultiplierData) return;
    // The false stacks the character screen on the current view, so going back returns here,
    // unlike the navigation of WildWednesdayPanel.
    OpenCharacterScreen(_charactersView, CharacterOutfitIdentifier::FromID(_eventMultiplierData->Id), false);
}

// The weekend.

QUARN_DESCRIBE(GlyphyWeekendPanel) {
    QUARN_FIELD(_characterHuntDisplay, Required);
    QUARN_FIELD(_characterHuntState, Required);
    QUARN_FIELD(_characterSkipGroup, Required);
    QUARN_FIELD(_characterSkipKeys, Required);
    QUARN_FIELD(_characterSkipPriceDisplay, Required);
    QUARN_FIELD(_characterSkipAds, Required);
    QUARN_FIELD(_characterSkipAdsButton, Required);
    // The images and anchors may be left empty: without images no character is prepared, and
    // without anchors Place hides each node.
    QUARN_FIELD(_characterRenderImages);
    QUARN_FIELD(_slotAnchors);
    QUARN_FIELD(_previousCompletedCheck);
    QUARN_FIELD(_characterButton);
    QUARN_FIELD(_notEnoughCurrencySystem, Required);
    QUARN_METHOD(SkipCharacterHuntKeys);
}

void GlyphyWeekendPanel::SetData(std::string eventId) {
    DailyEventPanel::SetData(std::move(eventId));
    ShowHunt();
}

void GlyphyWeekendPanel::Cleanup() {
    // The flag tells whether SetUpAdButton has subscribed. Clearing it makes a second Cleanup skip
    // this block and lets a later SetUpAdButton subscribe again.
    if (_adSubscribed) {
        _characterSkipAdsButton->OnWatchedAdSuccess.RemoveListeners(this);
        _characterSkipAdsButton->OnWatchedAdFailure.RemoveListeners(this);
        _characterSkipAdsButton->OnAdRequestFailure.RemoveListeners(this);
        _adSubscribed = false;
    }
    for (const HuntCharacterInfo& info : _huntCharactersInfo) info.RenderImage->Cleanup();
}

// Builds the whole display anew from the set and the profile's index. The hunt is refreshed before
// its set is read, and with an empty set nothing beyond the display's root is touched.
void GlyphyWeekendPanel::ShowHunt() {
    _characterHuntDisplay->SetActive(true);
    CharacterHuntManager& hunt = AppManagers::CharacterHunt();
    hunt.Refresh();
    const auto& set = hunt.GetCharacterSet();
    if (set.empty()) return;
    _freeRenderImages.clear();
    _huntCharactersInfo.clear();
    // Each image goes back to the pool hidden. Removing the listener before adding it keeps a
    // repeated ShowHunt from having OnCharacterLoaded called twice for one load.
    for (const Ref<CharacterRenderImage>& image : _characterRenderImages) {
        image->GetNode()->SetActive(false);
        _freeRenderImages.push_back(image);
        image->OnCharacterLoaded.RemoveListeners(this);
        image->OnCharacterLoaded.AddListener(this, &GlyphyWeekendPanel::OnCharacterLoaded);
    }
    const int index = CurrentProfile().CharacterHunt().CurrentWordIndex;
    const int count = static_cast<int>(set.size());
    // The profile's index may come from an older or merged profile, or from data whose set has since shrunk: such a
    // hunt has no character to show, as the manager has no word for it.
    if (index < 0 || index >= count) {
        // No character has been prepared at this point, so each Find gives null and this call
        // hides the check mark, the skip group and the character button.
        RefreshElements();
        return;
    }
    // With five characters and index 1, characters 0, 2 and 1 are placed here and
    // PrepareFutureCharacter adds 3. With index 4, only 3 and 4 appear. Images are handed out in
    // this order, so a panel with three of them goes without the Future character.
    if (index > 0) PrepareCharacter(set[index - 1], HuntCharacterPosition::Previous);
    if (index < count - 1) PrepareCharacter(set[index + 1], HuntCharacterPosition::Next);
    PrepareCharacter(set[index], HuntCharacterPosition::Active);
    PrepareFutureCharacter();
    SetUpAdButton();
    RefreshElements();
}

// Takes the next image from the pool, and does nothing if the pool is empty, so the character then
// has no record and Find will not see it.
void GlyphyWeekendPanel::PrepareCharacter(const std::string& id, HuntCharacterPosition position) {
    if (_freeRenderImages.empty()) return;
    HuntCharacterInfo info{id, _freeRenderImages.front(), position};
    _freeRenderImages.pop_front();
    info.RenderImage->GetNode()->SetActive(true);
    info.RenderImage->ShowCharacter(AppManagers::Characters().GetHuntCharacterBundle(id), OutfitVisualMode::Menu,
                                    false);
    // If the load finishes inside ShowCharacter, the record is not in the list yet and
    // OnCharacterLoaded finds no match. Place then sets the pose itself, so it has to come after
    // ShowCharacter.
    Place(info, false);
    _huntCharactersInfo.push_back(std::move(info));
}

void GlyphyWeekendPanel::Place(HuntCharacterInfo& info, bool animate) {
    Node* node = info.RenderImage->GetNode();
    // Positions count from the active character, and adding 1 turns them into an index of the
    // anchors: -1 gives slot 0 and 2 gives slot 3. A position of -2 gives slot -1, so that node is
    // hidden at once, even when the others animate.
    const int slot = static_cast<int>(info.Position) + 1;
    if (slot < 0 || slot >= std::ssize(_slotAnchors)) return node->SetActive(false);
    const Node* anchor = _slotAnchors[slot];
    // The active character becomes the last child, at ChildCount minus 1, and any other the first.
    // This keeps the order right whatever the order of the calls.
    node->SetSiblingIndex(
        info.Position == HuntCharacterPosition::Active ? static_cast<int>(node->Parent()->ChildCount()) - 1 : 0);
    ApplyAnimationState(info);
    if (!animate) {
        node->SetLocalPosition(anchor->LocalPosition());
        node->SetLocalScale(anchor->LocalScale());
        return;
    }
    // Unscaled tweens run on real time, so the move still finishes when the game's time is slowed
    // or stopped.
    Tweens::LocalMove(node, anchor->LocalPosition(), 0.35f).SetEase(Ease::OutBack).SetUnscaled();
    Tweens::Scale(node, anchor->LocalScale(), 0.35f).SetEase(Ease::OutBack).SetUnscaled();
}

// Only the character being hunted moves; the others wait in their poses.
void GlyphyWeekendPanel::ApplyAnimationState(const HuntCharacterInfo& info) const {
    // A character still loading has no model or animator yet. That is no error, since
    // OnCharacterLoaded applies the state again when the model arrives.
    const MenuCharacter* model = info.RenderImage->Model();
    CharacterGraphics* graphics = model ? model->CharacterGraphics() : nullptr;
    if (!graphics || !graphics->Animator()) return;
    if (info.Position == HuntCharacterPosition::Active) {
        graphics->UnpauseAnimator();
    } else {
        graphics->PauseAnimator();
    }
}

// The event passes only the model, so its record is found by comparing pointers. The position is
// read now, not when the load began, so a character that moved in the meantime gets the pose of
// its present place.
void GlyphyWeekendPanel::OnCharacterLoaded(MenuCharacter* model) {
    for (const HuntCharacterInfo& info : _huntCharactersInfo) {
        if (info.RenderImage->Model() == model) ApplyAnimationState(info);
    }
}

// Runs both on the first display and after a skip, which is why the word state is fed here: it
// takes a fresh model from the profile each time.
void GlyphyWeekendPanel::PrepareFutureCharacter() {
    const CharacterHuntManager& hunt = AppManagers::CharacterHunt();
    _characterHuntState->SetData(std::make_shared<WordHuntModel>(CurrentProfile().CharacterHunt().ToWordHuntModel()),
                                 &hunt.CharacterHuntInstance());
    // Images of Past characters must return to the pool before the Future one is prepared, or a
    // full pool of four would have none left to give. Walking backwards suits erase: it returns
    // the element after the removed one, and the next decrement lands on the one before.
    for (auto entry = _huntCharactersInfo.end(); entry != _huntCharactersInfo.begin();) {
        --entry;
        if (entry->Position != HuntCharacterPosition::Past) continue;
        entry->RenderImage->Cleanup();
        entry->RenderImage->GetNode()->SetActive(false);
        _freeRenderImages.push_back(entry->RenderImage);
        entry = _huntCharactersInfo.erase(entry);
    }
    const auto& set = hunt.GetCharacterSet();
    const int index = CurrentProfile().CharacterHunt().CurrentWordIndex;
    // The signed size matters: a set of one gives -1 here, where an unsigned size would wrap to a
    // huge number. With five characters, index 2 prepares character 4 and index 3 prepares none.
    if (index >= 0 && index < std::ssize(set) - 2) PrepareCharacter(set[index + 2], HuntCharacterPosition::Future);
}

// The pointer leads into the vector, so use it at once: preparing or erasing a character can make
// it dangle. Null means that no character holds that position.
const GlyphyWeekendPanel::HuntCharacterInfo* GlyphyWeekendPanel::Find(HuntCharacterPosition position) const {
    const auto found = std::ranges::find(_huntCharactersInfo, position, &HuntCharacterInfo::Position);
    return found == _huntCharactersInfo.end() ? nullptr : &*found;
}

void GlyphyWeekendPanel::RefreshElements() {
    if (_previousCompletedCheck) {
        // The profile's flag is not enough: the check mark also needs a Previous character on view
        // to belong to.
        _previousCompletedCheck->SetActive(CurrentProfile().CharacterHunt().HasCompletedPreviousCharacter &&
                                           Find(HuntCharacterPosition::Previous));
    }
    PrepareSkip();
    if (!_characterButton) return;
    // Hidden first and shown again only when there is an active character that the characters
    // manager knows, so an early return never leaves the button on an old character.
    _characterButton->Hide();
    const HuntCharacterInfo* active = Find(HuntCharacterPosition::Active);
    const auto character = active ? AppManagers::Characters().GetCharacter(active->CharacterId) : nullptr;
    if (!character) return;
    _characterButton->Show();
    _characterButton->Initialize(character);
    _characterButton->SetSelectedSkin(AppManagers::Characters().GetHuntCharacterBundle(active->CharacterId).Outfit);
}

void GlyphyWeekendPanel::PrepareSkip() {
    // A skip needs a character to move on to, so it is not offered on the last one of the set.
    // This reads the prepared records, not the profile's index.
    const bool offered = Find(HuntCharacterPosition::Next) != nullptr;
    _characterSkipGroup->SetActive(offered);
    if (!offered) return;
    // Without a cost the price display keeps what it had, and SkipCharacterHuntKeys then does
    // nothing when pressed.
    if (const auto cost = AppManagers::CharacterHunt().GetCharacterHuntSkipCost()) {
        _characterSkipPriceDisplay->SetPrice(*cost, false);
    }
    UpdateSkipButtons();
}

// Shows exactly one of the two ways to skip, with the video first. It needs a placement that is
// not capped, an active character known to the manager, and no failed ad request; if any of these
// is lacking, keys are offered.
void GlyphyWeekendPanel::UpdateSkipButtons() {
    const AdPlacementsManager& ads = AppManagers::AdPlacements();
    const auto placement = ads.GetAdPlacementData(AdPlacementOptionsId(AdPlacementOptionsId::SkipCharacterID));
    const HuntCharacterInfo* active = Find(HuntCharacterPosition::Active);
    const bool video = placement && !ads.IsAdPlacementCapped(placement.get()) && active &&
                       AppManagers::Characters().GetCharacter(active->CharacterId) && _isAdAvailable;
    _characterSkipAds->SetActive(video);
    _characterSkipKeys->SetActive(!video);
}

void GlyphyWeekendPanel::SetUpAdButton() {
    const auto placement =
        AppManagers::AdPlacements().GetAdPlacementData(AdPlacementOptionsId(AdPlacementOptionsId::SkipCharacterID));
    if (!placement) return;
    // The button is initialized again after each watched or failed video, while the flag below
    // keeps the listeners from being added more than once.
    _characterSkipAdsButton->Initialize(placement, RequestType::Single);
    if (_adSubscribed) return;
    _characterSkipAdsButton->OnWatchedAdSuccess.AddListener(this, &GlyphyWeekendPanel::OnSkipAdWatched);
    _characterSkipAdsButton->OnWatchedAdFailure.AddListener(this, &GlyphyWeekendPanel::OnSkipAdFailed);
    _characterSkipAdsButton->OnAdRequestFailure.AddListener(this, &GlyphyWeekendPanel::OnSkipAdRequestFailed);
    _adSubscribed = true;
}

// A skip by video passes no price. It has to come before the buttons are updated, as they depend
// on which character is active afterwards.
void GlyphyWeekendPanel::OnSkipAdWatched() {
    Skip();
    SetUpAdButton();
    UpdateSkipButtons();
}

void GlyphyWeekendPanel::OnSkipAdFailed() {
    SetUpAdButton();
    UpdateSkipButtons();
}

void GlyphyWeekendPanel::OnSkipAdRequestFailed() {
    // A failed request, unlike a failed video, turns the choice to keys instead of setting the
    // button up again.
    _isAdAvailable = false;
    UpdateSkipButtons();
}

void GlyphyWeekendPanel::SkipCharacterHuntKeys() {
    const auto cost = AppManagers::CharacterHunt().GetCharacterHuntSkipCost();
    if (!cost) return;
    WalletModel& wallet = CurrentProfile().Wallet();
    // The cost is owned by the local variable above, so the plain pointer stays valid for the
    // whole of Skip.
    if (wallet.CanAfford(*cost)) return Skip(cost.get());
    const Currency missing = wallet.GetMissingCurrency(cost->CurrencyType, cost->Value);
    NotEnoughCurrencySystem* shortage = _notEnoughCurrencySystem.Get();
    // The answer may come after the panel or the dialog is gone, so both are held as Ref and
    // tested. On success the whole method runs again with the cost and wallet read anew; if the
    // wallet still falls short, the dialog opens once more.
    shortage->Show(missing.CurrencyType, missing.Value, [self = Ref(this), shortage = Ref(shortage)](bool success) {
        if (shortage) shortage->Dismiss(true);
        if (success && self) self->SkipCharacterHuntKeys();
    });
}

// A null price stands for a skip paid by video. The hunt manager has the final say: if it refuses,
// nothing on the screen has changed yet.
void GlyphyWeekendPanel::Skip(const Currency* price) {
    if (!AppManagers::CharacterHunt().CharacterHuntCharacterSkipped(price)) return;
    // Hidden while the characters shift. RefreshElements shows it again through PrepareSkip if
    // there is still a Next character.
    _characterSkipGroup->SetActive(false);
    for (HuntCharacterInfo& info : _huntCharactersInfo) {
        // Each character moves down one place: positions 2, 1, 0 and -1 become 1, 0, -1 and -2.
        // The floor of -2 keeps the value within the range that Place and the cleanup of Past
        // characters expect.
        info.Position = static_cast<HuntCharacterPosition>(std::max(-2, static_cast<int>(info.Position) - 1));
        Place(info, true);
    }
    // The order counts: PrepareFutureCharacter frees the images left behind and adds the newcomer,
    // then RefreshElements reads the finished list.
    PrepareFutureCharacter();
    RefreshElements();
}

// The tab.

QUARN_DESCRIBE_VALUE(DailyEventPanelMapping) {
    QUARN_FIELD(EventId);
    QUARN_FIELD(AnalyticsName);
    // Required, yet MakePanel still tests it, so an incomplete mapping yields no panel rather than
    // a crash.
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
    // The base class takes the node first, because RefreshNotifications works on
    // _ingameNotificationNode and returns early without one.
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
    // Removing before adding leaves one listener even if OnEnable runs twice without an OnDisable
    // between.
    GameDataManager::Instance().OnGameDataProcessed.RemoveListener(this, &DailyEventTab::OnGameDataProcessed);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &DailyEventTab::OnGameDataProcessed);
    ShowCurrentEvent();
}

// A day's event that ends while the tab shows makes way for the next one.
void DailyEventTab::OnGameDataProcessed() {
    // Processed data often leaves the event as it was. The panel is then kept, with whatever the
    // player was doing in it.
    if (ShowsEvent(AppManagers::LiveEvents().GetActiveDailyEvent(), _eventId, _eventEndTime)) return;
    // Cleanup comes first because ShowCurrentEvent destroys the panel's node, or replaces it.
    if (_eventPanel) _eventPanel->Cleanup();
    ShowCurrentEvent();
}

void DailyEventTab::ShowCurrentEvent() {
    const LiveEventPtr event = AppManagers::LiveEvents().GetActiveDailyEvent();
    // An event without a render camera is handled like no event, so SetRenderElements has to run
    // before a panel can appear.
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
    // The result is null if no mapping fits the event, which is why the other methods test
    // _eventPanel before using it.
    _eventPanel = MakePanel(_panelMappings, _eventId, _panelRoot, _renderCamera, _renderModelsRoot, _eventEndTime,
                            _navigationToTabEvent);
}

void DailyEventTab::OnDisable() {
    TabbedPanel::OnDisable();
    GameDataManager::Instance().OnGameDataProcessed.RemoveListener(this, &DailyEventTab::OnGameDataProcessed);
    // The panel is cleaned up but its node stays. The next OnEnable goes through ShowCurrentEvent,
    // which destroys it and builds another if there is an event.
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
    // Remove, then add, so that showing the popup again does not leave two listeners.
    GameDataManager::Instance().OnGameDataProcessed.RemoveListener(this, &DailyEventPopUpSlice::OnGameDataProcessed);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &DailyEventPopUpSlice::OnGameDataProcessed);
    ShowEvent();
}

void DailyEventPopUpSlice::ShowEvent() {
    const LiveEventPtr event = AppManagers::LiveEvents().GetActiveDailyEvent();
    // The popup is for the running event: with none, it goes away as soon as it can.
    if (!event) {
        // PrepareShow can lead here while the navigator is still busy opening this popup, so the
        // close waits in a routine instead of going back at once.
        StartRoutine(CloseWhenReady());
        return;
    }
    _eventId = event->EventId;
    _eventEndTime = event->TimeSlot.EndTime;
    _eventPanel = MakePanel(_panelMappings, _eventId, _panelRoot, _renderCamera, _renderModelsRoot, _eventEndTime,
                            _navigationToTabEvent);
}

void DailyEventPopUpSlice::PrepareHide() {
    // From here on, new game data must not build a panel in a popup that is going away.
    GameDataManager::Instance().OnGameDataProcessed.RemoveListener(this, &DailyEventPopUpSlice::OnGameDataProcessed);
    if (_eventPanel) _eventPanel->Cleanup();
}

void DailyEventPopUpSlice::OnDestroy() {
    // Covers a popup destroyed without having been hidden. Its listener would otherwise outlive
    // it.
    GameDataManager::Instance().OnGameDataProcessed.RemoveListener(this, &DailyEventPopUpSlice::OnGameDataProcessed);
    Slice::OnDestroy();
}

// A day's event that ends while the popup shows makes way for the next one, or takes the popup away with it.
void DailyEventPopUpSlice::OnGameDataProcessed() {
    if (ShowsEvent(AppManagers::LiveEvents().GetActiveDailyEvent(), _eventId, _eventEndTime)) return;
    // The pointer is cleared as well as the node destroyed, since ShowEvent may find no event and
    // return without setting a new panel, while OnUpdate goes on reading _eventPanel.
    if (_eventPanel) {
        _eventPanel->Cleanup();
        Destroy(_eventPanel->GetNode());
        _eventPanel = nullptr;
    }
    ShowEvent();
}

void DailyEventPopUpSlice::Close() { Navigator().GoBack(); }

// Gives up one frame at a time until the navigator can take a request, then goes back like a press
// on the close button.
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
    // The choice is made once, when the widget starts, from the challenge highlight kept under the
    // given notification path.
    const bool highlight =
        AppManagers::Challenges().ShowChallengeHighlight(InGameNotificationsHelper::NewChallengeAccessPath());
    _buttonImage->SetSprite(highlight ? _specialSprite.Get() : _regularSprite.Get());
}

}  // namespace Quarn::Corvane
