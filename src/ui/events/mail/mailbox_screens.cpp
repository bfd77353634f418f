/*
 * Shows the player's mails as a scrolling list, a single mail in a popup, and the number of unread
 * mails on a widget. The mail manager owns the data. The list keeps its own row of mail pointers,
 * compares it with the manager's and changes as few rows as it can. Choosing a row queues the
 * popup, with the mail carried in a navigation state. There the mail is marked as read or its
 * attachments are claimed, both awaited from the manager. The _busy flag keeps these two from
 * overlapping, and both end in ClosePopup, which goes back once.
 */
#include "ui/events/mail/mailbox_screens.h"

#include <strings.h>

#include "app/app_core.h"
#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/text.h"
#include "engine/core/wait.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "meta/economy/economy_screens.h"
#include "meta/events/mail/mail_box_manager.h"
#include "platform/platform.h"
#include "platform/system_ui.h"
#include "profile/models/identity_model.h"
#include "profile/profile_model.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/navigation/dialog_state_info.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/navigation/view_config_library.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/busy_guard.h"
#include "ui/items/rewards/reward_view_system.h"
#include "ui/items/rewards/reward_widgets.h"

namespace Quarn::Corvane {
namespace {

MailBoxManager& MailBox() { return AppManagers::MailBox(); }

// The text serves as both key and fallback, so a mail may carry a localization key or plain text,
// and an unknown key is shown as it stands.
std::string Localized(const std::string& text) { return AppManagers::Localization().GetOrDefault(text, text); }

/// Free of the popup, so that a claim goes on when the popup goes while it waits: what it brings is then shown by the
/// reward queue instead.
Task<RewardList> ClaimForPopup(MailPtr mail, Lifetime popup) {
    RewardList rewards;
    try {
        rewards = co_await MailBox().ClaimMail(std::move(mail));
    } catch (const std::exception& error) {
        // The manager grants only what the server accepted, so the mail can be claimed again.
        UILog().Exception(error);
    }
    if (!popup.IsAlive() && !rewards.empty()) EconomyScreens::ShowRewards(rewards);
    // An empty list means that the claim failed or brought nothing. The caller cannot tell the two
    // apart, and Claim closes the popup for either.
    co_return rewards;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    const auto starts = [&](std::string_view scheme) {
        return address.size() > scheme.size() && strncasecmp(address.data(), scheme.data(), scheme.size()) == 0;
    };
    // A space or control character refuses the address wherever it stands. Taking the characters
    // as unsigned keeps bytes above 0x7f, which a signed char would make negative, from counting
    // as control characters.
    const bool clean = std::ranges::none_of(address, [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    return clean && (starts("http://") || starts("https://"));
}

QUARN_DESCRIBE(MailBoxEntryWidget) {
    QUARN_FIELD(_titleText, Required);
    QUARN_FIELD(_sentDate, Required);
    QUARN_FIELD(_expiresIn, Required);
    QUARN_FIELD(_expiresInContainer, Required);
    QUARN_FIELD(_unreadObjects);
    QUARN_FIELD(_iconLoader, Required);
    QUARN_METHOD(HandleOnClicked);
}

void MailBoxEntryWidget::InitializeButton(MailPtr mail) {
    // Rows are reused for other mails, so the listener leaves the old mail first; otherwise a
    // change to that mail would update a row that now shows another.
    if (_data) _data->OnChanged.RemoveListener(this, &MailBoxEntryWidget::OnStateChanged);
    _data = std::move(mail);
    _titleText->SetText(Localized(_data->Header));
    _sentDate->GetNode()->SetActive(false);
    _expiresInContainer->SetActive(false);
    const DateTime now = AppCore::Time().ClientTime();
    if (_data->HasExpiration()) {
        _expiresInContainer->SetActive(true);
        std::string left;
        UIHelper::TryFormatTime(TimeSpan::MinValue(), _data->Expires - now, left, 2);
        _expiresIn->SetText(left);
    } else {
        _sentDate->GetNode()->SetActive(true);
        // A mail that was out before the player began reached them when they did.
        const DateTime received = std::max(_data->Sent, CurrentProfile().Identity().CreationDate);
        // For a mail sent 10 days ago to a player who began 3 days ago, the age shown is 3 days.
        _sentDate->SetText(UIHelper::FormatTimeAgo(TimeSpan::MinValue(), now - received, 1));
    }
    _data->OnChanged.AddListener(this, &MailBoxEntryWidget::OnStateChanged);
    // Called directly, because the event reports later changes and the icon and unread marks are
    // needed now.
    OnStateChanged();
}

void MailBoxEntryWidget::OnDestroy() {
    if (_data) _data->OnChanged.RemoveListener(this, &MailBoxEntryWidget::OnStateChanged);
}

void MailBoxEntryWidget::CleanupElement() {
    // An idle row gives up its mail and its callback, so it no longer keeps the mail alive and a
    // click on it does nothing.
    if (_data) std::exchange(_data, nullptr)->OnChanged.RemoveListener(this, &MailBoxEntryWidget::OnStateChanged);
    OnClicked = nullptr;
}

void MailBoxEntryWidget::OnStateChanged() {
    _iconLoader->Request(GetIcon());
    for (const Ref<Node>& unread : _unreadObjects) unread->SetActive(!_data->IsRead);
}

std::string MailBoxEntryWidget::GetIcon() const {
    // A mail's own icon stays the same once it is read. The default icons have a read form: a read
    // mail with attachments gives "default_inbox_gift_icon_read".
    if (!_data->InboxIcon.empty()) return _data->InboxIcon;
    std::string icon = _data->HasAttachments() ? "default_inbox_gift_icon" : "default_inbox_icon";
    return _data->IsRead ? icon + "_read" : icon;
}

void MailBoxEntryWidget::HandleOnClicked() {
    if (OnClicked && _data) OnClicked(_data);
}

QUARN_DESCRIBE(MailboxSlice) {
    QUARN_FIELD(_entryTemplate, Required);
    QUARN_FIELD(_entriesRoot, Required);
    QUARN_FIELD(_noMessagesLegend, Required);
    QUARN_FIELD(_mailEntryPopup, Required);
    QUARN_FIELD(_recycleScrolling, Required);
}

void MailboxSlice::OnCreate() {
    _recycleScrolling->SetProvider(this);
    MailBox().MailUpdated.AddListener(this, &MailboxSlice::OnMailUpdated);
}

void MailboxSlice::OnDestroy() { MailBox().MailUpdated.RemoveListener(this, &MailboxSlice::OnMailUpdated); }

void MailboxSlice::PrepareShow() {
    Slice::PrepareShow();
    FillList();
    // New mail shows when it arrives; the manager keeps to its pause between two fetches.
    MailBox().FetchMail();
}

void MailboxSlice::FillList() {
    const std::vector<MailPtr>& mails = MailBox().Mailbox();
    _noMessagesLegend->SetActive(mails.empty());
    if (RemoveLeftMails(mails)) return;
    // Rows whose indices have moved on from their mails are made anew.
    if (std::ranges::find(_shown, nullptr) != _shown.end()) _recycleScrolling->CleanupElements(true);
    // Must be replaced before the scrolling is notified, since the row count and the rows it asks
    // this slice for come from _shown.
    _shown = mails;
    // The same number of rows keeps every row, and builds again only those in view.
    _recycleScrolling->NotifyNewData(true);
}

// Walks both lists in step. With A, B, C shown and A, C in the mailbox, B is noted as gone and the
// result is true. If a new D stands in front of them, no row matches it, mails are left over at
// the end and the result is false, before anything has been changed.
bool MailboxSlice::RemoveLeftMails(const std::vector<MailPtr>& mails) {
    std::vector<int> left;
    auto next = mails.begin();
    for (int row = 0; row < std::ssize(_shown); ++row) {
        if (!_shown[row]) continue;
        if (next != mails.end() && *next == _shown[row]) {
            ++next;
        } else {
            left.push_back(row);
        }
    }
    if (next != mails.end()) return false;
    for (const int row : left) {
        // The entry becomes null instead of being erased, so later entries keep their positions.
        // This loop relies on that, as it holds the row numbers from before the first removal.
        _shown[row] = nullptr;
        _recycleScrolling->RemoveSpecificSlot(row);
    }
    // What the rows in view say of time is brought up to date.
    if (left.empty()) _recycleScrolling->RefreshElements();
    return true;
}

int MailboxSlice::GetNumberOfChildren(UIRecycleScrolling&) { return static_cast<int>(_shown.size()); }

Node* MailboxSlice::GetElementParent(UIRecycleScrolling&, int) { return _entriesRoot; }

UIRecycleScrollingElement* MailboxSlice::GetElementTemplate(UIRecycleScrolling&, int) { return _entryTemplate; }

void MailboxSlice::BuildElement(UIRecycleScrollingElement& element, int index) {
    auto& entry = dynamic_cast<MailBoxEntryWidget&>(element);
    entry.InitializeButton(_shown.at(static_cast<size_t>(index)));
    entry.OnClicked = [self = Ref(this)](const MailPtr& chosen) {
        if (self) self->HandleOnSelect(chosen);
    };
}

void MailboxSlice::HandleOnSelect(const MailPtr& mail) {
    Navigator().QueueNavigation(MailboxPopupSlice::GetContext(_mailEntryPopup, mail), true);
}

QUARN_DESCRIBE(MailboxPopupSlice) {
    QUARN_FIELD(_backButtonEvent, Required);
    QUARN_FIELD(_rewardViewSystem, Required);
    QUARN_FIELD(_headerText, Required);
    QUARN_FIELD(_bodyText, Required);
    QUARN_FIELD(_openLinkText, Required);
    QUARN_FIELD(_attachmentGroup, Required);
    QUARN_FIELD(_attachment, Required);
    QUARN_FIELD(_3dModelRoot);
    QUARN_FIELD(_3dModelCamera);
    QUARN_FIELD(_dynamicImage, Required);
    QUARN_FIELD(_dynamicImageContainer, Required);
    QUARN_FIELD(_acceptButton, Required);
    QUARN_FIELD(_claimButton, Required);
    QUARN_FIELD(_openLinkButton, Required);
    QUARN_FIELD(_message, Required);
    QUARN_FIELD(_maxMessageHeight);
    QUARN_METHOD(HandleAcceptClick);
    QUARN_METHOD(HandleClaimClick);
    QUARN_METHOD(HandleOpenLink);
    QUARN_METHOD(HandleCloseClick);
}

NavigationContextPtr MailboxPopupSlice::GetContext(ViewConfig* config, MailPtr mail) {
    auto context = std::make_shared<Corvane::NavigationContext>(config);
    context->ApplyDefaults();
    auto state = std::make_shared<MailboxNavigationStateInfo>();
    state->Mail = std::move(mail);
    context->Set(std::move(state));
    return context;
}

Vector2 MailboxPopupSlice::PictureSize(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // Integer division gives a whole-number enlargement. Were the box 600, a picture of 250 by 100
    // would get min(2, 6) = 2 and become 500 by 200.
    const int factor = std::min(PictureBox / width, PictureBox / height);
    if (factor >= 1) return {static_cast<float>(width * factor), static_cast<float>(height * factor)};
    // A larger picture would get the factor 0 and vanish: it is shrunk to fit, keeping its shape.
    const float scale = std::min(static_cast<float>(PictureBox) / static_cast<float>(width),
                                 static_cast<float>(PictureBox) / static_cast<float>(height));
    // In the same box, 1200 by 300 gets the scale 0.5 and becomes 600 by 150. Rounding down can
    // bring a very narrow picture to a width of 0, which DisplayMail then leaves out.
    return {std::floor(static_cast<float>(width) * scale), std::floor(static_cast<float>(height) * scale)};
}

void MailboxPopupSlice::PrepareShow() {
    Slice::PrepareShow();
    _state = TryGetState<MailboxNavigationStateInfo>();
    // Claim sets Done in the state that came with the navigation context. When that context is
    // shown again after the rewards, the popup closes without displaying the claimed mail once
    // more.
    if (_state && _state->Done) return ClosePopup();
    if (_state && _state->Mail) DisplayMail(_state->Mail);
    _backButtonEvent->AddListener(this, [this] {
        if (IsInCurrentView()) MarkAsReadAndClose();
    });
}

void MailboxPopupSlice::PrepareHide() {
    Slice::PrepareHide();
    _backButtonEvent->RemoveListeners(this);
    // If the popup is hidden while the rewards are shown, this drops the callback that would have
    // closed it; Done then makes the next PrepareShow close it.
    _rewardViewSystem->OnLastRewardShown.RemoveListener(this, &MailboxPopupSlice::OnLastRewardShown);
}

void MailboxPopupSlice::DisplayMail(MailPtr mail) {
    _currentMail = std::move(mail);
    // The optional parts are switched off and the old attachments destroyed before the new mail
    // decides what appears, so nothing of an earlier mail stays.
    _attachmentGroup->SetActive(false);
    _claimButton->SetActive(false);
    _acceptButton->SetActive(false);
    _openLinkButton->SetActive(false);
    _dynamicImageContainer->GetNode()->SetActive(false);
    for (const Ref<Node>& created : _createdAttachments) {
        if (created) Destroy(created.Get());
    }
    _createdAttachments.clear();
    const Mail& shown = *_currentMail;
    _headerText->SetText(Localized(shown.Header));
    _bodyText->SetText(Localized(shown.Body));
    if (shown.HasAttachments()) {
        _attachmentGroup->SetActive(true);
        (shown.IsRead ? _acceptButton : _claimButton)->SetActive(true);
        PrepareAttachments(shown.Attachments);
    }
    if (const auto& picture = shown.BodyImageReference) {
        const Vector2 size = PictureSize(picture->Width, picture->Height);
        // A URL takes precedence over a key. A refused URL does not fall back to the key: the
        // picture is left out and a warning logged.
        const bool hasSource = picture->URL.empty() ? !picture->Key.empty() : IsWebAddress(picture->URL);
        if (!picture->URL.empty() && !hasSource) UILog().Warning("A mail's picture is not on the web: " + picture->URL);
        if (size.x > 0.0f && hasSource) {
            _dynamicImageContainer->GetNode()->SetActive(true);
            _dynamicImageContainer->SetPreferredWidth(size.x);
            _dynamicImageContainer->SetPreferredHeight(size.y);
            _dynamicImage->Clear();
            if (picture->URL.empty()) {
                _dynamicImage->Request(picture->Key);
            } else {
                _dynamicImage->RequestExternal(picture->URL);
            }
        }
    }
    if (shown.HasLink()) {
        _openLinkButton->SetActive(true);
        _openLinkText->SetText(Localized(shown.LinkLabel));
    }
    FitMessage();
}

void MailboxPopupSlice::FitMessage() {
    RectTransform* content = _message->Content();
    // The text wraps at the width that the window gives it.
    Layout::RebuildNow(GetNode());
    // With a maximum of 400, a text 250 high gets a window of 250, and one 900 high gets 400 and
    // has to be scrolled.
    const float height = std::min(Layout::PreferredHeight(*content), _maxMessageHeight);
    _message->GetNode()->GetOrAddComponent<LayoutElement>()->SetPreferredHeight(height);
    _message->SetVerticalNormalizedPosition(1.0f);
}

void MailboxPopupSlice::PrepareAttachments(const std::vector<std::shared_ptr<RewardItemData>>& attachments) {
    for (const RewardPtr& reward : attachments) {
        RewardItemWidget* widget = Instantiate(_attachment, _attachmentGroup);
        widget->GetNode()->SetActive(true);
        widget->SetRenderElements(_3dModelCamera, _3dModelRoot);
        widget->SetData(reward, false, true);
        _createdAttachments.emplace_back(widget->GetNode());
    }
}

// A claim or a mark that is under way ends the popup itself.
Task<> MailboxPopupSlice::MarkAsReadAndClose() {
    if (_busy) co_return;
    // A mail with unclaimed attachments is closed without being marked. It stays unread, so the
    // claim button is there when it is opened again.
    if (!_currentMail || _currentMail->IsRead || _currentMail->HasAttachments()) co_return ClosePopup();
    _busy = true;
    {
        const BusyGuard busy = BusyGuard::Layer();
        try {
            co_await MailBox().MarkRead(_currentMail);
        } catch (const std::exception& error) {
            UILog().Exception(error);
        }
    }
    _busy = false;
    ClosePopup();
}

Task<> MailboxPopupSlice::Claim() {
    // The mail is tested first, so without one _busy stays as it was. The exchange tests and sets
    // the flag in one step, and a second tap during a claim ends here.
    if (!_currentMail || std::exchange(_busy, true)) co_return;
    if (_currentMail->IsRead) {
        co_await NextFrame();
        _busy = false;
        co_return ClosePopup();
    }
    RewardList rewards;
    {
        const BusyGuard busy = BusyGuard::Layer();
        rewards = co_await ClaimForPopup(_currentMail, GetLifetime());
    }
    _busy = false;
    if (rewards.empty()) co_return OnLastRewardShown();
    // Set before the reward views open, because they may hide this popup and so remove the
    // listener added below.
    if (_state) _state->Done = true;
    _rewardViewSystem->OnLastRewardShown.AddListener(this, &MailboxPopupSlice::OnLastRewardShown);
    _rewardViewSystem->ShowMultipleRewardViews(rewards, RewardPlacement::Default);
}

void MailboxPopupSlice::OnLastRewardShown() {
    _rewardViewSystem->OnLastRewardShown.RemoveListener(this, &MailboxPopupSlice::OnLastRewardShown);
    ClosePopup();
}

void MailboxPopupSlice::HandleOpenLink() {
    const auto* library = SystemProvider::GetSystem<ViewConfigLibrary>();
    if (!library) return;
    library->ShowDialog(UIDialogWindowStateInfo::AsChoice(
        LocalizationHelper::GetUILeavingTitle(), LocalizationHelper::GetUIGenericLeavingText(),
        UIDialogWindowHelper::DefaultStayText(), UIDialogWindowHelper::DefaultLeaveText(), false,
        UIDialogWindowResult::Positive, [self = Ref(this)](UIDialogWindowResult result) {
            if (self) self->OnLeaveAfterLink(result);
        }));
}

void MailboxPopupSlice::OnLeaveAfterLink(UIDialogWindowResult result) {
    // The dialog is given the stay text first and the leave text second, so Negative means that
    // the player chose to leave.
    if (result != UIDialogWindowResult::Negative) return;
    if (_currentMail && _currentMail->HasLink()) {
        // A link from the server must not name a file or a program; the opener starts no shell.
        if (IsWebAddress(_currentMail->Link)) {
            Platform::Current().Ui().OpenUrl(_currentMail->Link);
        } else {
            UILog().Warning("A mail's link is not on the web: " + _currentMail->Link);
        }
    }
    // Runs even if the link was refused. A mail with unclaimed attachments closes here too, but
    // stays unread.
    MarkAsReadAndClose();
}

void MailboxPopupSlice::ClosePopup() {
    // Several paths can ask to close, such as the back button and the last reward. The flag lets
    // one routine start, since a second GoBack would also leave the screen beneath.
    if (!std::exchange(_closed, true)) StartRoutine(GoBackWhenReady());
}

// The last reward view may still be on its way back.
Routine MailboxPopupSlice::GoBackWhenReady() {
    while (!Navigator().IsReadyForNavigation()) co_await NextFrame();
    Navigator().GoBack();
}

QUARN_DESCRIBE(MailboxWidget) {
    QUARN_FIELD(_notification, Required);
    QUARN_FIELD(_iconLoader, Required);
}

void MailboxWidget::OnCreate() {
    MailBox().MailUpdated.AddListener(this, &MailboxWidget::UpdateState);
    UpdateState();
}

void MailboxWidget::OnDestroy() { MailBox().MailUpdated.RemoveListener(this, &MailboxWidget::UpdateState); }

void MailboxWidget::UpdateState() {
    const int unread = MailBox().GetUnreadCount();
    std::string icon = "default_inbox_icon";
    if (unread < 1) {
        _notification->HideNotification();
    } else {
        _notification->ShowNotification(UINotificationType::Generic, unread);
        // The first unread mail with an icon of its own replaces the default one. If there is
        // none, the default stays and the count still shows.
        if (const MailPtr first = MailBox().GetFirstUnreadWithIcon()) icon = first->InboxIcon;
    }
    _iconLoader->Request(icon);
}

}  // namespace Quarn::Corvane
