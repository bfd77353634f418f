#pragma once

#include <mutex>
#include <string>

#include "platform/http_message.h"

namespace Quarn::Corvane {

/// Mail that the stand-in server's list carries besides what it holds, as the list of a player with a great deal of
/// mail: notices sent in June, after the older mail that the server holds. Set it from the test and add it to the
/// server's answers (`LoopbackServer::tamper`) on the server's thread.
class ExtraMail {
public:
    /// From now on the list carries that many notices more.
    void SetNotices(int count);
    /// Adds the notices to an answer that is the list of mail.
    void AddTo(const HttpRequest& request, HttpResponse& response);

private:
    std::mutex _mutex;
    std::string _notices;  ///< Each after a comma.
};

}  // namespace Quarn::Corvane
