#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/task.h"

// What replaces a phone's sign-in SDKs. Each is a service, with one made-up account that exists only in this data
// folder. Nothing leaves the machine.

namespace Quarn {

enum class SignInStatus { Success, Canceled, Failed };

class SignInSdk : public Tracked {
public:
    bool IsAvailable() const { return _isAvailable; }
    /// Lasts across launches.
    bool IsSignedIn() const;
    /// Both are empty while signed out.
    std::string UserId() const;
    std::string UserName() const;

    /// Tells the player that this is a stand-in, and answers in a later frame: cancelled when they decline.
    Task<SignInStatus> SignIn();
    void SignOut();
    /// A token or one-time code for the game server, new each time: the account's id, a colon and random text.
    std::string IssueProof() const;

    /// Tells the player, in the game's own window and words, that the sign-in of the SDK of that name is a stand-in,
    /// and completes once they have read it: true when they go on, false when they decline, as a phone's own sign-in
    /// can be cancelled. Without it the system's alert tells them, in English, and the sign-in goes on.
    std::function<Task<bool>(std::string sdkName)> notice;

    /// For trying out what a phone would do.
    void SetNextStatus(SignInStatus status) { _nextStatus = status; }
    void SetAccount(const std::string& userId);
    void SetAvailable(bool isAvailable) { _isAvailable = isAvailable; }

protected:
    SignInSdk(std::string name, bool isAvailable) : _name(std::move(name)), _isAvailable(isAvailable) {}

private:
    std::string Key(const char* field) const { return "standin." + _name + "." + field; }

    std::string _name;
    bool _isAvailable;
    SignInStatus _nextStatus = SignInStatus::Success;
};

struct GraphResult {
    std::string error;
    std::string rawResult;  ///< JSON.
};

class FacebookSdk : public SignInSdk {
public:
    struct DataProcessing {
        std::vector<std::string> options;
        int country = 0;
        int state = 0;
    };

    FacebookSdk() : SignInSdk("Facebook", true) {}

    bool IsInitialized() const { return _isInitialized; }
    Task<bool> Init();
    Task<SignInStatus> LogInWithReadPermissions(std::vector<std::string> permissions);
    /// The account has a name, but neither friends nor a picture.
    Task<GraphResult> Graph(std::string query);

    DataProcessing dataProcessing;
    std::vector<std::string> grantedPermissions;
    /// Answers graph requests in the stand-in's place.
    std::function<GraphResult(const std::string& query)> graphOverride;

private:
    bool _isInitialized = false;
};

class PlayGamesSdk : public SignInSdk {
public:
    struct Configuration {
        std::string applicationId;
        std::string webClientId;
        std::string nearbyConnectionServiceId;
    };

    PlayGamesSdk() : SignInSdk("Play Games", true) {}

    Configuration configuration;
};

// These belong to other platforms.

struct GameCenterSdk : SignInSdk {
    GameCenterSdk() : SignInSdk("Game Center", false) {}
};

struct AppleSignInSdk : SignInSdk {
    AppleSignInSdk() : SignInSdk("Apple", false) {}
};

struct AmazonSignInSdk : SignInSdk {
    AmazonSignInSdk() : SignInSdk("Amazon", false) {}
};

}  // namespace Quarn
