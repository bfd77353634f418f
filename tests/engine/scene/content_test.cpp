/*
 * Loads small YAML files and inline snippets into nodes, components and assets, and checks what
 * comes out: inheritance, error messages, hook order, frame behaviour and unloading. The component
 * and asset types declared first are described to the reflection system, which is how the YAML can
 * name their fields and methods. They also write to shared services, the hooks to a journal and
 * unloaded assets to a list of names, which the tests compare afterwards. Destruction takes effect
 * in a later step, so the tests step the engine before they look for what is gone.
 */
#include <gmock/gmock.h>

#include "engine/reflection/describe.h"
#include "engine/resources/resources.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/scenes.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace Quarn::ContentTest {

using testing::ElementsAre;
using testing::HasSubstr;
using Journal = std::vector<std::string>;

// Both is a combination and has no bit of its own, and the gap between 2 and 0x10 leaves values
// without a name. The reflection test relies on this: 64 matches no flag and is printed as a
// number.
QUARN_FLAGS(Walls, None = 0, North = 1 << 0, South = 1 << 1, Both = North | South, Roof = 0x10);

// Declared ahead because Lantern and LanternStyle hold references to each other.
class Lantern;

// The sample lets a style point back at the template that uses it, so the files of a test can form
// a circle of references.
struct LanternStyle : Asset {
    QUARN_RECORD(LanternStyle, Asset)
    Color tint;
    int brightness = 0;
    Ref<Lantern> sample;
};

// Each hook leaves a line with its own name and the name of its node, and the described fields
// cover the kinds of value that content can set: references, an asset, a list, flags, a number and
// an event.
class Lantern : public Component {
    QUARN_OBJECT(Lantern, Component)

public:
    // Bound to onGust by name from YAML, it receives the number that the event was raised with.
    void Dim(int steps) { level -= steps; }

    Ref<Node> glow;
    Ref<Lantern> neighbour;
    Ref<LanternStyle> style;
    std::vector<Vector3> marks;
    Walls walls = Walls::None;
    int level = 0;
    BoundEvent<int> onGust;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override {
        // Throws before counting, so a failed update leaves no trace in updates. A level below
        // zero is how a test makes a component fail on purpose.
        if (level < 0) throw std::runtime_error("gone out");
        ++updates;
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* hook) { Service<Journal>().push_back(fmt::format("{} {}", hook, Name())); }

public:
    // Not among the described fields, so content cannot set it.
    int updates = 0;
};

// Has one required reference and overrides no hooks. It serves both as the case of a missing field
// and as a class without an update.
struct Hook : Component {
    QUARN_RECORD(Hook, Component)
    Ref<Node> load;
};

QUARN_DESCRIBE(LanternStyle) {
    QUARN_FIELD(tint);
    QUARN_FIELD(brightness);
    QUARN_FIELD(sample);
}

QUARN_DESCRIBE(Lantern) {
    QUARN_FIELD(glow);
    QUARN_FIELD(neighbour);
    QUARN_FIELD(style);
    QUARN_FIELD(marks);
    QUARN_FIELD(walls);
    QUARN_FIELD(level);
    QUARN_FIELD(onGust);
    QUARN_METHOD(Dim);
}

QUARN_DESCRIBE(Hook) { QUARN_FIELD(load, Required); }

// A type of its own, because Service hands out its object by type. A plain vector of strings would
// be the same object as the Journal.
struct Unloaded {
    std::vector<std::string> names;
};

// A node in a graph of assets, with references held in a list and in an optional. The search for
// what is still in use must look into both.
struct Link : Asset {
    QUARN_RECORD(Link, Asset)
    std::vector<Ref<Asset>> next;
    std::optional<Ref<Asset>> spare;
    std::string word;

protected:
    void OnUnload() override { Service<Unloaded>().names.push_back(Name()); }
};

QUARN_DESCRIBE(Link) {
    QUARN_FIELD(next);
    QUARN_FIELD(spare);
    QUARN_FIELD(word);
}

using Content = EngineTest;

// Names are joined with a comma and parsed whatever their case, so "south, NORTH" is 2 | 1, the
// same as Both. An unknown name gives nullopt, not zero. A hook counts as present only where the
// class overrides it, which is why Lantern has an update but no late update.
TEST(Reflection, KnowsEnumsAndWhichHooksAClassHas) {
    EXPECT_EQ(EnumName(Walls::North | Walls::Roof), "North, Roof");
    EXPECT_EQ(EnumName(Walls(64)), "64");
    EXPECT_EQ(ParseEnum<Walls>("south, NORTH"), Walls::Both);
    EXPECT_EQ(ParseEnum<Walls>("East"), std::nullopt);
    EXPECT_EQ(TypeInfo::Find("ContentTest.Lantern"), &Lantern::StaticType());
    EXPECT_TRUE(Lantern::StaticType().HasUpdate());
    EXPECT_FALSE(Lantern::StaticType().HasLateUpdate() || Hook::StaticType().HasUpdate());
}

