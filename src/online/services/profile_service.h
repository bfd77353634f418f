#pragma once

#include "online/services/app_services.h"

namespace Quarn::Corvane {

struct StoreProfileRequest {
    QUARN_VALUE(StoreProfileRequest)

    std::string Profile;  ///< The whole profile, as text.
    int Version = 0;      ///< The format of that text.
};

struct GetProfileResponse : RestResponse {
    QUARN_RECORD(GetProfileResponse, RestResponse)

    DateTime Updated;
    std::string Hash;
    std::string Profile;  ///< Empty when the server has none.
    int Version = 1;
};

/// The server's copy of the profile.
class ProfileService : public AppServiceBase {
public:
    ProfileService() : AppServiceBase("profile") {}

    /// An answer longer than `longestAnswer` bytes, if given, is refused unread (`RestResponse::IsTooLarge`).
    Task<std::shared_ptr<GetProfileResponse>> GetProfile(size_t longestAnswer = 0);
    Task<std::shared_ptr<RestResponse>> StoreProfile(const StoreProfileRequest& data);
};

}  // namespace Quarn::Corvane
