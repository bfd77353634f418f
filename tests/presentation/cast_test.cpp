/*
 * Loads characters, boards, props and previews from the real game data and checks what ends up
 * visible. The fixture spawns one menu character; Show() and Ride() start asynchronous loads and
 * step the engine until these finish, so the tests can then look at meshes, blend shapes and clips
 * directly. Meshes are compared by pointer with what Resources::Load gives for the expected name,
 * which tells a proper model from the silhouette. Tests about movement step on from there and
 * depend on elapsed time. Boards and previews are also tested without the character.
 */
#include <set>

#include "assets/hoverboard_loader.h"
#include "content/data/item_data.h"
#include "content/data/product_data.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "presentation/character/character_eyes.h"
#include "presentation/character/character_graphics.h"
#include "presentation/character/character_props_controller.h"
#include "presentation/menu/menu_character.h"
#include "presentation/menu/mesh_previews.h"
#include "support/game/game_test.h"

namespace Quarn::Corvane {
namespace {

class Cast : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        character = Spawn("base: characters/menu_character")->GetComponent<MenuCharacter>();
    }

    // Steps frames until the status is no longer Loading. False means the load ended in something
    // other than Done, or was still going when StepUntil gave up.
    bool Show(const std::string& id, const std::string& outfit, OutfitVisualMode mode = OutfitVisualMode::Menu) {
        character->LoadAndShowCharacter(id, outfit, mode, false);
        StepUntil([&] { return character->LoadingStatus() != AssetLoadingStatus::Loading; });
        return character->LoadingStatus() == AssetLoadingStatus::Done;
    }

    // Shows the board and waits for the callback. It returns nothing because ASSERT_TRUE needs a
    // void function; a failed wait ends Ride but not the calling test.
    void Ride(const std::string& board, std::vector<std::string> upgrades = {}) {
        bool isShown = false;
        character->PrepareForHoverboardPreview();
        character->LoadAndShowHoverboard(board, std::move(upgrades), [&] { isShown = true; });
        ASSERT_TRUE(StepUntil([&] { return isShown; }));
    }

    // The part must exist below root and have a renderer, since neither lookup is checked. The
    // shared mesh is returned, not a copy, so pointers can be compared.
    static Mesh* MeshOf(const Node* root, std::string_view part) {
        return root->FindDescendant(part)->GetComponent<MeshRenderer>()->SharedMesh();
    }

    // Looked up anew on each call, so that it finds the face of the model shown now and not one
    // from an earlier outfit.
    SkinnedMeshRenderer& Face() {
        return *character->GetNode()->FindDescendant("Face")->GetComponent<SkinnedMeshRenderer>();
    }
    Animator& ModelAnimator() { return *character->CharacterGraphics()->Animator(); }

    std::string BoardClip() {
        std::vector<AnimatorClipInfo> clips;
        ModelAnimator().GetCurrentClipInfo(ModelAnimator().GetLayerIndex("Hoverboard"), clips);
        // at() throws if nothing plays on the Hoverboard layer, which fails the test instead of
        // reading past the end.
        return clips.at(0).clip->Name();
    }

    MenuCharacter* character = nullptr;
};

TEST_F(Cast, EveryOutfitLoadsInEveryModeWithItsOwnModel) {
    int outfits = 0;
    for (const auto& [id, data] : GameData().Characters()->Characters) {
        for (const auto& outfit : data->Outfits) {
            // The mesh name follows from the ids: character "odo" with outfit "pitcrew" gives
            // "models/characters/odo_pitcrew#Body".
            const auto* body = Resources::Load<Mesh>(fmt::format("models/characters/{}_{}#Body", id, outfit->ID));
            for (const auto mode : {OutfitVisualMode::Run, OutfitVisualMode::Menu, OutfitVisualMode::Idle}) {
                SCOPED_TRACE(OutfitBaseConfig::IdToOutfitConfig(id, outfit->ID, mode));
                ASSERT_TRUE(Show(id, outfit->ID, mode));
                EXPECT_EQ(MeshOf(character->GetNode(), "Body"), body);
                EXPECT_TRUE(character->CharacterGraphics()->BlinkController()->Enabled());
                EXPECT_TRUE(character->CharacterGraphics()->EyeFocusController()->Enabled());
            }
            ++outfits;
        }
    }
    // Loops over empty data would pass without testing anything; the minimum rules that out.
    EXPECT_GE(outfits, 16);
}

