#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

/// `Local` never asks the content service for a manifest.
QUARN_ENUM(GameDataType, Remote, Local);
/// Which game server's service key a debug launch talks to; `External` keeps the one that the launch names.
QUARN_ENUM(MetaServer, External, Production, Staging, Dev);
/// This game has no editor, so `SkipInEditor` plays as `Default` does.
QUARN_ENUM(TutorialDebugState, SkipInEditor, Skip, Default, ForcePlay);

struct DebugInGameSettings : Record {
    QUARN_RECORD(DebugInGameSettings, Record)

    static constexpr const char* ProdService = "corvane-prod";
    static constexpr const char* StagingService = "corvane-staging";
    static constexpr const char* DevService = "corvane-dev";

    /// The service key of the chosen meta server, or `current` for `External`.
    std::string GetMetaServerKeyOverride(const std::string& current) const;

    Corvane::MetaServer MetaServer = Corvane::MetaServer::External;
    /// Stands for the device's region, in lower case, when it is not empty.
    std::string EnforcedRegion;
    Corvane::GameDataType GameDataType = Corvane::GameDataType::Remote;
    /// Logs every press of the back key, with the view and what it did there.
    bool DebugAndroidBackButtonInput = false;
    /// `Skip` counts the run tutorial as done at start-up, `ForcePlay` has it play again at every start-up.
    TutorialDebugState TutorialState = TutorialDebugState::Default;
    /// A run goes on while the window is in the background, for watching it beside other work.
    bool DisablePauseOnFocusLoss = false;
    /// Every run lays the same route, from a fixed seed, so that a change to the track can be tried again and again.
    bool EnableRouteTestInEditor = false;
    /// After the game data is read, characters and boards that so far exist only as art are added to it, each
    /// for one coin in the shop.
    bool EnableContentTesting = false;
    std::vector<std::string> InjectedPromotionCharacters;
    std::vector<std::string> InjectedPromotionBoards;
};

}  // namespace Quarn::Corvane
