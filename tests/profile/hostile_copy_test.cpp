#include <fstream>
#include <limits>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/app_core.h"
#include "app/app_managers.h"
#include "content/data/progression_data.h"
#include "engine/reflection/type_info.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/events/achievements/achievement_models.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_manager.h"
#include "profile/remote/profile_remote_provider.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "serialization/json/json_class_info.h"
#include "support/game/game_test.h"
#include "support/processor_time.h"
#include "support/sanitizers.h"

namespace Quarn::Corvane {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// A place in a model's JSON: the keys of the fields, with "*" for every entry of a list or map.
using JsonPath = std::vector<std::string>;

struct HostileField {
    JsonPath path;
    const ValueType* type;
};

/// Every stored field of the class and of what it holds, as its description maps it to JSON. A class met again below
/// itself is not walked twice.
void Walk(const ValueType& type, JsonPath& path, std::vector<const TypeInfo*>& open,
          std::vector<HostileField>& fields) {
    const TypeInfo* described = nullptr;
    switch (type.kind) {
        case ValueKind::Optional:
            return Walk(type.element(), path, open, fields);
        case ValueKind::Struct:
            described = &type.type();
            break;
        case ValueKind::Shared:
            if (type.type) described = &type.type();
            break;
        case ValueKind::List:
        case ValueKind::Map:
            fields.push_back({path, &type});
            path.push_back("*");
            Walk(type.element(), path, open, fields);
            path.pop_back();
            return;
        default:
            fields.push_back({path, &type});
            return;
    }
    if (!described || std::ranges::count(open, described) > 0) return;
    open.push_back(described);
    for (const JsonFieldInfo& field : JsonClassInfo::GetJsonTypeReflection(*described).CachedSerializedFields()) {
        if (!field.Field->IsStored()) continue;
        path.push_back(field.SerializedName);
        Walk(*field.Field->type, path, open, fields);
        path.pop_back();
    }
    open.pop_back();
}

std::vector<HostileField> FieldsOf(const TypeInfo& model) {
    std::vector<HostileField> fields;
    std::vector<const TypeInfo*> open{&model};
    JsonPath path;
    for (const JsonFieldInfo& field : JsonClassInfo::GetJsonTypeReflection(model).CachedSerializedFields()) {
        if (!field.Field->IsStored()) continue;
        path = {field.SerializedName};
        Walk(*field.Field->type, path, open, fields);
    }
    return fields;
}

/// What one entry of a list or map could hold: one that the device has, or else a plain value of the type.
Json SampleOf(const ValueType& type, const Json* existing) {
    if (existing && existing->is_array() && !existing->empty()) return existing->front();
    if (existing && existing->is_object() && !existing->empty()) return existing->begin().value();
    switch (type.kind) {
        case ValueKind::String:
            return "hostile";
        case ValueKind::DateTime:
            return "2027-06-10T12:00:00Z";
        case ValueKind::Bool:
            return true;
        case ValueKind::Struct:
        case ValueKind::Shared:
        case ValueKind::List:
        case ValueKind::Map:
            return type.kind == ValueKind::List ? Json::array() : Json::object();
        default:
            return 1;
    }
}

/// A value that no honest play writes, and for one that has a size, the same at a tenth of it.
struct HostileValue {
    std::string name;
    Json value;
    Json tenth;  ///< Null for a value without a size.
};

/// The values of the type that no honest play writes, each with a name for the messages.
std::vector<HostileValue> HostileValues(const ValueType& type, const Json* existing) {
    constexpr size_t Many = 100'000;
    const auto limits = [](auto low, auto high) {
        return std::vector<HostileValue>{{"lowest", low, {}}, {"highest", high, {}}, {"-1", -1, {}}};
    };
    const auto manyInMap = [&](size_t count) {
        const Json sample = SampleOf(type.element(), existing);
        Json map = existing && existing->is_object() ? *existing : Json::object();
        const bool isNumbered = type.key().kind != ValueKind::String;
        for (size_t entry = 0; entry < count; ++entry) {
            map[isNumbered ? std::to_string(entry) : fmt::format("hostile_{}", entry)] = sample;
        }
        return map;
    };
    switch (type.kind) {
        case ValueKind::String:
        case ValueKind::Guid:
            return {{"1 MB", std::string(1 << 20, 'x'), std::string((1 << 20) / 10, 'x')},
                    {"control characters", std::string("\0\x01\n\x1b[2J\x7f", 7), {}}};
        case ValueKind::Int8:
        case ValueKind::Int16:
        case ValueKind::Int32:
        case ValueKind::Enum:
            return limits(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        case ValueKind::UInt8:
        case ValueKind::UInt16:
        case ValueKind::UInt32:
            return limits(0, std::numeric_limits<uint32_t>::max());
        case ValueKind::Int64:
        case ValueKind::UInt64:
            return limits(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
        case ValueKind::Float:
        case ValueKind::Double:
            return limits(-3.4e38, 3.4e38);
        case ValueKind::DateTime:
            return {{"1970", "1970-01-01T00:00:00Z", {}}, {"9999", "9999-12-31T23:59:59Z", {}}};
        case ValueKind::List: {
            const Json sample = SampleOf(type.element(), existing);
            return {
                {"100,000 entries", Json(std::vector<Json>(Many, sample)), Json(std::vector<Json>(Many / 10, sample))}};
        }
        case ValueKind::Map:
            return {{"100,000 entries", manyInMap(Many), manyInMap(Many / 10)}};
        default:
            return {};
    }
}

/// The places in `json` that `path` names, below `from`. A field missing from an object is added there.
void Find(Json& json, const JsonPath& path, size_t from, std::vector<Json*>& found) {
    if (from == path.size()) return found.push_back(&json);
    if (path[from] == "*") {
        if (json.is_array() || json.is_object()) {
            for (Json& entry : json) Find(entry, path, from + 1, found);
        }
    } else if (json.is_object()) {
        Find(json[path[from]], path, from + 1, found);
    }
}

std::string Named(const JsonPath& path) { return fmt::format("{}", fmt::join(path, ".")); }

void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

/// A figure of the process's memory in bytes, by its name in /proc/self/status, such as "VmRSS".
int64_t StatusBytes(std::string_view name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ':') {
            return std::stoll(line.substr(name.size() + 1)) * 1024;
        }
    }
    return 0;
}

/// Of the process in bytes, since `ResetPeakMemory`.
int64_t PeakMemory() { return StatusBytes("VmHWM"); }

int64_t ResidentMemory() { return StatusBytes("VmRSS"); }

/// What a device holds of its own that no copy from the server may take away.
struct OwnPlay {
    explicit OwnPlay(const ProfileModel& profile)
        : highscore(profile.Stats().Highscore),
          runs(profile.Stats().TotalRuns),
          tutorialDone(profile.Tutorial().RunTutorialCompleted),
          characters(profile.Characters().OwnedCharacters.Keys()),
          boards(profile.Boards().OwnedBoards.Keys()) {
        for (const auto& achievement : profile.Achievements().Achievements) {
            progress.emplace(achievement->Type, achievement->Progress);
        }
    }

