#pragma once

#include "meta/events/mail/mail.h"
#include "online/services/app_services.h"

namespace Quarn::Corvane {

struct MailRequest {
    QUARN_VALUE(MailRequest)

    MailRequest() = default;
    MailRequest(const Mail& mail) : ID(mail.ID) {}

    std::string ID;
};

/// The key names one claim, however often it is sent: the server answers it again as it did the first time.
struct MailClaimRequest {
    QUARN_VALUE(MailClaimRequest)

    std::string ID;
    std::string ClaimId;
};

struct MailResponse : RestResponse {
    QUARN_RECORD(MailResponse, RestResponse)

    std::optional<std::vector<MailPtr>> Mailbox;
};

struct MailClaimResponse : RestResponse {
    QUARN_RECORD(MailClaimResponse, RestResponse)

    std::vector<std::shared_ptr<RewardItemData>> Attachments;
};

/// The player's mail on the game server.
class MailBoxService : public AppServiceBase {
public:
    MailBoxService() : AppServiceBase("mailbox") {}

    /// The tags in the bodies have been turned into fields.
    Task<std::shared_ptr<MailResponse>> GetMail();
    Task<std::shared_ptr<BaseResponse>> ReadMail(const MailRequest& data);
    Task<std::shared_ptr<MailClaimResponse>> ClaimMail(const MailClaimRequest& data);
};

}  // namespace Quarn::Corvane
