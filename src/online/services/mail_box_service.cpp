/*
 * Fetches the player's mail, marks it as read and claims its attachments. Only fetching does work
 * on the answer: it tidies the list before the caller sees it, while the other two pass their task
 * straight through.
 */
#include "online/services/mail_box_service.h"

#include "engine/reflection/describe.h"
#include "serialization/json/json_api.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE_VALUE(MailRequest) { QUARN_FIELD(ID, SerializedAs("id")); }
QUARN_DESCRIBE_VALUE(MailClaimRequest) {
    QUARN_FIELD(ID, SerializedAs("id"));
    QUARN_FIELD(ClaimId, SerializedAs("claimId"));
}
QUARN_DESCRIBE(MailResponse) { QUARN_FIELD(Mailbox, SerializedAs("mail")); }
QUARN_DESCRIBE(MailClaimResponse) { QUARN_FIELD(Attachments, SerializedAs("attachments")); }

MailBoxService& AppServices::MailBox() { return Client<MailBoxService>(); }

Task<std::shared_ptr<MailResponse>> MailBoxService::GetMail() {
    const auto response = co_await Get<MailResponse>("mail");
    if (response->IsSuccess && response->Mailbox) {
        // Null entries have to go before the loop below, which dereferences each pointer. Callers
        // can rely on a successful answer's list having none.
        std::erase(*response->Mailbox, nullptr);
        for (const MailPtr& mail : *response->Mailbox) mail->Process();
    }
    co_return response;
}

Task<std::shared_ptr<BaseResponse>> MailBoxService::ReadMail(const MailRequest& data) {
    return Post<BaseResponse>("mail/read", JsonApi::Serialize(data));
}

Task<std::shared_ptr<MailClaimResponse>> MailBoxService::ClaimMail(const MailClaimRequest& data) {
    // `ClaimId` is sent as given, so a repeat of the same claim must carry the same one.
    return Post<MailClaimResponse>("mail/claim", JsonApi::Serialize(data));
}

}  // namespace Quarn::Corvane
