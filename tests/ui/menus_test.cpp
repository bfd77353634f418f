#include "ads/ad_manager.h"
#include "drive/screen_view.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/sprite.h"
#include "engine/scene/scenes.h"
#include "profile/models/data_consent_model.h"
#include "profile/profile_model.h"
#include "ui/page_test.h"

namespace Quarn::Corvane {
namespace {

class MenusTest : public PageTest {};

TEST_F(MenusTest, TheAgeGateShowsTheAgeThatItStores) {
    Play("open-view ui/views/014_AgeGate");
    Slider& slider = *Find("AgeSlider").GetComponent<Slider>();
    for (const auto& [value, shown] : {std::pair(64.6f, "65"), {65.0f, "65+"}, {0.4f, "0"}}) {
        slider.SetValue(value);
        EXPECT_EQ(TextOf("Age"), shown);
    }
    Play("tap Confirm\nwait 0.5\nexpect view == 014_AgeGate");

    slider.SetValue(15.6f);
    EXPECT_EQ(TextOf("Age"), "16");
    Play("tap Confirm\nwait-until view == 020_MainMenu 1");
    EXPECT_EQ(CurrentProfile().DataConsent().Age, 16);
}

TEST_F(MenusTest, TheCrewButtonShowsTheChosenCharacter) {
    const auto picture = [] {
        Image& image = *ScreenView().Find("OpenCharacters/Picture").front()->node->GetComponent<Image>();
        return image.GetSprite() ? image.GetSprite()->AssetId() : std::string();
    };
    EXPECT_EQ(picture(), "ui/items/kestin_default_preview_small");
    Play("grant Character odo\ntap OpenCharacters\ntap Grid/odo\nwait 1");
    Play("key escape\nwait-for 020_MainMenu\nwait 0.5");
    EXPECT_EQ(picture(), "ui/items/odo_default_preview_small");
}

TEST_F(MenusTest, TheHomeScreenAsksForTheInterstitialOfWhereThePlayerCameFrom) {
    const auto isLoaded = [](const char* location) { return AdManager::Instance().HasInterstitialReady(location); };
    driver.Wait(3.0);
    EXPECT_TRUE(isLoaded("AppOpen"));
    EXPECT_FALSE(isLoaded("ReturnFromRun"));

    StartRun();
    driver.Wait(1.0);
    QuitRun();
    Play("wait-for Hint\ntap Continue\ntap Home\nwait-for 020_MainMenu\nwait 3");
    EXPECT_TRUE(isLoaded("ReturnFromRun"));
    EXPECT_FALSE(isLoaded("ReturnToMain"));
}

}  // namespace
}  // namespace Quarn::Corvane
