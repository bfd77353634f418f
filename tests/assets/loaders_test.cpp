/*
 * Follows asset requests from the catalog lookup through shared loads, loading slots and fallbacks
 * to the callbacks of loaders, groups, boards and images. Listeners write what they hear into one
 * list, and Settle runs some frames and hands that list over, so each check sees only the news
 * since the last one. Web requests stay open in HeldTransport until a test answers them, which
 * lets a test decide the order of events.
 */
#include <gmock/gmock.h>

#include "analytics/analytics_manager.h"
#include "app/app_managers.h"
#include "assets/asset_catalog.h"
#include "assets/asset_manager.h"
#include "assets/asset_types.h"
#include "assets/hoverboard_loader.h"
#include "assets/image_loaders.h"
#include "engine/resources/resources.h"
#include "platform/platform.h"
#include "presentation/menu/board_controller.h"
#include "support/engine_test.h"
#include "support/game/test_game_data.h"

namespace Quarn::Corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Answers when the test says so, even after a cancellation, as a slow network does.
struct HeldTransport : HttpTransport {
    // The token is ignored on purpose of the scenario: a cancelled request remains open until the
    // test settles it. The index in answers is the order of sending.
    Task<HttpResponse> Send(HttpRequest, CancellationToken) override { return answers.emplace_back().GetTask(); }

    std::vector<TaskSource<HttpResponse>> answers;
};

class Loaders : public EngineTest, public Tracked {
protected:
    using TextLoader = AbstractAssetLoader<TextAsset>;

    Loaders() {
        // Gives three texts, such as notes/note_one.txt with the content "one".
        for (const std::string name : {"one", "two", "three"}) Resources::AddFile("notes/note_" + name + ".txt", name);
        Platform::Current().SetHttp(network);
    }

    // Each line starts with the loader's name, as in "first got one", so the list shows who was
    // told and in which order.
    std::unique_ptr<TextLoader> MakeLoader(const std::string& name) {
        auto loader = std::make_unique<TextLoader>(true);
        loader->OnRequestSuccess.AddListener(
            this, [this, name](TextAsset* asset) { heard.push_back(name + " got " + asset->Text()); });
        loader->OnRequestError.AddListener(this, [this, name] { heard.push_back(name + " failed"); });
        return loader;
    }

    // Registering an id does not load it. A test can still add fallbacks until it calls Load.
    std::unique_ptr<AbstractAssetLoaderGroup> MakeGroup(std::initializer_list<const char*> ids) {
        auto group = std::make_unique<AbstractAssetLoaderGroup>();
        group->OnRequestsSuccess.AddListener(this, [this] { heard.emplace_back("group loaded"); });
        group->OnRequestsError.AddListener(this, [this] { heard.emplace_back("group failed"); });
        for (const char* id : ids) group->Register<TextAsset>(id);
        return group;
    }

    std::vector<std::string> Settle() {
        Step(10);
        return std::exchange(heard, {});
    }

    // Looks at the request that all clients of an id share, not at the state of a single loader.
    static RequestStatus StatusOf(std::string_view id) {
        return AssetManager::Instance().GetRequest<TextAsset>(id)->Status();
    }

    std::shared_ptr<HeldTransport> network = std::make_shared<HeldTransport>();
    std::vector<std::string> heard;
};

TEST_F(Loaders, TheCatalogFindsFilesByNameDataIdOrAliasAndNeverByPath) {
    AssetCatalog& catalog = AssetCatalog::Instance();
    // Names are matched without regard to case.
    const TextAsset* note = catalog.Find<TextAsset>("NOTE_One");
    ASSERT_TRUE(note);
    EXPECT_EQ(catalog.Find<TextAsset>("Notes/note_one"), note);
    EXPECT_FALSE(catalog.Find<TextAsset>("notes/../notes/note_one"));
    // The type is part of the lookup, so a text is not found as a sprite.
    EXPECT_FALSE(catalog.Find<Sprite>("note_one"));

    // Added after the catalog has been used, so the catalog has to take in new alias files later
    // on.
    Resources::AddFile("catalog/later.yaml", "First_Note: notes/note_one");
    EXPECT_EQ(catalog.Find<TextAsset>("first_note"), note);

    EXPECT_EQ(catalog.Find<Sprite>("pack_coins_1"), Resources::Load<Sprite>("ui/items/pack_coins_1"));
    EXPECT_EQ(catalog.Find<Node>("pack_coins_1"), Resources::Load<Node>("models/items/pack_coins_1"));
}

