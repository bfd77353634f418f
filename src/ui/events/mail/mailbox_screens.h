#pragma once

#include "engine/core/task.h"
#include "meta/events/mail/mail.h"
#include "ui/framework/lists/recycle_scrolling.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/popups/popup_states.h"

namespace Quarn {
class Camera;
class LayoutElement;
class ScrollRect;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class EventChannel;
class ImageLoader;
class NotificationIndicatorWidget;
class RewardItemWidget;
class RewardViewSystem;
class TextureLoader;
class ViewConfig;
enum class UIDialogWindowResult;

/// Whether an address from a mail may be opened or downloaded: http and https only.
bool IsWebAddress(std::string_view address);

/// One mail of the list: its title, its age or expiry, and whether it is unread.
class MailBoxEntryWidget : public UIRecycleScrollingElement {
    QUARN_OBJECT(MailBoxEntryWidget, UIRecycleScrollingElement)

public:
    void InitializeButton(MailPtr mail);
    void OnStateChanged();
    std::string GetIcon() const;
    void HandleOnClicked();
    const MailPtr& Data() const { return _data; }

    std::function<void(const MailPtr&)> OnClicked;

    void CleanupElement() override;

protected:
    void OnDestroy() override;

private:
    Ref<Text> _titleText;
    Ref<Text> _sentDate;
    Ref<Text> _expiresIn;
    Ref<Node> _expiresInContainer;
    std::vector<Ref<Node>> _unreadObjects;
    Ref<ImageLoader> _iconLoader;
    MailPtr _data;
};

/// The list of mail, local and from the server. Only the rows in view exist; a mail that leaves takes only its own row.
class MailboxSlice : public Slice, public IRecycleScrollingProvider {
    QUARN_OBJECT(MailboxSlice, Slice)

public:
    void PrepareShow() override;
    void FillList();

    int GetNumberOfChildren(UIRecycleScrolling& list) override;
    Node* GetElementParent(UIRecycleScrolling& list, int index) override;
    UIRecycleScrollingElement* GetElementTemplate(UIRecycleScrolling& list, int index) override;
    void BuildElement(UIRecycleScrollingElement& element, int index) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandleOnSelect(const MailPtr& mail);
    void OnMailUpdated() { FillList(); }
    /// When the mails stand as they did, but for some that have left, takes out their rows. False for any other change.
    bool RemoveLeftMails(const std::vector<MailPtr>& mails);

    Ref<MailBoxEntryWidget> _entryTemplate;
    Ref<Node> _entriesRoot;
    Ref<Node> _noMessagesLegend;
    Ref<ViewConfig> _mailEntryPopup;
    Ref<UIRecycleScrolling> _recycleScrolling;
    /// By row; null where a mail has left, so that the rows after it keep their indices.
    std::vector<MailPtr> _shown;
};

/// One mail: its text, picture, link and attachments, and the claim of them.
class MailboxPopupSlice : public Slice {
    QUARN_OBJECT(MailboxPopupSlice, Slice)

public:
    /// The largest picture, in canvas units either way.
    static constexpr int PictureBox = 1024;

    static NavigationContextPtr GetContext(ViewConfig* config, MailPtr mail);
    /// The size in which a picture is laid out: a whole factor of its own that fits the box, or scaled down to fit.
    static Vector2 PictureSize(int width, int height);

    void PrepareShow() override;
    void PrepareHide() override;
    void DisplayMail(MailPtr mail);

    void HandleAcceptClick() { MarkAsReadAndClose(); }
    void HandleClaimClick() { Claim(); }
    void HandleOpenLink();
    void HandleCloseClick() { MarkAsReadAndClose(); }

private:
    void PrepareAttachments(const std::vector<std::shared_ptr<RewardItemData>>& attachments);
    /// As tall as the picture and the text, up to the most that leaves the buttons on the screen; then it scrolls.
    void FitMessage();
    Task<> MarkAsReadAndClose();
    Task<> Claim();
    void OnLeaveAfterLink(UIDialogWindowResult result);
    void OnLastRewardShown();
    void ClosePopup();
    Routine GoBackWhenReady();

    Ref<EventChannel> _backButtonEvent;
    Ref<RewardViewSystem> _rewardViewSystem;
    Ref<Text> _headerText;
    Ref<Text> _bodyText;
    Ref<Text> _openLinkText;
    Ref<Node> _attachmentGroup;
    Ref<RewardItemWidget> _attachment;
    Ref<Node> _3dModelRoot;
    Ref<Camera> _3dModelCamera;
    Ref<TextureLoader> _dynamicImage;
    Ref<LayoutElement> _dynamicImageContainer;
    Ref<Node> _acceptButton;
    Ref<Node> _claimButton;
    Ref<Node> _openLinkButton;
    Ref<ScrollRect> _message;           ///< Holds the picture and the body.
    float _maxMessageHeight = 1200.0f;  ///< In canvas units.
    MailPtr _currentMail;
    std::shared_ptr<MailboxNavigationStateInfo> _state;
    std::vector<Ref<Node>> _createdAttachments;
    bool _busy = false;
    bool _closed = false;
};

/// The home screen's mailbox button: the number of unread mails, and the icon of the first that has one.
class MailboxWidget : public Component {
    QUARN_OBJECT(MailboxWidget, Component)

public:
    void UpdateState();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<NotificationIndicatorWidget> _notification;
    Ref<ImageLoader> _iconLoader;
};

}  // namespace Quarn::Corvane