TEST_F(Cast, EveryBoardLoadsForEveryPurposeAndShowsOneDeck) {
    int variations = 0;
    for (const auto& [id, data] : GameData().Boards()->Boards) {
        // An upgrade counts as a skin with a deck of its own, so a board with two upgrades is
        // loaded in three skins for each purpose.
        std::vector<std::string> skins{"default"};
        for (const auto& upgrade : data->Upgrades) skins.push_back(upgrade->ID);
        for (const std::string& skin : skins) {
            for (const auto purpose : {BoardPurpose::Menu, BoardPurpose::Run, BoardPurpose::Thumbnail}) {
                SCOPED_TRACE(HoverboardLoader::BoardTemplateId(id, purpose) + " " + skin);
                HoverboardLoader loader(id, purpose, {skin});
                loader.Load();
                // The controller is null until loading is done, and instantiating has to wait for
                // it.
                ASSERT_TRUE(StepUntil([&] { return loader.BoardController() != nullptr; }));
                const BoardController* board = loader.InstantiateAt(nullptr);
                Step();
                // Besides its deck a board may show parts that its effects switch or turn.
                const auto renderers = board->GetComponentsInChildren<MeshRenderer>();
                for (const std::string& shown : skins) {
                    const auto* deck = Resources::Load<Mesh>(fmt::format("models/boards/{}_{}#Board", id, shown));
                    // Looks for the decks of all skins of this board: exactly one renderer may
                    // carry the chosen one and none the others. Additional parts have other meshes
                    // and do not disturb the count.
                    EXPECT_EQ(std::ranges::count(renderers, deck, &MeshRenderer::SharedMesh), shown == skin ? 1 : 0)
                        << shown;
                }
                // The run type of controller must appear for the Run purpose and for no other.
                EXPECT_EQ(dynamic_cast<const RunBoardController*>(board) != nullptr, purpose == BoardPurpose::Run);
                Destroy(board->GetNode());
            }
            ++variations;
        }
    }
    EXPECT_GE(variations, 16);
}

TEST_F(Cast, AMissingOutfitFailsUnlessTheSilhouetteMayStandIn) {
    // Without the fallback a missing outfit is a failed load, and the face is hidden rather than
    // left showing.
    EXPECT_FALSE(Show("kestin", "unknown"));
    EXPECT_FALSE(Face().Enabled());

    character->EnableFallback = true;
    for (const auto mode : {OutfitVisualMode::Run, OutfitVisualMode::Menu, OutfitVisualMode::Idle}) {
        ASSERT_TRUE(Show("kestin", "unknown", mode));
        // The load counts as Done although the outfit is unknown, so the mesh is what reveals the
        // silhouette.
        EXPECT_EQ(MeshOf(character->GetNode(), "Body"),
                  Resources::Load<Mesh>("models/characters/silhouette_default#Body"));
        EXPECT_FALSE(character->GetNode()->FindDescendant("Extra")->ActiveSelf());
        Step();
    }
    TakeErrors();
}

TEST_F(Cast, EyesBlinkAndAreLeftOpen) {
    Show("kestin", "");
    // Blend shape 0 closes the eyes: 100 is fully shut, 0 open. A blink must be over within 0.2
    // seconds of being shut.
    ASSERT_TRUE(StepUntil([&] { return Face().GetBlendShapeWeight(0) == 100.0f; }));
    StepSeconds(0.2f);
    EXPECT_EQ(Face().GetBlendShapeWeight(0), 0.0f);

    ASSERT_TRUE(StepUntil([&] { return Face().GetBlendShapeWeight(0) == 100.0f; }));
    // Called with the eyes shut. It has to open them itself, and the wait below must run out
    // without the weight leaving 0 again.
    character->CharacterGraphics()->DisableEyeAnimations();
    EXPECT_FALSE(StepUntil([&] { return Face().GetBlendShapeWeight(0) != 0.0f; }));
}

TEST_F(Cast, EyesGiveUpBeyondTheirLimitAndComeBackOnlyWellInsideIt) {
    using enum CharacterEyeFocusController::FocusState;
    Show("kestin", "");
    CharacterGraphics& graphics = *character->CharacterGraphics();
    // Keeps the animation from moving the head, and with it the eye origin, while angles are
    // measured.
    graphics.PauseAnimator();
    CharacterEyeFocusController& eyes = *graphics.EyeFocusController();
    eyes.Initialize(graphics, EyeFocusSettings{.EyeMaterialIndex = 1, .FocusAreaSize = {0, 0}});
    // A child of the eye origin, so its local position is directly the direction seen from the
    // eyes.
    Node* point = Node::Create("Point", graphics.GetNode()->FindDescendant("EyeOrigin"));

    // The order matters because the state depends on the one before. Focus is lost between 0.49
    // and 0.51 and regained between 0.45 and 0.39, so at 0.45 the eyes still look away. The gap
    // stops them from flickering at the limit.
    for (const auto& [angle, state] : {std::pair(0.49f, LookingAtFocusPoint),
                                       {0.51f, LookingAway},
                                       {0.45f, LookingAway},
                                       {0.39f, LookingAtFocusPoint}}) {
        // The angle is in radians from straight ahead, which is negative z, at distance 30: 0.49
        // gives about x 14.1 and z -26.5.
        point->SetLocalPosition(Vector3(std::sin(angle), 0.0f, -std::cos(angle)) * 30.0f);
        eyes.AssignScreenFocusPoint(point);
        Step(2);
        EXPECT_EQ(eyes.CurrentState(), state) << angle;
        // The points all lie to one side, so eyes that follow need a texture offset other than 0,
        // and eyes that look away must be back at exactly 0.
        EXPECT_EQ(Face().SharedMaterial(1)->GetTextureOffset().x == 0.0f, state == LookingAway) << angle;
    }
}

