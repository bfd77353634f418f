// The rating prompt, the cross-promotion and the info popup. Only their templates name these classes.

#include "analytics/events/app_events.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/native_services.h"
#include "assets/image_loaders.h"
#include "content/data/challenge_data.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "foundation/math/math_utils.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "platform/platform.h"
#include "profile/models/rate_app_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/dialog_state_info.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/navigation/view_config_library.h"
#include "ui/framework/ui_log.h"
#include "ui/menus/prompts/info_popup_state.h"

namespace Quarn::Corvane {

// The speech bubble key stays empty here, so the popup hides its bubble unless the caller sets
// PopupData.SpeechBubbleTextKey on the returned state before navigating. The item pointers are
// moved in, so the items themselves are shared with whoever else holds them.
std::shared_ptr<InfoPopupStateInfo> InfoPopupStateInfo::Build(std::string title, std::string imageId,
                                                              std::vector<std::shared_ptr<InfoPopupItemData>> items) {
    auto state = std::make_shared<InfoPopupStateInfo>();
    state->PopupData.TitleTextKey = std::move(title);
    state->PopupData.TitleImageId = std::move(imageId);
    state->PopupData.Items = std::move(items);
    return state;
}

// The items follow the order of the keys: {"a", "b"} gives two items whose TextKey is "a" and then
// "b". An empty list is accepted, but Populate logs an error for it when the popup is shown.
std::shared_ptr<InfoPopupStateInfo> InfoPopupStateInfo::Build(std::string title, std::string imageId,
                                                              const std::vector<std::string>& textKeys) {
    std::vector<std::shared_ptr<InfoPopupItemData>> items;
    for (const std::string& key : textKeys) {
        auto item = std::make_shared<InfoPopupItemData>();
        item->TextKey = key;
        items.push_back(std::move(item));
    }
    // The third argument is now a vector of item pointers, so this picks the other overload and
    // doesn't call itself again.
    return Build(std::move(title), std::move(imageId), std::move(items));
}

/// Asks the player to rate the game. "Later" asks again ten runs on, or never when the box is ticked.
class RateCorvaneVeldersSlice : public Slice {
    QUARN_OBJECT(RateCorvaneVeldersSlice, Slice)

    void Show() override {
        Base::Show();
        SendFTUEStepEvent::SendFor(*this, _ftueStepEvent);
    }

    // Only remembers the state of the box. Nothing reaches the profile until LaterButtonClicked
    // reads it, and the rate button ignores it.
    void ToggleDontShowAgain(bool status) { _dontShowAgain = status; }

    void RateButtonClicked() { SendToShop(); }

    // The profile counts the player as having rated as soon as the store page has been asked for.
    // Whether a review was written is not checked.
    void SendToShop() {
        AppCore::NativeStoreManager().OpenForReview();
        CurrentProfile().RateApp().SetHasRated();
        Navigator().GoBack();
    }

    void LaterButtonClicked() { _dontShowAgain ? DontShowAgain() : Postpone(); }

    void DontShowAgain() {
        CurrentProfile().RateApp().SetNeverAskAgain();
        Navigator().GoBack();
    }

    // The next prompt is tied to the player's total of runs, not to time: a player with 25 runs
    // who postpones by ten is due again at run 35. The sum is saturated, so a total close to the
    // limit of its type stays at that limit instead of wrapping round to a low number that has
    // already been passed.
    void Postpone() {
        CurrentProfile().RateApp().SetAskAfterRunNumber(
            MathUtils::SaturatedAdd(CurrentProfile().Stats().TotalRuns, RateAppModel::RunsDelayWhenPostponing));
        Navigator().GoBack();
    }

