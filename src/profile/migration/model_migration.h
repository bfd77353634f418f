#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "profile/model_base.h"

namespace Quarn::Corvane {

/// Turns models of older format versions into the current classes. Usable on any thread.
class ModelMigrators {
public:
    /// Knows every migration of the game.
    ModelMigrators();

    /// A migrated model is dirty and keeps its patch level. A current one, or null, comes back as it is.
    std::shared_ptr<ModelBase> Migrate(std::shared_ptr<ModelBase> model) const;

private:
    template <class Old, class Current>
    void Add(void (*migrate)(const Old&, Current&)) {
        _migrators[&Old::StaticType()] = [migrate](const ModelBase& old) {
            auto current = std::make_shared<Current>();
            migrate(static_cast<const Old&>(old), *current);
            return current;
        };
    }

    std::unordered_map<const TypeInfo*, std::function<std::shared_ptr<ModelBase>(const ModelBase&)>> _migrators;
};

/// Repairs that each run once on a stored model, in order. They read the game data.
class ModelPatchers {
public:
    /// Knows every patch of the game.
    ModelPatchers();

    /// Runs those that the model has not had, and then leaves it dirty.
    void Patch(ModelBase& model) const;
    /// The patch level of a new model of that class.
    int GetLatest(const TypeInfo& type) const;

private:
    template <class Model>
    void Add(void (*patch)(Model&)) {
        _patchers[&Model::StaticType()].push_back([patch](ModelBase& model) { patch(static_cast<Model&>(model)); });
    }

    std::unordered_map<const TypeInfo*, std::vector<std::function<void(ModelBase&)>>> _patchers;
};

}  // namespace Quarn::Corvane