TEST_F(Cast, AnUpgradeWithoutAnIntroPreviewsWithItsBoards) {
    Show("kestin", "");
    Ride("springtail", {"glow"});
    character->PlayHoverboardPreviewAnimation("GLOW");
    StepSeconds(0.3f);
    EXPECT_EQ(BoardClip(), "board_jump_flip");

    // Asking again does not start it over.
    character->PlayHoverboardPreviewAnimation();
    // By now 0.8 seconds have passed since the first call and the idle follows the jump. Had the
    // second call restarted the preview, it would be just 0.5 seconds in.
    StepSeconds(0.5f);
    EXPECT_EQ(BoardClip(), "menu_board_idle");
}

TEST_F(Cast, ARiderWhoIsTeleportingComesBackWhenTheBoardIsSwapped) {
    Show("kestin", "");
    Ride("volt");
    const Node* model = character->GetNode();
    character->PlayHoverboardPreviewAnimation();
    // Waits until the teleport has shrunk the model below half its size, so the board is swapped
    // in the middle of it.
    ASSERT_TRUE(StepUntil([&] { return model->LocalScale().x < 0.5f; }));

    Ride("limbo");
    character->PlayHoverboardUnlockAnimation();
    StepSeconds(2.5f);
    // The interrupted teleport can no longer restore the scale by itself, so the swap or the next
    // animation has to bring back the full size and the face.
    EXPECT_EQ(model->LocalScale(), Math::One);
    EXPECT_TRUE(Face().Enabled());
    EXPECT_EQ(BoardClip(), "board_low");
}

TEST_F(Cast, TheEarliestUpgradeOfTheHighestPriorityGivesTheAnimations) {
    const auto upgrade = [](int priority, const char* riding) {
        // Builds an upgrade in memory. TryLoad is used because a riding name may have no asset,
        // which leaves the upgrade without run animations.
        auto* config = Resources::Create<BoardUpgradeConfig>();
        config->AnimationPriority = priority;
        config->RunAnimationData = Resources::TryLoad<HoverboardAnimationData>(std::string("boards/riding#") + riding);
        return config;
    };
    const auto* board = Resources::Load<RunBoardController>("boards/default/board_default_run");
    // A priority of -1 does not displace the board's own "Easy", and a null upgrade in the list is
    // passed over.
    EXPECT_EQ(board->GetRunAnimationData({upgrade(-1, "Low"), nullptr})->Name(), "Easy");
    // The upgrade with priority 9 has no animation data and drops out. Two remain at priority 2,
    // and the one listed first, Fast, beats Tricks.
    EXPECT_EQ(
        board->GetRunAnimationData({upgrade(0, "Low"), upgrade(2, "Fast"), upgrade(2, "Tricks"), upgrade(9, "None")})
            ->Name(),
        "Fast");
}

