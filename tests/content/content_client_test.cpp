/*
 * Starts the game's content client again and again on one data folder and checks which game data
 * it ends up with. ContentServer plays the remote side: Publish stores a version of the game data
 * under the hash of its manifest, and Announce points the client manifest at it. Launch then walks
 * through the whole start and returns the one number in which the versions differ. That number
 * tells whether fetched, stored or built-in data won, while the server's request list and the
 * logged errors tell how it came about.
 */
#include <gmock/gmock.h>

#include "content/bastion_helper.h"
#include "content/client/bastion_service.h"
#include "content/client/managers.h"
#include "content/client/manifest_override.h"
#include "content/content_server.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "content/debug_settings.h"
#include "engine/core/services.h"
#include "online/http/http_requester.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "support/engine_test.h"
#include "support/game/test_game_data.h"

namespace Quarn::Corvane {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Part of each manifest path. TearDown checks that it never appears in the log.
constexpr const char* Secret = "hush-hush";
// The number in the built-in data. Published versions use others, so that a fallback can be
// recognised.
constexpr int BuiltIn = 24;

/// Each launch is a new application on the same data folder. The versions of the game data differ in one number.
class ContentClientTest : public EngineTest {
protected:
    void Boot() {
        Restart();
        ProvideService(
            std::make_unique<Platform>(PlatformOptions{.dataFolder = _folder.Path(), .serverUrl = commandLineServer}));
        // With an empty path the client does not know the server's certificate, and the connection
        // fails.
        Platform::Current().SetHttp(HttpTransport::Network(trustsServer ? server.CertificateFile() : ""));
        Settings::Fetch<DebugInGameSettings>()->GameDataType = source;
        const auto settings = Settings::Fetch<DefaultBastionSettings>();
        settings->Game = "game";
        settings->Version = version;
        settings->Secret = Secret;
        settings->ForcedGamedataReference = forcedReference;
        settings->HostnameManifests = settings->HostnameGamedata = settings->HostnameGamedataReferences = server.Host();
    }

    /// Starts the game as far as its content, and tells which version of the game data it runs on.
    int Launch(const std::string& variant = "default") {
        Boot();
        Content().Initialize(HttpClient());
        Finish(Content().SetupClientManifest("trial", variant));
        Content().StartBackgroundLoading();
        Finish(Content().WhenDataReady());
        Content().ApplyGameData(Finish(Content().FirstTimeDeserializeGameData()));
        return GameDataManager::Instance().General()->InterstitialGracePeriod;
    }

