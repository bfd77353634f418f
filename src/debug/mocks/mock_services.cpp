/*
 * Answers game server requests from JSON files, so the game can run without the server. The
 * transport looks at the address of each request: those for the game server go to a client for
 * their service, the others to the transport that was there before. A client turns service, path
 * and method into a folder, reads the answer and then applies the status and delay from the
 * settings. Clients are made at the first request for their service and kept. The mail box
 * resolver is separate and builds its answers in memory.
 */
#include "debug/mocks/mock_services.h"

#include "app/app_core.h"
#include "content/data/reward_data.h"
#include "engine/core/wait.h"
#include "meta/events/mail/mail.h"
#include "online/services/app_services_settings.h"
#include "online/services/mail_box_service.h"
#include "platform/files.h"
#include "platform/packaged_files.h"
#include "platform/platform.h"
#include "platform/standins/game_server.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane {
namespace {

constexpr int NotFound = 404;

std::shared_ptr<RewardItemData> HundredCoins() {
    return std::make_shared<RewardItemData>(RewardType::Currency, "Coins", 100);
}

std::shared_ptr<MailActor> Actor(const char* name) {
    auto actor = std::make_shared<MailActor>();
    actor->Name = name;
    actor->UID = "Test UID";
    return actor;
}

/// The path part of an address, which begins with "/".
std::string PathOf(const std::string& url) {
    const std::optional<Url> parsed = Url::TryParse(url);
    // An address that cannot be parsed counts as the root path, for which ServiceOf finds no
    // service and returns an empty name.
    return parsed ? parsed->path : "/";
}

}  // namespace

Task<HttpResponse> MockHttpClientPackagedFiles::Send(HttpRequest request, CancellationToken token) {
    HttpResponse response = HttpResponse::WithStatus(200);
    // A service that has no settings of its own is answered as the defaults say.
    const auto settings = Settings::Fetch<AppServicesSettings>(true)->Get(_serviceName);
    // The comparison is exact, and an empty result skips the file lookup, which leaves the 200
    // from above.
    const std::string method = request.method == "GET" ? "get" : request.method == "POST" ? "post" : "";
    if (!method.empty()) {
        // A GET of "/v1.0/mail" for "mailbox" looks in
        // "Test/ServicesMockData/mailbox/v1.0/mail/get"; ReadAnswer adds the file name.
        const std::string folder = MockDataFolder + _serviceName + PathOf(request.url) + "/" + method;
        if (std::optional<std::string> answer = ReadAnswer(folder)) {
            response.body = std::move(*answer);
            response.headers.Set("Content-Type", "application/json; charset=utf-8");
        } else {
            response = HttpResponse::WithStatus(NotFound);
        }
    }
    // This comes after the lookup, so a forced status also replaces the 404 of a missing file.
    // Body and headers are moved over before the old response is overwritten.
    if (settings && settings->EnforceStatusCode) {
        HttpResponse forced = HttpResponse::WithStatus(settings->DefaultStatusCode, std::move(response.body));
        forced.headers = std::move(response.headers);
        response = std::move(forced);
    }
    // The token can cancel this delay; the wait for the next frame below does not take it.
    if (settings && settings->DelayInMS > 0) co_await Delay(TimeSpan::FromMilliseconds(settings->DelayInMS), token);
    co_await NextFrame();
    co_return response;
}

std::optional<std::string> MockHttpClientPackagedFiles::ReadAnswer(const std::string& folder) const {
    const std::string file = folder + "/response.json";
    // A missing file is an ordinary case and is settled here without an exception; a read that
    // fails ends the same way, and Send turns both into a 404.
    if (!PackagedFiles::Exists(file)) return std::nullopt;
    try {
        return PackagedFiles::ReadAll(file);
    } catch (const IOException&) {
        return std::nullopt;
    }
}

std::optional<std::string> MockHttpClientEditor::ReadAnswer(const std::string& folder) const {
    try {
        // There is no check for existence here, so a missing file is handled by the catch as well.
        return Files::ReadAll(AppCore::DataPath() / folder / "response.json");
    } catch (const IOException&) {
        return std::nullopt;
    }
}

MockMailBoxServiceResolver::MockMailBoxServiceResolver(std::string id) : MockRequestResolver(std::move(id)) {
    // The factories are shared by all instances, but each call builds new objects, so a caller
    // that changes its mail or attachments does not alter the next answer.
    static const Factory mail = [] {
        auto letter = std::make_shared<Mail>();
        letter->Header = "Test header";
        letter->Body = "Test body";
        letter->Sender = Actor("Test Sender");
        letter->Receiver = Actor("Test Receiver");
        letter->Attachments = {HundredCoins()};
        auto response = std::make_shared<MailResponse>();
        response->IsSuccess = true;
        response->StatusCode = 200;
        response->Mailbox = std::vector<MailPtr>{letter};
        return response;
    };
    static const Factory claim = [] {
        auto response = std::make_shared<MailClaimResponse>();
        response->IsSuccess = true;
        response->StatusCode = 200;
        response->Attachments = {HundredCoins()};
        return response;
    };
    RegisterResolver("GET", "mail", mail);
    RegisterResolver("POST", "claim", claim);
}

std::string MockServicesTransport::ServiceOf(const std::string& path) {
    // "/v1.0/mail/claim": the version, then the route.
    const size_t start = path.find('/', 1);
    if (start == std::string::npos) return {};
    const size_t end = path.find('/', start + 1);
    // For "/v1.0/mail/claim" start is 5 and end is 10, so this takes 4 characters from 6, "mail",
    // which maps to "mailbox". Without a further slash the route runs to the end of the path.
    const std::string route = path.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    static const std::map<std::string, std::string, std::less<>> ServiceOfRoute{
        {"mail", "mailbox"},    {"profile", "profile"},    {"promocode", "promo_codes"}, {"friends", "friends"},
        {"metrics", "friends"}, {"tournament", "top_run"}, {"challenge", "challenge"},   {"auth", "auth"},
    };
    const auto found = ServiceOfRoute.find(route);
    return found != ServiceOfRoute.end() ? found->second : route;
}

Task<HttpResponse> MockServicesTransport::Send(HttpRequest request, CancellationToken token) {
    const std::string& chosen = Platform::Current().Options().serverUrl;
    // Every string starts with an empty one, so without the check on chosen an unset server
    // address would catch all requests.
    const bool toServer = request.url.starts_with(std::string(GameServer::Endpoint) + "/") ||
                          (!chosen.empty() && request.url.starts_with(chosen));
    if (!toServer) return _next->Send(std::move(request), std::move(token));
    const std::string service = ServiceOf(PathOf(request.url));
    // A reference into the map, so the assignment below stores the new client for later requests
    // to the same service.
    std::shared_ptr<MockHttpClientPackagedFiles>& client = _clients[service];
    if (!client) client = std::make_shared<MockHttpClientPackagedFiles>(service);
    return client->Send(std::move(request), std::move(token));
}

void MockServicesTransport::Install() {
    Platform& platform = Platform::Current();
    // The transport has to exist before SetHttp can hand back the one it replaces, so _next stays
    // null until the line after. No request may be sent between the two.
    const auto transport = std::make_shared<MockServicesTransport>(nullptr);
    transport->_next = platform.SetHttp(transport);
}

}  // namespace Quarn::Corvane
