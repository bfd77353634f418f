/*
 * Runs a JSON-over-HTTP server inside the process, with one JSON document as its whole state.
 * Handle copies that document under the mutex, lets Answer find a route in the two tables and run
 * it on the copy, then passes the copy to Commit. A route that throws therefore leaves the state
 * as it was. The operator methods follow the same path of lock, copy, change and commit, but let
 * their exceptions reach the caller.
 */
#include "platform/standins/game_server.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/codecs.h"
#include "platform/crypto.h"
#include "platform/http_client.h"
#include "platform/platform.h"
#include "platform/standins/game_server_routes.h"
#include "platform/standins/in_process_host.h"

namespace Quarn {
namespace {

using namespace ServerRoutes;

constexpr std::string_view BearerPrefix = "Bearer ";

bool Matches(std::string_view pattern, std::string_view path, std::string& argument) {
    const size_t star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == path;
    const std::string_view tail = pattern.substr(star + 1);
    // The size test keeps the head and tail from overlapping in a short path, and makes the star
    // cover at least one character.
    if (path.size() < pattern.size() || !path.starts_with(pattern.substr(0, star)) || !path.ends_with(tail))
        return false;
    const std::string_view segment = path.substr(star, path.size() - star - tail.size());
    argument = PercentEncoding::Decode(segment);
    return segment.find('/') == std::string_view::npos;
}

Json Answer(Json& state, const HttpRequest& request, bool rivals) {
    const std::optional<Url> url = Url::TryParse(request.url);
    // An empty body becomes an empty object, so handlers can look fields up without a special
    // case. Malformed text throws before any route is tried, so it gives 400 even on an unknown
    // path.
    const Json body = request.body.empty() ? Json::object() : Json::parse(request.body);
    Call call{state, body};
    call.rivals = rivals;
    for (const std::span<const Route> routes : {AccountRoutes(), CompetitionRoutes()}) {
        for (const Route& route : routes) {
            if (!url || route.method != request.method || !Matches(route.path, url->path, call.argument)) continue;
            if (route.needsBearer) {
                const std::string authorization = request.headers.Get("Authorization").value_or("");
                if (!authorization.starts_with(BearerPrefix)) throw Refusal{401, "No bearer token."};
                call.userId = Authenticate(state, authorization.substr(BearerPrefix.size()));
            }
            return route.answer(call);
        }
    }
    throw Refusal{404, "No such route."};
}

HttpResponse Respond(int status, const Json& body) {
    // Invalid UTF-8 is replaced because the default handler would throw, and by then Handle has
    // already committed the change that it is answering.
    HttpResponse response = HttpResponse::WithStatus(status, body.dump(-1, ' ', false, Json::error_handler_t::replace));
    response.headers.Set("Content-Type", "application/json; charset=utf-8");
    response.SetDate(DateTime::UtcNow());
    return response;
}

HttpResponse Refuse(const Refusal& refusal) {
    return Respond(refusal.status, {{"ts", Now()}, {"error", refusal.reason}, {"kind", refusal.status}});
}

}  // namespace

GameServer::GameServer(std::filesystem::path stateFile)
    : _stateFile(std::move(stateFile)), _state(std::make_unique<Json>(Json::object())) {
    if (!Files::Exists(_stateFile)) return;
    Json stored = Json::parse(Files::ReadAll(_stateFile), nullptr, false);
    if (stored.is_object()) {
        *_state = std::move(stored);
    } else {
        EngineLog::Warning("server", "The stand-in server's state is damaged; it starts afresh.");
        Files::Replace(_stateFile, _stateFile.string() + ".damaged");
    }
}

GameServer::~GameServer() = default;

namespace {
// Weak, so that it does not keep the server alive; the request callback registered below does
// that.
std::weak_ptr<GameServer> installed;
}  // namespace

std::shared_ptr<GameServer> GameServer::InProcess() { return installed.lock(); }

std::shared_ptr<GameServer> GameServer::InstallInProcess() {
    Platform& platform = Platform::Current();
    const auto server = std::make_shared<GameServer>(platform.ServerFolder() / "state.json");
    installed = server;
    server->SetInventsRivals(true);
    // The slash after the endpoint keeps out longer host names that begin with the same text.
    InstallInProcessHost([](const std::string& url) { return url.starts_with(std::string(Endpoint) + "/"); },
                         [server](const HttpRequest& request) { return server->Handle(request); });
    return server;
}

HttpResponse GameServer::Handle(const HttpRequest& request) {
    // Held for the whole request, disk write included, so no other change can slip in between the
    // copy and the commit and be lost.
    const std::lock_guard lock(_mutex);
    try {
        Json state = *_state;
        const Json answer = Answer(state, request, _inventsRivals);
        Commit(std::move(state));
        return Respond(200, answer);
    } catch (const Refusal& refusal) {
        return Refuse(refusal);
    } catch (const Json::exception&) {
        return Refuse({400, "The body is not what this route takes."});
    } catch (const IOException&) {
        return Refuse({500, "The state could not be stored."});
    }
}

void GameServer::Commit(Json state) {
    // An unchanged state costs no write. Otherwise the file comes first: if writing throws,
    // `_state` still holds the old value.
    if (state == *_state) return;
    Files::WriteAtomically(_stateFile, state.dump(), FileMode::CreatePrivate);
    *_state = std::move(state);
}

void GameServer::SendMail(const std::string& userId, const std::string& mail) {
    const std::lock_guard lock(_mutex);
    Json state = *_state;
    // An unknown user or malformed mail throws before Commit. The mail needs an "id", because
    // FindMail reads that field from the mails it passes.
    state["users"].at(userId)["mail"].push_back(Json::parse(mail));
    Commit(std::move(state));
}

void GameServer::AddPromoCode(const std::string& code, const std::string& attachments) {
    const std::lock_guard lock(_mutex);
    Json state = *_state;
    state["promoCodes"][code] = Json::parse(attachments);
    Commit(std::move(state));
}

void GameServer::ChangeProfile(const std::string& userId,
                               const std::function<std::string(std::string payload)>& change) {
    const std::lock_guard lock(_mutex);
    Json state = *_state;
    Json& stored = state["users"].at(userId).at("profile");
    // `change` runs with the mutex held, so it must not call back into this server. The hash is
    // then recomputed to agree with the new payload.
    const std::string payload = change(stored.at("profile").get<std::string>());
    stored["profile"] = payload;
    stored["hash"] = Crypto::HashText(HashAlgorithm::Sha256, payload);
    Commit(std::move(state));
}

void GameServer::RevokeIdentityTokens() {
    const std::lock_guard lock(_mutex);
    Json state = *_state;
    // Refresh tokens stay valid, so a client can still get a new identity token from the refresh
    // route.
    state.erase("identityTokens");
    Commit(std::move(state));
}

}  // namespace Quarn
