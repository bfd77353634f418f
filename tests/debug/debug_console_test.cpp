/*
 * Checks that the debug console is inert: scene components create its bridge, and the registry
 * takes handlers of several shapes, but the console stays hidden and no handler runs.
 */
#include <gmock/gmock.h>

#include "debug/console/debug_console.h"
#include "engine/core/services.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

class DebugConsole : public EngineTest {};

TEST_F(DebugConsole, IsMadeOnceByItsScenesAndNeverShows) {
    EXPECT_FALSE(DebugConsoleBridge::IsConsoleVisible());
    EXPECT_EQ(FindService<DebugConsoleBridge>(), nullptr);
    Node* scene = Node::Create("Scene");
    scene->AddComponent<DebugConsoleInitializer>();
    // The second initializer sits on a child node and must cope with the bridge that the first one
    // made. Instance and the service lookup then give the same object.
    Node::Create("Other", scene)->AddComponent<DebugConsoleInitializer>();
    DebugConsoleBridge* bridge = FindService<DebugConsoleBridge>();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(&DebugConsoleBridge::Instance(), bridge);
    EXPECT_FALSE(DebugConsoleBridge::IsConsoleVisible());
    EXPECT_EQ(DebugConsoleSettings().OpenAndCloseKeys, "~\\`|\u00a7\u00b1");
}

TEST_F(DebugConsole, TakesEveryFormOfCommandWithoutEffect) {
    int calls = 0;
    CommandHandlers::RegisterCommandHandlers(nullptr);
    CommandHandlers::RegisterCommandHandler(nullptr, nullptr, "name", "description", false);
    // Getter, setter and the handler with two parameters raise one shared counter, so a single
    // call made by registration would show below.
    CommandHandlers::RegisterCommandHandler<int>([&] { return ++calls; }, [&](int) { ++calls; }, "n", "", true);
    CommandHandlers::RegisterCommandHandler<int, float>([&](int, float) { ++calls; }, "pair", "",
                                                        std::vector<ParamInfo>(2), true);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(AutocompleteAttribute(nullptr, "Complete").MethodInfo, nullptr);
}

}  // namespace
}  // namespace Quarn::Corvane
