/*
 * Checks the rules that tie consent and sign-in to age and region, first on the manager with a
 * clock that the test moves, then through the screens of the whole game. The launches share one
 * device folder, so each starts from the answers that the last one saved.
 */
#include "app/data_protection.h"
#include "app/launch_test.h"
#include "profile/models/data_consent_model.h"
#include "support/game/game_test.h"

namespace Quarn::Corvane {
namespace {

DataProtectionManager& Rules() { return AppManagers::DataProtection(); }

using AgeRules = GameTest;

TEST_F(AgeRules, FollowTheRegionAndThePlayerGrowsOlder) {
    struct Case {
        int age;
        const char* region;
        int daysLater;
        bool mayConsent, maySignIn, isSafe;
    };
    // Age 0 means that no age was given, and even 9000 days do not change that. In de a player of
    // 15 is still too young after 364 days and old enough after 367. The last case turns the clock
    // back 800 days, which must not make a player of 16 younger.
    for (const Case& player : {Case{0, "fr", 9000, false, false, false},
                               {12, "fr", 0, false, false, false},
                               {13, "fr", 0, false, true, false},
                               {13, "us", 0, true, true, false},
                               {15, "fr", 0, true, true, false},
                               {15, "de", 364, false, true, false},
                               {15, "de", 367, true, true, true},
                               {16, "de", -800, true, true, true}}) {
        SCOPED_TRACE(fmt::format("{} in {}, {} days later", player.age, player.region, player.daysLater));
        // Set before the clock moves, so that daysLater counts from this answer. The clock is not
        // put back between cases.
        if (player.age > 0) Rules().SetUserAge(player.age);
        Profile().DataConsent().Region = player.region;
        clock.SetUtcNow(clock.UtcNow().AddDays(player.daysLater));
        StepSeconds(2);
        EXPECT_EQ(Rules().IsOfLegalAgeForConsent(), player.mayConsent);
        EXPECT_EQ(Rules().AreSocialProvidersAllowed(), player.maySignIn);
        EXPECT_EQ(Rules().IsOfSafeAge(), player.isSafe);
    }
}

TEST_F(AgeRules, ConsentOverrulesTheTrackingStatusBeforeAnyoneIsTold) {
    DataConsentModel& model = Profile().DataConsent();
    Rules().SetUserAge(30);
    model.SetATTAuthorizationStatus(ATTrackingManagerAuthorizationStatus::Denied);
    std::vector<bool> heard;
    Scope scope;
    // Notes what the model says during the call, so a listener told before the change would record
    // the wrong value.
    model.OnConsentStatusChanged.AddListener(&scope, [&] { heard.push_back(model.IsConsentGiven()); });
    Rules().SetConsent(ConsentStatus::Given);
    Rules().SetConsent(ConsentStatus::Refused);
    EXPECT_THAT(heard, testing::ElementsAre(true, false));
    EXPECT_EQ(model.ATTAuthorizationStatus, ATTrackingManagerAuthorizationStatus::Denied);
}

using Questions = LaunchTest;

TEST_F(Questions, AChildIsAskedForConsentOnlyOnceOldEnoughAndARefusalStands) {
    Start();
    Play("wait-for 014_AgeGate\ndrag Knob 120 0\ntap Confirm\nwait-for 021_MainMenuFTUE");
    ASSERT_THAT(CurrentProfile().DataConsent().Age, testing::AllOf(testing::Gt(0), testing::Lt(13)));
    EXPECT_FALSE(CurrentProfile().DataConsent().IsConsentGiven());
    // 16 times 366 is 5856 days, a little over sixteen years, so even a player entered as 1 is old
    // enough afterwards.
    Play(fmt::format("clock +{}", 16 * 366 * 24 * 3600));
    Close();

    // Closing the game is no answer.
    for (int launch = 0; launch < 2; ++launch) {
        // The first pass finds the game closed already; the second closes it with the question
        // still open.
        if (driver) Close();
        Start();
        Play("wait-for 015_DataHandling\ntap Confirm\nwait-for 016_DataConsent");
    }
    Play("tap Decline\nwait-for 021_MainMenuFTUE");

    // Starts without closing first, so the refusal must have been saved before the running game is
    // killed.
    Start();
    Play("wait-for 021_MainMenuFTUE");
    EXPECT_EQ(CurrentProfile().DataConsent().Consent, ConsentStatus::Refused);
}

}  // namespace
}  // namespace Quarn::Corvane
