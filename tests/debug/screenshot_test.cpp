/*
 * Checks that the space bar saves the screen as an enlarged png, and that nothing is saved without
 * a display. Key presses are fed into the input and take effect when the driver steps a frame,
 * after which the taker's folder is inspected.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "debug/capture/screenshot_taker.h"
#include "debug/png_size.h"
#include "drive/driver.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/scene/node.h"

namespace Quarn::Corvane {
namespace {

TEST(Screenshots, AreNamedByTheFactorAndTheSecond) {
    // Hours, minutes and seconds are padded to two digits and joined by dots, and the date is left
    // out.
    EXPECT_EQ(ScreenshotTaker::FileName(4, DateTime(2027, 1, 13, 14, 5, 9)), "Screenshot - @4x - 14.05.09.png");
    EXPECT_EQ(ScreenshotTaker::FileName(1, DateTime(2027, 1, 13, 0, 0, 0)), "Screenshot - @1x - 00.00.00.png");
}

TEST(Screenshots, TheSpaceBarSavesTheScreenAtFourTimesItsSize) {
    std::ostringstream output;
    Driver driver({.size = {24, 32}, .scene = ""}, output);
    const auto display = Display::OpenOffscreen(driver.Options().size);
    Node* node = Node::Create("Screenshots");
    auto* taker = node->AddComponent<ScreenshotTaker>();
    driver.Step(2);
    EXPECT_FALSE(std::filesystem::exists(taker->Folder())) << "the timer starts at 0 and counts first";
    // Press and release are fed in separate steps, so that one frame sees the key go down.
    Input::FeedKey(Key::Space, true);
    driver.Step();
    Input::FeedKey(Key::Space, false);
    driver.Step();
    ASSERT_TRUE(std::filesystem::exists(taker->Folder()));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(taker->Folder())) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_THAT(files[0].filename().string(), testing::StartsWith("Screenshot - @4x - "));
    // The factor 4 applies to both sides: 24 * 4 = 96 and 32 * 4 = 128.
    EXPECT_EQ(PngSize(files[0]), std::make_pair(96u, 128u));
}

TEST(Screenshots, WithoutADisplayTheSpaceBarSavesNothingAndTheGameGoesOn) {
    std::ostringstream output;
    Driver driver({.size = {24, 32}, .scene = ""}, output);
    Node* node = Node::Create("Screenshots");
    auto* taker = node->AddComponent<ScreenshotTaker>();
    Input::FeedKey(Key::Space, true);
    // The driver throws on an error in the log, as the capture's used to be.
    EXPECT_NO_THROW(driver.Step());
    Input::FeedKey(Key::Space, false);
    driver.Step();
    EXPECT_FALSE(std::filesystem::exists(taker->Folder()));
}

}  // namespace
}  // namespace Quarn::Corvane
