#include "profile/remote/profile_remote_provider.h"

namespace Quarn::Corvane {

ProfileRemoteProvider::ProfileRemoteProvider(std::shared_ptr<const ModelStreamers> streamers, Log logger)
    : _streamers(std::move(streamers)), _logger(std::move(logger)) {}

ProfileRemoteProvider::~ProfileRemoteProvider() = default;

}  // namespace Quarn::Corvane
