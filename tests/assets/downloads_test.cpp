/*
 * Runs catalog updates, asset loads and picture downloads against an HTTP server inside the test
 * process. ContentHost maps paths to bytes, and the fixture points the remote content settings at
 * its address. Publish puts up a catalog, its hash and one text file for a tag; Update makes the
 * game take that tag; LoadText shows what the game then reads. Launch may be repeated within a
 * test, so that what one session left on disk can be told apart from what has to be fetched.
 */
#include <httplib.h>

#include <thread>

#include "app/environment/details.h"
#include "assets/asset_loader.h"
#include "assets/asset_manager.h"
#include "assets/asset_types.h"
#include "assets/catalogs.h"
#include "assets/remote_content.h"
#include "engine/render/texture.h"
#include "platform/crypto.h"
#include "platform/platform.h"
#include "serialization/settings/settings.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using Status = Catalogs::CatalogUpdateStatus;

/// Serves files from memory on a free port of this machine.
class ContentHost {
public:
    ContentHost() {
        _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            // Requests are handled on the server's threads while the test thread calls Put, so
            // both sides take this mutex.
            const std::lock_guard lock(_mutex);
            // The check comes before operator[], which would add an empty entry for an unknown
            // path. An empty file must stay different from a missing one: the first gives 200 with
            // no bytes, the second 404.
            response.status = _files.contains(request.path) ? 200 : 404;
            if (response.status == 200) response.set_content(_files[request.path], "application/octet-stream");
        });
        _server.set_keep_alive_max_count(1);
        // Binding happens before the thread starts, so the port is known to Address as soon as the
        // constructor returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::jthread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    // Without the stop, the join in the destructor of _thread would wait forever for the listening
    // loop.
    ~ContentHost() { _server.stop(); }

    std::string Address() const { return fmt::format("http://127.0.0.1:{}", _port); }
    void Put(const std::string& path, std::string bytes) {
        const std::lock_guard lock(_mutex);
        _files[path] = std::move(bytes);
    }

private:
    httplib::Server _server;
    std::mutex _mutex;
    std::map<std::string, std::string> _files;
    int _port = 0;
    // Declared last and so destroyed first: the thread is joined while the server, the mutex and
    // the files it uses still exist.
    std::jthread _thread;
};

class Downloads : public EngineTest, public Tracked {
protected:
    // The members folder and host are constructed before this body runs, so Launch can already use
    // them.
    Downloads() { Launch(); }

    /// A new session on the same data folder.
    void Launch() {
        Restart();
        ProvideService(std::make_unique<Platform>(PlatformOptions{.dataFolder = folder.Path()}));
        *Settings::Fetch<RemoteContentSettings>() = {host.Address() + "/", {"quarn://p/i/1.0.0/main.json"}};
        Details::Instance().BuildIdentifier = "b7";
        // Comes last, when the platform, the content address and the build identifier are in
        // place.
        AssetManager::Instance().Initialize().Result();
    }

    /// Frames of no length, so that the simulated clock does not run into a time limit.
    template <class T>
    T Finish(const Task<T>& task) {
        while (!task.IsCompleted()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(1, 0);
        }
        return task.Result();
    }

    // Turns the two events of a loader into one result, with null for a failure. Nothing removes
    // the listeners of an earlier call on the same loader, but their sources are settled already,
    // so TrySetResult has no effect there.
    template <class T>
    T* Outcome(AbstractAssetLoader<T>& loader) {
        const TaskSource<T*> outcome;
        loader.OnRequestSuccess.AddListener(this, [outcome](T* asset) { outcome.TrySetResult(asset); });
        loader.OnRequestError.AddListener(this, [outcome] { outcome.TrySetResult(nullptr); });
        return Finish(outcome.GetTask());
    }

    // The listener is added before the request, so an answer given during Request is caught and
    // there is nothing left to wait for. A failed load leaves "nothing", which therefore must not
    // be used as a published text.
    std::string LoadText(std::string_view id) {
        AbstractAssetLoader<TextAsset> loader(true);
        loader.OnRequestSuccess.AddListener(this, [this](TextAsset* asset) { _text = asset->Text(); });
        _text = "nothing";
        loader.Request(id);
        if (_text == "nothing") Outcome(loader);
        return _text;
    }

