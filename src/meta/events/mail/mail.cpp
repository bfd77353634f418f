/*
 * Gives mail its JSON names and turns the mark-up in mail bodies into fields. `Process` searches
 * the body for a link tag and then an image tag, both through `FindTag`, copies their parts into
 * the mail and takes the tag out of the text. `CutLongTexts` shortens what is left for the screen.
 * `Process` needs the whole body, since a cut made before it could remove part of a tag.
 */
#include "meta/events/mail/mail.h"

#include <algorithm>

#include "engine/reflection/describe.h"
#include "engine/text/locale.h"
#include "engine/text/parsing.h"
#include "engine/text/utf8.h"
#include "foundation/text/strings.h"
#include "localization/localization_helper.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {
namespace {

/// An opening tag and the text after it, up to the next tag.
struct Tag {
    // Ends before the next tag, so the closing tag is not part of it.
    std::string whole;
    std::string arguments;
    std::string content;
};

std::optional<Tag> FindTag(const std::string& body, std::string_view opening) {
    const size_t start = body.find(opening);
    // When the opening is missing, `start` is `npos` and this search fails too, so one test covers
    // both cases.
    const size_t close = body.find('>', start);
    if (close == std::string::npos) return std::nullopt;

    // With "<link=" at 3, a one-letter address at 9, ">" at 10 and the next "<" at 13, the
    // arguments are the 1 character at 9 and the content the 2 at 11. Without a next "<", the
    // content runs to the end of the body.
    const size_t arguments = start + opening.size();
    const size_t end = std::min(body.find('<', close), body.size());
    return Tag{body.substr(start, end - start), body.substr(arguments, close - arguments),
               body.substr(close + 1, end - close - 1)};
}

/// What follows the first "=" of each word; nothing when a word has none.
std::vector<std::string> AttributeValues(const std::string& attributes) {
    std::vector<std::string> values;
    for (const auto& attribute : StringUtility::Split(attributes, ' ')) {
        // Only the first "=" splits, so an address with "=" in its query stays whole. The names
        // are dropped; callers go by position.
        const size_t equals = attribute.find('=');
        if (equals == std::string::npos) return {};
        values.emplace_back(attribute.substr(equals + 1));
    }
    return values;
}

void CutToShow(std::string& text) {
    // A character takes at least one byte, so a text of at most 4000 bytes fits without counting.
    // A longer one is cut to 3999 characters, and "…" makes 4000.
    if (text.size() <= Mail::MaxTextLength) return;
    const std::string_view whole = Utf8::Prefix(text, Mail::MaxTextLength);
    if (whole.size() == text.size()) return;
    text.resize(Utf8::Prefix(text, Mail::MaxTextLength - 1).size());
    text += "…";
}

}  // namespace

QUARN_DESCRIBE(MailActor) {
    QUARN_FIELD(UID, SerializedAs("uid"));
    QUARN_FIELD(Name, SerializedAs("name"));
}

QUARN_DESCRIBE(ImageReference) {
    QUARN_FIELD(URL, SerializedAs("url"));
    QUARN_FIELD(Key, SerializedAs("key"));
    QUARN_FIELD(Width, SerializedAs("width"));
    QUARN_FIELD(Height, SerializedAs("height"));
}

// `IsRead` has no entry, so the read state does not travel with the mail.
QUARN_DESCRIBE(Mail) {
    QUARN_FIELD(ID, SerializedAs("id"));
    QUARN_FIELD(Sent, SerializedAs("sent"));
    QUARN_FIELD(Expires, SerializedAs("expires"));
    QUARN_FIELD(Sender, SerializedAs("sender"));
    QUARN_FIELD(Receiver, SerializedAs("receiver"));
    QUARN_FIELD(Header, SerializedAs("header"));
    QUARN_FIELD(Body, SerializedAs("body"));
    QUARN_FIELD(Link, SerializedAs("link"));
    QUARN_FIELD(LinkLabel, SerializedAs("linkLabel"));
    QUARN_FIELD(Attachments, SerializedAs("attachments"));
    QUARN_FIELD(HeaderImageReference, SerializedAs("headerImage"));
    QUARN_FIELD(BodyImageReference, SerializedAs("bodyImage"));
    QUARN_FIELD(MailSourceType, SerializedAs("mailSourceType"));
    QUARN_FIELD(MailStrategy, SerializedAs("mailStrategy"));
    QUARN_FIELD(InboxIcon, SerializedAs("inboxIcon"));
}

void Mail::MarkAsRead() {
    IsRead = true;
    OnChanged.Raise();
}

void Mail::Process() {
    if (Link.empty() && LinkLabel.empty()) ProcessLinkTag();
    if (!HasImageReferences()) ProcessImageTag();
}

void Mail::CutLongTexts() {
    CutToShow(Header);
    CutToShow(Body);
    CutToShow(LinkLabel);
}

void Mail::ProcessLinkTag() {
    const std::optional<Tag> tag = FindTag(Body, "<link=");
    if (!tag) return;
    Link = tag->arguments;
    LinkLabel = tag->content.empty() ? LocalizationHelper::GetCommonText("open") : tag->content;
    // The closing tag is added back here to remove the pair in one go; identical copies elsewhere
    // in the body go as well.
    Body = StringUtility::ReplaceAll(Body, tag->whole + "</link>", "");
}

void Mail::ProcessImageTag() {
    const std::optional<Tag> tag = FindTag(Body, "<img ");
    if (!tag) return;
    const std::vector<std::string> values = AttributeValues(tag->arguments);
    // Address, width and height are expected in this order, and further values are ignored. All
    // checks come before the first change, so a rejected tag leaves the mail untouched.
    if (values.size() < 3) return;
    const std::optional<int> width = TryParseNumber<int>(values[1]);
    const std::optional<int> height = TryParseNumber<int>(values[2]);
    if (!width || !height) return;

    BodyImageReference = std::make_shared<ImageReference>();
    BodyImageReference->URL = values[0];
    BodyImageReference->Width = *width;
    BodyImageReference->Height = *height;
    Body = StringUtility::ReplaceAll(Body, tag->whole + "</img>", "");
    // Replaces whatever strategy the mail came with.
    MailStrategy = MailStrategy::ImmediatelyShown;
}

int Mail::CompareTo(const Mail* other) const { return other ? Locale::Compare(ID, other->ID) : 1; }

MailPtr Mail::Clone() const {
    auto copy = std::make_shared<Mail>();
    copy->ID = ID;
    copy->Body = Body;
    copy->Link = Link;
    copy->LinkLabel = LinkLabel;
    copy->Sent = Sent;
    // Attachments are cloned one by one, with nulls kept in place, while the pictures are shared
    // with the original. Fields not copied keep their defaults, so the copy is unread and has no
    // expiration.
    for (const auto& attachment : Attachments) copy->Attachments.push_back(attachment ? attachment->Clone() : nullptr);
    copy->HeaderImageReference = HeaderImageReference;
    copy->BodyImageReference = BodyImageReference;
    return copy;
}

}  // namespace Quarn::Corvane
