#include "platform/standins/content_host.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/packaged_files.h"

namespace Quarn {
namespace {

constexpr const char* ManifestUrl = "https://manifests.example/v1.0/runner/1.0.0/android/public/manifest.json";

class ContentHostTest : public testing::Test {
protected:
    ContentHostTest() {
        Files::WriteAtomically(_packaged.Path() / "bastion/client/manifest.json",
                               R"({"game":"runner","version":"1.0.0","platform":"android","secret":"public",)"
                               R"("lifecycle":"production","gamedata":"abc"})");
    }

    HttpResponse Get(const std::string& url) const { return _host.Handle({.method = "GET", .url = url}); }
    static std::string Lifecycle(const HttpResponse& response) {
        return nlohmann::json::parse(response.body).at("lifecycle").get<std::string>();
    }

    TemporaryFolder _packaged;
    PackagedFiles::ScopedRoot _root{_packaged.Path()};
    TemporaryFolder _server;
    ContentHost _host{"manifests.example", _server.Path() / "content.json"};
};

TEST_F(ContentHostTest, ServesTheShippedManifestUnderTheOperatorsLifecycle) {
    EXPECT_TRUE(_host.Serves(ManifestUrl));
    EXPECT_FALSE(_host.Serves("https://server.example/v1.0/runner/1.0.0/android/public/manifest.json"));
    EXPECT_EQ(Lifecycle(Get(ManifestUrl)), "production");

    ContentHost::SetLifecycle(_server.Path(), "retired");
    const HttpResponse retired = Get(ManifestUrl);
    EXPECT_EQ(retired.statusCode, 200);
    EXPECT_EQ(Lifecycle(retired), "retired");
    EXPECT_EQ(nlohmann::json::parse(retired.body).at("gamedata"), "abc");

    // A damaged file leaves the shipped lifecycle.
    Files::WriteAtomically(_server.Path() / "content.json", "{\"lifecycle\": ");
    EXPECT_EQ(Lifecycle(Get(ManifestUrl)), "production");
}

TEST_F(ContentHostTest, KnowsNoOtherManifest) {
    for (const char* url : {"https://manifests.example/v1.0/runner/0.9.0/android/public/manifest.json",
                            "https://manifests.example/v1.0/runner/1.0.0/android/public/b/manifest.json",
                            "https://manifests.example/v1.0/other/1.0.0/android/public/manifest.json"}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(Get(url).statusCode, 404);
    }
    EXPECT_EQ(_host.Handle({.method = "POST", .url = ManifestUrl}).statusCode, 405);
}

}  // namespace
}  // namespace Quarn