    // Publish("t1", "first") fills catalog/t1/main.json, catalog/t1/main.hash and
    // bundle/t1/a/news.txt. The catalog itself names version 1.0.0; the forced tag takes the place
    // of that part when the file is requested. A test spoils an update by overwriting one of the
    // three files afterwards.
    void Publish(const std::string& tag, const std::string& news) {
        const std::string catalog =
            fmt::format(R"({{"News": {{"location": "quarn://p/i/1.0.0/a/news.txt", "sha256": "{}"}}}})",
                        Crypto::HashText(HashAlgorithm::Sha256, news));
        host.Put("/v1.0/p/i/catalog/" + tag + "/main.json", catalog);
        host.Put("/v1.0/p/i/catalog/" + tag + "/main.hash", Crypto::HashText(HashAlgorithm::Sha256, catalog));
        host.Put("/v1.0/p/i/bundle/" + tag + "/a/news.txt", news);
    }

    // The tag stays forced when the update throws, since nothing here takes it back.
    void Update(const std::string& tag) {
        CDN::SetForceCatalogTag(tag);
        Finish(Catalogs::Update("b7", tag, {}));
    }

    Status StatusOf(std::string build, std::string tag) {
        return Finish(Catalogs::GetCatalogUpdateStatus(build, tag, {}));
    }

    TemporaryFolder folder;
    ContentHost host;

private:
    std::string _text;
};

TEST_F(Downloads, APictureComesByUrlAndAnythingElseGivesTheFallback) {
    const std::string png = Bitmap{3, 2, std::vector<Color32>(6)}.EncodePng();
    host.Put("/Good.png", png);
    // Starts like a real picture but ends too early, unlike the next one, which is no picture at
    // all.
    host.Put("/cut.png", png.substr(0, png.size() / 2));
    host.Put("/junk.png", "<html>");
    host.Put("/empty.png", "");
    // A picture wider than any screen is refused before it is decoded; the widest allowed still comes.
    host.Put("/widest.png", Bitmap{4096, 1, std::vector<Color32>(4096)}.EncodePng());
    host.Put("/wide.png", Bitmap{4097, 1, std::vector<Color32>(4097)}.EncodePng());
    Files::WriteAtomically(folder.Path() / "local.png", png);

    AbstractAssetLoader<Texture> loader(true);
    loader.RequestExternal(host.Address() + "/Good.png");
    // A Ref and not a bare pointer, because the end of the test asks whether the texture has been
    // destroyed.
    const Ref<Texture> downloaded = Outcome(loader);
    EXPECT_EQ(downloaded->Size(), Vector2Int(3, 2));
    loader.RequestExternal(host.Address() + "/widest.png");
    EXPECT_EQ(Outcome(loader)->Size(), Vector2Int(4096, 1));

    // The local file is a valid picture, so only the kind of address can make it fail.
    std::vector<std::string> urls = {"file://" + (folder.Path() / "local.png").string(), "http://127.0.0.1:1/"};
    for (const char* path : {"/cut.png", "/junk.png", "/empty.png", "/absent.png", "/wide.png"})
        urls.push_back(host.Address() + path);
    for (const std::string& url : urls) {
        loader.RegisterAssetFallback(url, "avatar");
        loader.RequestExternal(url);
        EXPECT_EQ(Outcome(loader)->Name(), "avatar") << url;
    }
    EXPECT_FALSE(downloaded) << "a download is destroyed with its last client";
    // The two are the file address and the closed port. The other five URLs got an HTTP answer, if
    // a useless one.
    EXPECT_EQ(TakeErrors().size(), 2u) << "only a failure to send is an error";
}

TEST_F(Downloads, LocationsAreRewrittenOntoTheContentHost) {
    const std::string base = host.Address() + "/v1.0";
    EXPECT_EQ(CDN::InternalIdTransformFunc({"quarn://p/i/v/r/s.json", true}), base + "/p/i/catalog/v/r/s.json");
    CDN::SetForceCatalogTag("t");
    EXPECT_EQ(CDN::InternalIdTransformFunc({"quarn://p/i/v/r", false}), base + "/p/i/bundle/t/r");
    // A blank tag counts as none, so the version in the location is used again.
    CDN::SetForceCatalogTag(" ");
    EXPECT_EQ(CDN::InternalIdTransformFunc({"quarn://p/i/v/r", false}), base + "/p/i/bundle/v/r");
    // Locations with too few parts or another scheme come back unchanged.
    for (const char* other : {"quarn://p/i/v", "quarn://p", "http://p/i/v/r"})
        EXPECT_EQ(CDN::InternalIdTransformFunc({other}), other);
}