// References inside a template must point into the copy after cloning, while assets stay shared.
// Each lantern's glow is therefore its own child, but both have the same style, and that style's
// sample is still the Lantern of the template. Bright takes its tint from Plain and overrides only
// the brightness.
TEST_F(Content, TemplatesInheritNestAndAreRewiredWhenCloned) {
    Resources::AddFile("t/styles.yaml", R"(
type: LanternStyle
assets:
  Plain: {tint: "#ff0000", brightness: 1, sample: t/lantern}
  Bright: {base: "#Plain", brightness: 9}
)");
    Resources::AddFile("t/lantern.yaml", R"(
Lantern: {glow: $Glow, style: t/styles#Bright, level: 10, marks: [[1, 2, 3]], onGust: Dim}
children: {Glow: {}}
)");
    // A key with a plus adds to what the base gave and does not replace it. Left ends with two
    // marks, the second being 7 in all three parts, and Right's event calls both the inherited Dim
    // and the new SetActive.
    Node* street = Spawn(R"(
children:
  Left: {base: t/lantern, position: [-5, 0, 0], Lantern: {neighbour: ../Right, walls: [North, Roof], marks+: [7]}}
  Right: {base: t/lantern}
set:
  Right.Lantern.onGust+: {target: $Left/Glow, call: SetActive, argument: false}
)");
    auto* left = street->Find("Left")->GetComponent<Lantern>();
    auto* right = street->Find("Right")->GetComponent<Lantern>();
    EXPECT_EQ(left->neighbour, right);
    EXPECT_EQ(right->glow, street->Find("Right/Glow"));
    EXPECT_EQ(left->glow->Position(), Vector3(-5, 0, 0));
    EXPECT_THAT(left->marks, ElementsAre(Vector3(1, 2, 3), Vector3(7)));
    EXPECT_EQ(left->walls, Walls::North | Walls::Roof);
    EXPECT_EQ(left->style, right->style);
    EXPECT_EQ(left->style->tint, Color::Red);
    EXPECT_EQ(left->style->brightness, 9);
    EXPECT_EQ(left->style->sample, Resources::Load<Lantern>("t/lantern"));

    // Dim takes the raised 3, so 10 becomes 7 on the right only. SetActive uses the fixed argument
    // from the YAML instead and switches off the glow on the left.
    right->onGust.Raise(3);
    EXPECT_EQ(right->level, 7);
    EXPECT_EQ(left->level, 10);
    EXPECT_FALSE(left->glow->ActiveSelf());
}

TEST_F(Content, MistakesNameFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"Lanturn: {}", "unknown component"},
        {"Lantern: {levle: 1}", "no field levle"},
        {"Lantern: {level: high}", "whole number"},
        {"Lantern: {walls: East}", "not one of"},
        {"Lantern: {style: t/missing}", "there is no asset"},
        {"Lantern: {glow: $Nobody}", "there is no node"},
        {"Lantern: {onGust: Blaze}", "described method"},
        {"Hook: {}", "needs load"},
        {"children: {Inner: {base: SELF}}", "cycle"},
        {"base: SELF", "cycle"},
        {"set: {Nobody.Lantern.level: 1}", "has no node"},
        {"Lantern: {level: 1]", "did not find"},
    };
    int number = 0;
    for (const auto& [line, message] : cases) {
        const std::string id = fmt::format("t/bad{}", ++number);
        std::string yaml = fmt::format("name: Bad\n{}", line);
        // SELF stands for the id of the file being made, which is known only here. With it a file
        // names itself as its base, directly or through a child.
        if (const size_t self = yaml.find("SELF"); self != std::string::npos) yaml.replace(self, 4, id);
        Resources::AddFile(id + ".yaml", yaml);
        EXPECT_THAT([&] { Resources::Load<Node>(id); },
                    testing::ThrowsMessage<ContentError>(AllOf(HasSubstr(id + ".yaml:2:"), HasSubstr(message))));
    }
}

// Create runs through the whole tree before the first enable, and parents come before children in
// every phase. The inactive node leaves no line at all, not even for create or destroy.
TEST_F(Content, HooksRunInOrderAndOnlyOnActiveNodes) {
    const Ref<Node> root = Spawn("{Lantern: {}, children: {On: {Lantern: {}}, Off: {active: false, Lantern: {}}}}");
    Step();
    Destroy(root);
    // Destroy only marks the node. The reference holds until the next step and then turns false.
    EXPECT_TRUE(root);
    Step();
    EXPECT_FALSE(root);
    EXPECT_THAT(Service<Journal>(),
                ElementsAre("create Test", "create On", "enable Test", "enable On", "start Test", "start On",
                            "disable Test", "disable On", "destroy Test", "destroy On"));
}