TEST_F(Loaders, ClientsShareOneLoadThatLastsAsLongAsTheyDo) {
    auto first = MakeLoader("first");
    auto second = MakeLoader("second");
    first->Request("note_one");
    // The other spelling leads to the same request. The client that came last is told first.
    second->Request("NOTE_ONE");
    EXPECT_THAT(Settle(), ElementsAre("second got one", "first got one"));

    auto late = MakeLoader("late");
    auto gone = MakeLoader("gone");
    late->Request("note_one");
    gone->Request("note_one");
    first->Request("note_one");
    // Even a finished load is not announced within Request. That leaves time for a client to go
    // away, as the next line does, and hear nothing.
    EXPECT_THAT(heard, IsEmpty());
    gone.reset();
    // The loader called first already had this asset, and asking for it again brings no second
    // call.
    EXPECT_THAT(Settle(), ElementsAre("late got one"));

    first.reset();
    second->ClearRequest();
    // One client, late, still holds the asset. Its move to another id in the next line gives up
    // the last claim.
    EXPECT_EQ(StatusOf("note_one"), RequestStatus::Completed);
    late->Request("note_two");
    EXPECT_EQ(StatusOf("note_one"), RequestStatus::Idle);
    late.reset();
    EXPECT_THAT(Settle(), IsEmpty());
    EXPECT_EQ(StatusOf("note_two"), RequestStatus::Idle);
}

TEST_F(Loaders, ACallbackMayDestroyItsOwnLoaderAndOthers) {
    auto a = MakeLoader("a");
    auto b = MakeLoader("b");
    auto c = MakeLoader("c");
    // This loader asked last and is told first, so it destroys b before b has been told, and
    // itself during its own call. The round must still reach a.
    c->OnRequestSuccess.AddListener(this, [&] {
        b.reset();
        c.reset();
    });
    for (TextLoader* loader : {a.get(), b.get(), c.get()}) loader->Request("note_one");
    EXPECT_THAT(Settle(), ElementsAre("c got one", "a got one"));
}

TEST_F(Loaders, ALoadThatWasGivenUpDoesNotSpeakForTheNextOne) {
    const std::string url = "http://host/note";
    auto loader = MakeLoader("old");
    loader->RequestExternal(url);
    // The new loader is built before the assignment destroys the old one, but it has no request
    // yet. The old load is therefore given up, and the same URL is sent a second time.
    loader = MakeLoader("new");
    loader->RequestExternal(url);
    ASSERT_EQ(network->answers.size(), 2u);

    // The late end of the first load must not touch the request, which by now belongs to the
    // second.
    network->answers[0].TrySetCanceled();
    EXPECT_THAT(Settle(), IsEmpty());
    EXPECT_EQ(StatusOf(url), RequestStatus::Loading);

    network->answers[1].TrySetResult(HttpResponse::WithStatus(200, "news"));
    EXPECT_THAT(Settle(), ElementsAre("new got news"));
    // Both loads have returned their slot, and neither did so twice.
    EXPECT_EQ(AssetManager::Instance().GetSemaphore(TextAsset::StaticType())->CurrentCount(), 5);
}

TEST_F(Loaders, PicturesAndOtherAssetsWaitForSlotsOfTheirOwn) {
    std::vector<std::unique_ptr<AbstractAssetLoader<Texture>>> downloads;
    // Six downloads meet five slots, so the last one waits, and the sprite behind it waits as
    // well. The text does not, since its type has a semaphore of its own.
    for (int i = 0; i < 6; ++i) {
        downloads.push_back(std::make_unique<AbstractAssetLoader<Texture>>(true));
        downloads.back()->RequestExternal(fmt::format("http://host/{}", i));
    }
    AbstractAssetLoader<Sprite> icon(true);
    icon.Request("pause");
    const auto text = MakeLoader("text");
    text->Request("note_one");
    EXPECT_THAT(Settle(), ElementsAre("text got one"));
    EXPECT_EQ(StatusOf("pause"), RequestStatus::WaitingForLoadingSlot);

    // Removes the sixth download while it waits. The slot freed by the 404 then has to pass over
    // it and go to the sprite.
    downloads.pop_back();
    network->answers[0].TrySetResult(HttpResponse::WithStatus(404));
    Settle();
    EXPECT_EQ(network->answers.size(), 5u) << "nobody wanted the sixth any more";
    EXPECT_EQ(StatusOf("pause"), RequestStatus::Completed);
}

TEST_F(Loaders, FallbacksChainButNeverLoop) {
    const auto loader = MakeLoader("it");
    loader->RegisterAssetFallback("lost", "mislaid");
    loader->RegisterAssetFallback("mislaid", "note_two");
    loader->RegisterAssetFallback("itself", "itself");
    loader->RegisterAssetFallback("ping", "pong");
    // Leads back to ping in other letters, so the search for a loop has to ignore case too.
    loader->RegisterAssetFallback("pong", "PING");

    loader->Request("lost");
    EXPECT_THAT(Settle(), ElementsAre("it got two"));
    EXPECT_TRUE(loader->IsFallback());
    for (const char* id : {"itself", "ping"}) {
        loader->Request(id);
        EXPECT_THAT(Settle(), ElementsAre("it failed")) << id;
    }
    // The loader has moved on to other ids, which ended its claim on the fallback asset.
    EXPECT_EQ(StatusOf("note_two"), RequestStatus::Idle);
}

