/*
 * Drives the animation previewer off screen, from its lists of characters and boards to the
 * pictures it leaves on disk. The catalogue tests point the packaged root at a temporary folder of
 * tiny files. The fixture tests build the real scene, choose in its dropdowns, step frames through
 * the driver and read the outcome back from the scene's components. The catalogue, the default
 * selection and the settings session are static and outlast a single test, so they are reset
 * before the scene is built. Whatever takes frames, such as playback or a capture, needs driver
 * steps before it is checked.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "app/app_core.h"
#include "debug/capture/screen_capture_controller.h"
#include "debug/png_size.h"
#include "debug/previewer/previewer_camera.h"
#include "debug/previewer/previewer_capture.h"
#include "debug/previewer/previewer_player.h"
#include "debug/previewer/previewer_selector.h"
#include "debug/previewer/previewer_widgets.h"
#include "drive/driver.h"
#include "engine/animation/animation_clip.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "platform/files.h"
#include "platform/packaged_files.h"
#include "ui/framework/controls/button.h"

namespace Quarn::Corvane {
namespace {

namespace fs = std::filesystem;
namespace Catalogue = AnimPreviewerSelectorHelper;

// A folder that does not exist gives an empty list, so a caller's comparison fails with a readable
// difference instead of an exception. Directory iteration has no fixed order, hence the sort.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// The parent folders come first because an output stream does not create them. The content is a
// single letter, so a test built on these files can depend only on their names and places.
void Touch(const fs::path& file) {
    Files::CreateFolder(file.parent_path());
    std::ofstream(file) << "x";
}

// The names mix cases on purpose: Kestin_default and kestin_nightshift must end up as two outfits
// of one lower-case character. The rig files, the wakes and old_comet folders and the loose
// fizz.yaml must add no entry.
TEST(PreviewerCatalogue, ListsTheCharactersAndBoardsOfTheFiles) {
    const TemporaryFolder data;
    for (const char* name :
         {"models/characters/rig.glb", "models/characters/rig_clips.yaml", "models/characters/Kestin_default.glb",
          "models/characters/kestin_nightshift.glb", "models/characters/Bramble_default.glb",
          "boards/comet/board_comet_run.yaml", "boards/comet/upgrade_comet_nebula.yaml",
          "boards/comet/upgrade_comet_nebula.png", "boards/comet/Upgrade_comet_gold.yaml", "boards/wakes/wake.yaml",
          "boards/old_comet/board_old_run.yaml", "boards/fizz.yaml"}) {
        Touch(data.Path() / name);
    }
    const PackagedFiles::ScopedRoot root(data.Path());
    // The reset follows the change of root, so that the lists asked for next are read from the
    // temporary folder and not left over from an earlier test.
    Catalogue::Reset();
    EXPECT_THAT(Catalogue::GetCharactersList(), testing::ElementsAre("bramble", "kestin"));
    EXPECT_THAT(*Catalogue::GetCharacterOutfits("kestin"), testing::ElementsAre("default", "nightshift"));
    // An unknown character gives a null pointer, not an empty list, so callers have to check
    // before they dereference.
    EXPECT_EQ(Catalogue::GetCharacterOutfits("nova"), nullptr);
    EXPECT_THAT(Catalogue::GetBoardsList(), testing::ElementsAre("comet"));
    // The nebula upgrade has both a yaml and a png file and still counts once. Upgrade_comet_gold
    // is left out because of its capital U.
    EXPECT_THAT(*Catalogue::GetBoardUpgrades("comet"), testing::ElementsAre("nebula"))
        << "each once, and only those whose names hold \"upgrade\" as written";
    EXPECT_EQ(Catalogue::GetBoardUpgrades(""), nullptr);
    // Resetting again keeps the lists of this folder, which is about to be removed, from reaching
    // the next test.
    Catalogue::Reset();
}

TEST(PreviewerCatalogue, AMissingContentFolderIsAnError) {
    const TemporaryFolder data;
    const PackagedFiles::ScopedRoot root(data.Path());
    Catalogue::Reset();
    // The root exists but is empty. The exception from the file system passes through to the
    // caller, so broken packaging is not mistaken for a game without characters.
    EXPECT_THROW(Catalogue::GetCharactersList(), fs::filesystem_error);
    Catalogue::Reset();
}

/// The previewer scene, drawn off screen, as the game shows it.
class Previewer : public testing::Test {
protected:
    // The members are initialised before this body runs, so the driver and the off-screen display
    // already exist when the scene is built. The session, the catalogue and the selection must be
    // set before Instantiate, since the scene opens on them.
    Previewer() {
        AnimationPreviewerSettings::ForgetSession();
        AnimPreviewerSelectorHelper::Reset();
        *AnimPreviewerSelection::Default() = {
            .CharacterID = "kestin", .OutfitID = "default", .Animation = AnimPreviewerSelection::DefaultAnimation};
        root = Instantiate(Resources::Load<Node>(AnimPreviewerSelectorHelper::PreviewerScene));
        // Frames have to pass before the tests look at the lists and the opening clip.
        driver.Step(2);
    }
    // Presets that a test saved or deleted live in the session, and forgetting it here keeps them
    // out of later tests.
    ~Previewer() override { AnimationPreviewerSettings::ForgetSession(); }

    // Paths start below the scene's root node. Both the node and the component must exist, because
    // the results are dereferenced directly.
    template <class T>
    T& Get(std::string_view path) {
        return *root->Find(path)->GetComponent<T>();
    }
    PreviewerDropdown& List(std::string_view row) {
        return Get<PreviewerDropdown>(fmt::format("Interface/Selector/PickBody/{}", row));
    }
    // Picks by the visible text, so a test does not depend on where an option stands. With "Select
    // an outfit", "default", "nightshift", choosing "nightshift" sets the value 2, while 0 is the
    // prompt. The assertion leaves only this helper: after a missing option the calling test runs
    // on.
    void Choose(std::string_view row, std::string_view option) {
        PreviewerDropdown& list = List(row);
        const auto found = std::ranges::find(list.Options(), option);
        ASSERT_NE(found, list.Options().end()) << option;
        list.SetValue(static_cast<int>(found - list.Options().begin()));
    }
    bool CanApply() { return !Get<QUARNButton>("Interface/Selector/PickBody/Actions/Apply").IsDisabled(); }
    AnimPreviewerPlayer& Player() { return Get<AnimPreviewerPlayer>("Interface/PlayerPanel"); }
    ScreenCaptureController& Capture() { return Get<ScreenCaptureController>("PreviewCamera"); }

    // The order of the next three members matters: the driver is built with a reference to this
    // stream, and the display takes its size from the driver's options. Destruction runs the other
    // way round.
    std::ostringstream output;
    Driver driver{{.size = {90, 160}, .scene = ""}, output};
    std::unique_ptr<Display> display = Display::OpenOffscreen(driver.Options().size);
    Node* root = nullptr;
};

TEST_F(Previewer, ListsEveryShippedCharacterOutfitBoardAndClip) {
    // The supersets leave room for more characters, boards and clips in the shipped data, while
    // the outfits of kestin are compared exactly.
    EXPECT_THAT(List("CharacterRow/CharacterList").Options(),
                testing::IsSupersetOf({"Select a character", "kestin", "bramble", "odo", "tock", "nova"}));
    EXPECT_EQ(List("CharacterRow/CharacterList").ChosenText(), "kestin");
    EXPECT_THAT(List("OutfitRow/OutfitList").Options(),
                testing::ElementsAre("Select an outfit", "default", "nightshift"));
    EXPECT_THAT(List("BoardRow/BoardList").Options(),
                testing::IsSupersetOf({"Select a board", "default", "comet", "melon"}));
    EXPECT_THAT(List("BoardRow/BoardList").Options(), testing::Not(testing::Contains("wakes")));
    const auto& clips = List("AnimationRow/AnimationList").Options();
    EXPECT_THAT(clips, testing::IsSupersetOf({"Select an animation", "run", "jump", "menu_idle"}));
    EXPECT_EQ(List("AnimationRow/AnimationList").ChosenText(), AnimPreviewerSelection::DefaultAnimation)
        << "Kestin's clip comes first, and the previewer opens on it";
    ASSERT_NE(Player().CurrentClip(), nullptr);
    EXPECT_EQ(Player().CurrentClip()->Name(), AnimPreviewerSelection::DefaultAnimation);
    EXPECT_FALSE(CanApply());
    // The lists show "kestin" in lower case, yet the capitalised name must find the configuration
    // too.
    ASSERT_NE(AnimPreviewerSelectorHelper::GetCharacterConfig("Kestin"), nullptr);
    EXPECT_EQ(AnimPreviewerSelectorHelper::GetCharacterConfig("Kestin")->Outfits.size(), 2u);
}

TEST_F(Previewer, BuildsAPickAndAnnouncesIt) {
    Choose("CharacterRow/CharacterList", "kestin");
    EXPECT_FALSE(CanApply()) << "choosing the character already chosen changes nothing";

    Choose("CharacterRow/CharacterList", "odo");
    EXPECT_TRUE(CanApply());
    Choose("AnimationRow/AnimationList", "jump");
    Choose("BoardRow/BoardList", "comet");
    // Value 0 is the prompt, so the "jump" picked just before is gone.
    EXPECT_EQ(List("AnimationRow/AnimationList").Value(), 0) << "a board clears the clip";
    EXPECT_THAT(List("UpgradeRow/UpgradeList").Options(), testing::ElementsAre("Select a board upgrade", "nebula"));
    Choose("BoardRow/BoardList", "Select a board");
    // Going back to the prompt leaves one line in the upgrade list that says there is nothing to
    // choose, instead of an empty list.
    EXPECT_THAT(List("UpgradeRow/UpgradeList").Options(), testing::ElementsAre("NO UPGRADES FOR SELECTED BOARD"));

    // The clip has to be picked again, because choosing the board cleared it.
    Choose("AnimationRow/AnimationList", "jump");
    // Raising the button's own event also tests that Apply is wired to its handler in the scene,
    // which a direct call to the handler would miss.
    Get<QUARNButton>("Interface/Selector/PickBody/Actions/Apply").OnClick.Raise();
    const AnimPreviewerSelection& shown = *Get<AnimPreviewerCharacterDisplay>("Stage/Character").CurrentSelection();
    // The addresses are compared, not the contents: the character display must hold the shared
    // default selection itself.
    EXPECT_EQ(&shown, AnimPreviewerSelection::Default().get());
    EXPECT_EQ(shown.CharacterID, "odo");
    EXPECT_EQ(shown.OutfitID, "default");
    EXPECT_EQ(shown.Animation, "jump");
    EXPECT_FALSE(shown.BoardID);
    EXPECT_FALSE(CanApply());
    EXPECT_EQ(Player().CurrentClip()->Name(), "jump");
}

TEST_F(Previewer, PlaysPausesAndStepsAClip) {
    EXPECT_EQ(Get<Text>("Interface/PlayerPanel/ClipName").GetText(),
              fmt::format("Clip: {}", AnimPreviewerSelection::DefaultAnimation));
    EXPECT_GT(Player().GetTotalFrames(), 0) << "the opening clip plays";
    Choose("AnimationRow/AnimationList", "menu_idle");
    Get<AnimPreviewerSelector>("Interface/Selector").HandleApplySelection();
    AnimPreviewerPlayer& player = Player();
    ASSERT_TRUE(player.IsPlayable());
    const float length = player.GetTotalTime();
    const int frames = player.GetTotalFrames();
    // Frames are counted at 30 a second and the fraction is dropped, so a clip of 2.05 seconds has
    // 61 frames, not 61.5.
    EXPECT_EQ(frames, static_cast<int>(length * 30));
    // The checks below use frames up to 16, which a shorter clip might not reach.
    ASSERT_GT(frames, 20);

    // Waiting half a second past the end leaves half a second of the second round, which is 0.5 *
    // 30 = 15 frames. The tolerance of one covers the rounding of time to frames.
    driver.Wait(length + 0.5);
    EXPECT_NEAR(player.GetCurrentFrame(), 15, 1) << "time wraps at the end of the clip";
    // The label is compared after a further step, so that it has had a frame in which to catch up
    // with the player.
    driver.Step();
    EXPECT_EQ(Get<Text>("Interface/PlayerPanel/PlayerBody/Frames").GetText(),
              fmt::format("{}/{}", player.GetCurrentFrame(), frames));

    player.PauseCharacterAnimation();
    const int paused = player.GetCurrentFrame();
    driver.Wait(0.5);
    EXPECT_EQ(player.GetCurrentFrame(), paused);

    player.SetAnimationToFrame(10);
    // Still paused: if setting a frame resumed playback, 0.2 seconds would carry the clip about 6
    // frames past 10.
    driver.Wait(0.2);
    EXPECT_EQ(player.GetCurrentFrame(), 10);
    // Time is the frame's share of the whole length. In a clip of 2 seconds and 60 frames, frame
    // 10 lies at 10 / 60 * 2 = 0.333 seconds.
    EXPECT_NEAR(player.GetCurrentTime(), 10.0f / frames * length, 1e-4);
    player.SetAnimationToFrame(11);
    EXPECT_EQ(player.GetCurrentFrame(), 11) << "one frame on";

    player.StopCharacterAnimation();
    // Unlike a pause, a stop goes back to the first frame.
    EXPECT_EQ(player.GetCurrentFrame(), 0);
    player.PlayCharacterAnimation();
    driver.Wait(0.2);
    EXPECT_GT(player.GetCurrentFrame(), 0);

    player.Dispose();
    EXPECT_FALSE(player.IsPlayable());
    // The label must change within Dispose itself, as no frame is stepped in between.
    EXPECT_EQ(Get<Text>("Interface/PlayerPanel/PlayerBody/Frames").GetText(), "0/0");
}

TEST_F(Previewer, SavedAndDeletedPresetsLastWhileItRuns) {
    // Read before anything is saved or deleted, to be compared with the file at the end.
    const std::string file = PackagedFiles::ReadAll("settings/animation_previewer.json");
    auto& dialog = Get<AnimPreviewerCameraDialog>("Interface/CameraDialog");
    Camera& camera = Get<Camera>("PreviewCamera");
    camera.GetNode()->SetPosition({1, 2, -30});
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5);

    dialog.OpenSaveCameraDialog();
    auto& input = Get<PreviewerTextInput>("Interface/CameraDialog/SavePage/PresetName");
    auto& save = Get<QUARNButton>("Interface/CameraDialog/SavePage/SavePreset");
    EXPECT_TRUE(save.IsDisabled()) << "no name, no saving";
    EXPECT_TRUE(input.IsFocused());
    // The backspace removes the x, so "Lox", backspace, "w" reads "Low". The text reaches the
    // focused field in the next step, which is also when the save button can react.
    Input::FeedText("Lox\bw");
    driver.Step();
    EXPECT_EQ(input.GetText(), "Low");
    EXPECT_FALSE(save.IsDisabled());
    dialog.HandleSaveCamera();
    EXPECT_TRUE(Get<Text>("Interface/CameraDialog/Success").GetNode()->ActiveSelf());

    dialog.OpenSaveCameraDialog();
    // Saving under a name already taken must show the warning.
    input.SetText("Low");
    dialog.HandleSaveCamera();
    EXPECT_EQ(Get<Text>("Interface/CameraDialog/Warning").GetText(), AnimPreviewerCameraDialog::WarningMessage);

    // The camera is moved away from the saved pose and switched to perspective, so that the checks
    // after loading can only pass if the preset was really applied.
    camera.GetNode()->SetPosition({0, 0, -10});
    camera.SetOrthographic(false);
    dialog.OpenLoadDialog();
    Node* rows = root->Find("Interface/CameraDialog/LoadPage/Presets/List/Rows");
    auto& load = Get<QUARNButton>("Interface/CameraDialog/LoadPage/LoadPreset");
    EXPECT_TRUE(load.IsDisabled());
    rows->Find("Low")
        ->GetComponent<AnimPreviewerPresetItem>()
        ->GetNode()
        ->Find("Choose")
        ->GetComponent<QUARNButton>()
        ->OnClick.Raise();
    EXPECT_FALSE(load.IsDisabled());
    dialog.HandleLoadCamera();
    EXPECT_TRUE(camera.Orthographic());
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5);
    EXPECT_NEAR(glm::distance(camera.GetNode()->Position(), Vector3(1, 2, -30)), 0, 1e-4);

    dialog.OpenLoadDialog();
    rows->Find("Low")->Find("Choose")->GetComponent<QUARNButton>()->OnClick.Raise();
    // The row is chosen first, so that the deletion has to clear the choice and disable loading
    // again.
    dialog.OnDeleteSelection("Low");
    EXPECT_TRUE(load.IsDisabled()) << "the chosen preset is gone";
    dialog.OnDeleteSelection("Face");

    // Settings fetched anew must still reflect the session: neither "Low" nor "Face" is in the
    // list, although the file on disk has not changed.
    const auto settings = AnimationPreviewerSettings::FetchFresh();
    std::vector<std::string> names;
    for (const auto& preset : settings->Presets) names.push_back(preset.Name);
    EXPECT_THAT(names, testing::ElementsAre("Whole figure", "Shop picture"));
    EXPECT_EQ(PackagedFiles::ReadAll("settings/animation_previewer.json"), file) << "nothing writes the file";
}

TEST(PreviewerSettings, DefaultsAndBuiltInPresets) {
    AnimationPreviewerSettings settings;
    settings.CaptureName.clear();
    settings.ResolutionWidth = 0;
    settings.ResolutionHeight = 0;
    settings.UseScreenResolution = true;
    // An empty name, a zero width or height and an empty preset list are filled with defaults.
    // UseScreenResolution is different: it is switched off even though it was set, here and in the
    // second call below.
    settings.InitializeIfEmpty();
    EXPECT_EQ(settings.CaptureName, "Default-Capture");
    EXPECT_EQ(settings.ResolutionWidth, 1920);
    EXPECT_EQ(settings.ResolutionHeight, 1090);
    EXPECT_FALSE(settings.UseScreenResolution);
    ASSERT_EQ(settings.Presets.size(), 2u);
    EXPECT_EQ(settings.Presets[0].Name, "Menu Menu - Previews");
    EXPECT_TRUE(settings.Presets[0].IsOrthographic);

    settings.Presets.pop_back();
    settings.UseScreenResolution = true;
    settings.InitializeIfEmpty();
    EXPECT_EQ(settings.Presets.size(), 1u) << "a list with presets keeps them";
    EXPECT_FALSE(settings.UseScreenResolution);
}

TEST_F(Previewer, ASnapshotIsOnePictureOfTheSetSize) {
    ScreenCaptureController& capture = Capture();
    int ready = 0;
    // The listener holds a reference to the local counter, so it counts captures for as long as
    // this test runs.
    capture.OnCaptureReady.AddListener(&capture, [&ready] { ++ready; });
    const fs::path folder = capture.OutputFolder();
    EXPECT_EQ(folder, AppCore::PersistentPath() / "recordings");
    capture.TakeScreenShot();
    driver.Step(3);
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(capture.IsCapturing());
    EXPECT_THAT(FilesIn(folder), testing::ElementsAre("Default-Capture_Frame_0000.png"));
    // The picture takes its size from the settings and not from the display, which is only 90 by
    // 160.
    EXPECT_EQ(PngSize(folder / "Default-Capture_Frame_0000.png"), std::make_pair(1920u, 1090u));
    const std::string bytes = Files::ReadAll(folder / "Default-Capture_Frame_0000.png");
    const Bitmap picture = Bitmap::Decode(bytes);
    EXPECT_EQ(picture.At(10, 10).a, 255);
    // (960, 545) is the centre of a picture of 1920 by 1090, while (10, 10) shows plain
    // background, which the line before requires to be opaque.
    EXPECT_NE(picture.At(960, 545), picture.At(10, 10)) << "the character stands in the middle";
    EXPECT_TRUE(root->Find("Interface/CapturePreview")->ActiveInHierarchy()) << "the previewer shows the picture";
    // The preview shows the very texture the capture rendered into, as the pointers must be equal.
    EXPECT_EQ(Get<RawImage>("Interface/CapturePreview").MainTexture(),
              static_cast<Texture*>(capture.LastRenderTexture()));
    const Vector2 shown = RectTransform::Of(root->Find("Interface/CapturePreview"))->Size();
    EXPECT_NEAR(shown.x, 512, 0.01);
    // The width is fixed at 512 and the height keeps the picture's proportions: 1090 * 512 / 1920
    // is about 290.67.
    EXPECT_NEAR(shown.y, 1090.0f * 512 / 1920, 0.01);
    EXPECT_EQ(Get<Camera>("PreviewCamera").TargetTexture(), nullptr) << "the camera draws to the screen again";

    const TemporaryFolder other;
    // The override gives the file name, the folder, the side of a square picture and the camera
    // preset. The file then has exactly the given name, without the "_Frame_0000" of ordinary
    // captures.
    capture.OverwriteSetting("kestin_default_preview_small", other.Path().string(), 256,
                             AnimationPreviewerCameraPreset{.Name = "Square", .Fov = 30});
    EXPECT_FLOAT_EQ(Get<Camera>("PreviewCamera").FieldOfView(), 30) << "the preset applies at once";
    capture.TakeScreenShot();
    driver.Step(3);
    EXPECT_EQ(PngSize(other.Path() / "kestin_default_preview_small.png"), std::make_pair(256u, 256u));
    capture.ClearOverrideSettings();
}

TEST_F(Previewer, CapturesEveryFrameOfTheClip) {
    Choose("AnimationRow/AnimationList", "jump");
    Get<AnimPreviewerSelector>("Interface/Selector").HandleApplySelection();
    const int frames = Player().GetTotalFrames();
    ASSERT_GT(frames, 1);
    Capture().CaptureAnimation();
    // One step for each frame of the clip, and two more for the capture to start and finish.
    driver.Step(frames + 2);
    const std::vector<std::string> files = FilesIn(Capture().OutputFolder());
    ASSERT_EQ(files.size(), static_cast<size_t>(frames));
    EXPECT_EQ(files.front(), "Default-Capture_Frame_0000.png");
    // Numbers start at 0, so a clip of 40 frames ends with 0039.
    EXPECT_EQ(files.back(), fmt::format("Default-Capture_Frame_{:04}.png", frames - 1));
}

/// The game's data, with a folder of its own for the pictures that the previewer puts there.
class MassSnapshot : public Previewer {
protected:
    // Links each top-level entry of the current root into the folder. The game's data is read
    // through the links, while a new top-level folder, such as Art, is created in the temporary
    // one. It must run before the root is switched, or it would list the folder it is filling.
    static fs::path Mirror(const fs::path& folder) {
        for (const auto& entry : fs::directory_iterator(PackagedFiles::Root())) {
            fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
        }
        return folder;
    }

    // The base class has already built the scene from the shipped root when these members are
    // made. The folder must be declared before the root that uses it, so that the old root is back
    // before the folder goes.
    TemporaryFolder data;
    PackagedFiles::ScopedRoot mirrored{Mirror(data.Path())};
};

TEST_F(MassSnapshot, PicturesEveryOutfitIntoItsCharactersPreviewFolder) {
    EXPECT_EQ(AnimationPreviewerMassSnapshot::PreviewFolder("kestin"),
              (data.Path() / "Art/Characters/kestin/Previews").string());
    auto& snapshot = Get<AnimationPreviewerMassSnapshot>("Interface/Tools/PreviewTools");
    snapshot.GenerateAll();
    ASSERT_TRUE(driver.WaitUntil([&] { return !snapshot.IsBusy(); }, 120));
    for (const std::string& character : AnimPreviewerSelectorHelper::GetCharactersList()) {
        std::vector<std::string> expected;
        for (const std::string& outfit : *AnimPreviewerSelectorHelper::GetCharacterOutfits(character)) {
            expected.push_back(character + "_" + outfit + "_preview_small.png");
        }
        // Sorted outfits do not guarantee sorted file names. With "a" and "a2", the file of "a2"
        // comes first, because "2" sorts before the underscore that follows "a".
        std::ranges::sort(expected);
        // Equality also rules out extra files, such as pictures of another character.
        EXPECT_EQ(FilesIn(AnimationPreviewerMassSnapshot::PreviewFolder(character)), expected);
    }
    EXPECT_EQ(PngSize(AnimationPreviewerMassSnapshot::PreviewFolder("kestin") + "/kestin_default_preview_small.png"),
              std::make_pair(256u, 256u));

    snapshot.GenerateMissing();
    EXPECT_TRUE(snapshot.Queue().empty()) << "every picture is there";
    // Even an empty queue is given a step before the tool must be idle.
    driver.Step();
    EXPECT_FALSE(snapshot.IsBusy());
    EXPECT_EQ(Capture().OutputFolder(), AppCore::PersistentPath() / "recordings") << "the override is cleared";

    fs::remove(AnimationPreviewerMassSnapshot::PreviewFolder("odo") + "/odo_pitcrew_preview_small.png");
    snapshot.GenerateMissing();
    ASSERT_EQ(snapshot.Queue().size(), 1u);
    EXPECT_EQ(snapshot.Queue().front().Id, "odo");
    // The queue has one entry per character with the outfits it lacks, so one deleted picture
    // gives one entry with one outfit.
    EXPECT_THAT(snapshot.Queue().front().Outfits, testing::ElementsAre("pitcrew"));
}

}  // namespace
}  // namespace Quarn::Corvane
