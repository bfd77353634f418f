#pragma once

#include "content/data/progression_data.h"
#include "engine/core/event.h"

namespace Quarn::Corvane {

QUARN_ENUM(MailSourceType, Local, Remote);

struct MailActor : Record {
    QUARN_RECORD(MailActor, Record)

    std::string UID;
    std::string Name;
};

/// A picture on the web or among the game's assets.
struct ImageReference : Record {
    QUARN_RECORD(ImageReference, Record)

    std::shared_ptr<ImageReference> Clone() const { return std::make_shared<ImageReference>(*this); }

    std::string URL;
    std::string Key;
    int Width = 0;
    int Height = 0;
};

/// One message, from the server or from the game data.
struct Mail : Record {
    QUARN_RECORD(Mail, Record)

    /// The most characters of a header, body or link label that a screen shows.
    static constexpr size_t MaxTextLength = 4000;

    bool HasAttachments() const { return !Attachments.empty(); }
    bool HasLink() const { return !Link.empty() && !LinkLabel.empty(); }
    bool HasImageReferences() const { return BodyImageReference || HeaderImageReference; }
    bool HasExpiration() const { return Expires != DateTime::MaxValue(); }

    void MarkAsRead();
    /// Moves a `<link=URL>label</link>` and an `<img src=URL width=W height=H></img>` out of the body into the fields,
    /// unless those are set. A malformed image tag stays where it is.
    void Process();
    /// Cuts a header, body or link label that is longer than a screen shows down to its start and "…".
    void CutLongTexts();
    /// By id; null comes first.
    int CompareTo(const Mail* other) const;
    /// Only the id, body, link, time of sending, attachments and pictures.
    std::shared_ptr<Mail> Clone() const;

    std::string ID;
    DateTime Sent;
    DateTime Expires = DateTime::MaxValue();
    std::shared_ptr<MailActor> Sender;
    std::shared_ptr<MailActor> Receiver;
    std::string Header;
    std::string Body;
    std::string Link;
    std::string LinkLabel;
    std::vector<std::shared_ptr<RewardItemData>> Attachments;
    std::shared_ptr<ImageReference> HeaderImageReference;
    std::shared_ptr<ImageReference> BodyImageReference;
    Corvane::MailSourceType MailSourceType = Corvane::MailSourceType::Remote;
    Corvane::MailStrategy MailStrategy = Corvane::MailStrategy::Default;
    std::string InboxIcon;
    bool IsRead = false;  ///< Known to this client only.

    Event<> OnChanged;

private:
    void ProcessLinkTag();
    void ProcessImageTag();
};

using MailPtr = std::shared_ptr<Mail>;

}  // namespace Quarn::Corvane
