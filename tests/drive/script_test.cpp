/*
 * Runs short drive scripts against a small menu and checks what they do to the scene, what they
 * print and which error they end with. Play gives its text to a new ScriptRunner but keeps the
 * fixture's one driver, so a later script meets the scene, clock and log as the last one left
 * them. Failures come back as text with the script's line number. The last two tests build drivers
 * of their own to compare runs by seed and data folder.
 */
#include "drive/script.h"

#include <gmock/gmock.h>

#include <sstream>

#include "engine/canvas/controls.h"
#include "engine/core/guid.h"
#include "engine/core/random.h"
#include "engine/render/bitmap.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "foundation/math/random.h"

namespace Quarn::Corvane {
namespace {

using testing::HasSubstr;

constexpr const char* Menu = R"(
Canvas: {}
children:
  Sound:
    rect: {position: [0, 600], size: [600, 200]}
    Toggle: {}
    children:
      Label: {rect: {size: [600, 200]}, Text: {text: Sound on}}
  Volume:
    rect: {position: [0, -600], size: [1000, 100]}
    Slider: {}
  Popup:
    active: false
    rect: {size: [1440, 2560]}
    Image: {}
)";

class Script : public testing::Test {
protected:
    Script() {
        Resources::AddFile("menu.yaml", Menu);
        _menu = Scenes::Load("menu");
    }

    /// The failure, or nothing.
    std::string Play(const std::string& lines) {
        try {
            ScriptRunner(_driver).Run(lines);
        } catch (const DriveError& error) {
            return error.what();
        }
        return {};
    }

    // Declared before the driver, which takes a reference to it when constructed.
    std::ostringstream _output;
    Driver _driver{{.scene = ""}, _output};
    Ref<Node> _menu;
};

TEST_F(Script, TouchesWhatIsOnTheScreen) {
    // The slider is 1000 wide, so a drag of 250 from its middle ends at 0.5 + 0.25 = 0.75.
    EXPECT_EQ(Play("tap SOUND ON  # by its label\ndrag menu/Volume 250 0\ntree"), "");
    EXPECT_TRUE(_menu->GetComponentInChildren<Toggle>()->IsOn());
    EXPECT_NEAR(_menu->GetComponentInChildren<Slider>()->Value(), 0.75f, 0.01f);
    // The label's centre is 600 above that of a 1440 by 2560 canvas: (1280 + 600) * 960 / 2560 =
    // 705, counted from the bottom.
    EXPECT_THAT(_output.str(), HasSubstr("text   menu/Sound/Label \"Sound on\" at 270,705\n"));

    EXPECT_THAT(Play("wait-for Popup"), HasSubstr("timed out"));
    _menu->Find("Popup")->SetActive(true);
    EXPECT_EQ(Play("wait-for Popup\ntap Sound"), "script:2: tap Sound: it is covered by menu/Popup");
}

TEST_F(Script, FailsOnTheLineThatIsWrong) {
    EXPECT_EQ(Play("\nwait 0.5\nexpect frame == 30\nwait-until frame >= 40\nexpect frame < 40"),
              "script:5: expect frame < 40: frame is 40");
    for (const char* line :
         {"jump", "wait", "wait soon", "swipe north", "key banana", "expect mood == 1", "include absent"}) {
        EXPECT_THAT(Play(line), testing::StartsWith("script:1: ")) << line;
    }
}

TEST_F(Script, LoggedErrorsFailUnlessAllowed) {
    // Logged before the script starts, and still held against it.
    EngineLog::Error("Shop", "out of stock");
    EXPECT_THAT(Play("wait 1"), HasSubstr("[Shop] out of stock"));
    EngineLog::Error("Shop", "out of stock");
    EXPECT_EQ(Play("allow out of\nwait 1"), "");
}

TEST_F(Script, IncludesRelativeToItselfAndTakesPictures) {
    const TemporaryFolder folder;
    // The folder "new" does not exist yet, so taking the picture has to create it.
    const std::string picture = folder.Path() / "new" / "shot.png";
    Files::WriteAtomically(folder.Path() / "outer.drive", "include inner.drive");
    Files::WriteAtomically(folder.Path() / "inner.drive", "screenshot " + picture);
    Files::WriteAtomically(folder.Path() / "loop.drive", "include loop.drive");
    EXPECT_EQ(Play("include " + (folder.Path() / "outer.drive").string()), "");
    EXPECT_EQ(Bitmap::Decode(Files::ReadAll(picture)).height, 960);
    EXPECT_THAT(Play("include " + (folder.Path() / "loop.drive").string()), HasSubstr("include each other"));
}

TEST(Driver, RepeatsExactlyAndNeverStartsInAFoldersPast) {
    const auto launch = [](const std::filesystem::path& folder) {
        std::ostringstream output;
        Driver driver({.platform = {.dataFolder = folder}, .seed = 7, .scene = ""}, output);
        ScriptRunner(driver).Run("wait 1\nclock +3600");
        return std::tuple(DateTime::UtcNow(), Guid::NewGuid(), Random::Value());
    };
    const TemporaryFolder folder;
    const auto first = launch(folder.Path());
    EXPECT_EQ(launch({}), first);
    // The second launch in the same folder has to start where the first one's clock ended. Had it
    // started at the same moment as the first, both times would be equal.
    const auto second = launch(folder.Path());
    EXPECT_GT(std::get<DateTime>(second), std::get<DateTime>(first).AddHours(1));
    EXPECT_NE(std::get<Guid>(second), std::get<Guid>(first));
}

TEST(DriverSeed, DecidesTheDrawsForLootAndPowerUps) {
    const auto firstDraw = [](uint64_t seed) {
        std::ostringstream output;
        const Driver driver({.seed = seed, .scene = ""}, output);
        return QuarnRandomContainer::Instance().Random.Value();
    };
    // The container is shared by both drivers, so the second must seed it afresh to repeat the
    // first draw.
    EXPECT_EQ(firstDraw(1), firstDraw(1));
    EXPECT_NE(firstDraw(1), firstDraw(5));
}

}  // namespace
}  // namespace Quarn::Corvane