    /// Simulated time stands still while the network is busy, unless the test wants it to run out.
    template <class T>
    T Finish(Task<T> task) {
        // The limit ends a task that never completes. With frames of 0.1 seconds it allows 6,000
        // simulated seconds, far more than a timeout test needs.
        for (int turn = 0; turn < 60'000 && !task.IsCompleted(); ++turn) {
            if (Platform::Current().Http().IsBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(1, secondsPerFrame);
        }
        return task.Result();
    }

    /// Serves the shipped game data with another number and more overrides, and returns its key.
    std::string Publish(int number, const std::string& variant = "", const std::string& overrides = "") {
        // The overrides start on a line of their own, as further top-level sections beside
        // general.
        const std::string yaml = fmt::format("general: {{interstitialGracePeriod: {}}}\n{}", number, overrides);
        const JsonDictPtr sections = JsonDict::Deserialize(TestGameDataJson(yaml));
        GamedataManifest manifest;
        manifest.Game = "game";
        manifest.Version = "1";
        manifest.BuiltForVariant = variant;
        for (const auto& [name, section] : *sections) {
            // Hashes the same serialized text that is served below. If the two differed by a byte,
            // the client would refuse the section.
            manifest.Objects[name] = {name + ".json", Validated::CalculateSHA1(section.AsDict()->Serialize())};
        }
        const std::string text = BastionJson::Serialize(manifest);
        // The key has two uses: it names the folder, and it is the hash that the manifest text has
        // to match.
        const std::string key = Validated::CalculateSHA1(text);
        server.Put("game/" + key + "/manifest.json", text);
        for (const auto& [name, section] : *sections) {
            server.Put("game/" + key + "/" + name + ".json", section.AsDict()->Serialize());
        }
        return key;
    }

    // Without a variant this gives game/1.0.0/android/, the secret and manifest.json; variant b
    // adds a folder b before the file name.
    std::string ManifestPath(const std::string& variant = "") const {
        return fmt::format("game/{}/android/{}/{}manifest.json", version, Secret, variant.empty() ? "" : variant + "/");
    }

    void Announce(const std::string& key, const std::string& variant = "", const char* lifecycle = "production") {
        JsonDict manifest{{"game", "game"},        {"secret", Secret},       {"version", version},
                          {"platform", "android"}, {"lifecycle", lifecycle}, {"gamedata", key}};
        if (!gameServer.empty()) manifest.Set("services", JsonDict{{"corvane-prod", gameServer}});
        server.Put(ManifestPath(variant), manifest.Serialize());
    }

    // Takes away only the client manifest without a variant. Game data is still served, and the
    // next Announce brings the manifest back.
    void GoOffline() { server.Put(ManifestPath(), "", 503); }

    std::vector<std::filesystem::path> Stored(const std::string& folder) const {
        return Files::List(_folder.Path() / "bastion" / folder);
    }

    // Needs an earlier launch that stored game data, since the search has to find a file whose
    // name ends in -general.
    std::filesystem::path StoredGeneralSection() const {
        const auto files = Stored("gamedata/objects");
        return *std::ranges::find_if(files, [](const auto& file) { return file.string().ends_with("-general"); });
    }

    static BastionHelperAsync& Content() { return BastionHelperAsync::Instance(); }

    void TearDown() override {
        // Shuts the application down first, so that messages logged on the way out are checked as
        // well.
        Restart();
        EXPECT_THAT(_logged, Not(Contains(HasSubstr(Secret))));
    }

    ContentServer server;
    GameDataType source = GameDataType::Remote;
    std::string version = "1.0.0";
    std::string forcedReference;
    std::string gameServer;  ///< In the manifest.
    std::string commandLineServer;
    bool trustsServer = true;
    float secondsPerFrame = 0.0f;

private:
    TemporaryFolder _folder;
    std::vector<std::string> _logged;
    // Declared after the list and so destroyed before it: no late log entry can reach a list that
    // is gone.
    LogHook _hook{[this](const LogEntry& entry) { _logged.emplace_back(entry.message); }};
};

TEST_F(ContentClientTest, StartsOnBuiltInContentWithoutAskingAnyone) {
    source = GameDataType::Local;
    EXPECT_EQ(Launch(), BuiltIn);
    // With the local source even the manifest is not asked for.
    EXPECT_THAT(server.TakeRequests(), IsEmpty());
    EXPECT_TRUE(Content().DataReady());
    EXPECT_EQ(GameDataManager::Instance().GamedataHash(), Content().Manifest()->Gamedata);
    EXPECT_THAT(Content().MetaServiceUrl(), Not(IsEmpty()));
}

TEST_F(ContentClientTest, AnUpdateIsFetchedOnceKeptOfflineAndReplacedByTheNext) {
    const std::string key = Publish(1);
    Announce(key);
    EXPECT_EQ(Launch(), 1);
    EXPECT_EQ(GameDataManager::Instance().GamedataHash(), key);
    EXPECT_FALSE(GameDataManager::Instance().IsRemoteGamedata());
    server.TakeRequests();

    EXPECT_EQ(Launch(), 1);
    // The manifest names a key that is already stored, so nothing else is fetched.
    EXPECT_THAT(server.TakeRequests(), ElementsAre(ManifestPath()));

    GoOffline();
    EXPECT_EQ(Launch(), 1);
    EXPECT_EQ(Content().Manifest()->Gamedata, key);
    EXPECT_TRUE(TakeError("OfflineException"));
    server.TakeRequests();

    Announce(Publish(2));
    EXPECT_EQ(Launch(), 2);
    // Only general has changed. The other sections are found in the store by their hashes.
    EXPECT_THAT(server.TakeRequests(),
                ElementsAre(ManifestPath(), EndsWith("/manifest.json"), EndsWith("/general.json")));
    // The first version's manifest has been removed, not kept beside the second.
    EXPECT_EQ(Stored("gamedata/manifest").size(), 1u);
    EXPECT_EQ(Stored("gamedata/objects").size(), 28u);

    // The version is part of the manifest path, so there is no manifest for this one, and the data
    // stored for the old version is not used for it.
    version = "1.1.0";
    EXPECT_EQ(Launch(), BuiltIn);
}

TEST_F(ContentClientTest, AVariantCountsOnlyWhenItsGameDataWasBuiltForIt) {
    Announce(Publish(1));
    Announce(Publish(2, "b"), "b");
    EXPECT_EQ(Launch("b"), 2);
    EXPECT_EQ(Content().Experiment().ToString(), "trial/b");
    // There is no manifest for c, so the default one is used, and the experiment reports the
    // variant in effect, not the one asked for.
    EXPECT_EQ(Launch("c"), 1);
    EXPECT_EQ(Content().Experiment().ToString(), "trial/default");
}

TEST_F(ContentClientTest, AVariantCannotChangeWhatIsRequested) {
    Launch("a b?x#y/z");
    // Characters that would start a query or fragment are escaped, while the slash still separates
    // folders. The second request is the fallback to the default manifest.
    EXPECT_THAT(server.TakeRequests(), ElementsAre(ManifestPath("a%20b%3Fx%23y/z"), ManifestPath()));
    EXPECT_EQ(Launch("../../other"), BuiltIn);
    // A variant that climbs out of its folder is dropped before anything is sent.
    EXPECT_THAT(server.TakeRequests(), IsEmpty());
}

TEST_F(ContentClientTest, ABrokenUpdateLeavesTheCurrentDataAndIsTriedAgain) {
    Announce(Publish(1));
    Launch();
    const std::string key = Publish(2);
    Announce(key);
    // Each row names a file to spoil, the status to serve it with and the error this must leave.
    // With status 200 the body {} arrives but has the wrong hash.
    const std::tuple<const char*, int, const char*> faults[] = {
        {"manifest.json", 200, "manifest had invalid hash"},
        {"general.json", 200, "object had invalid hash"},
        {"general.json", 404, "reason: Not Found"},
        {"general.json", 500, "status: InternalServerError"},
    };
    for (const auto& [file, status, error] : faults) {
        server.Put("game/" + key + "/" + file, "{}", status);
        EXPECT_EQ(Launch(), 1) << error;
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr(error)));
        // Restores the spoiled file under the same key, so the next round has one fault only.
        Publish(2);
    }
    EXPECT_EQ(Launch(), 2);
}

