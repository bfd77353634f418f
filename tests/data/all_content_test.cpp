/*
 * Loads every resource file and catches errors file by file, so one run reports all the files that
 * fail.
 */
#include "engine/resources/resources.h"
#include "support/engine_test.h"

namespace Quarn {
namespace {

using AllContent = EngineTest;

TEST_F(AllContent, Loads) {
    for (const AssetFile* file : Resources::Files()) {
        try {
            Resources::LoadAnything(*file);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

}  // namespace
}  // namespace Quarn