    /// Says what is lost.
    void ExpectKeptIn(const ProfileModel& profile) const {
        EXPECT_GE(profile.Stats().Highscore, highscore);
        EXPECT_GE(profile.Stats().TotalRuns, runs);
        EXPECT_TRUE(profile.Tutorial().RunTutorialCompleted || !tutorialDone);
        for (const std::string& id : characters) EXPECT_TRUE(profile.Characters().OwnedCharacters.contains(id)) << id;
        for (const std::string& id : boards) EXPECT_TRUE(profile.Boards().OwnedBoards.contains(id)) << id;
        for (const auto& [type, own] : progress) {
            const auto kept = profile.Achievements().GetByType(type);
            EXPECT_TRUE(kept && kept->Progress >= own) << type;
        }
    }

    int64_t highscore;
    int runs;
    bool tutorialDone;
    std::vector<std::string> characters;
    std::vector<std::string> boards;
    std::map<std::string, int> progress;
};

int64_t FolderSize(const fs::path& folder) {
    int64_t size = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) size += static_cast<int64_t>(entry.file_size());
    }
    return size;
}

/// A value with a size may cost what its size does, and a tenth of it a tenth, but a cost that grows faster shows here
/// (one that grows with the square of the size grows a hundredfold). A value without one costs about what an honest
/// one does. Both with room for the machine's other work, which slows even the least of three merges somewhat.
constexpr double MostGrowth = 30;
constexpr double MostOverHonest = 10;

