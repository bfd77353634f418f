/*
 * Renders the extra notices as JSON text once, in SetNotices, and splices that text into each
 * successful answer to the mail list's GET. The mutex guards the text, because the test's thread
 * may replace it while the server's thread is adding it.
 */
#include "support/game/extra_mail.h"

#include <fmt/format.h>

namespace Quarn::Corvane {

void ExtraMail::SetNotices(int count) {
    std::string notices;
    for (int i = 0; i < count; ++i) {
        // The day stays within 01 to 28: notice 27 gets 28 and notice 28 starts again at 01, while
        // the ids go on counting.
        notices += fmt::format(R"(, {{"id": "notice{0}", "sent": "2026-06-{1:02}T10:00:00Z", "header": "Notice {0}",
            "body": "The trains run late this week."}})",
                               i, 1 + i % 28);
    }
    const std::lock_guard lock(_mutex);
    _notices = std::move(notices);
}

void ExtraMail::AddTo(const HttpRequest& request, HttpResponse& response) {
    if (request.method != "GET" || !request.url.ends_with("/v1.0/mail") || response.statusCode != 200) return;
    const std::lock_guard lock(_mutex);
    const size_t end = response.body.rfind(']');
    if (_notices.empty() || end == std::string::npos) return;
    // The first notice in an empty list goes without its comma.
    const bool isEmpty = response.body.find_last_not_of(" \n", end - 1) == response.body.rfind('[', end);
    response.body.insert(end, isEmpty ? _notices.substr(1) : _notices);
}

}  // namespace Quarn::Corvane
