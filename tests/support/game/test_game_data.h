#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "content/data/game_data.h"

namespace Quarn::Corvane {

/// Gives the `GameDataManager` the shipped game data, unprocessed, with some YAML laid over it. Maps are merged, other
/// values replaced; `key+:` appends to a list, `key!:` replaces a map and `key: ~` removes.
///
///     LoadTestGameData("runConfiguration: {reviveCosts: {baseKeyCost: 2}}");
std::shared_ptr<CorvaneGameData> LoadTestGameData(std::string_view overrides = {});

/// The same document as JSON text.
std::string TestGameDataJson(std::string_view overrides = {});

/// One record, written in YAML.
std::shared_ptr<Reflected> ReadRecord(const TypeInfo& type, std::string_view yaml);
template <class T>
std::shared_ptr<T> ReadRecord(std::string_view yaml) {
    return std::static_pointer_cast<T>(ReadRecord(T::StaticType(), yaml));
}

}  // namespace Quarn::Corvane
