#include <gmock/gmock.h>

#include <sstream>

#include "debug/mocks/mock_services.h"
#include "drive/driver.h"
#include "drive/script.h"
#include "online/services/app_services_settings.h"
#include "online/services/mail_box_service.h"
#include "platform/files.h"
#include "platform/packaged_files.h"
#include "platform/platform.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

/// Answer files and stand-in settings in a data folder of their own.
class MockHttpClients : public EngineTest {
protected:
    void Write(const std::string& path, const std::string& text) {
        Files::CreateFolder((_folder.Path() / path).parent_path());
        Files::WriteAtomically(_folder.Path() / path, text);
    }

    HttpResponse Send(const char* service, std::string method, const char* url) {
        MockHttpClientPackagedFiles client(service);
        return Await(client.Send({.method = std::move(method), .url = url}, {}));
    }

    // The root is built from this folder's path, so the folder has to be declared first.
    TemporaryFolder _folder;
    PackagedFiles::ScopedRoot _root{_folder.Path()};
};

TEST_F(MockHttpClients, AnswerFromTheFileOfTheServicePathAndMethod) {
    // The path reads service, then URL path, then method in lower case. Here service and URL path
    // are both called profile, hence the doubled folder.
    Write("Test/ServicesMockData/profile/profile/get/response.json", R"({"profile": "stored"})");
    // The query plays no part in the lookup, so ?fresh=1 finds the same file. A GET or POST
    // without a file gives 404 with an empty body, while PUT and DELETE succeed with an empty body
    // and need no file.
    const struct {
        const char* method;
        const char* url;
        int status;
        const char* body;
    } cases[] = {
        {"GET", "https://server.quarn.example/profile", 200, R"({"profile": "stored"})"},
        {"GET", "https://server.quarn.example/profile?fresh=1", 200, R"({"profile": "stored"})"},
        {"POST", "https://server.quarn.example/profile", 404, ""},
        {"GET", "https://server.quarn.example/elsewhere", 404, ""},
        {"PUT", "https://server.quarn.example/profile", 200, ""},
        {"DELETE", "https://server.quarn.example/profile", 200, ""},
    };
    for (const auto& test : cases) {
        const HttpResponse response = Send("profile", test.method, test.url);
        EXPECT_EQ(response.statusCode, test.status) << test.method << " " << test.url;
        EXPECT_EQ(response.body, test.body) << test.method << " " << test.url;
    }
    // The one that reads the data folder on disk finds the same files.
    MockHttpClientEditor editor("profile");
    // The request names no method and is answered from the get folder, so GET is the default.
    EXPECT_EQ(Await(editor.Send({.url = "https://server.quarn.example/profile"}, {})).body, R"({"profile": "stored"})");
    EXPECT_EQ(Await(editor.Send({.url = "https://server.quarn.example/other"}, {})).statusCode, 404);
}

TEST_F(MockHttpClients, TakeTheirStatusAndDelayFromTheSettingsOfTheService) {
    Write("Test/ServicesMockData/profile/profile/get/response.json", "{}");
    // Written before the client is made. The enforced status replaces the 200 that the file would
    // give but keeps its body, and it holds for a PUT without a file too.
    Write("settings/app_services_settings.json",
          R"({"Profile": {"EnforceStatusCode": true, "DefaultStatusCode": 500, "DelayInMS": 500}})");
    MockHttpClientPackagedFiles client("profile");
    Task<HttpResponse> sent = client.Send({.url = "https://server.quarn.example/profile"}, {});
    // At 0.4 seconds the delay of 500 ms has not run out, so the task must still be open.
    StepSeconds(0.4f);
    EXPECT_FALSE(sent.IsCompleted());
    const HttpResponse response = Await(std::move(sent));
    EXPECT_EQ(response.statusCode, 500);
    EXPECT_EQ(response.body, "{}");
    EXPECT_EQ(Send("profile", "PUT", "https://server.quarn.example/profile").statusCode, 500);
    // A service without settings of its own is answered as the defaults say, a frame later.
    MockHttpClientPackagedFiles unknown("auth");
    Task<HttpResponse> other = unknown.Send({.url = "https://server.quarn.example/nothing"}, {});
    EXPECT_FALSE(other.IsCompleted());
    EXPECT_EQ(Await(std::move(other)).statusCode, 404);
}

TEST(MockServices, AreFoundByTheRouteOfARequest) {
    // The version prefix does not matter. The segment after it names the service, sometimes under
    // another name: mail becomes mailbox, tournament becomes top_run. For metrics the segment
    // after that decides. An unlisted route gives its own segment back, and a bare slash gives an
    // empty name.
    EXPECT_EQ(MockServicesTransport::ServiceOf("/v1.0/mail/claim"), "mailbox");
    EXPECT_EQ(MockServicesTransport::ServiceOf("/v1.0/metrics/friends"), "friends");
    EXPECT_EQ(MockServicesTransport::ServiceOf("/v2.0/tournament/group"), "top_run");
    EXPECT_EQ(MockServicesTransport::ServiceOf("/v1.0/auth/register"), "auth");
    EXPECT_EQ(MockServicesTransport::ServiceOf("/v1.0/unknown"), "unknown");
    EXPECT_EQ(MockServicesTransport::ServiceOf("/"), "");

    const MockMailBoxServiceResolver mail("mailbox");
    // The resolver returns a pointer to a function that builds the answer, or null when method and
    // name do not match a pair it knows. The answer comes as a base pointer, hence the casts.
    EXPECT_EQ(mail.Get("GET", "claim"), nullptr);
    ASSERT_NE(mail.Get("POST", "claim"), nullptr);
    const auto claim = std::dynamic_pointer_cast<MailClaimResponse>((*mail.Get("POST", "claim"))());
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->Attachments.at(0)->Value, 100);
    const auto letters = std::dynamic_pointer_cast<MailResponse>((*mail.Get("GET", "mail"))());
    EXPECT_EQ(letters->Mailbox->at(0)->Sender->Name, "Test Sender");
}

TEST(MockServices, LetTheGamePlayWithNoServer) {
    std::ostringstream output;
    Driver driver({}, output);
    MockServicesTransport::Install();
    ScriptRunner(driver).Run(
        "skip-tutorial\nwait-for 020_MainMenu\ntap Play\nwait-until runState == Playing\nwait 2\n");
    Task<std::shared_ptr<MailResponse>> asked = AppServices::Instance().MailBox().GetMail();
    // The task completes while the game runs its frames, so the driver has to keep going until
    // then; reading the result comes after.
    ASSERT_TRUE(driver.WaitUntil([&] { return asked.IsCompleted(); }));
    const auto mail = asked.Result();
    EXPECT_TRUE(mail->IsSuccess) << mail->StatusCode;
    // The list itself must be there: an empty mailbox is a valid answer, a null one is not.
    EXPECT_TRUE(mail->Mailbox && mail->Mailbox->empty());
    // The stand-in server was never asked, so it stored no player.
    EXPECT_FALSE(Files::Exists(Platform::Current().ServerFolder() / "state.json"));
    driver.Quit();
}

}  // namespace
}  // namespace Quarn::Corvane
