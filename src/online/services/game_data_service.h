#pragma once

#include "online/services/app_services.h"

namespace Quarn::Corvane {

struct LatestGamedataReference {
    QUARN_VALUE(LatestGamedataReference)

    std::string Reference;
    std::string Version;
    std::string Branch;
    std::string Experiment;
    DateTime LastModified;
};

struct GamedataReferenceResponse : BaseResponse {
    QUARN_RECORD(GamedataReferenceResponse, BaseResponse)

    std::optional<std::vector<LatestGamedataReference>> ReferenceCollection;
};

/// Lists the latest published game data. `AppServices` does not hold one: make it and call `Setup` with a client.
class GameDataService : public AppServiceBase {
public:
    explicit GameDataService(const std::string& referenceHost);

    Task<std::shared_ptr<GamedataReferenceResponse>> GetLatestGamedataReferences();
};

}  // namespace Quarn::Corvane