TEST_F(Loaders, AGroupReportsOnceAfterItsLastRequest) {
    // The repeated id and the empty one add no asset and do not keep the group from finishing: the
    // last asset is the one that replaced "lost".
    auto group = MakeGroup({"note_one", "lost", "note_one", ""});
    group->RegisterFallback<TextAsset>("LOST", "note_three");
    group->Load();
    EXPECT_THAT(Settle(), ElementsAre("group loaded"));
    EXPECT_EQ(group->GetRawAssets<TextAsset>().back()->Text(), "three");

    // Fallbacks belong to a group, so "lost" has none in this one.
    group = MakeGroup({"lost", "note_two", "mislaid"});
    group->RegisterFallback<TextAsset>("mislaid", "mislaid");
    group->Load();
    EXPECT_THAT(Settle(), ElementsAre("group failed"));
    // First does not mean first registered: "lost" stands earlier in the list and fails as well.
    EXPECT_EQ(group->GetFirstFailed(), "mislaid");
    EXPECT_EQ(StatusOf("note_one"), RequestStatus::Idle);

    // Here the request has failed already, for the other group.
    const auto other = MakeGroup({"lost", "note_two"});
    other->RegisterFallback<TextAsset>("lost", "note_one");
    other->Load();
    EXPECT_THAT(Settle(), ElementsAre("group loaded"));
}

TEST_F(Loaders, FailuresAreReportedWhenTheGameDataAsks) {
    AppManagers::Analytics().OnEvent.AddListener(
        this, [this](const AnalyticsDataEvent& event) { heard.push_back(event.Name()); });
    LoadTestGameData("general: {trackAssetLoadingEvents: true}");
    Resources::AddFile("broken.yaml", "type: NoSuchClass");
    const auto loader = MakeLoader("it");
    loader->Request("note_one");
    // A successful load sends no event, even with tracking switched on.
    EXPECT_THAT(Settle(), ElementsAre("it got one"));
    loader->Request("broken");
    // The event is raised before the loader hears of the failure.
    EXPECT_THAT(Settle(), ElementsAre("asset_load_completion", "it failed"));
    EXPECT_TRUE(TakeError("Failed to Load - broken"));
}

TEST_F(Loaders, ABoardWhoseUpgradeCannotBeLoadedIsShownWithoutIt) {
    const auto load = [this](const std::string& boardId, std::vector<std::string> upgradeIds) {
        auto board = std::make_unique<HoverboardLoader>(
            boardId, BoardPurpose::Run, std::move(upgradeIds), [this] { heard.emplace_back("loaded"); },
            [this] { heard.emplace_back("failed"); });
        board->Load();
        return board;
    };
    auto board = load("default", {"racer"});
    EXPECT_THAT(Settle(), ElementsAre("loaded"));
    ASSERT_EQ(board->BoardUpgradeConfigs().size(), 1u);
    const BoardUpgradeConfig* racer = board->BoardUpgradeConfigs().front();

    // The new board is built and starts loading before the old one is destroyed, and the check
    // below expects the very same config object for racer.
    board = load("default", {"u0", "racer", "default"});
    EXPECT_THAT(Settle(), ElementsAre("loaded"));
    EXPECT_TRUE(board->BoardController());
    // Of the three ids only racer yields a config. The missing one costs an error in the log but
    // not the board.
    EXPECT_THAT(board->BoardUpgradeConfigs(), ElementsAre(racer));
    EXPECT_TRUE(TakeError("upgrade_default_u0"));

    board = load("gone", {"racer"});
    EXPECT_THAT(Settle(), ElementsAre("failed"));
    EXPECT_FALSE(board->BoardController());
    TakeErrors();
}

TEST_F(Loaders, AnImageSpinsWhileItLoadsAndKeepsItsTint) {
    Node* node = Spawn(R"(
active: false
Image: {color: "#ff0000"}
ImageLoader: {spinner: $Spinner, defaultImage: ui/icons/help}
children: {Spinner: {Image: {enabled: false}}}
)");
    auto* loader = node->GetComponent<ImageLoader>();
    const auto* image = node->GetComponent<Image>();
    const auto* spinner = node->Find("Spinner")->GetComponent<Image>();
    const Color tint = image->GetColor();

    loader->RequestExternal("http://host/picture");
    // Nothing is sent while the node is inactive; the request waits until it is switched on.
    EXPECT_THAT(network->answers, IsEmpty());
    node->SetActive(true);
    // The spinner has to turn even when game time stands still.
    Time::SetTimeScale(0);
    Step(30);
    EXPECT_EQ(image->Alpha(), 0.0f);
    // The remainder folds full turns into -180 to 180, so 310 degrees count as -50.
    EXPECT_NEAR(std::remainder(spinner->GetNode()->LocalEulerAngles().z, 360.0f), -50.0f, 2.0f);

    // The answer is a success but its body is no picture, so the default image is shown.
    network->answers.at(0).TrySetResult(HttpResponse::WithStatus(200, "junk"));
    Settle();
    EXPECT_EQ(image->GetSprite()->Name(), "help");
    EXPECT_FALSE(spinner->Enabled());

    loader->Request("pause");
    // No frame has run since the request, so this image is shown within the call.
    EXPECT_EQ(image->GetSprite()->Name(), "pause");
    EXPECT_EQ(image->GetColor(), tint);
}

}  // namespace
}  // namespace Quarn::Corvane
