#include "profile/remote/profile_remote_provider.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "online/auth/auth_manager.h"
#include "online/connectivity/app_network.h"

namespace Quarn::Corvane {

ProfileRemoteProvider::ProfileRemoteProvider(std::shared_ptr<const ModelStreamers> streamers, Log logger)
    : _streamers(std::move(streamers)), _logger(std::move(logger)) {}

ProfileRemoteProvider::~ProfileRemoteProvider() = default;

bool ProfileRemoteProvider::CanSync() {
    return AppCore::Network().IsAvailable() && AppManagers::Auth().IsAllowToSyncToCloud();
}

}  // namespace Quarn::Corvane
