/*
 * Covers the platform layer from the data folder up to the command line. One group checks who may
 * use a data folder: its lock, its ids, links planted in it, its deletion and a full disk. Another
 * checks what is saved on quitting and what reaches the system, such as addresses to open and the
 * text of alerts. The rest reads locale names and game options. Tests that start a platform use a
 * temporary folder, and they end one platform before expecting another to take the same folder.
 */
#include "platform/platform.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "platform/command_line.h"
#include "platform/launch.h"
#include "platform/standins/stand_in_notifications.h"
#include "platform/telemetry.h"
#include "support/full_disk.h"

namespace Quarn {
namespace {

TEST(Platform, RefusesAFolderThatIsInUseOrCannotBeWritten) {
    const TemporaryFolder folder;
    const PlatformOptions options{.dataFolder = folder.Path()};
    // Held in an optional so that the lock can be given up mid-test; until then a second platform
    // on the folder must throw.
    std::optional<Platform> first(options);
    const std::string deviceId = first->DeviceId();
    EXPECT_THAT([&] { Platform second(options); },
                testing::ThrowsMessage<IOException>(testing::HasSubstr("already running")));
    first.reset();
    // The id is kept in the folder, so the next platform there reads the same one.
    EXPECT_EQ(Platform(options).DeviceId(), deviceId);
    // The lock is a file, so no folder can be made below it and the platform cannot start.
    EXPECT_THROW(Platform({.dataFolder = folder.Path() / "lock" / "below a file"}), IOException);
}

// A copy of the whole data folder, as a player makes to move to another computer, carries the device id but is
// another installation.
TEST(Platform, ACopyOfTheDataFolderIsAnotherInstallation) {
    const TemporaryFolder folder;
    const PlatformOptions options{.dataFolder = folder.Path() / "data"};
    std::string deviceId;
    std::string installation;
    {
        // Ends with its block, since the folder must be free before it is opened again.
        Platform first(options);
        deviceId = first.DeviceId();
        installation = first.InstallationId();
    }
    Platform again(options);
    EXPECT_EQ(again.InstallationId(), installation);
    // Every file is copied, so an installation id that differs must rest on more than the files'
    // contents.
    std::filesystem::copy(options.dataFolder, folder.Path() / "copy", std::filesystem::copy_options::recursive);
    Platform copy({.dataFolder = folder.Path() / "copy"});
    EXPECT_EQ(copy.DeviceId(), deviceId);
    EXPECT_NE(copy.InstallationId(), installation);
}

TEST(Platform, WritesNoFileOfTheDataFolderThroughALink) {
    namespace fs = std::filesystem;
    const TemporaryFolder outside;
    const fs::path precious = outside.Path() / "precious";
    Files::WriteAtomically(precious, "kept");
    // The names written in the block below: three by the launch, telemetry and reminders, and two
    // directly through FileStream.
    const std::string files[] = {"lock", "telemetry/analytics.jsonl", "reminders.json", "created", "appended"};
    for (const bool isHardLink : {false, true}) {
        SCOPED_TRACE(isHardLink ? "hard links" : "symbolic links");
        const TemporaryFolder folder;
        for (const std::string& file : files) {
            Files::CreateFolder((folder.Path() / file).parent_path());
            // Plants a link under each name before anything runs. Writing through one of them
            // would change the precious file outside.
            isHardLink ? fs::create_hard_link(precious, folder.Path() / file)
                       : fs::create_symlink(precious, folder.Path() / file);
        }
        {
            // Quits and ends before the checks, so that what is written late is on disk by then.
            Launch launch({.dataFolder = folder.Path()});
            Telemetry::Current().analytics->SetCollectionEnabled(true);
            Telemetry::Current().analytics->LogEvent("game_started", {});
            StandInNotifications reminders;
            reminders.RegisterChannel({.id = "Default"});
            reminders.Send({.title = "Back", .fireTime = DateTime::Now().AddDays(1)}, "Default", {});
            FileStream(folder.Path() / "created", FileMode::Create).Write("new");
            FileStream(folder.Path() / "appended", FileMode::Append).Write("new");
            launch.Quit();
        }
        EXPECT_EQ(Files::ReadAll(precious), "kept");
        // In the hard link round the count starts at 6, the file and its five links. Back at 1, it
        // shows that each name was given a file of its own.
        EXPECT_EQ(fs::hard_link_count(precious), 1);
        for (const std::string& file : files) {
            // symlink_status looks at the entry itself; status would follow a link and call its
            // target regular.
            EXPECT_EQ(fs::symlink_status(folder.Path() / file).type(), fs::file_type::regular) << file;
        }
        EXPECT_EQ(Files::ReadAll(folder.Path() / "created"), "new");
        // Even appending starts from an empty file, without taking over the "kept" behind the
        // link.
        EXPECT_EQ(Files::ReadAll(folder.Path() / "appended"), "new");
    }
}

TEST(Platform, TakesTheLockAgainWhenTheDataFolderIsDeleted) {
    const TemporaryFolder folder;
    const PlatformOptions options{.dataFolder = folder.Path() / "data"};
    Platform first(options);
    std::filesystem::remove_all(options.dataFolder);
    // Deleting the folder takes the lock file with it. KeepLock makes both anew, and the next line
    // shows that the new lock keeps others out.
    EXPECT_TRUE(first.KeepLock());
    EXPECT_THROW(Platform second(options), DataFolderException);
    EXPECT_TRUE(first.KeepLock());

    // Another copy that takes the folder made anew holds it for as long as it runs, at every check.
    std::filesystem::remove_all(options.dataFolder);
    std::optional<Platform> other(options);
    EXPECT_FALSE(first.KeepLock());
    // Asked twice because a failed check must not disturb the other holder's lock or make the next
    // check succeed.
    EXPECT_FALSE(first.KeepLock());
    other.reset();
    // Once the other platform is gone, the first can take the folder back without being restarted.
    EXPECT_TRUE(first.KeepLock());
    EXPECT_THROW(Platform second(options), DataFolderException);
}

TEST(Platform, WhatOnlyKeepsACopyWarnsOfAFullDisk) {
    const TemporaryFolder folder;
    Platform platform({.dataFolder = folder.Path()});
    std::vector<Severity> severities;
    // Stays in place to the end, so the single warning expected below covers the second call for
    // the id too.
    const LogHook hook([&](const LogEntry& entry) { severities.push_back(entry.severity); });
    std::string deviceId;
    {
        // The disk is full only within this block, where the id is asked for the first time. It
        // cannot be stored, yet the caller must get one, and the same one later.
        const FullDisk fullDisk;
        deviceId = platform.DeviceId();
    }
    EXPECT_FALSE(deviceId.empty());
    EXPECT_EQ(platform.DeviceId(), deviceId);
    EXPECT_THAT(severities, testing::ElementsAre(Severity::Warning));
}

TEST(Launch, QuitsByWayOfTheBackgroundAndKeepsWhatWasSetThere) {
    const TemporaryFolder folder;
    const PlatformOptions options{.dataFolder = folder.Path()};
    {
        Launch launch(options);
        Scope scope;
        // Sets a value only when the focus changes, which Quit brings about. The key is found on
        // the next start only if saving comes after this event.
        launch.App().OnFocus.AddListener(&scope, [](bool) { Platform::Current().KeyValues().SetInt("saved", 1); });
        launch.Quit();
    }
    EXPECT_TRUE(Platform(options).KeyValues().HasKey("saved"));
}

TEST(SystemUi, OpensOnlyWebAndMailAddresses) {
    RecordingSystemUi ui;
    // The last four are a local file, text that could pass for a command's option, an address with
    // a line break, and nothing. The upper-case scheme is accepted and passed on unchanged.
    for (const char* url :
         {"HTTPS://example.com/a;b", "mailto:a@example.com", "file:///etc/passwd", "--help", "http://a\nb", ""}) {
        ui.OpenUrl(url);
    }
    EXPECT_THAT(ui.openedUrls, testing::ElementsAre("HTTPS://example.com/a;b", "mailto:a@example.com"));
}

TEST(SystemUi, AMailLinkKeepsOnlyItsAddressSubjectAndBody) {
    // Field names match whole and without regard to case, and keep their spelling. The subject
    // goes before the body whatever their order in the link, the first of two equal fields wins,
    // and values stay escaped. The question mark goes when no field is left.
    const std::pair<const char*, const char*> links[] = {
        {"mailto:a@example.com?subject=Hi%20there&body=Line%0Aline",
         "mailto:a@example.com?subject=Hi%20there&body=Line%0Aline"},
        {"MailTo:a@example.com?attach=/home/me/.ssh/id_rsa&Body=b&cc=c@example.com&SUBJECT=s",
         "MailTo:a@example.com?SUBJECT=s&Body=b"},
        {"mailto:a@example.com?body=first&body=second&bcc=c@example.com", "mailto:a@example.com?body=first"},
        {"mailto:a@example.com?subjects=x&attachment=y", "mailto:a@example.com"},
        {"mailto:?to=c@example.com&subject=s", "mailto:?subject=s"},
    };
    for (const auto& [link, opened] : links) {
        RecordingSystemUi ui;
        // A link that loses some of its fields is still opened and counts as a success.
        EXPECT_TRUE(ui.OpenUrl(link));
        EXPECT_THAT(ui.openedUrls, testing::ElementsAre(opened)) << link;
    }
}

// A system alert's message is wrapped to fit its window: the stand-in sign-in's one long line made the box wider than
// a narrow screen.
TEST(SystemUi, AnAlertsMessageIsWrappedToAWidth) {
    // Lines break at spaces: the first holds 31 columns, and the next exactly 32, which still
    // fits. Breaks and double spaces already in a text that fits are kept. A word longer than the
    // line is cut, so 15 letters at 6 columns give 6, 6 and 3. A width of 0 still puts a character
    // on each line instead of looping or returning nothing.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"You are signing in to a made-up account that exists only on this computer.", 32,
         "You are signing in to a made-up\naccount that exists only on this\ncomputer."},
        {"Short enough", 32, "Short enough"},
        {"Kept\nbreaks and  spaces", 40, "Kept\nbreaks and  spaces"},
        {"unbreakableword", 6, "unbrea\nkablew\nord"},
        // Two columns for each of these characters.
        {"\u30b9\u30c8\u30ec\u30fc\u30b8\u304c\u8db3\u308a\u307e\u305b\u3093", 8,
         "\u30b9\u30c8\u30ec\u30fc\n\u30b8\u304c\u8db3\u308a\n\u307e\u305b\u3093"},
        {"a b", 0, "a\nb"},
    };
    for (const auto& [text, columns, wrapped] : cases) EXPECT_EQ(WrapToColumns(text, columns), wrapped) << text;
}

