/*
 * Looks up a model's runtime type in a table: migration swaps an older class for a newly built
 * current one, while patching edits the model in place, step by step.
 */
#include "profile/migration/model_migration.h"

#include <algorithm>

namespace Quarn::Corvane {

std::shared_ptr<ModelBase> ModelMigrators::Migrate(std::shared_ptr<ModelBase> model) const {
    const auto migrator = model ? _migrators.find(&model->GetType()) : _migrators.end();
    if (migrator == _migrators.end()) return model;
    std::shared_ptr<ModelBase> current = migrator->second(*model);
    current->Dirty = true;
    current->Patch = model->Patch;
    return current;
}

void ModelPatchers::Patch(ModelBase& model) const {
    const int latest = GetLatest(model.GetType());
    if (model.Patch >= latest) return;
    // Level 1 of 3 runs the patches at 1 and 2. A negative level counts as 0, and a class without
    // patches never reaches at().
    for (int level = std::max(model.Patch, 0); level < latest; ++level) _patchers.at(&model.GetType())[level](model);
    model.Patch = latest;
    model.Dirty = true;
}

int ModelPatchers::GetLatest(const TypeInfo& type) const {
    const auto group = _patchers.find(&type);
    return group == _patchers.end() ? 0 : static_cast<int>(group->second.size());
}

}  // namespace Quarn::Corvane