TEST_F(ContentClientTest, ASilentOrUntrustedServerGivesWayToBuiltInContent) {
    Announce(Publish(1));
    trustsServer = false;
    EXPECT_EQ(Launch(), BuiltIn);
    EXPECT_TRUE(TakeError("NetworkException"));
    // The connection breaks off before any request has been sent.
    EXPECT_THAT(server.TakeRequests(), IsEmpty());

    trustsServer = true;
    server.SetStalling(true);
    // Simulated time has to move here, as the time limit would otherwise never be reached. Nothing
    // was stored by the launch before, so built-in content is all there is.
    secondsPerFrame = 0.1f;
    EXPECT_EQ(Launch(), BuiltIn);
    EXPECT_TRUE(TakeError("TimeoutException"));
}

TEST_F(ContentClientTest, TheManifestsGameServerIsUsedOnlyOverHttps) {
    // The scheme is matched without regard to case, and an accepted address is passed on as
    // written. Any other scheme, or none, gives an empty address.
    const std::pair<const char*, const char*> addresses[] = {
        {"https://game.example/v", "https://game.example/v"},
        {"HTTPS://game.example", "HTTPS://game.example"},
        {"http://game.example", ""},
        {"ws://game.example", ""},
        {"game.example", ""},
    };
    for (const auto& [address, used] : addresses) {
        gameServer = address;
        Announce(Publish(1));
        Launch();
        EXPECT_EQ(Content().MetaServiceUrl(), used) << address;
        // An error is expected exactly when the address was turned down.
        EXPECT_EQ(TakeError("not https"), *used == '\0') << address;
    }

    commandLineServer = "http://127.0.0.1:9";
    Launch();
    EXPECT_EQ(Content().MetaServiceUrl(), commandLineServer);
    // The manifest still carries the last address of the table, but the one from the command line
    // comes first, may use plain http and leaves no complaint.
    EXPECT_FALSE(TakeError("not https"));
}

TEST_F(ContentClientTest, ARetiredVersionStaysRetiredWhenTheNextManifestIsUnusable) {
    Announce(Publish(1), "", "retired");
    Launch();
    // In turn: no JSON, JSON without an object, an object that lacks most fields, and a lifecycle
    // that does not exist. None of them may replace the stored manifest.
    for (const char* unusable : {"<html>", "null", R"({"game": "game"})", R"({"lifecycle": "undead"})"}) {
        server.Put(ManifestPath(), unusable);
        EXPECT_EQ(Launch(), 1);
        EXPECT_EQ(Content().Manifest()->Lifecycle, ManifestLifecycle::retired) << unusable;
    }
}