TEST_F(Content, AThrowingUpdateDoesNotStopTheFrameAndAnIdleFrameDoesNotAllocate) {
    Node* root = Spawn("{Lantern: {level: -1}, children: {Next: {Lantern: {}}}}");
    Step();
    EXPECT_TRUE(TakeError("gone out"));
    EXPECT_EQ(root->Child(0)->GetComponent<Lantern>()->updates, 1);

    // The failing lantern is switched off first, as throwing and reporting an error would allocate
    // in every frame.
    root->GetComponent<Lantern>()->SetEnabled(false);
    const AllocationCounter allocations;
    Step(100);
    EXPECT_EQ(allocations.Count(), 0);
}

// The cat's place is its local (0, 0, 1), doubled by the scale and turned by 90 degrees to (2, 0,
// 0), then added to (1, 2, 3): (3, 2, 3). It must still be there once the parent is gone. The
// stray node was made by code while the scene was loaded and goes with it.
TEST_F(Content, ReparentingKeepsTheWorldPoseAndUnloadingSparesWhatIsKept) {
    Resources::AddFile("t/Yard.yaml",
                       "{position: [1, 2, 3], rotation: [0, 90, 0], scale: 2, children: {Cat: {position: [0, 0, 1]}}}");
    const Ref<Node> scene = Scenes::Load("t/Yard");
    const Ref<Node> stray = Node::Create("Stray");
    const Ref<Node> cat = scene->Find("Cat");
    // Has to happen before the unload, which takes everything that still belongs to the scene.
    Scenes::KeepAcrossScenes(cat);
    Await(Scenes::Unload(scene));
    Step();
    EXPECT_FALSE(scene || stray);
    EXPECT_LT(glm::distance(cat->Position(), Vector3(3, 2, 3)), 1e-5f);
}

TEST_F(Content, UnloadingUnusedAssetsFreesOnlyWhatNothingReaches) {
    for (const char* name : {"tail", "orphan", "worn"}) {
        Resources::AddFile(fmt::format("t/{}.yaml", name), fmt::format("{{type: Link, word: {}}}", name));
    }
    Resources::AddFile("t/head.yaml", "{type: Link, next: [t/middle, t/orphan]}");
    Resources::AddFile("t/middle.yaml", "{type: Link, spare: t/tail}");
    Resources::AddFile("t/ring1.yaml", "{type: Link, next: [t/ring2]}");
    Resources::AddFile("t/ring2.yaml", "{type: Link, next: [t/ring1]}");
    Resources::AddFile("t/keeper.yaml", "{type: Link, next: [t/ring1, t/worn], spare: t/styles#Plain}");
    Resources::AddFile("t/styles.yaml", "{type: LanternStyle, assets: {Plain: {brightness: 2}, Lit: {}}}");
    Resources::AddFile("t/lamp.yaml", "{Lantern: {style: t/styles#Lit}}");

    // The keeper and the head are loaded by the test itself and are expected to stay, though no
    // node or asset refers to them. The Refs to orphan, ring and worn only observe: they keep
    // nothing alive and turn false when their asset goes.
    const Ref<Link> head = Resources::Load<Link>("t/head");
    const Ref<Asset> orphan = head->next[1];
    const Ref<Link> keeper = Resources::Load<Link>("t/keeper");
    const Ref<Asset> ring = keeper->next[0];
    const Ref<Asset> worn = keeper->next[1];
    const Ref<Node> lamp = Spawn("{base: t/lamp}");
    const Ref<Link> made = Resources::Create<Link>("made");
    // A component made at run time holds what the keeper led to.
    Node::Create("Holder")->AddComponent<Lantern>()->style = static_cast<LanternStyle*>(keeper->spare->Get());

    // Everything can still be reached at this point, so nothing may be freed.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
    // These edits cut off the orphan and the ring. The two ring assets still refer to each other,
    // so counting references would never free them. Worn only moves from the list to the optional,
    // and Plain is now held by the Holder's component alone.
    head->next.pop_back();
    keeper->next.clear();
    keeper->spare = worn.Get();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 3);
    EXPECT_FALSE(orphan || ring);
    EXPECT_TRUE(head->next[0] && worn && made && lamp->GetComponent<Lantern>()->style);
    // Calling value() tests the reference to the tail, and not merely whether the optional is
    // filled.
    EXPECT_TRUE(static_cast<Link*>(head->next[0].Get())->spare.value());
    EXPECT_THAT(Service<Unloaded>().names, testing::UnorderedElementsAre("orphan", "ring1", "ring2"));

    // Asked for again, it loads afresh from its file.
    const Ref<Link> again = Resources::Load<Link>("t/orphan");
    EXPECT_NE(again.Get(), nullptr);
    EXPECT_EQ(again->word, "orphan");
}

}  // namespace Quarn::ContentTest
