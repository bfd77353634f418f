#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sstream>

#include "app/app_managers.h"
#include "drive/driver.h"
#include "drive/script.h"
#include "online/auth/auth_manager.h"
#include "online/social/social_connection_helper.h"
#include "platform/http_client.h"
#include "platform/platform.h"
#include "platform/standins/sign_in_sdks.h"
#include "profile/merging/device_names.h"
#include "profile/profile_manager.h"
#include "profile/remote/profile_remote_provider.h"
#include "serialization/json/json_document.h"
#include "support/game/extra_mail.h"
#include "support/game/loopback_server.h"
#include "support/game/sign_in_notice.h"
#include "support/processor_time.h"

namespace Quarn::Corvane {
namespace {

/// Set for `make test`, which plays each once with a hundredth of the entries, only to see that it still runs.
const bool brief = std::getenv("CORVANE_BENCH_BRIEF") != nullptr;
int Tries() { return brief ? 1 : 3; }
int Entries(int count) { return brief ? count / 100 : count; }

/// The game on one device that reaches the stand-in server through a socket, which can change what it answers.
class Device {
public:
    Device() {
        _options.serverUrl = server.Url();
        server.tamper = [this](const HttpRequest& request, HttpResponse& response) {
            const std::lock_guard lock(_mutex);
            if (_tamper) _tamper(request, response);
        };
    }
    ~Device() { driver.reset(); }

    /// On to the home screen, as a player who has done the tutorial.
    void StartToHome() {
        Start();
        Play("skip-tutorial\nwait-for 020_MainMenu\nwait 0.5");
    }
    void Start() {
        driver.emplace(DriveOptions{.platform = _options, .seed = ++_launches}, _output);
        for (const char* text : {"[AuthManager]", "[AppServices]", "[MailBoxManager]", "[TopRunManager]",
                                 "[FriendsManager]", "[bastion] Failed downloading"}) {
            driver->Allow(text);
        }
    }
    void Close() {
        driver->Quit();
        driver.reset();
    }
    void Play(const std::string& lines) { ScriptRunner(*driver).Run(lines); }

    /// Seconds that the lines take on frames that come no faster than a display's sixty a second.
    double TimePaced(const std::string& lines) {
        driver->SetPaced(true);
        const auto start = std::chrono::steady_clock::now();
        Play(lines);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        driver->SetPaced(false);
        return took.count();
    }

    void SignIn() {
        Service<PlayGamesSdk>().SetAccount("robin");
        const Task<bool> connected = SocialProviderConnectionHelper::ConnectToSocialProvider(AuthProvider::Play);
        Play(CloseSignInNotice);
        driver->WaitUntil([&] { return connected.IsCompleted(); });
        SaveToServer();
    }
    void SaveToServer() {
        AppManagers::Profiles().ExecuteRemoteSavePoint();
        driver->Wait(0.5);
        driver->WaitUntil([] { return !Platform::Current().Http().IsBusy(); });
    }

    /// Sees each answer before it is sent, on the server's thread.
    void Tamper(std::function<void(const HttpRequest& request, HttpResponse& response)> tamper) {
        const std::lock_guard lock(_mutex);
        _tamper = std::move(tamper);
    }

