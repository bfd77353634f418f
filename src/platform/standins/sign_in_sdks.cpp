/*
 * Imitates the sign-in SDKs with state in the platform's key-value store, under keys that carry
 * each SDK's name, so a sign-in outlasts the process. The first sign-in takes the account id from
 * a file in the server folder unless one was set before; IssueProof and Graph then build their
 * answers from the stored id. The user id, the name and the proof are empty unless the signed-in
 * flag is set.
 */
#include "platform/standins/sign_in_sdks.h"

#include <nlohmann/json.hpp>

#include "engine/core/guid.h"
#include "platform/platform.h"

namespace Quarn {
namespace {

KeyValueStore& Store() { return Platform::Current().KeyValues(); }

/// The made-up account of each stand-in, kept beside the stand-in server so that a second data folder on the same
/// server signs in to the same account, as a player's second phone would.
std::string SharedAccount(const std::string& sdkName) {
    const std::filesystem::path file = Platform::Current().ServerFolder() / "accounts.json";
    nlohmann::json accounts =
        Files::Exists(file) ? nlohmann::json::parse(Files::ReadAll(file), nullptr, false) : nlohmann::json::object();
    if (!accounts.is_object()) accounts = nlohmann::json::object();
    // A missing or unusable entry gets a new random id, written at once so that the next data
    // folder to ask finds the same one.
    if (!accounts.contains(sdkName) || !accounts[sdkName].is_string()) {
        accounts[sdkName] = Guid::NewGuid().ToString();
        Files::CreateFolder(file.parent_path());
        Files::WriteAtomically(file, accounts.dump());
    }
    return accounts[sdkName].get<std::string>();
}

}  // namespace

bool SignInSdk::IsSignedIn() const { return Store().GetInt(Key("signedIn")) != 0; }
std::string SignInSdk::UserId() const { return IsSignedIn() ? Store().GetString(Key("userId")) : ""; }
std::string SignInSdk::UserName() const { return IsSignedIn() ? "Player" : ""; }
std::string SignInSdk::IssueProof() const { return IsSignedIn() ? UserId() + ":" + Guid::NewGuid().ToString() : ""; }
void SignInSdk::SetAccount(const std::string& userId) { Store().SetString(Key("userId"), userId); }

Task<SignInStatus> SignInSdk::SignIn() {
    co_await NextFrame();
    // Taken before the availability check, so a status that was set applies to one call, even when
    // that call fails for being unavailable.
    const SignInStatus status = std::exchange(_nextStatus, SignInStatus::Success);
    if (!_isAvailable) co_return SignInStatus::Failed;
    if (status != SignInStatus::Success) co_return status;

    if (notice) {
        if (!co_await notice(_name)) co_return SignInStatus::Canceled;
    } else {
        Platform::Current().Ui().ShowAlert(
            {_name + " (stand-in)", "You are signing in to a made-up account that exists only on this computer.",
             "OK"});
    }
    // An id already stored, also one from SetAccount, is kept; the shared account is looked up
    // only when there is none.
    if (!Store().HasKey(Key("userId"))) SetAccount(SharedAccount(_name));
    Store().SetInt(Key("signedIn"), 1);
    Store().Save();
    co_return status;
}

void SignInSdk::SignOut() {
    // The user id stays, so signing in again returns to the same account.
    Store().DeleteKey(Key("signedIn"));
    Store().Save();
}

Task<bool> FacebookSdk::Init() {
    co_await NextFrame();
    _isInitialized = IsAvailable();
    co_return _isInitialized;
}

Task<SignInStatus> FacebookSdk::LogInWithReadPermissions(std::vector<std::string> permissions) {
    const SignInStatus status = co_await SignIn();
    if (status == SignInStatus::Success) grantedPermissions = std::move(permissions);
    co_return status;
}

Task<GraphResult> FacebookSdk::Graph(std::string query) {
    co_await NextFrame();
    if (graphOverride) co_return graphOverride(query);
    if (!IsSignedIn()) co_return GraphResult{.error = "Not signed in."};
    if (query.starts_with("/me/friends")) co_return GraphResult{.rawResult = R"({"data":[]})"};
    if (query.find("/picture?") != std::string::npos) {
        co_return GraphResult{.rawResult = R"({"data":{"is_silhouette":true,"url":""}})"};
    }
    // Only the account's own id followed by a question mark is accepted: for the id abc,
    // "/abc?fields=id" is answered and "/abc" is not.
    if (!query.starts_with("/" + UserId() + "?")) co_return GraphResult{.error = "No such user."};
    co_return GraphResult{.rawResult = nlohmann::json{{"first_name", UserName()}, {"id", UserId()}}.dump()};
}

}  // namespace Quarn