TEST_F(Cast, PropsFollowTheirOutfitAndItsEvents) {
    Show("kestin", "");
    Resources::AddFile("hat_set.yaml", R"(
CharacterAnimationPropSet: {}
children:
  Hat:
    CharacterAnimationProp: {attachPoint: characters/attach_points#Head}
    PropAnimationEventListener:
      eventHandlers:
        - eventType: characters/animation_events#TeleportEnd
          onTriggered: {target: ., call: AttachTo, argument: characters/attach_points#Hand}
)");
    CharacterGraphics& graphics = *character->CharacterGraphics();
    // The list starts with the root of the set, so index 1 is Hat. Held as a Ref because the node
    // is expected to be destroyed before the test ends.
    const Ref hat = graphics.AddProps(Resources::Load<Node>("hat_set")).at(1);
    EXPECT_EQ(hat->Layer(), graphics.RendererLayer());
    // The hat has no handler for TeleportStart and stays on the head. TeleportEnd calls AttachTo
    // with the hand point, which moves it to another parent.
    graphics.OnEventTriggered(
        Resources::Load<CharacterAnimationEventType>("characters/animation_events#TeleportStart"));
    EXPECT_EQ(hat->Parent()->Name(), "AttachHead");
    graphics.OnEventTriggered(Resources::Load<CharacterAnimationEventType>("characters/animation_events#TeleportEnd"));
    EXPECT_EQ(hat->Parent()->Name(), "AttachHandR");

    Show("odo", "");
    Step();
    // Props belong to the outfit they were added to: changing the character destroys them, and the
    // Ref then reads as false.
    EXPECT_FALSE(hat);
}

TEST_F(Cast, AnImageTriesAgainAfterAFailedLoad) {
    // Not even the silhouette exists in this mode.
    const auto noSuchMode = static_cast<OutfitVisualMode>(9);
    const CharacterOutfitIdentifier odo("odo");
    auto* image = Spawn("base: characters/character_image")->GetComponent<CharacterRenderImage>();
    int loads = 0;
    image->OnCharacterLoaded.AddListener(image, [&] { ++loads; });

    image->ShowCharacter(odo, noSuchMode, false);
    // After a failure the image has to forget the character. If it still held odo, the next
    // request for odo would look already fulfilled.
    ASSERT_TRUE(StepUntil([&] { return image->CurrentCharacter() == CharacterOutfitIdentifier::None; }));
    TakeErrors();
    // Naming no outfit and naming "default" mean the same one, so the second request finds it
    // shown and the count stays at 1.
    for (const auto& same : {odo, CharacterOutfitIdentifier("odo", "default")}) {
        image->ShowCharacter(same, OutfitVisualMode::Menu, true);
        StepSeconds(0.5f);
        EXPECT_EQ(loads, 1);
    }
    // Forgets what is shown, so that an identical request loads again and brings the count to 2.
    image->Cleanup();
    image->ShowCharacter(odo, OutfitVisualMode::Menu, true);
    EXPECT_TRUE(StepUntil([&] { return loads == 2; }));
}

TEST_F(Cast, AProductPreviewShowsItsMainItem) {
    // Each row gives a product, the part to look for and its mesh: an outfit product shows a body,
    // a board product shows a deck.
    for (const auto& [product, part, mesh] : {std::tuple("odo_pitcrew", "Body", "models/characters/odo_pitcrew#Body"),
                                              {"board_melon", "Board", "models/boards/melon_default#Board"}}) {
        Node* preview = Spawn("base: characters/product_preview");
        preview->GetComponent<MeshPreviewController>()->ShowFromRewardItem(*GameData().Products()->GetProduct(product));
        StepSeconds(0.5f);
        EXPECT_EQ(MeshOf(preview->Find("Stage/ModelRoot/Spot"), part), Resources::Load<Mesh>(mesh));
    }
}

TEST_F(Cast, BetweenIdlesTheRunnerWavesOrLooksDownTheTrackEachTimeAtItsOwnPace) {
    ASSERT_TRUE(Show("kestin", ""));
    Animator& animator = ModelAnimator();
    const int props = animator.GetLayerIndex("Props");
    int waves = 0;
    int looks = 0;
    // A set, so its size tells how many different speeds occurred.
    std::set<float> paces;
    AnimatorStateInfo last = animator.GetCurrentStateInfo();
    // Runs 7200 frames, enough for several idles to pass, since the moments of waving and looking
    // are not fixed.
    for (int frame = 0; frame < 120 * 60; ++frame) {
        Step();
        const AnimatorStateInfo now = animator.GetCurrentStateInfo();
        const bool winks = animator.GetCurrentStateInfo(props).IsName("Wink");
        // The wink plays on a layer of its own and could overlap, so this is checked on every
        // frame, before the skip below.
        if (now.IsName("Look")) EXPECT_FALSE(winks) << "frame " << frame;
        // Only a change of state goes further, so a wave lasting many frames counts once and its
        // speed is noted once, on entry.
        if (now.shortNameHash == last.shortNameHash) continue;
        waves += now.IsName("Wave");
        looks += now.IsName("Look");
        if (now.IsName("Wave") || now.IsName("Look")) paces.insert(now.speed);
        last = now;
    }
    EXPECT_GE(waves, 2);
    EXPECT_GE(looks, 2);
    // Three different speeds show that the pace varies between visits; the loop below keeps each
    // between 0.9 and 1.15.
    EXPECT_GE(paces.size(), 3u);
    for (const float pace : paces) EXPECT_TRUE(pace >= 0.9f && pace <= 1.15f) << pace;
}

}  // namespace
}  // namespace Quarn::Corvane
