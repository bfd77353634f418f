#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/task.h"
#include "engine/scene/object.h"

namespace Quarn::Corvane {

/// Turns the ids that the game composes ("board_comet_menu") into assets, ignoring case. An id is, in this order:
/// an entry of a downloaded catalog; an alias in a file of data/catalog/ (`id: data/id#Part`); a whole data id; or
/// the name of a file in any folder. Among namesakes the class asked for decides.
class AssetCatalog : public Tracked {
public:
    static AssetCatalog& Instance();

    /// The packaged asset, at once, or null. A broken file throws.
    template <class T>
    T* Find(std::string_view id) {
        return static_cast<T*>(Find(id, T::StaticType()));
    }
    Object* Find(std::string_view id, const TypeInfo& wanted);

    /// Downloads the asset if need be. Gives an empty reference when there is none. Only a packaged sprite or texture
    /// is there at once.
    Task<Ref<Object>> Load(std::string id, const TypeInfo* wanted);

private:
    Object* FindIndexed(const std::string& key, const TypeInfo& wanted) const;
    /// False when no file was added since the last time.
    bool UpdateIndex();

    std::unordered_map<std::string, std::vector<std::string>> _dataIds;  ///< By lower-case id, best first.
    size_t _indexedFiles = 0;
};

}  // namespace Quarn::Corvane
