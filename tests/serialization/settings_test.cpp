/*
 * Checks how settings are found, read, cached and merged. The fixture makes a temporary folder the
 * root of the packaged files, Ship writes a settings file into it, and Fresh fetches a new
 * instance and prints it as one line to compare. The last test joins two readers by hand to check
 * their order.
 */
#include "platform/files.h"
#include "platform/packaged_files.h"
#include "sample_records.h"
#include "serialization/settings/settings_readers.h"
#include "support/engine_test.h"

namespace Quarn::Corvane::Samples {
namespace {

struct LampSettings {
    QUARN_VALUE(LampSettings)

    int Count = 5;
    Metal Frame = Metal::Silver;
    std::string Name = "lamp";
    std::vector<int> Levels{1};
};

QUARN_DESCRIBE_VALUE(LampSettings) {
    // The slash becomes an underscore in the file's name, street_lamp.json. TallySettings names no
    // path and is read from a file with its class name.
    type.Attribute(SettingsAttribute("street/lamp"));
    QUARN_FIELD(Count);
    // Differs from the initialiser on purpose of the cases below: without a file Frame is Silver,
    // with a file that lacks the key it is Gold.
    QUARN_FIELD(Frame, DefaultValue(Metal::Gold));
    QUARN_FIELD(Name);
    QUARN_FIELD(Levels);
}

struct TallySettings : Record, ISettingsMergable<TallySettings> {
    QUARN_RECORD(TallySettings, Record)

    void MergeSettings(const TallySettings& other) override { Total += other.Total; }

    int Total = 100;
};

QUARN_DESCRIBE(TallySettings) {
    type.Attribute(SettingsAttribute());
    QUARN_FIELD(Total);
}

class SettingsTest : public EngineTest {
protected:
    void Ship(const std::string& path, std::string_view text) { Files::WriteAtomically(_package.Path() / path, text); }

    static std::string Fresh() {
        const auto lamp = Settings::Fetch<LampSettings>(true);
        return fmt::format("{} {} {} {}", lamp->Count, lamp->Frame, lamp->Name, fmt::join(lamp->Levels, ","));
    }

    // Must stay declared before _root, which is built from its path and is destroyed first.
    TemporaryFolder _package;
    PackagedFiles::ScopedRoot _root{_package.Path()};
};

TEST_F(SettingsTest, AFileOverlaysTheDefaults) {
    EXPECT_EQ(Fresh(), "5 Silver lamp 1");
    // With "{}" Count becomes 0 although its initialiser is 5, while Name and Levels keep theirs.
    // A null Name also keeps "lamp", but an empty one replaces it. Text that is cut off leaves all
    // initialisers in force.
    const std::pair<const char*, const char*> cases[] = {
        {"{}", "0 Gold lamp 1"},
        {R"({"count": "7", /* by hand */ "Frame": "tin", "Name": null, "Levels": [2, 3]})", "7 Tin lamp 2,3"},
        {R"({"Name": "", "Levels": []})", "0 Gold  "},
        {R"({"Count": )", "5 Silver lamp 1"},
    };
    for (const auto& [text, expected] : cases) {
        Ship("settings/street_lamp.json", text);
        EXPECT_EQ(Fresh(), expected) << text;
    }
    // One value of the wrong kind discards the whole file, the valid Name included.
    Ship("settings/street_lamp.json", R"({"Name": "x", "Count": []})");
    EXPECT_EQ(Fresh(), "5 Silver lamp 1");
    EXPECT_TRUE(TakeError("\"Count\""));
}

TEST_F(SettingsTest, OneInstanceIsSharedUntilAFreshOneIsAskedFor) {
    const auto first = Settings::Fetch<LampSettings>();
    EXPECT_EQ(Settings::Fetch<LampSettings>(), first);
    const auto fresh = Settings::Fetch<LampSettings>(true);
    EXPECT_NE(fresh, first);
    // The fresh instance has replaced the shared one for later callers.
    EXPECT_EQ(Settings::Fetch<LampSettings>(), fresh);
    // Point has no SettingsAttribute.
    EXPECT_THROW(Settings::Fetch<Point>(), std::logic_error);
}

TEST_F(SettingsTest, TheFirstReaderWinsAndMergableClassesMergeThemselves) {
    Ship("high/street_lamp.json", R"({"Count": 1})");
    Ship("low/street_lamp.json", R"({"Count": 2, "Name": "low"})");
    Ship("high/TallySettings.json", R"({"Total": 1})");
    Ship("low/TallySettings.json", R"({"Total": 20})");
    const auto reader = [](const char* folder) {
        return std::make_shared<SettingsReaderStreamingAssets>(
            std::make_shared<SettingsSerializerGeneralJson>(),
            std::make_shared<AssetReader>(AssetReader::MakeScoped("ignored").ScopeTo(folder)));
    };
    SettingsManager manager({reader("/high"), reader("/low/")});
    EXPECT_EQ(manager.Fetch<LampSettings>()->Count, 1);
    // The first reader's file has no Name, so the second one's fills it in.
    EXPECT_EQ(manager.Fetch<LampSettings>()->Name, "low");
    // 100 from the initialiser, plus 1 and 20 from the two files.
    EXPECT_EQ(manager.Fetch<TallySettings>()->Total, 121);
}

}  // namespace
}  // namespace Quarn::Corvane::Samples