TEST(DeviceInfo, ReadsLocaleNames) {
    // The encoding after the dot and the modifier after the at sign are cut off; the C locale
    // names no language and reads as en-US.
    for (const auto& [locale, culture] : {std::pair{"pt_BR.UTF-8", "pt-BR"}, {"de@euro", "de"}, {"C.UTF-8", "en-US"}}) {
        DeviceInfo device;
        device.SetLocale(locale);
        EXPECT_EQ(device.CultureName(), culture);
    }
}

TEST(CommandLine, ReadsTheGameOptionsAndRefusesBadOnes) {
    PlatformOptions platform;
    Vector2Int size;
    const auto parse = [&](std::vector<const char*> arguments) {
        // Starts from fresh options for each call so that nothing carries over between cases. The
        // size is not reset and keeps what an earlier call gave it.
        platform = {};
        CommandLine commandLine;
        commandLine.AddGameOptions(platform, size);
        return commandLine.Parse(arguments);
    };
    // A value may follow an equals sign or stand as the next argument. A lone dash is no option
    // and is handed back to the caller.
    EXPECT_THAT(parse({"--size=300x600", "-", "--data-dir", "saves", "--offline"}), testing::ElementsAre("-"));
    EXPECT_EQ(size, Vector2Int(300, 600));
    EXPECT_EQ(platform.dataFolder, "saves");

    // The region stands apart from the language, in either order.
    for (const auto& arguments :
         {std::vector{"--locale", "de_DE", "--region", "us"}, std::vector{"--region=US", "--locale=de_DE.UTF-8"}}) {
        // The region option wins over the one in the locale whichever comes first, and lower case
        // is raised: de_DE with us gives de-US.
        parse(arguments);
        EXPECT_EQ(platform.device.CultureName(), "de-US") << arguments[0];
    }
    // Without the option, the locale's own region stands.
    parse({"--locale", "de_DE"});
    EXPECT_EQ(platform.device.CultureName(), "de-DE");

    // In turn: an unknown option, regions that are not two letters, a missing value, sizes that
    // are zero or no size at all, a value given to a switch, a server that is not a web address,
    // and two options that exclude each other.
    const std::vector<std::vector<const char*>> bad = {{"--what"},
                                                       {"--region", "USA"},
                                                       {"--region", "u1"},
                                                       {"--size"},
                                                       {"--size", "0x5"},
                                                       {"--size", "big"},
                                                       {"--offline=1"},
                                                       {"--server", "ftp://example.com"},
                                                       {"--offline", "--server", "http://example.com"}};
    for (const auto& arguments : bad) EXPECT_THROW(parse(arguments), std::invalid_argument) << arguments.back();
}

}  // namespace
}  // namespace Quarn
