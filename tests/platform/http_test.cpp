/*
 * Tests the HTTP client against a real server in the same process, and address parsing on its own.
 * The server runs on its own thread, with paths that echo, redirect, hang or send bodies of a
 * chosen length, while the test thread steps engine frames until a request's task completes. Time
 * limits follow the engine's clock, which stands still unless a test advances it, so a slow
 * machine does not cause a timeout. Failures arrive as exceptions whose kind the tests compare.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <thread>

#include "platform/http_client.h"
#include "platform/platform.h"
#include "support/engine_test.h"

namespace Quarn {
namespace {

/// A real server on a free port of this machine.
class LocalServer {
public:
    LocalServer() {
        // Answers 409 so that the tests see a status outside the 200s handed back as a response,
        // and returns method, token and body joined by bars.
        const auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.status = 409;
            response.set_header("date", "Tue, 15 Nov 1994 08:12:31 GMT");
            response.set_content(request.method + "|" + request.get_header_value("Authorization") + "|" + request.body,
                                 "text/plain");
        };
        _server.Get("/echo", echo).Post("/echo", echo).Put("/echo", echo);
        _server.Get("/go", [](const httplib::Request& request, httplib::Response& response) {
            response.set_redirect(request.get_param_value("to"));
        });
        // Returns at once if stopping has already begun, and otherwise holds the request open
        // until the destructor notifies.
        _server.Get("/hang", [this](const httplib::Request&, httplib::Response&) { _stopping.wait(false); });
        // So many bytes, with their length declared, or in chunks without it.
        _server.Get("/bytes", [](const httplib::Request& request, httplib::Response& response) {
            const size_t bytes = std::stoul(request.get_param_value("count"));
            if (!request.has_param("chunked")) return response.set_content(std::string(bytes, 'x'), "text/plain");
            // Called again with the next offset until done: a count of 10,001 goes out as ten
            // chunks of 1000 bytes and one of 1. With a count of 0 nothing is written and the
            // first call ends the body.
            response.set_chunked_content_provider("text/plain", [bytes](size_t offset, httplib::DataSink& sink) {
                const std::string chunk(std::min<size_t>(bytes - offset, 1000), 'x');
                if (!chunk.empty() && !sink.write(chunk.data(), chunk.size())) return false;
                if (offset + chunk.size() == bytes) sink.done();
                return true;
            });
        });
        // A body of `sent` bytes under a declared length of `declared`, ended by closing the connection.
        _server.Get("/framed", [](const httplib::Request& request, httplib::Response& response) {
            const size_t declared = std::stoul(request.get_param_value("declared"));
            const size_t sent = std::stoul(request.get_param_value("sent"));
            // Writes the whole body in its first call, whatever length was declared, and returns
            // false to end the connection.
            response.set_content_provider(declared, "text/plain", [sent](size_t, size_t, httplib::DataSink& sink) {
                const std::string body(sent, 'x');
                sink.write(body.data(), body.size());
                return false;
            });
        });
        // The port is bound before the thread starts, so Address is valid as soon as the
        // constructor returns; the loop below waits until the server really listens.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::jthread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }

    ~LocalServer() {
        // Hanging handlers are released before the stop. One still waiting would keep the server's
        // thread from ending, and the join that follows would never return.
        _stopping = true;
        _stopping.notify_all();
        _server.stop();
    }

    std::string Address(const std::string& path) const { return fmt::format("http://127.0.0.1:{}{}", _port, path); }

private:
    httplib::Server _server;
    std::atomic<bool> _stopping = false;
    int _port = 0;
    // Declared last, so it is destroyed and joined first, while the server and the flag it uses
    // still exist.
    std::jthread _thread;
};

class Http : public EngineTest {
protected:
    /// Frames of no length, so that only a test that moves the clock meets a time limit.
    HttpResponse Finish(const Task<HttpResponse>& task) {
        // The sleep gives the server and the sockets real time to work, and the step lets the
        // engine move the task on. The loop has no limit of its own, so a task that never
        // completes hangs the test.
        while (!task.IsCompleted()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(1, 0);
        }
        return task.Result();
    }

    HttpResponse Send(std::string method, std::string url, std::string body = {}) {
        HttpRequest request{.method = std::move(method), .url = std::move(url), .body = std::move(body)};
        request.headers.Set("Authorization", "Bearer t");
        return Finish(HttpClient().Send(request));
    }

    // Empty when an answer came, whatever its status; exceptions of other types pass through to
    // the test.
    std::optional<HttpFailure> FailureOf(const std::string& url) {
        try {
            Send("GET", url);
        } catch (const HttpTransportException& error) {
            return error.Failure();
        }
        return std::nullopt;
    }

    LocalServer _server;
};

TEST_F(Http, HandsBackEveryAnswerWhole) {
    // The length is given because the text would otherwise end at its zero byte. The expected 16
    // bytes are 13 for the method, the token and two bars, and 3 for the body.
    const HttpResponse response = Send("PUT", _server.Address("/echo"), std::string("a\0b", 3));
    EXPECT_EQ(response.body, std::string("PUT|Bearer t|a\0b", 16));
    EXPECT_EQ(response.StatusName(), "Conflict");
    EXPECT_EQ(response.Date(), DateTime(1994, 11, 15, 8, 12, 31));
    EXPECT_EQ(Send("POST", _server.Address("/echo")).body, "POST|Bearer t|");
}

TEST_F(Http, NeitherTokensNorRequestsGoWhereTheyShouldNot) {
    // A second server differs only in its port, which is enough to make another origin: the token
    // follows the redirect within the first server but not the one to this server.
    const LocalServer other;
    EXPECT_EQ(Send("GET", _server.Address("/go?to=/echo")).body, "GET|Bearer t|");
    EXPECT_EQ(Send("GET", _server.Address("/go?to=" + other.Address("/echo"))).body, "GET||");
    EXPECT_EQ(FailureOf("file:///etc/passwd"), HttpFailure::UnknownError);
    // A file address must be refused as a redirect's target too, not just when it is asked for
    // directly.
    EXPECT_EQ(FailureOf(_server.Address("/go?to=file:///etc/passwd")), HttpFailure::UnknownError);
    // A line break in a value would start a header of its own.
    EXPECT_THROW(HttpHeaders().Set("A", "b\r\nC: d"), std::invalid_argument);
}

TEST_F(Http, TellsBeingOfflineFromRunningOutOfTime) {
    EXPECT_EQ(FailureOf("http://127.0.0.1:1/"), HttpFailure::ConnectFailure);
    const Task<HttpResponse> slow = HttpClient(TimeSpan(0, 0, 10)).Get(_server.Address("/hang"));
    EXPECT_TRUE(Platform::Current().Http().IsBusy());
    // Passes the client's limit of 10 seconds. The frames in Finish have no length, so this step
    // alone ends the request.
    clock.AdvanceSeconds(11);
    EXPECT_THROW(Finish(slow), OperationCanceled);

    Platform::Current().SetHttp(HttpTransport::Offline());
    // The server still runs and would answer; the offline transport fails the request all the
    // same.
    EXPECT_EQ(FailureOf(_server.Address("/echo")), HttpFailure::ConnectFailure);
}

TEST_F(Http, AnAnswerLongerThanTheRequestAllowsIsRefusedWhetherItsLengthIsDeclaredOrNot) {
    // With a declared length the excess could be seen from the headers; in chunks it shows only
    // while the body is being read.
    for (const char* chunked : {"", "&chunked"}) {
        SCOPED_TRACE(chunked);
        const auto send = [&](size_t bytes) {
            const HttpRequest request{.url = _server.Address(fmt::format("/bytes?count={}{}", bytes, chunked)),
                                      .longestBody = 10'000};
            return Finish(HttpClient().Send(request));
        };
        // The limit is inclusive: 10,000 bytes are taken, one more is refused.
        EXPECT_EQ(send(10'000).body.size(), 10'000u);
        try {
            send(10'001);
            ADD_FAILURE() << "taken";
        } catch (const HttpTransportException& error) {
            EXPECT_EQ(error.Failure(), HttpFailure::TooLarge);
            EXPECT_THAT(error.what(), testing::HasSubstr("10000 bytes"));
        }
    }
}

TEST_F(Http, AnAnswerCutShortOfItsDeclaredLengthOrRunningOnPastItIsNotRead) {
    // In one read with the headers, and over many.
    for (const size_t declared : {1'000, 1'000'000}) {
        const auto get = [&](size_t sent) {
            return Finish(
                HttpClient().Get(_server.Address(fmt::format("/framed?declared={}&sent={}", declared, sent))));
        };
        // For a declared 1000 bytes, 900 sent must give "cut short after 900 of the 1000 bytes",
        // and 1100 "ran on past the 1000 bytes".
        const std::pair<size_t, std::string> cases[] = {
            {declared - 100, fmt::format("cut short after {} of the {} bytes", declared - 100, declared)},
            {declared + 100, fmt::format("ran on past the {} bytes", declared)}};
        for (const auto& [sent, says] : cases) {
            SCOPED_TRACE(says);
            try {
                get(sent);
                ADD_FAILURE() << "taken";
            } catch (const HttpTransportException& error) {
                EXPECT_EQ(error.Failure(), sent < declared ? HttpFailure::CutShort : HttpFailure::Overran);
                EXPECT_THAT(error.what(), testing::HasSubstr(says));
            }
        }
        // The connection closes early here as well, so it is the byte count that decides and not
        // the closing.
        EXPECT_EQ(get(declared).body.size(), declared);
    }
}

TEST_F(Http, QuittingDoesNotWaitForAServer) {
    // The server lets this request go only in its destructor, after the test's body, so a restart
    // that waited for the answer would never return.
    HttpClient().Get(_server.Address("/hang"));
    Restart();
}

TEST(Url, ParsesAndResolves) {
    const Url url = Url::TryParse("HTTPS://Example.com/a/b?x=1&name=a%20b").value();
    // Scheme and host compare without regard to case, and a missing port equals the scheme's
    // default, 443.
    EXPECT_TRUE(url.HasSameOrigin(Url::TryParse("https://example.com:443").value()));
    EXPECT_EQ(url.QueryValue("name"), "a b");
    // A path with a leading slash replaces the whole path and drops the query; a bare name
    // replaces only the last segment.
    EXPECT_EQ(Url::Resolve("https://example.com/v1.0/x?q", "/v1.0/auth"), "https://example.com/v1.0/auth");
    EXPECT_EQ(Url::Resolve("https://example.com/a/b", "c"), "https://example.com/a/c");
    EXPECT_FALSE(Url::TryParse("no address"));
}

}  // namespace
}  // namespace Quarn