    Ref<SendFTUEStepEvent> _ftueStepEvent;
    bool _dontShowAgain = false;
};
QUARN_DESCRIBE(RateCorvaneVeldersSlice) {
    QUARN_FIELD(_ftueStepEvent);
    QUARN_METHOD(ToggleDontShowAgain);
    QUARN_METHOD(RateButtonClicked);
    QUARN_METHOD(LaterButtonClicked);
}

/// Shows the maker's other game, and opens its page once the player has agreed to leave.
class XPromoSlice_Vex : public Slice {
    QUARN_OBJECT(XPromoSlice_Vex, Slice)

    void PrepareShow() override {
        Base::PrepareShow();
        // These listeners are added at each showing and PrepareHide removes them. Keep the two
        // methods paired: a listener left over from an earlier showing would make one click act
        // twice.
        _backButtonEvent->AddListener(this, &XPromoSlice_Vex::HandleCloseClick);
        _openLinkButton->OnClick.AddListener(this, &XPromoSlice_Vex::HandleOpenLink);
    }

    void PrepareHide() override {
        Base::PrepareHide();
        _backButtonEvent->RemoveListeners(this);
        _openLinkButton->OnClick.RemoveListeners(this);
    }

    // The button only opens a question. The stay text is passed first and the leave text second,
    // and OnLeaveAfterLink takes Negative as the choice to leave, so the two texts can't be
    // swapped without changing that test as well.
    void HandleOpenLink() {
        Ref(SystemProvider::GetSystem<ViewConfigLibrary>())
            ->ShowDialog(UIDialogWindowStateInfo::AsChoice(
                LocalizationHelper::GetUILeavingTitle(), LocalizationHelper::GetUIGenericLeavingText(),
                UIDialogWindowHelper::DefaultStayText(), UIDialogWindowHelper::DefaultLeaveText(), false,
                UIDialogWindowResult::Positive, [](UIDialogWindowResult result) { OnLeaveAfterLink(result); }));
    }

    // Static, and called from a lambda that captures nothing, so the answer can arrive after this
    // slice has gone. Any result other than Negative leaves the player in the game.
    static void OnLeaveAfterLink(UIDialogWindowResult result) {
        if (result == UIDialogWindowResult::Negative)
            Platform::Current().Ui().OpenUrl(AppCore::NativeStoreManager().GetCrossPromotionUrl());
    }

    void HandleCloseClick() { Navigator().GoBack(); }

    Ref<EventChannel> _backButtonEvent;
    Ref<QUARNButton> _openLinkButton;
};
QUARN_DESCRIBE(XPromoSlice_Vex) {
    QUARN_FIELD(_backButtonEvent, Required);
    QUARN_FIELD(_openLinkButton, Required);
    QUARN_METHOD(HandleCloseClick);
}

/// One explanation of the info popup: an optional title and icon, and its text.
class InfoPopupItemWidget : public Component {
    QUARN_OBJECT(InfoPopupItemWidget, Component)

public:
    // Sets both the shown and the hidden state of each optional part, so the result doesn't depend
    // on how the template was saved. With an empty TitleKey and an Icon, for example, the title
    // node goes off, the image root goes on and the icon is requested. The description has no such
    // test and needs a TextKey.
    void SetData(const InfoPopupItemData& data) {
        _titleKey = data.TitleKey;
        _descriptionKey = data.TextKey;
        _titleText->GetNode()->SetActive(!_titleKey.empty());
        if (!_titleKey.empty()) _titleText->SetKey(_titleKey);
        _descriptionText->SetKey(_descriptionKey);
        _imageRoot->SetActive(!data.Icon.empty());
        if (!data.Icon.empty()) _iconLoader->Request(data.Icon);
    }

private:
    Ref<RichTextLocalized> _titleText;
    Ref<RichTextLocalized> _descriptionText;
    Ref<Node> _imageRoot;
    Ref<ImageLoader> _iconLoader;
    std::string _titleKey;
    std::string _descriptionKey;
};
QUARN_DESCRIBE(InfoPopupItemWidget) {
    QUARN_FIELD(_titleText, Required);
    QUARN_FIELD(_descriptionText, Required);
    QUARN_FIELD(_imageRoot, Required);
    QUARN_FIELD(_iconLoader, Required);
}

// A popup whose content comes wholly from the InfoPopupStateInfo it is opened with. PrepareShow
// hands that to Populate, which fills the header and builds one InfoPopupItemWidget for each item.
class InfoPopup : public Slice {
    QUARN_OBJECT(InfoPopup, Slice)

