/*
 * Loads the asset that names this build from its fixed resource path; its build identifier is a
 * required field.
 */
#include "app/environment/details.h"

#include "engine/reflection/describe.h"
#include "engine/resources/resources.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(Details) { QUARN_FIELD(BuildIdentifier, Required); }

Details& Details::Instance() { return *Resources::Load<Details>("GeneratedBuildResources/BuildDetails"); }

}  // namespace Quarn::Corvane
