/*
 * Checks singletons, asset systems and collections, type search with attributes, flag enums and
 * value wrappers. The types declared first are minimal examples, described through the reflection
 * macros so that searches and content files can find them by name. Their counters show how often
 * set-up or cleanup ran. Singleton tests work on live nodes and scenes, while the reflection tests
 * compare lists of type descriptions, often including their order.
 */
#include <gmock/gmock.h>

#include <unordered_set>

#include "engine/resources/resources.h"
#include "foundation/collections/class_wrapper.h"
#include "foundation/collections/context.h"
#include "foundation/reflection/enum_utility.h"
#include "foundation/reflection/inspector_attributes.h"
#include "foundation/reflection/type_search.h"
#include "foundation/systems/asset_collection.h"
#include "foundation/systems/key_config_asset.h"
#include "foundation/systems/singletons.h"
#include "foundation/systems/system_provider.h"
#include "support/engine_test.h"

namespace Quarn::Corvane::SystemsTest {

struct Lighthouse : SingletonComponent<Lighthouse> {
    QUARN_RECORD(Lighthouse, SingletonComponent<Lighthouse>)
    void SubclassInitialize() override { setUps += Instance() == this; }
    int setUps = 0;
};
QUARN_DESCRIBE(Lighthouse) {}

struct Harbour : SingletonComponent<Harbour> {
    QUARN_RECORD(Harbour, SingletonComponent<Harbour>)
};
// Names the content file from which the instance is made; the test adds that file only after a
// first failed attempt.
QUARN_DESCRIBE(Harbour) { type.Attribute(TemplatePathAttribute("test_harbour")); }

// Unlike the others, it is not created on demand: Instance stays null until a scene brings one.
struct Buoy : SingletonComponentAsync<Buoy> {
    QUARN_RECORD(Buoy, SingletonComponentAsync<Buoy>)
};
QUARN_DESCRIBE(Buoy) {}

struct Tide : Singleton<Tide> {
    // Asks for the instance during its own initialization, which must neither recurse nor build a
    // second object.
    void Initialize() override { setUps += &Instance() == this; }
    int setUps = 0;
};

struct Weather : ConfigAssetSystem {
    QUARN_RECORD(Weather, ConfigAssetSystem)
    void Cleanup() override { ++cleanups; }
    int cleanups = 0;
};
QUARN_DESCRIBE(Weather) {}

struct Keys : AssetCollection<KeyConfigAsset> {
    QUARN_RECORD(Keys, AssetCollection<KeyConfigAsset>)
};
QUARN_DESCRIBE(Keys) {}

struct Mark : Attribute {
    explicit Mark(int value) : value(value) {}
    int value;
};
struct Beacon : Attribute {};

struct Marked : Reflected {
    QUARN_RECORD(Marked, Reflected)
};
QUARN_DESCRIBE(Marked) { type.Attribute(Mark(1)); }

struct Remarked : Marked {
    QUARN_RECORD(Remarked, Marked)
};
QUARN_DESCRIBE(Remarked) {
    type.Attribute(Mark(2));
    type.Attribute(Beacon());
}

// Carries no attributes of its own, so whatever is found on it is inherited.
struct Inheriting : Remarked {
    QUARN_RECORD(Inheriting, Remarked)
};
QUARN_DESCRIBE(Inheriting) {}

struct DoublyMarked : Reflected {
    QUARN_RECORD(DoublyMarked, Reflected)
};
// Two marks at one place are accepted here; asking for a single one is what throws.
QUARN_DESCRIBE(DoublyMarked) {
    type.Attribute(Mark(3));
    type.Attribute(Mark(4));
}

// Leaves 4 unused, so that the parsing test has a number without a member.
QUARN_FLAGS(Sides, None = 0, Left = 1, Right = 2, Both = 3, Top = 8);

using Systems = EngineTest;
using testing::ElementsAre;

TEST_F(Systems, ASingletonIsMadeOnceAndAgainAfterItsDestruction) {
    // Asking must not create the singleton, or the check would always succeed.
    EXPECT_FALSE(Lighthouse::IsInstantiated());
    const Ref<Lighthouse> first = Lighthouse::Instance();
    EXPECT_EQ(first->Name(), "Lighthouse");
    EXPECT_EQ(Lighthouse::Instance(), first);
    EXPECT_EQ(first->setUps, 1);
    DestroyImmediate(first->GetNode());
    EXPECT_FALSE(Lighthouse::IsInstantiated());
    // After destruction the next access builds a new one instead of returning a dead reference.
    EXPECT_NE(Lighthouse::Instance(), nullptr);
}

TEST_F(Systems, AScenesCopyReplacesTheSingletonAndOutlivesTheScene) {
    const Ref<Lighthouse> old = Lighthouse::Instance();
    Resources::AddFile("test_coast.yaml", "children: {Copy: {Lighthouse: {}}}");
    // Loading the scene replaces the old instance with its copy. The copy must have left the scene
    // by the time it is unloaded, since it is still found afterwards.
    Await(Scenes::Unload(Scenes::Load("test_coast")));
    EXPECT_FALSE(old);
    EXPECT_EQ(Lighthouse::Instance()->Name(), "Copy");
    EXPECT_EQ(SingletonComponentManager::Instance().FindSingleton<Lighthouse>(), Lighthouse::Instance());
}

TEST_F(Systems, ASingletonComesFromItsTemplate) {
    // Without its template there is no instance, and two errors are logged. The failure is not
    // remembered, so the call succeeds once the file exists.
    EXPECT_EQ(Harbour::Instance(), nullptr);
    EXPECT_EQ(TakeErrors().size(), 2u);
    Resources::AddFile("test_harbour.yaml", "{name: Docks, Harbour: {}}");
    EXPECT_EQ(Harbour::Instance()->Name(), "Docks");
}

TEST_F(Systems, LaterRegisterOnlySingletonsRemoveThemselves) {
    EXPECT_EQ(Buoy::Instance(), nullptr);
    const Node* first = Spawn("{Buoy: {}, SingletonInScenes: {}}");
    const Ref<Node> secondBuoy = Spawn("Buoy: {}");
    const Ref<Node> secondKeeper = Spawn("SingletonInScenes: {}");
    // Removal of the surplus objects is complete after a step.
    Step();
    EXPECT_EQ(Buoy::Instance()->GetNode(), first);
    // A surplus Buoy removes just its component and leaves the node, whereas a surplus
    // SingletonInScenes takes its whole node along.
    EXPECT_TRUE(secondBuoy->Components().empty());
    EXPECT_FALSE(secondKeeper);
}

TEST_F(Systems, APlainSingletonIsInitializedOncePerApplication) {
    Tide::Instance().setUps += 10;
    // One initialization plus the added 10; after the restart a fresh object is back at 1.
    EXPECT_EQ(Tide::Instance().setUps, 11);
    Restart();
    EXPECT_EQ(Tide::Instance().setUps, 1);
}

TEST_F(Systems, TheProviderFindsTheLastSystemOfAnExactClassAndCleansUpAll) {
    EXPECT_EQ(SystemProvider::GetSystem<Weather>(), nullptr);
    Resources::AddFile("test_weather.yaml", "{type: Weather, assets: {A: , B: }}");
    DestroyImmediate(Spawn("SystemProvider: {systems: [test_weather#A, test_weather#B]}"));
    // A and B share a class, and the later entry wins. It is still found although the provider's
    // node is gone.
    EXPECT_EQ(SystemProvider::GetSystem<Weather>()->Name(), "B");
    // Lookup is by exact class, so the base does not find a Weather.
    EXPECT_EQ(SystemProvider::GetSystem<ConfigAssetSystem>(), nullptr);
    // A lost the lookup to B but is still cleaned up with the provider.
    EXPECT_EQ(Resources::Load<Weather>("test_weather#A")->cleanups, 1);
}

TEST_F(Systems, ACollectionSkipsEmptyEntriesAndFallsBackToItsDefault) {
    Resources::AddFile("test_keys.yaml", R"(
type: KeyConfigAsset
assets: {Coin: , Other: , All: {type: Keys, loadedAssets: [~, "#Coin"], defaultAsset: "#Other"}})");
    const auto* keys = Resources::Load<Keys>("test_keys#All");
    // Keys compare by name, as the created asset is a different object.
    EXPECT_TRUE(SameKey(keys->GetAsset("Coin"), Resources::Create<KeyConfigAsset>("Coin")));
    KeyConfigAsset* found = nullptr;
    // Names are case-sensitive. A miss returns false yet still hands out the default asset, so
    // callers must check the result to tell the two apart.
    EXPECT_FALSE(keys->TryGetAsset("coin", found));
    EXPECT_EQ(found->Name(), "Other");
    EXPECT_FALSE(SameKey(found, nullptr));
}

TEST(Context, ANullEntryCountsAsPresent) {
    Context<std::exception> context;
    const auto make = [] { return std::make_shared<std::bad_cast>(); };
    // This lookup stores a null entry. GetOrCreate then treats it as present and does not call the
    // factory until Clear removes it.
    EXPECT_EQ(context.GetOrDefault<std::bad_cast>(), nullptr);
    EXPECT_EQ(context.GetOrCreate<std::bad_cast>(make), nullptr);
    context.Clear();
    EXPECT_NE(context.GetOrCreate<std::bad_cast>(make), nullptr);
}

TEST_F(Systems, TypesAreFoundByBaseAttributeAndName) {
    const TypeInfo& base = ConfigAssetSystem::StaticType();
    // The base type itself is listed too, after the derived one.
    EXPECT_THAT(ReflectionUtils::GetAllDerivedTypes(base, true, "Quarn.Corvane.SystemsTest"),
                ElementsAre(&Weather::StaticType(), &base));
    EXPECT_THAT(ReflectionWrapper::GetTypesWithAttribute<TemplatePathAttribute>(),
                testing::Contains(&Harbour::StaticType()));
    EXPECT_THAT(ReflectionUtils::GetAllInterfaceImplementations<IRoutineHandler>("Quarn.Corvane.Routine"),
                ElementsAre(&RoutineHandler::StaticType()));
    const TypeList components = SubTypeReflector::GetSubTypes(Component::StaticType());
    // Double negation: each listed component type must have the prefix. An empty list would pass,
    // hence the separate check below.
    EXPECT_TRUE(std::ranges::none_of(
        components, [](const TypeInfo* type) { return !type->FullName().starts_with("Quarn.Corvane."); }));
    EXPECT_FALSE(components.empty());
    EXPECT_EQ(SerializableSystemType(base).SystemType(), &base);
    EXPECT_EQ(SerializableSystemType("Gone", "Quarn.Gone").SystemType(), nullptr);

    SerializableSystemType stored;
    stored.SetSystemType(&base);
    EXPECT_EQ(stored.FullTypeName(), base.FullName());
    EXPECT_EQ(std::hash<SerializableSystemType>()(stored),
              std::hash<SerializableSystemType>()(SerializableSystemType(base)));
    const std::hash<SerializableSystemType> hash;
    // The hash follows the resolved type, not the stored name, so a type that cannot be resolved
    // hashes like an empty one.
    EXPECT_EQ(hash(SerializableSystemType("Gone", "Quarn.Gone")), hash(SerializableSystemType()));
    stored.SetSystemType(nullptr);
    EXPECT_EQ(stored.ToString(), "null");
}

TEST(Attributes, AClassOverridesItsBasesAndTwoAtOnePlaceAreAmbiguous) {
    EXPECT_EQ(Marked::StaticType().Attributes().Find<Mark>()->value, 1);
    // The class's own mark hides the inherited one instead of clashing with it.
    EXPECT_EQ(Remarked::StaticType().Attributes().Find<Mark>()->value, 2);
    EXPECT_EQ(Inheriting::StaticType().Attributes().Find<Mark>()->value, 2);
    EXPECT_NE(Inheriting::StaticType().Attributes().Find<Beacon>(), nullptr);
    EXPECT_THAT([] { DoublyMarked::StaticType().Attributes().Find<Mark>(); },
                testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("More than one Mark")));
    // Two of one kind at one place still count as carried.
    EXPECT_THAT(ReflectionWrapper::GetTypesWithAttribute<Mark>(),
                testing::IsSupersetOf({&Marked::StaticType(), &Inheriting::StaticType(), &DoublyMarked::StaticType()}));

