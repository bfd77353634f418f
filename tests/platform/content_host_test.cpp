#include "platform/standins/content_host.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/packaged_files.h"

namespace Quarn {
namespace {

constexpr const char* ManifestUrl = "https://manifests.example/v1.0/runner/1.0.0/android/public/manifest.json";
constexpr const char* VariantUrl = "https://manifests.example/v1.0/runner/1.0.0/android/public/ladder/manifest.json";
constexpr const char* BuiltinManifest = R"({"objects":{"a":{"filename":"a.json"},"b":{"filename":"b.json"}}})";
constexpr const char* VariantManifest =
    R"({"variant":"ladder","objects":{"a":{"filename":"a.json"},"b":{"filename":"b.json"}}})";

// Names a set both in the package folder and in its address, so the tests follow a changed
// manifest text without further edits.
std::string KeyOf(std::string_view text) { return Crypto::HashText(HashAlgorithm::Sha1, text); }

// Lays out a package with a client manifest, built-in game data and one variant whose set holds
// only the object that differs from the built-in ones. Members are set up in the order they are
// declared: the scoped root needs the package folder and the host needs the server folder. The
// host therefore exists before the constructor's body writes the package, and must find those
// files afterwards.
class ContentHostTest : public testing::Test {
protected:
    ContentHostTest() {
        Put("bastion/client/manifest.json", R"({"game":"runner","version":"1.0.0","platform":"android",)"
                                            R"("secret":"public","lifecycle":"production","gamedata":"abc"})");
        Put("bastion/gamedata/manifest.json", BuiltinManifest);
        Put("bastion/gamedata/a.json", "built-in a");
        Put("bastion/gamedata/b.json", "built-in b");
        Put("bastion/gamedata/c.json", "not in any set");
        Put("bastion/variants/ladder.json", R"({"lifecycle":"production","gamedata":"variant"})");
        Put("bastion/sets/" + KeyOf(VariantManifest) + "/manifest.json", VariantManifest);
        // The set has no a.json of its own, though its manifest lists one; that object has to come
        // from the built-in folder.
        Put("bastion/sets/" + KeyOf(VariantManifest) + "/b.json", "ladder b");
    }

    void Put(const std::string& path, std::string_view text) const {
        Files::WriteAtomically(_packaged.Path() / path, std::string(text));
    }
    // The host sees only a method and an address here, with no headers or body.
    HttpResponse Get(const std::string& url) const { return _host.Handle({.method = "GET", .url = url}); }
    static std::string Field(const HttpResponse& response, const char* key) {
        return nlohmann::json::parse(response.body).at(key).get<std::string>();
    }

    TemporaryFolder _packaged;
    PackagedFiles::ScopedRoot _root{_packaged.Path()};
    TemporaryFolder _server;
    ContentHost _host{"manifests.example", "gamedata.example", _server.Path() / "content.json"};
};

TEST_F(ContentHostTest, ServesTheShippedManifestsUnderTheOperatorsLifecycle) {
    EXPECT_TRUE(_host.Serves(ManifestUrl));
    // Serves tells only whether an address is this host's to answer. This one is, though asking
    // for it gives 404, as a later test shows; the third has a valid path but a foreign host name.
    EXPECT_TRUE(_host.Serves("https://gamedata.example/v1.0/runner/abc/manifest.json"));
    EXPECT_FALSE(_host.Serves("https://server.example/v1.0/runner/1.0.0/android/public/manifest.json"));
    EXPECT_EQ(Field(Get(ManifestUrl), "lifecycle"), "production");
    EXPECT_EQ(Field(Get(VariantUrl), "gamedata"), "variant");

    // The host already exists and has answered, yet the new lifecycle must show in its next
    // answers, so it cannot keep the one it read first.
    ContentHost::SetLifecycle(_server.Path(), "retired");
    for (const char* url : {ManifestUrl, VariantUrl}) {
        const HttpResponse retired = Get(url);
        EXPECT_EQ(retired.statusCode, 200);
        EXPECT_EQ(Field(retired, "lifecycle"), "retired");
    }
    // Only the lifecycle is overridden; the rest of the shipped manifest stays.
    EXPECT_EQ(Field(Get(ManifestUrl), "gamedata"), "abc");

    // A damaged file leaves the shipped lifecycle.
    Files::WriteAtomically(_server.Path() / "content.json", "{\"lifecycle\": ");
    EXPECT_EQ(Field(Get(ManifestUrl), "lifecycle"), "production");
}

TEST_F(ContentHostTest, ServesEachSetWithTheBuiltInObjectsItShares) {
    const std::string builtin = "https://gamedata.example/v1.0/runner/" + KeyOf(BuiltinManifest) + "/";
    const std::string variant = "https://gamedata.example/v1.0/runner/" + KeyOf(VariantManifest) + "/";
    // Both sets list a.json and b.json. The variant takes b.json from its own folder, "ladder b",
    // and a.json from the built-in one.
    const std::pair<std::string, std::string> served[] = {
        {builtin + "manifest.json", BuiltinManifest}, {builtin + "a.json", "built-in a"},
        {builtin + "b.json", "built-in b"},           {variant + "manifest.json", VariantManifest},
        {variant + "a.json", "built-in a"},           {variant + "b.json", "ladder b"},
    };
    for (const auto& [url, body] : served) {
        SCOPED_TRACE(url);
        const HttpResponse response = Get(url);
        EXPECT_EQ(response.statusCode, 200);
        EXPECT_EQ(response.body, body);
    }
}

TEST_F(ContentHostTest, KnowsNoOtherDocument) {
    const std::string variant = "https://gamedata.example/v1.0/runner/" + KeyOf(VariantManifest) + "/";
    // Each address misses in one respect: version, variant, game or set key, a name no manifest
    // lists, or a path that climbs out of its folder, plain or escaped. The file c.json does lie
    // in the built-in folder, so being there is not enough to be served.
    for (const std::string& url : std::initializer_list<std::string>{
             "https://manifests.example/v1.0/runner/0.9.0/android/public/manifest.json",
             "https://manifests.example/v1.0/runner/1.0.0/android/public/b/manifest.json",
             "https://manifests.example/v1.0/runner/1.0.0/android/public/../manifest.json",
             "https://manifests.example/v1.0/other/1.0.0/android/public/manifest.json",
             "https://gamedata.example/v1.0/runner/" + std::string(40, 'a') + "/manifest.json",
             "https://gamedata.example/v1.0/other/" + KeyOf(VariantManifest) + "/manifest.json",
             "https://gamedata.example/v1.0/runner/abc/manifest.json",
             variant + "c.json",
             variant + "..%2Fclient%2Fmanifest.json",
             variant + "../../client/manifest.json",
         }) {
        SCOPED_TRACE(url);
        EXPECT_EQ(Get(url).statusCode, 404);
    }
    // A known address asked with another method gives 405 rather than 404.
    EXPECT_EQ(_host.Handle({.method = "POST", .url = ManifestUrl}).statusCode, 405);
}

}  // namespace
}  // namespace Quarn
