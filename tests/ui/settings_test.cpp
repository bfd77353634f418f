/*
 * Drives the settings pages and the popups near them in the running game and checks both what the
 * player sees and what the profile, the sign-in and the opened addresses hold afterwards. A test
 * changes a model or a service, plays a script of taps and waits, and then reads nodes by path or
 * the models themselves. Steps within a test build on one another, so a value set early, such as
 * the run count or a link, still counts further down. Two plain tests cover the text helpers of
 * the support address and need no game.
 */
#include <gmock/gmock.h>

#include "app/app_managers.h"
#include "app/native_services.h"
#include "content/bastion_helper.h"
#include "content/client/records.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/services.h"
#include "localization/app_language.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/badges/notification_paths.h"
#include "meta/events/missions/missions_model.h"
#include "online/auth/auth_manager.h"
#include "platform/http_client.h"
#include "platform/platform.h"
#include "platform/standins/sign_in_sdks.h"
#include "platform/system_ui.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/models/rate_app_model.h"
#include "profile/models/settings_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "support/game/sign_in_notice.h"
#include "ui/framework/popups/ui_seen_model.h"
#include "ui/menus/ftue/ftue_popup_item.h"
#include "ui/menus/settings/customer_support.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

using namespace CustomerSupportUserInfo;

class SettingsTest : public PageTest {
protected:
    void OpenSettings() { Play("tap Settings\nwait-until view == 910_Settings 2\nwait 0.5"); }
    /// "Row/Part" is the part below the first row of that name.
    static Node& At(std::string_view path) {
        // "PlayGames/Body/Content/Name" splits at its first slash: Find looks up "PlayGames" and
        // the rest, "Body/Content/Name", is looked up below that node. Names such as "Body" repeat
        // from row to row, so the row has to come first. Without a slash the first substr takes
        // the whole path and that node is the answer.
        const size_t slash = path.find('/');
        Node& first = Find(path.substr(0, slash));
        return slash == std::string_view::npos ? first : *Ref(first.Find(path.substr(slash + 1)));
    }
    // Asks for the state in the hierarchy, so a part that is itself switched on counts as hidden
    // while its row is off.
    static bool Shows(std::string_view path) { return At(path).ActiveInHierarchy(); }
    static std::string TextAt(std::string_view path) { return Ref(At(path).GetComponent<Text>())->GetText(); }
};

TEST(CustomerSupport, AQueryValueCannotEndOrCorruptTheQuery) {
    // Only the characters that would end the value, start a fragment or read as an escape are
    // encoded: & becomes %26, # becomes %23 and % becomes %25. Spaces turn into underscores. An =
    // inside a value stays, as the first one has already ended the key, and so do letters outside
    // ASCII.
    const std::pair<const char*, const char*> cases[] = {
        {"Linux 6.1 x86_64", "os=Linux_6.1_x86_64"},
        {"a&b=c", "os=a%26b=c"},
        {"one#two", "os=one%23two"},
        {"100% sure", "os=100%25_sure"},
        {"", "os="},
        {"ünïcode/?+", "os=ünïcode/?+"},
    };
    for (const auto& [value, expected] : cases) {
        // AddParameter appends, so each case starts with an empty list; one shared list would also
        // hold the results of the cases before.
        std::vector<std::string> result;
        AddParameter("os", value, result);
        EXPECT_EQ(result, std::vector<std::string>{expected}) << value;
    }
}

TEST(CustomerSupport, TimeZonesPrintTheirOffsetUnpadded) {
    // The offset is in minutes: -210 is 3 hours and 30 minutes behind, and the sign is printed
    // once, before the hours, not on the minutes too. Zero takes the plus sign, and its minutes
    // print as one digit.
    EXPECT_EQ(FormatUtcOffset(-210), "GMT -3:30");
    EXPECT_EQ(FormatUtcOffset(345), "GMT +5:45");
    EXPECT_EQ(FormatUtcOffset(0), "GMT +0:0");
    EXPECT_EQ(FormatUtcOffset(-600), "GMT -10:0");
}

