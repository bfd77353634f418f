#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/http_message.h"

namespace Quarn {

/// A small stand-in for the game server. It answers just the routes that the game calls and keeps its state in one file
/// (tokens only as digests). Unless told to, it invents no players. Safe on any thread.
class GameServer {
public:
    /// The address at which the in-process server answers.
    static constexpr const char* Endpoint = "https://server.quarn.example";
    static constexpr int IdentityTokenSeconds = 3600;

    /// A state file that cannot be read is set aside.
    explicit GameServer(std::filesystem::path stateFile);
    ~GameServer();

    /// Lets the platform's HTTP reach a server in its data folder, without a socket. Other hosts are left as they are.
    /// That server fills its groups with rivals.
    static std::shared_ptr<GameServer> InstallInProcess();
    /// The server that `InstallInProcess` installed last, while it is installed.
    static std::shared_ptr<GameServer> InProcess();

    /// Each tournament and challenge group then holds a handful of made-up players, the same for everyone in it, whose
    /// scores grow as its week or day goes by. They are not stored.
    void SetInventsRivals(bool invents) { _inventsRivals = invents; }

    /// A change is on disk before it is acknowledged.
    HttpResponse Handle(const HttpRequest& request);

    // What an operator would do. Mails and attachments are JSON, as they are sent to the game.
    void SendMail(const std::string& userId, const std::string& mail);
    void AddPromoCode(const std::string& code, const std::string& attachments);
    void RevokeIdentityTokens();
    /// Rewrites the payload of a user's stored profile, as a server that has been tampered with would send it. Throws
    /// when the user has none.
    void ChangeProfile(const std::string& userId, const std::function<std::string(std::string payload)>& change);

private:
    void Commit(nlohmann::json state);

    std::filesystem::path _stateFile;
    std::mutex _mutex;
    std::unique_ptr<nlohmann::json> _state;
    bool _inventsRivals = false;
};

}  // namespace Quarn