    void PrepareShow() override {
        Base::PrepareShow();
        // Opened without such a state, the popup keeps whatever it held before: the look of its
        // template, or the content of an earlier showing.
        if (const auto state = TryGetState<InfoPopupStateInfo>()) Populate(state->PopupData);
    }

    void Populate(const InfoPopupData& data) {
        _titleKey = data.TitleTextKey;
        _speechBubbleKey = data.SpeechBubbleTextKey;
        _titleText->SetKey(_titleKey);
        _imageLoader->Request(data.TitleImageId);
        _speechBubbleRoot->SetActive(!_speechBubbleKey.empty());
        if (!_speechBubbleKey.empty()) _speeechBubbleText->SetKey(_speechBubbleKey);
        // A showing that is reused keeps the items of the last.
        for (const Ref<InfoPopupItemWidget>& item : _items) Destroy(item->GetNode());
        // The nodes behind these references have just been destroyed. Left in the list, they would
        // be destroyed a second time by the next Populate.
        _items.clear();
        for (const auto& item : data.Items) {
            // The new widget is placed under _itemsRoot, in the order of the data. The list keeps
            // a reference to it only so that the next Populate can remove it.
            InfoPopupItemWidget* widget = Instantiate(_itemTemplate.Get(), _itemsRoot.Get());
            // The pointer is followed without a test, so Items must hold no null entries.
            widget->SetData(*item);
            _items.emplace_back(widget);
        }
        // The popup still opens, with its header and no items. The title key in the message tells
        // which popup lacks its content.
        if (data.Items.empty()) UILog().Error("No popup items defined for info popup " + _titleKey);
    }

    Ref<RichTextLocalized> _titleText;
    Ref<ImageLoader> _imageLoader;
    Ref<Node> _speechBubbleRoot;
    Ref<RichTextLocalized> _speeechBubbleText;
    Ref<Node> _itemsRoot;
    Ref<InfoPopupItemWidget> _itemTemplate;
    // Filled by Populate alone, and so left out of the described fields below.
    std::vector<Ref<InfoPopupItemWidget>> _items;
    std::string _titleKey;
    std::string _speechBubbleKey;
};
QUARN_DESCRIBE(InfoPopup) {
    QUARN_FIELD(_titleText, Required);
    QUARN_FIELD(_imageLoader, Required);
    QUARN_FIELD(_speechBubbleRoot, Required);
    QUARN_FIELD(_speeechBubbleText, Required);
    QUARN_FIELD(_itemsRoot, Required);
    QUARN_FIELD(_itemTemplate, Required);
}

/// Opens the info popup with the explanations that it holds.
class InfoPopupButton : public Component {
    QUARN_OBJECT(InfoPopupButton, Component)

    void Open() { _infoPopupView->NavigateToHere(InfoPopupStateInfo::Build(_title, _image, _items)); }

    Ref<ViewConfig> _infoPopupView;
    std::string _title;
    std::string _image;
    // Open passes a copy of this list, so the button can be pressed again. The copy holds the same
    // item objects, which the popup only reads.
    std::vector<std::shared_ptr<InfoPopupItemData>> _items;
};
QUARN_DESCRIBE(InfoPopupButton) {
    QUARN_FIELD(_infoPopupView, Required);
    QUARN_FIELD(_title, Required);
    QUARN_FIELD(_image);
    QUARN_FIELD(_items);
    QUARN_METHOD(Open);
}

}  // namespace Quarn::Corvane