    LoopbackServer server;
    std::optional<Driver> driver;

private:
    TemporaryFolder _folder;
    PlatformOptions _options{.dataFolder = _folder.Path()};
    std::ostringstream _output;
    uint64_t _launches = 0;
    std::mutex _mutex;
    std::function<void(const HttpRequest& request, HttpResponse& response)> _tamper;
};

/// Shows the figure's bound after it, and says plainly when the figure is past it.
void Bound(benchmark::State& state, double figure, double limit, std::string_view unit) {
    state.SetLabel(fmt::format("limit {} {}{}", limit, unit, figure > limit ? " MISSED" : ""));
}

double Median(std::vector<double> samples) {
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

struct Work {
    std::string counter;
    std::function<double()> seconds;
};

/// Takes the two in turn at each iteration, and sets the medians of each and the ratio of the second's to the first's,
/// which `limit` bounds.
void WeighInTurn(benchmark::State& state, const Work& first, const Work& second, double limit) {
    std::vector<double> firsts;
    std::vector<double> seconds;
    for ([[maybe_unused]] auto iteration : state) {
        firsts.push_back(first.seconds());
        seconds.push_back(second.seconds());
        state.SetIterationTime(seconds.back());
    }
    const double ratio = Median(seconds) / Median(firsts);
    state.counters[first.counter] = Median(firsts);
    state.counters[second.counter] = Median(seconds);
    state.counters["ratio"] = ratio;
    Bound(state, ratio, limit, "times");
}

/// Changes the stored data of one model of a payload.
void ChangeModel(JsonDict& payload, std::string_view identifier, const std::function<void(JsonDict& data)>& change) {
    const JsonDictPtr entry = payload.GetDict(identifier);
    const JsonDictPtr data = JsonDict::Deserialize(entry->GetString("data"));
    change(*data);
    entry->Set("data", data->Serialize());
}

/// Merges the copy into the device's own profile as a copy from the server is merged, at each iteration: processor time
/// of the whole game, its workers' included. A player waits no longer than a second.
void MergeAsReceived(benchmark::State& state, Device& device, const std::string& own, const std::string& copy) {
    ProfileManager& profiles = AppManagers::Profiles();
    std::vector<double> seconds;
    for ([[maybe_unused]] auto iteration : state) {
        profiles.SetActiveProfile(profiles.GenerateRemoteProfile(ProfileRemoteProvider::CurrentVersion, own));
        const double start = ProcessorSeconds();
        ProfilePtr remote = profiles.GenerateRemoteProfile(ProfileRemoteProvider::CurrentVersion, copy);
        profiles.ApplyPatches(remote);
        const Task<bool> merged = profiles.TryToMerge(std::move(remote));
        device.driver->WaitUntil([&] { return merged.IsCompleted(); });
        seconds.push_back(ProcessorSeconds() - start);
        state.SetIterationTime(seconds.back());
    }
    state.counters["copy_MB"] = static_cast<double>(copy.size()) / (1 << 20);
    Bound(state, Median(seconds), 1, "s");
}

/// A server's copy of the device's own profile written on another device, whose map at the path below one model holds
/// 100,000 entries like its first one, merged as a copy from the server is merged: processor time of the whole game,
/// its workers' included. A player waits no longer.
void MergeACopyWith100000Entries(benchmark::State& state, std::string_view model, std::vector<std::string> path) {
    Device device;
    device.StartToHome();
    ProfileManager& profiles = AppManagers::Profiles();
    const std::string own = profiles.GenerateRemoteData();
    const JsonDictPtr payload = JsonDict::Deserialize(own);
    ChangeModel(*payload, "cloudSync", [](JsonDict& sync) { sync.Set("lastSync", "written elsewhere"); });
    ChangeModel(*payload, model, [&](JsonDict& data) {
        JsonDictPtr map = data.GetOrCreateDict(path.front());
        for (size_t key = 1; key < path.size(); ++key) map = map->GetOrCreateDict(path[key]);
        const JsonValue sample = map->empty() ? JsonValue(JsonDict()) : map->begin()->second;
        for (int entry = 0; entry < Entries(100'000); ++entry) map->Set(fmt::format("hostile_{}", entry), sample);
    });
    MergeAsReceived(state, device, own, payload->Serialize());
}
#define MERGE(model, ...)                                                                                \
    BENCHMARK_CAPTURE(MergeACopyWith100000Entries, model, #model, std::vector<std::string>{__VA_ARGS__}) \
        ->UseManualTime()                                                                                \
        ->Iterations(Tries())                                                                            \
        ->Unit(benchmark::kMillisecond)
MERGE(cloudSync, "counts");
MERGE(wallet, "ownTallies", "counts");
MERGE(stats, "ownTallies", "counts");
MERGE(characters, "owned");
MERGE(boards, "owned");

/// Opening the mailbox, a gift in it and claiming the gift, with 10,000 mails against 100, on frames that come no
/// faster than a display's: medians of three, taken in turn.
void OpenAndClaimAGiftAmong10000Mails(benchmark::State& state) {
    Device device;
    device.StartToHome();
    ExtraMail mail;
    device.Tamper([&](const HttpRequest& request, HttpResponse& response) { mail.AddTo(request, response); });
    int sent = 0;
    const auto openAndClaim = [&](int mails) {
        mail.SetNotices(mails - 1);
        device.server.Server().SendMail(AppManagers::Auth().GetUserId(),
                                        fmt::format(R"({{"id": "gift{}", "header": "A gift", "body": "For you",
            "sent": "2026-01-01T00:00:00Z", "attachments": [{{"type": "Currency", "id": "Keys", "value": 3}}]}})",
                                                    ++sent));
        device.Play("clock +400\nwait 0.5");
        const double seconds = device.TimePaced(
            "tap OpenMailbox\nwait-for \"A gift\"\ntap \"A gift\"\nwait-for 331_Mail\ntap Claim\n"
            "wait-for \"Tap to continue\"\ntap \"Tap to continue\"\nwait-gone 331_Mail\nwait-gone \"A gift\"");
        device.Play("wait 0.5\nkey escape\nwait-for 020_MainMenu\nwait 0.5");
        return seconds;
    };
    openAndClaim(100);
    WeighInTurn(state, {"s_for_100", [&] { return openAndClaim(100); }},
                {"s_for_10000", [&] { return openAndClaim(Entries(10'000)); }}, 2);
}
BENCHMARK(OpenAndClaimAGiftAmong10000Mails)->UseManualTime()->Iterations(Tries())->Unit(benchmark::kMillisecond);

/// A device signed in, whose later launches take a copy from another device that `change` makes of its last upload.
class LaunchesWithACopy {
public:
    using Change = std::function<void(JsonDict& payload)>;

    LaunchesWithACopy() {
        _device.Tamper([this](const HttpRequest& request, HttpResponse& response) {
            if (!request.url.ends_with("/profile")) return;
            const std::lock_guard lock(_mutex);
            if (request.method != "GET") {
                _upload = JsonDict::Deserialize(request.body)->GetString("profile");
            } else if (!_answer.empty()) {
                response.body = _answer;
            }
        });
        _device.StartToHome();
        _device.SignIn();
        _device.Close();
    }

    /// The device started to the home screen with the copy of its own last upload, until `Close`.
    Device& Started() {
        Serve({});
        _device.Start();
        _device.Play("skip-tutorial\nwait-for 020_MainMenu\nwait 0.5");
        return _device;
    }
    /// Once the server has what the device last sent.
    void Close() {
        _device.SaveToServer();
        _device.Close();
    }

    /// Seconds from the launch to the home screen with the copy that `change` makes, none for a plain copy.
    double TimeToHome(const Change& change) {
        Serve(change);
        _device.Start();
        const double seconds = _device.TimePaced("skip-tutorial\nwait-for 020_MainMenu\nwait 0.5");
        _device.SaveToServer();
        _device.Close();
        return seconds;
    }

    /// The size of the device's file of that name once it has taken in the copy that `change` makes.
    std::uintmax_t FileSizeAfter(const Change& change, std::string_view file) {
        Serve(change);
        _device.Start();
        _device.Play("skip-tutorial\nwait-for 020_MainMenu\nwait 0.5");
        AppManagers::Profiles().FinishLocalSaves();
        const std::uintmax_t size =
            std::filesystem::file_size(Platform::Current().DataFolder() / "profile" / std::string(file));
        _device.SaveToServer();
        _device.Close();
        return size;
    }

private:
    void Serve(const Change& change) {
        const std::lock_guard lock(_mutex);
        const JsonDictPtr payload = JsonDict::Deserialize(_upload);
        ChangeModel(*payload, "cloudSync", [](JsonDict& sync) { sync.Set("lastSync", "another device"); });
        if (change) change(*payload);
        _answer = JsonDict{{"version", 2}, {"profile", payload->Serialize()}}.Serialize();
    }

    Device _device;
    std::mutex _mutex;
    std::string _upload;
    std::string _answer;  // Empty to leave the server's own.
};

/// From the launch to the home screen on frames that come no faster than a display's, with a server's copy from
/// another device that holds 100,000 badges, against a plain copy from another device: medians of three, in turn.
void StartWithACopyOf100000Badges(benchmark::State& state) {
    LaunchesWithACopy launches;
    const auto badges = [](JsonDict& payload) {
        ChangeModel(payload, "inGameNotifications", [&](JsonDict& data) {
            JsonList list;
            for (int i = 0; i < Entries(100'000); ++i) {
                list.push_back(JsonDict{{"path", fmt::format("main.unknown{}", i)},
                                        {"type", 1},
                                        {"startTime", "2027-01-01T00:00:00Z"},
                                        {"seenPath", ""},
                                        {"canBeSeen", true}});
            }
            data.Set("current_notifications", std::move(list));
        });
    };
    WeighInTurn(state, {"s_plain", [&] { return launches.TimeToHome({}); }},
                {"s_with_badges", [&] { return launches.TimeToHome(badges); }}, 3);
}
BENCHMARK(StartWithACopyOf100000Badges)->UseManualTime()->Iterations(Tries())->Unit(benchmark::kMillisecond);

/// A copy whose every shared count names `names` devices, as an account played on that many installations holds it:
/// each beyond this device's own added a little and spent nothing, and was last heard of a little earlier.
LaunchesWithACopy::Change WithNamesInEveryCount(int names) {
    return [names](JsonDict& payload) {
        ChangeModel(payload, "cloudSync", [&](JsonDict& sync) {
            const JsonDictPtr counts = sync.GetDict("counts");
            if (!counts || counts->empty()) throw std::runtime_error("The copy holds no shared counts.");
            for (const auto& [key, value] : *counts) {
                const JsonDictPtr count = value.AsDict();
                if (!count) throw std::runtime_error("A shared count is no record: " + key);
                const JsonDictPtr devices = count->GetOrCreateDict("devices");
                const int64_t kept = sync.GetInt64("clock");
                for (int name = static_cast<int>(devices->size()); name < names; ++name) {
                    devices->Set(
                        fmt::format("{:032x}", 0x5eed0000 + name),
                        JsonDict{{"added", 1 + name % 7}, {"taken", 0}, {"kept", std::max<int64_t>(kept - name, 0)}});
                }
            }
        });
    };
}

const int NamesAtTheBound = Entries(static_cast<int>(DeviceNames::Most));

/// A server's copy from another device whose every shared count names as many devices as a count keeps, merged as a
/// copy from the server is merged.
void MergeACopyAtTheBoundOfNamesInEveryCount(benchmark::State& state) {
    LaunchesWithACopy launches;
    Device& device = launches.Started();
    const std::string own = AppManagers::Profiles().GenerateRemoteData();
    const JsonDictPtr payload = JsonDict::Deserialize(own);
    ChangeModel(*payload, "cloudSync", [](JsonDict& sync) { sync.Set("lastSync", "written elsewhere"); });
    WithNamesInEveryCount(NamesAtTheBound)(*payload);
    MergeAsReceived(state, device, own, payload->Serialize());
    launches.Close();
}
BENCHMARK(MergeACopyAtTheBoundOfNamesInEveryCount)->UseManualTime()->Iterations(Tries())->Unit(benchmark::kMillisecond);

/// From the launch to the home screen on frames that come no faster than a display's, with a server's copy from
/// another device whose every shared count names 1,024 devices, against a plain copy: medians of three, in turn. And
/// the size of the record of the counts that the device then keeps, at 150 and at 1,024 names.
void StartWithACopyOf1024NamesInEveryCount(benchmark::State& state) {
    // Each size on a device of its own, as a device keeps every name that it has joined.
    for (const int names : {Entries(150), Entries(1024)}) {
        LaunchesWithACopy launches;
        state.counters[fmt::format("kB_record_at_{}", names)] =
            static_cast<double>(launches.FileSizeAfter(WithNamesInEveryCount(names), "cloud_sync.json")) / 1000;
    }
    // And the plain start on a device that has never met the names.
    LaunchesWithACopy plain;
    LaunchesWithACopy named;
    WeighInTurn(state, {"s_plain", [&] { return plain.TimeToHome({}); }},
                {"s_with_names", [&] { return named.TimeToHome(WithNamesInEveryCount(Entries(1024))); }}, 1.5);
}
BENCHMARK(StartWithACopyOf1024NamesInEveryCount)->UseManualTime()->Iterations(Tries())->Unit(benchmark::kMillisecond);

/// The launch after a device took in a copy whose every shared count names as many devices as a count keeps, which it
/// keeps in its own files and meets again in its own upload, against a plain launch: medians of three, in turn. And the
/// launch that took the copy in, and the size of the record that the device keeps then.
void LaunchAfterACopyAtTheBoundOfNamesInEveryCount(benchmark::State& state) {
    LaunchesWithACopy plain;
    LaunchesWithACopy named;
    state.counters["s_taking_it_in"] = named.TimeToHome(WithNamesInEveryCount(NamesAtTheBound));
    state.counters["kB_record"] = static_cast<double>(named.FileSizeAfter({}, "cloud_sync.json")) / 1000;
    WeighInTurn(state, {"s_plain", [&] { return plain.TimeToHome({}); }},
                {"s_after_names", [&] { return named.TimeToHome({}); }}, 1.5);
}
BENCHMARK(LaunchAfterACopyAtTheBoundOfNamesInEveryCount)
    ->UseManualTime()
    ->Iterations(Tries())
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Quarn::Corvane