TEST_F(Downloads, AnUpdatedCatalogServesAssetsAndLaterSessionsNeedNoHost) {
    EXPECT_EQ(StatusOf("b7", "t1"), Status::NewBuild);
    Publish("t1", "first");
    Update("t1");
    EXPECT_EQ(LoadText("news"), "first");
    EXPECT_EQ(StatusOf("b7", "t1"), Status::None);
    // Tags are compared with regard to case, so T1 is new content although t1 is stored.
    EXPECT_EQ(StatusOf("b7", "T1"), Status::ContentTag);

    Launch();
    // Has to follow Launch, which provides a new Platform and with it a new transport.
    Platform::Current().SetHttp(HttpTransport::Offline());
    AssetManager::Instance().ClearCache();
    EXPECT_EQ(LoadText("news"), "first");

    Launch();
    Platform::Current().SetHttp(HttpTransport::Offline());
    // ClearCache spared the file in the session before. Eight days later it removes it, and
    // offline there is no way to get it back.
    clock.Advance(TimeSpan::FromDays(8));
    AssetManager::Instance().ClearCache();
    EXPECT_EQ(LoadText("news"), "nothing");

    Launch();
    Publish("t2", "second");
    Update("t2");
    EXPECT_EQ(LoadText("news"), "second");
    Catalogs::DeleteCache();
    Launch();
    // The catalog has gone too, so the id itself is unknown and not just its file.
    EXPECT_FALSE(RemoteContent::Instance().Contains("news"));
}

TEST_F(Downloads, AFailedUpdateChangesNothingAndAnAlteredFileIsRefused) {
    Publish("t1", "first");
    Update("t1");
    EXPECT_THROW(Update("absent"), std::runtime_error);
    Publish("t2", "second");
    // Publish has stored the hash of the proper catalog, so this text neither parses nor matches.
    host.Put("/v1.0/p/i/catalog/t2/main.json", "{junk");
    EXPECT_THROW(Update("t2"), std::runtime_error);
    Publish("t3", "third");
    host.Put("/v1.0/p/i/catalog/t3/main.hash", Crypto::HashText(HashAlgorithm::Sha256, "another catalog"));
    EXPECT_THROW(Update("t3"), std::runtime_error);

    Launch();
    // Three failed updates have left the stored tag at t1.
    EXPECT_EQ(StatusOf("b7", "t1"), Status::None);
    for (const char* refused : {"t2", "t3"}) {
        // The catalog in use is still that of t1 and holds the hash of "first", but the forced tag
        // leads to "second" or "third". The bytes do not match, so nothing is loaded.
        CDN::SetForceCatalogTag(refused);
        EXPECT_EQ(LoadText("news"), "nothing") << refused;
    }
    CDN::SetForceCatalogTag("t1");
    EXPECT_EQ(LoadText("news"), "first");
}

TEST_F(Downloads, TagsAreKeptForEachBuildAndADamagedFileCountsAsEmpty) {
    const auto file = folder.Path() / "BundlesContentVersions.json";
    Files::WriteAtomically(file, "[1, 2");
    EXPECT_EQ(StatusOf("local", "1.0.0"), Status::NewBuild);
    Finish(Catalogs::UpdateStoredContentTag({}, "local", "1.0.0", {}));
    Finish(Catalogs::UpdateStoredContentTag({}, "b7", "t", {}));
    // Once its tag is stored, the build called local gets a status of its own, where b7 gets None.
    EXPECT_EQ(StatusOf("local", "1.0.0"), Status::LocalBuild);
    // The damaged text has been replaced as a whole, and the builds are sorted by name, not by the
    // order of storing.
    EXPECT_EQ(Files::ReadAll(file), R"({"b7":"t","local":"1.0.0"})");
}

}  // namespace
}  // namespace Quarn::Corvane