TEST_F(SettingsTest, TheSupportAddressIdentifiesThePlayerButCarriesNoToken) {
    const std::string query = GetQueryParametersString();
    std::vector<std::string> keys;
    // Keeps what stands before the first = of each parameter. The comparison below then fixes the
    // keys and their order, whatever the values are.
    for (const std::string& parameter : GetQueryParameters()) keys.push_back(parameter.substr(0, parameter.find('=')));
    EXPECT_EQ(keys, (std::vector<std::string>{"c", "p", "v", "os", "m", "l", "r", "pId", "uId", "a"}));
    EXPECT_TRUE(query.ends_with("&a=")) << query;
    // The & on both sides makes this match the whole value, not just the beginning of a longer
    // one.
    EXPECT_NE(query.find("&pId=" + CurrentProfile().Identity().ProfileID + "&"), std::string::npos);
    EXPECT_NE(query.find("&uId=" + AppManagers::Auth().GetUserId() + "&"), std::string::npos);
    // With an empty user ID the search above would be satisfied by "&uId=&", so the ID has to be
    // there for that check to mean anything.
    EXPECT_FALSE(AppManagers::Auth().GetUserId().empty());

    OpenSettings();
    Play("drag Reminders 0 1400\nwait 1\ntap Support\nwait-for Leave\nwait 0.4\ntap Leave\nwait 0.5");
    // The query was built before the settings opened, so the address opened by the button must
    // come out the same when it is built again.
    EXPECT_EQ(dynamic_cast<RecordingSystemUi&>(Platform::Current().Ui()).openedUrls.back(),
              "https://quarn.example/support?" + query);
}

TEST_F(SettingsTest, TheReportDescribesTheAccountAndEndsWithTheProfile) {
    const std::string report = Build();
    EXPECT_TRUE(report.starts_with("System Information\n\tEngine Version: ")) << report;
    // Matches the heading, the ID and the provider line as one piece, so their order and the blank
    // line before the heading count too. The player has linked nothing at this point.
    EXPECT_NE(report.find("\n\nAuth Information\n\tUser ID: " + AppManagers::Auth().GetUserId() +
                          "\n\tNo Providers Connected\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\tProfile ID: " + CurrentProfile().Identity().ProfileID + "\n"), std::string::npos);
    EXPECT_NE(report.find("\n\nContent Hash\n\t"), std::string::npos);
    EXPECT_TRUE(report.ends_with("\n")) << report;
}

TEST_F(SettingsTest, ARunAndAYoungPlayerSeeFewerRows) {
    OpenSettings();
    // The same six names are looked for again during the run. Seeing them here first shows that
    // the names are right and that their absence later is a real change.
    for (const char* row : {"Reminders", "RemindersDivider", "Friends", "Country", "CloudSaveGroup", "Help"})
        EXPECT_TRUE(Shows(row)) << row;
    Play("key escape\nwait 0.5");

    // From here on the young age and the run apply together, so the hidden rows below are the
    // result of both, not of either one alone.
    CurrentProfile().DataConsent().SetAge(12);
    StartRun();
    Play("tap Pause\nwait-until view == 110_Pause 2\nwait 0.3\ntap Settings\nwait-until view == 910_Settings 2");
    EXPECT_FLOAT_EQ(RectTransform::Of(&Find("List"))->Size().y, 1400.0f);
    for (const char* row : {"Reminders", "RemindersDivider", "Friends", "Country", "CloudSaveGroup", "Help"})
        EXPECT_FALSE(Shows(row)) << row;
    for (const char* row : {"Music", "Sound", "Tune"}) EXPECT_TRUE(Shows(row)) << row;
}

