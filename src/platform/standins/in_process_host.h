#pragma once

#include <functional>
#include <string>

#include "platform/http_message.h"

namespace Quarn {

/// Puts a stand-in host in front of the platform's HTTP, without a socket: the requests that `serves` takes are
/// answered by `handle` on a worker, all others go on as before.
void InstallInProcessHost(std::function<bool(const std::string& url)> serves,
                          std::function<HttpResponse(const HttpRequest&)> handle);

}  // namespace Quarn