/// Under a sanitizer its own bookkeeping takes several times the time and memory of the merge, so a bound on either
/// would measure the sanitizer.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool IsMeasurable = false;
#else
constexpr bool IsMeasurable = !UnderAddressSanitizer;
#endif
#else
constexpr bool IsMeasurable = !UnderAddressSanitizer;
#endif

class HostileCopy : public GameTest {
protected:
    /// A device with play of its own: coins, a character and a board bought, runs and a record, achievements under
    /// way.
    void Play() {
        ProfileModel& profile = Profile();
        profile.Wallet().AddCurrency(CurrencyType::Coins, 4000, RewardOrigin::Default);
        profile.Characters().AddCharacter(CharacterOutfitIdentifier("odo", "default"));
        profile.Boards().AddBoard(BoardUpgradeIdentifier("comet", ""));
        profile.Stats().SetHighscore(12'000);
        profile.Stats().AddTotalRuns(9);
        auto& missions = profile.Achievements().Achievements.emplace_back(std::make_shared<AchievementState>());
        missions->Type = AchievementData::CompleteMissions;
        missions->Progress = 4;
        for (const auto& model : profile.Models()) model->NotifyChanges();
        AppManagers::Profiles().ExecuteLocalSavePoint();
        Await(AppManagers::Profiles().WaitForLocalSaves());
    }

    /// The device's own profile again, as its files hold it.
    static ProfilePtr Own(const std::string& payload) {
        return AppManagers::Profiles().GenerateRemoteProfile(ProfileRemoteProvider::CurrentVersion, payload);
    }

    static fs::path ProfileFolder() { return AppCore::PersistentPath() / "profile"; }

    struct Merged {
        double seconds;
        int64_t memory;  ///< Bytes at the peak, beyond those in use before.
    };

    /// Puts the device's own profile back and merges the copy into it as a copy from the server is merged, saved
    /// files and all.
    Merged MergeAsReceived(const std::string& copy, const std::string& own) {
        // Each launch has a manager of its own.
        ProfileManager& profiles = AppManagers::Profiles();
        profiles.SetActiveProfile(Own(own));
        const int64_t before = ResidentMemory();
        ResetPeakMemory();
        // The processor time of the whole game, its workers' included: what the merge costs, which other work on
        // the machine does not change as it changes the time that passes.
        const double start = ProcessorSeconds();
        const ProfilePtr remote = profiles.GenerateRemoteProfile(ProfileRemoteProvider::CurrentVersion, copy);
        profiles.ApplyPatches(remote);
        if (remote) Await(profiles.TryToMerge(remote));
        const Merged merged{ProcessorSeconds() - start, PeakMemory() - before};
        TakeErrors();
        return merged;
    }

    struct Weighed {
        double seconds;
        double other;  ///< Of the copy weighed against.
        int64_t memory;
    };

    /// The least processor time of up to three merges of each copy, while the first costs more than `most` times what
    /// the other does: other work on the machine may hold up one merge, but hardly each of three. The first is merged
    /// last.
    Weighed Weigh(const std::string& copy, const std::string& other, double most, const std::string& own) {
        Weighed weighed{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 0};
        for (int tries = 0; tries < 3 && !(weighed.seconds < most * weighed.other); ++tries) {
            weighed.other = std::min(weighed.other, MergeAsReceived(other, own).seconds);
            const Merged merged = MergeAsReceived(copy, own);
            weighed.seconds = std::min(weighed.seconds, merged.seconds);
            weighed.memory = std::max(weighed.memory, merged.memory);
        }
        return weighed;
    }
};

TEST_F(HostileCopy, NoValueOfAnyFieldOfACopyCostsTheMergeTheSavedProfileOrTheDevicesOwnPlay) {
    Play();
    const std::string own = AppManagers::Profiles().GenerateRemoteData();
    Json payload = Json::parse(own);
    // Another device wrote the copies, so the stamps differ and each is merged.
    Json sync = Json::parse(payload["cloudSync"]["data"].get<std::string>());
    sync["lastSync"] = "written_elsewhere";
    payload["cloudSync"]["data"] = sync.dump();
    const std::string plain = payload.dump();
    const OwnPlay play(Profile());
    const int64_t ownSize = FolderSize(ProfileFolder());
    // The device's own profile with room for every list that honest play fills.
    const int64_t mostSaved = std::max<int64_t>(ownSize * 4, 512 * 1024);

    const std::vector<std::string> identifiers = [] {
        std::vector<std::string> ids;
        for (const auto& model : Profile().Models()) ids.emplace_back(model->Identifier());
        return ids;
    }();
    for (size_t index = 0; index < identifiers.size(); ++index) {
        const std::string& identifier = identifiers[index];
        const TypeInfo& type = Profile().Models()[index]->GetType();
        const Json ownData = Json::parse(payload.at(identifier).at("data").get<std::string>());
        for (const HostileField& field : FieldsOf(type)) {
            Json probe = ownData;
            std::vector<Json*> places;
            Find(probe, field.path, 0, places);
            const Json* existing = places.empty() ? nullptr : places.front();
            for (const HostileValue& hostile : HostileValues(*field.type, existing)) {
                SCOPED_TRACE(fmt::format("{}.{}: {}", identifier, Named(field.path), hostile.name));
                // Empty where the model has no such place.
                const auto copyWith = [&](const Json& value) {
                    Json data = ownData;
                    std::vector<Json*> found;
                    Find(data, field.path, 0, found);
                    if (found.empty()) return std::string();
                    // A long text or a long list in one place; a number or a time in every place.
                    if (value.is_string() || value.is_structured()) found.resize(1);
                    for (Json* place : found) *place = value;
                    Json copy = payload;
                    copy[identifier]["data"] = data.dump(-1, ' ', false, Json::error_handler_t::replace);
                    return copy.dump();
                };
                const std::string text = copyWith(hostile.value);
                if (text.empty()) continue;
                if (IsMeasurable) {
                    const bool isSized = !hostile.tenth.is_null();
                    const double most = isSized ? MostGrowth : MostOverHonest;
                    const Weighed weighed = Weigh(text, isSized ? copyWith(hostile.tenth) : plain, most, own);
                    EXPECT_LT(weighed.seconds, most * weighed.other)
                        << fmt::format("{:.3f} s of processor time, {} {:.3f} s", weighed.seconds,
                                       isSized ? "a tenth of the size" : "an honest copy", weighed.other);
                    EXPECT_LT(weighed.memory, 300 << 20);
                } else {
                    MergeAsReceived(text, own);
                }
                EXPECT_LT(FolderSize(ProfileFolder()), mostSaved);
                play.ExpectKeptIn(Profile());
            }
        }
        // The last merge of the model is on disk: the game starts again from it without a server.
        SCOPED_TRACE(identifier);
        QuitAndRelaunch();
        play.ExpectKeptIn(Profile());
    }
}

}  // namespace
}  // namespace Quarn::Corvane