    // An inherited attribute qualifies too, so Inheriting is listed beside Remarked.
    EXPECT_THAT(LimitTypeSelectionAttribute::Carrying<Beacon>().GetApplicableTypes(),
                ElementsAre(&Inheriting::StaticType(), &Remarked::StaticType()));
    // Limiting by a base type includes that type.
    EXPECT_THAT(LimitTypeSelectionAttribute(Remarked::StaticType()).GetApplicableTypes(),
                ElementsAre(&Inheriting::StaticType(), &Remarked::StaticType()));
}

TEST(FlagEnums, ParseOnlyMembersAndNeverListZero) {
    // Top is the fallback, and none of the texts names it, so getting Top means the text was
    // rejected. Case, surrounding spaces, lists and numbers without a member are refused; +2 is
    // read as 2.
    const std::pair<const char*, Sides> cases[] = {
        {"Left", Sides::Left},       {"3", Sides::Both},    {"left", Sides::Top}, {"4", Sides::Top},
        {"Left, Right", Sides::Top}, {" Left", Sides::Top}, {"3 ", Sides::Top},   {"+2", Sides::Right}};
    for (const auto& [text, member] : cases) EXPECT_EQ(EnumUtility::Parse(text, Sides::Top), member) << text;
    EXPECT_THAT(EnumExtensions::ListEnumFlags(Sides::Left | Sides::Top), ElementsAre(Sides::Left, Sides::Top));
    EXPECT_TRUE(EnumExtensions::HasMatchingEnumFlags(Sides::Left | Sides::Right, Sides::Both));
    // One common flag is not enough: 3 and 1 share a bit, yet do not match.
    EXPECT_FALSE(EnumExtensions::HasMatchingEnumFlags(Sides::Both, Sides::Left));
}

TEST(ClassWrappers, CompareAndHashByTheirValue) {
    // The two wrappers of a are separate objects with equal values, so the set keeps one of them.
    const std::unordered_set<ClassWrapper<std::string>> set{{"a"}, {"a"}, {"b"}};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(ClassWrapper<std::string>{"a"}, ClassWrapper<std::string>{"a"});
}

}  // namespace Quarn::Corvane::SystemsTest