TEST_F(ContentClientTest, DamagedFilesNeverBlockALaunchAndAreFetchedAgain) {
    const std::string key = Publish(1);
    const std::function<void()> damages[] = {
        [&] { Files::Delete(StoredGeneralSection()); },
        [&] { Files::WriteAtomically(StoredGeneralSection(), R"({"interstitialGracePeriod": 9})"); },
        [&] { Files::WriteAtomically(Stored("gamedata/manifest").at(0), R"({"ga)"); },
        [&] {
            Files::WriteAtomically(Stored("client/manifest").at(0), "");
            for (const auto& entry : Stored("configuration")) Files::WriteAtomically(entry, "\xff garbage");
        },
    };
    for (const auto& damage : damages) {
        Announce(key);
        // From the second round on this also proves that the damage of the round before has been
        // repaired.
        ASSERT_EQ(Launch(), 1);
        damage();
        // The stored manifest alone does not start a download: the spoiled section is still on the
        // server, but the launch takes built-in data.
        GoOffline();
        EXPECT_EQ(Launch(), BuiltIn);
        TakeErrors();
    }
    Announce(key);
    EXPECT_EQ(Launch(), 1);
}

TEST_F(ContentClientTest, PruningDeletesNothingWhileTheKeptManifestFailsItsCheck) {
    const std::string key = Publish(1);
    Announce(key);
    ASSERT_EQ(Launch(), 1);
    const auto objects = Stored("gamedata/objects");
    // Well-formed, but it lists no objects. If pruning believed it, every stored section would
    // look unneeded and be deleted.
    const std::string damaged = R"({"game": "game", "version": "1", "objects": {}})";
    Files::WriteAtomically(Stored("gamedata/manifest").at(0), damaged);

    // A manager is put together by hand on the same folder and server, so that Prune can be called
    // directly and not as part of a launch.
    const Log logger{LogChannels::Engine("Bastion", LogLevel::Error)};
    const auto settings = Settings::Fetch<DefaultBastionSettings>();
    const auto downloader =
        std::make_shared<HttpDownloader>(logger, std::make_shared<HttpRequester>(logger, HttpClient()));
    const FileStorageFactory storage(logger, (Platform::Current().DataFolder() / settings->PersistantPath).string());
    DefaultGamedataManager manager(
        logger, std::make_shared<ReferenceGamedataResolver>(logger, downloader, server.Host()),
        StoredGamedataReadWriter(storage.Create({"gamedata", "manifest"}), storage.Create({"gamedata", "objects"})),
        BuiltinGamedataReader(logger, AssetReader::MakeScoped(settings->BuiltinPath).ScopeTo("gamedata")),
        RemoteGamedataReader(downloader, server.Host()));
    Finish(manager.Prune({"game", key}, {}));
    // The sections survive, so the next update only has to replace the manifest.
    EXPECT_EQ(Stored("gamedata/objects"), objects);
    EXPECT_EQ(Files::ReadAll(Stored("gamedata/manifest").at(0)), damaged);
    TakeErrors();

    GoOffline();
    EXPECT_EQ(Launch(), BuiltIn);
    TakeErrors();
    Announce(key);
    EXPECT_EQ(Launch(), 1);
}

TEST_F(ContentClientTest, GameDataThatArrivesWholeButCannotBeUsedGivesWayToBuiltInContent) {
    // Both versions pass the hash checks. The first sets a whole section to null, the second names
    // a group that does not exist, so the fault shows only when the data is read or linked.
    for (const char* mistake : {"shop: ~", "shop: {boosts: {singleUseGroup: nowhere}}"}) {
        Announce(Publish(1, "", mistake));
        EXPECT_EQ(Launch(), BuiltIn) << mistake;
        EXPECT_THAT(TakeErrors(), Not(IsEmpty()));
    }
}

TEST_F(ContentClientTest, TheLoadFailsInsteadOfHangingWithoutAnyGameData) {
    Boot();
    // Has to be set between Boot and Initialize, for which Launch leaves no room.
    Settings::Fetch<DefaultBastionSettings>()->BuiltinPath = "nowhere";
    Content().Initialize(HttpClient());
    Content().StartBackgroundLoading();
    EXPECT_THROW(Finish(Content().WhenDataReady()), DamagedInstallException);
    EXPECT_FALSE(Content().DataReady());
    EXPECT_TRUE(TakeError("No built-in gamedata available"));
}

TEST_F(ContentClientTest, AForcedReferenceIsResolvedOnceAndBeatsTheManifest) {
    Announce(Publish(1));
    forcedReference = "master/next";
    // 4 + 195 + 1 makes 200 characters, but 201 bytes in UTF-8. The error must quote exactly
    // these: a cut after 200 bytes would split the last letter, and a longer quote would show a #
    // from the megabyte that follows.
    const std::string quoted = "none" + std::string(195, 'x') + "\u00e9";
    server.Put("game/master/next", quoted + std::string(1 << 20, '#'));
    // An unusable reference does not lead back to the version in the manifest, which would give 1.
    EXPECT_EQ(Launch(), BuiltIn);
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_THAT(errors, Contains(EndsWith("invalid hash: " + quoted)));
    EXPECT_THAT(errors, Each(Not(HasSubstr("#"))));
    server.TakeRequests();

    server.Put("game/master/next", Publish(2));
    EXPECT_EQ(Launch(), 2);
    EXPECT_THAT(server.TakeRequests(), Contains("game/master/next").Times(1));
}

TEST_F(ContentClientTest, AnUpdateMustBeStagedExactlyOnceBeforeItIsApplied) {
    Announce(Publish(1));
    // Boot alone, because the test drives a service of its own through the steps that Launch would
    // take in one go.
    Boot();
    const auto service = DefaultBastionBuilder::FromLoadSettings({}, std::make_shared<HttpRequester>(Log()));
    // There is nothing to stage before the manifest has been updated.
    EXPECT_THROW(Finish(service->StageGamedataUpdate()), BastionException);
    EXPECT_TRUE(Finish(service->UpdateManifest()).Changed);
    EXPECT_THROW(Finish(service->ApplyGamedataUpdate()), BastionException);
    Finish(service->StageGamedataUpdate());
    EXPECT_THROW(Finish(service->StageGamedataUpdate()), BastionException);
    // Staging leaves the current game data alone; only applying switches from the built-in key to
    // the fetched one.
    EXPECT_EQ(service->ReadCurrentGamedataKey().Origin, GamedataOrigin::Static);
    Finish(service->ApplyGamedataUpdate());
    EXPECT_EQ(service->ReadCurrentGamedataKey().Origin, GamedataOrigin::Pinned);

    using Names = std::vector<std::string>;
    // Sections come back in the order in which they were asked for, so boards has index 1.
    EXPECT_EQ(Finish(service->LoadGamedata(Names{"shop", "boards"})).at(1).Identifier.Name, "boards");
    // One unknown name fails the whole call, although shop exists.
    EXPECT_THROW(Finish(service->LoadGamedata(Names{"shop", "weather"})), ValidationException);
}

TEST(ClientManifest, MetadataAndOverridesFallBackToWhatIsGiven) {
    using ManifestExtensions::GetMetadata;
    const auto manifest =
        BastionJson::Deserialize<ClientManifest>(R"({"metadata": {"n": "40", "blank": "", "w": "x"}})");
    EXPECT_EQ(GetMetadata(manifest, "n", 25), 40);
    EXPECT_EQ(GetMetadata(manifest, "w", 25), 25);
    EXPECT_EQ(GetMetadata(nullptr, "n", 25), 25);
    // An entry that is present but empty counts as a value, unlike a missing one.
    EXPECT_EQ(GetMetadata(manifest, "blank", "fallback"), "");
    // An override is read without regard to case, and an empty one changes nothing.
    EXPECT_EQ(ClientManifestOverride::Apply("Retired", ManifestLifecycle::qa), ManifestLifecycle::retired);
    EXPECT_EQ(ClientManifestOverride::Apply("", ManifestLifecycle::qa), ManifestLifecycle::qa);
}

TEST_F(ContentClientTest, ASavedOverrideKeepsItsSecretOutOfTheFile) {
    Boot();
    ClientManifestOverrideHandler handler;
    MutableClientManifestOverride values;
    values.Game = "game";
    values.Secret = "override-secret";
    handler.SaveOverride(values);

    const std::string file = Files::ReadAll(Platform::Current().DataFolder() / "bastion" / "manifestoverride");
    EXPECT_THAT(file, HasSubstr(R"("Game":"game")"));
    EXPECT_THAT(file, Not(HasSubstr("override-secret")));
    EXPECT_EQ(Platform::Current().Credentials().Get(handler.SecretCredential), "override-secret");
    // On reading, the handler joins the secret from the credentials with the values from the file.
    EXPECT_EQ(handler.ClientManifestOverride()->Values().Secret, "override-secret");

    values.Secret.clear();
    handler.SaveOverride(values);
    // An empty secret removes the credential instead of storing an empty string.
    EXPECT_EQ(Platform::Current().Credentials().Get(handler.SecretCredential), std::nullopt);
}

}  // namespace
}  // namespace Quarn::Corvane