// The free space reads in the language's own decimal mark, and in the new one as soon as the player picks another.
TEST_F(SettingsTest, TheFreeSpaceIsWrittenAsTheLanguageWritesADecimal) {
    struct FixedDisk : AppStorageSpace {
        // 66,867 divided by 1024 is 65.2998, which rounds to 65.30. Cutting the digits off would
        // give 65.29, and dropping the last zero would give 65.3, so the number tells these apart.
        int64_t GetAvailableSpaceInBytes() const override { return 66'867 * MbInBytes; }
    };
    ProvideService<AppStorageSpace>(std::make_unique<FixedDisk>());
    const std::pair<std::string_view, const char*> cases[] = {
        {"en", "65.30 GB"},    {"es", "65,30 GB"}, {"es-mx", "65.30 GB"}, {"pt-br", "65,30 GB"},
        {"pt-pt", "65,30 GB"}, {"fr", "65,30 GB"}, {"de", "65,30 GB"},    {"it", "65,30 GB"},
        {"nl", "65,30 GB"},    {"id", "65,30 GB"}, {"ru", "65,30 GB"},    {"tr", "65,30 GB"},
        {"ja", "65.30 GB"},    {"ko", "65.30 GB"}, {"zh-cn", "65.30 GB"}, {"zh-hk", "65.30 GB"},
    };
    // A language added to the game stops this from compiling until it has a row here. The check
    // compares counts only, so a language listed twice would have to be noticed by eye.
    static_assert(std::size(cases) == AppLanguage::AvailableLanguages.size());
    OpenSettings();
    for (const auto& [language, shown] : cases) {
        Play(fmt::format("language {}\nwait 0.5", language));
        EXPECT_EQ(TextAt("Space/Value"), shown) << language;
    }
}

/// Answers every unlink with a server error.
class RefusingUnlinks : public HttpTransport {
public:
    // Only addresses that end in /disconnect are refused, with a task that is already complete.
    // Everything else passes on unchanged, so next must be set before the first request.
    Task<HttpResponse> Send(HttpRequest request, CancellationToken token) override {
        if (request.url.ends_with("/disconnect")) return TaskFromResult(HttpResponse::WithStatus(503));
        return next->Send(std::move(request), token);
    }
    // The transport that this one took the place of: it gets the other requests, and the test puts
    // it back at the end.
    std::shared_ptr<HttpTransport> next;
};

// The stand-in of a sign-in says what it is in one of the game's dialogs, which stands over the game wherever its
// window is, in the game's language, and signs in once the player has read it. The system's own box placed itself by
// the screen instead, and spoke English. The service has one name, on the row and in the dialog over it.
TEST_F(SettingsTest, TheSignInsStandInSpeaksInTheGamesOwnDialog) {
    Play("language de\nwait 0.5");
    OpenSettings();
    Play("drag Reminders 0 1000\nwait 1");
    EXPECT_EQ(TextAt("PlayGames/Body/Content/Name"), "Play Games");
    Play("tap PlayGames\nwait-for 90_Dialog\nwait 1");
    EXPECT_EQ(TextOf("Title"), "Play Games (Platzhalter)");
    EXPECT_EQ(TextOf("Message"), "Du meldest dich bei einem erfundenen Konto an, das es nur auf diesem Computer gibt.");
    // The dialog is still open here: choosing the row alone must not link the account, only the
    // answer to the dialog may.
    EXPECT_FALSE(AppManagers::Auth().IsConnectedToProvider(AuthProvider::Play));
    Play("tap Positive\nwait-for PlayGames/Connected");
    EXPECT_TRUE(dynamic_cast<RecordingSystemUi&>(Platform::Current().Ui()).alerts.empty());
}

// The stand-in's notice can be declined, by its Cancel button, its corner button or the back key, as a phone's own
// sign-in can: the sign-in is cancelled, the row stays unlinked and the game is not signed in. Each time the player
// can try again, and going on links the account.
TEST_F(SettingsTest, TheSignInsStandInCanBeDeclined) {
    OpenSettings();
    Play("drag Reminders 0 1000\nwait 1\nallow cancelled the login flow");
    // Each way of declining begins where the one before ended, so from the second round on the
    // loop also shows that a declined sign-in can be started again.
    for (const char* decline : {"tap Negative", "tap Close", "key escape"}) {
        SCOPED_TRACE(decline);
        Play(std::string("tap PlayGames\nwait-for 90_Dialog\nwait 0.6\n") + decline + "\nwait-gone 90_Dialog\nwait 1");
        EXPECT_FALSE(AppManagers::Auth().IsConnectedToProvider(AuthProvider::Play));
        // The game's link and the SDK's own sign-in are separate states, and a cancelled attempt
        // must leave neither behind.
        EXPECT_FALSE(Service<PlayGamesSdk>().IsSignedIn());
        EXPECT_TRUE(Shows("PlayGames/Body/Content/Disconnected"));
        EXPECT_FALSE(Shows("PlayGames/Body/Content/Processing"));
        EXPECT_EQ(Navigator().CurrentView()->Name(), "910_Settings");
    }
    Play("tap PlayGames\n" + CloseSignInNotice + "wait-for PlayGames/Connected");
    EXPECT_TRUE(AppManagers::Auth().IsConnectedToProvider(AuthProvider::Play));
}

TEST_F(SettingsTest, AnUnlinkThatFailsLeavesTheRowLinked) {
    OpenSettings();
    Play("drag Reminders 0 1000\nwait 1\ntap PlayGames\n" + CloseSignInNotice +
         "wait-for PlayGames/Connected\nwait 0.5");
    // The link has to exist before its removal can fail; otherwise the count of one at the end
    // would prove nothing.
    ASSERT_EQ(AppManagers::Auth().GetLinks().size(), 1u);

    const auto refusing = std::make_shared<RefusingUnlinks>();
    // SetHttp returns the transport it replaces, which becomes next before the script below sends
    // anything. The swap comes after the linking, so that went through the usual transport.
    refusing->next = Platform::Current().SetHttp(refusing);
    Play("allow DisconnectProvider\ntap PlayGames\nwait-for Unlink\nwait 0.4\ntap Unlink\nwait 2");
    // Puts the usual transport back, so that the refusals last only for the one unlink.
    Platform::Current().SetHttp(refusing->next);
    EXPECT_EQ(AppManagers::Auth().GetLinks().size(), 1u);
    EXPECT_TRUE(Shows("PlayGames/Body/Content/Connected"));
    EXPECT_FALSE(Shows("PlayGames/Body/Content/Disconnected"));
    EXPECT_FALSE(Shows("PlayGames/Body/Content/Processing"));
}

// Linking brings the reward screens soon after.
TEST_F(SettingsTest, TheFacebookPitchShowsOnlyWhileTheAccountIsNotLinked) {
    Play("wait-for 020_MainMenu\nopen-view ui/views/912_FacebookConnect\nwait 1");
    EXPECT_TRUE(Find("Pitch").ActiveInHierarchy());
    Play("tap Facebook\n" + CloseSignInNotice + "wait-for Facebook/Connected");
    ASSERT_TRUE(AppManagers::Auth().IsConnectedToProvider(AuthProvider::Facebook));
    // Asks the node itself, not the hierarchy: a reward screen that covers the view could hide the
    // pitch along with its parents, and that would look like a pass.
    EXPECT_FALSE(Find("Pitch").ActiveSelf());

    Play(
        "key escape\nwait 1.5\nkey escape\nwait 1.5\nkey escape\nwait 1.5\nopen-view "
        "ui/views/912_FacebookConnect\nwait 1");
    // The keys before this have to close whatever the link brought up. If a screen were left in
    // front, the pitch below would be looked for in the wrong place.
    ASSERT_EQ(Navigator().CurrentView()->Name(), "912_FacebookConnect");
    EXPECT_FALSE(Find("Pitch").ActiveSelf()) << "linked before it opens";
}

TEST_F(SettingsTest, MusicAndSoundStayOffAfterARestart) {
    OpenSettings();
    Play("tap Music/Switch\nwait 0.3\ntap Sound/Switch\nwait 0.3");
    EXPECT_FALSE(CurrentProfile().Settings().MusicEnabled);
    EXPECT_FALSE(CurrentProfile().Settings().SoundEnabled);
    EXPECT_EQ(TextAt("Music/Status"), "Off");
    // The game is not started again here; the saved file is read instead. The quotes are escaped
    // twice, once for C++ and once for the script, which then looks for "SoundEnabled":false with
    // its quotes.
    Play("expect-text profile/user_settings.json has \"\\\"SoundEnabled\\\":false\"");
}

TEST_F(SettingsTest, TheTuneListSelectsOnceAndNamesAnUnknownTuneAsTheDefault) {
    // Set before the page opens, so the row has to name a selection that matches no tune when it
    // is first filled.
    CurrentProfile().Settings().SetSelectedMusic("music/gone");
    OpenSettings();
    EXPECT_EQ(TextAt("Tune/Body/Value"), "City of the day");
    Play("tap Tune\nwait-for 911_ChangeMusic\nwait 0.5\ntap bali\nwait 0.5");
    EXPECT_EQ(CurrentProfile().Settings().SelectedMusic, "music/bali");
    EXPECT_TRUE(Shows("bali/Body/Check"));
    EXPECT_FALSE(Shows("default/Body/Check"));
    Play("tap default\nwait 0.5");
    EXPECT_EQ(CurrentProfile().Settings().SelectedMusic, "");
    Play("key escape\nwait 0.5");
    EXPECT_EQ(TextAt("Tune/Body/Value"), "City of the day");
}

TEST_F(SettingsTest, LaterPostponesTheRatingByTenRunsUnlessTheBoxIsTicked) {
    RateAppModel& rating = CurrentProfile().RateApp();
    CurrentProfile().Stats().TotalRuns = 25;
    Play("open-view ui/views/930_RateApp\nwait 0.5\ntap Later\nwait 0.5");
    // 25 runs plus 10 gives 35. The two lines below pin the edge: run 34 is too early, and run 35
    // itself already asks.
    EXPECT_EQ(rating.AskAfterRunNumber, 35);
    EXPECT_FALSE(rating.ShouldAskForRating(34));
    EXPECT_TRUE(rating.ShouldAskForRating(35));

    Play("open-view ui/views/930_RateApp\nwait 0.5\ntap Box\nwait 0.3\ntap \"Rate it\"\nwait 0.5");
    EXPECT_TRUE(rating.HasRated);
    // The ticked box counts only together with Later; with a rating given it must not set the
    // refusal.
    EXPECT_FALSE(rating.NeverAskForRating);
    EXPECT_EQ(dynamic_cast<RecordingSystemUi&>(Platform::Current().Ui()).openedUrls.back(),
              "https://quarn.example/store/com.quarn.corvanevelders/review");

    // Clears the rating from the step before, so that the last visit tests Later with the box
    // ticked on a player who has not rated.
    rating.HasRated = false;
    Play("open-view ui/views/930_RateApp\nwait 0.5\ntap Box\nwait 0.3\ntap Later\nwait 0.5");
    EXPECT_TRUE(rating.NeverAskForRating);
    EXPECT_EQ(rating.AskAfterRunNumber, 35);
}

TEST_F(SettingsTest, AnOutdatedVersionIsAskedToUpdateOnTheHomeScreen) {
    ASSERT_TRUE(BastionHelperAsync::Instance().Manifest());
    // Set before the run, because the question comes on the way home from it. A deprecated version
    // still works, which is why the popup can be closed.
    BastionHelperAsync::Instance().Manifest()->Lifecycle = ManifestLifecycle::deprecated;
    StartRun();
    QuitRun();
    Play("wait-for Home\nwait 0.4\ntap Home\nwait-for 017_UpdateApp\nwait 0.5");
    EXPECT_TRUE(Shows("Close")) << "a version that is still served may be kept";
    EXPECT_THAT(TextOf("Message"), testing::HasSubstr("keep running on this one"));
    Play("tap Update\nwait 0.3");
    EXPECT_EQ(dynamic_cast<RecordingSystemUi&>(Platform::Current().Ui()).openedUrls.back(),
              "https://quarn.example/store/com.quarn.corvanevelders");
}

TEST_F(SettingsTest, AFirstTimePopupComesOnItsRunsAndOnce) {
    const auto item = Resources::Load<FTUEPopupItem>("ui/ftue/items#Hoverboards");
    const std::pair<int, bool> runs[] = {{3, false}, {4, true}, {10, true}};
    for (const auto& [count, eligible] : runs) {
        CurrentProfile().Stats().TotalRuns = count;
        EXPECT_EQ(item->ShouldShow(), eligible) << count;
    }
    EXPECT_FALSE(item->ShouldShowNotification()) << "it has no badge path";
    item->ShowPopup();
    EXPECT_TRUE(CurrentProfile().UISeen().HasBeenSeen("ftue_hoverboards"));
    // The run count is still 10, which was eligible a moment ago, so only the popup having been
    // seen can make the answer change.
    EXPECT_FALSE(item->ShouldShow());

    // Unlike the item above, which stays eligible from its run onwards, this one is due on runs 3
    // and 10 alone, so 4 and 11 must both refuse. It has a badge path, so its badge follows the
    // same answers.
    Resources::AddFile("test/exact.yaml",
                       "type: FTUEPopupItem\nid: exact\ntargetView: ui/views/923_FTUEHoverboards\n"
                       "runTargets: [3, 10]\nactiveOnExactRuns: true\nnotificationPath: main\n");
    const auto exact = Resources::Load<FTUEPopupItem>("test/exact");
    // The first element names its type so that the compiler can deduce the list's type; the others
    // can then be plain braces.
    for (const auto& [count, eligible] : {std::pair(3, true), {4, false}, {10, true}, {11, false}}) {
        CurrentProfile().Stats().TotalRuns = count;
        EXPECT_EQ(exact->ShouldShow(), eligible) << count;
        EXPECT_EQ(exact->ShouldShowNotification(), eligible) << count;
    }
}

TEST_F(SettingsTest, TheMissionsIntroductionBadgesTheQuestsUntilTheMissionsHaveBeenVisited) {
    const auto item = Resources::Load<FTUEPopupItem>("ui/ftue/items#Missions");
    InGameNotificationsManager& badges = AppManagers::InGameNotifications();
    const std::string badge = InGameNotificationsHelper::NotificationFTUE("quests.missions");
    Play("wait-for 020_MainMenu\nwait 0.5");
    EXPECT_TRUE(badges.IsNotificationActive(badge, false)) << "the quests' button puts it there";
    // The badge was put on a path below "quests", and the parent path reports it as well.
    EXPECT_TRUE(badges.IsNotificationActive("quests", false));

    // Must come before the badge is removed: the removal makes the button look again, and with the
    // missions still unvisited it would put the badge straight back.
    CurrentProfile().Missions().SetHasVisitedMissionsScreen(true);
    EXPECT_FALSE(item->ShouldShow());
    EXPECT_FALSE(item->ShouldShowNotification());
    // The removal is a change, at which the button's node looks again and puts back only what is still due.
    badges.RemoveNotification(badge, UINotificationType::Generic);
    EXPECT_FALSE(badges.IsNotificationActive(badge, true));
}

}  // namespace
}  // namespace Quarn::Corvane
