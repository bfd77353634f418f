/*
 * Registers the four toggles for content through one shared description, so they all read alike.
 */
#include "foundation/math/toggle_value.h"

#include "engine/reflection/describe.h"
#include "engine/resources/content_reader.h"

namespace Quarn::Corvane {
namespace {

template <class Toggle>
void DescribeToggle(TypeBuilder<Toggle>& type) {
    type.Field("On", &Toggle::On);
    type.Field("Value", &Toggle::Value);
    // A bare 3 for a ToggleInt ends as On true and Value 3, even if the toggle was off before.
    type.ShortForm([](Toggle& toggle, const Yaml& yaml, ContentReader& reader) {
        toggle.On = true;
        reader.Read(yaml, toggle.Value);
    });
}

}  // namespace

QUARN_DESCRIBE_VALUE(ToggleBool) { DescribeToggle(type); }
QUARN_DESCRIBE_VALUE(ToggleInt) { DescribeToggle(type); }
QUARN_DESCRIBE_VALUE(ToggleFloat) { DescribeToggle(type); }
QUARN_DESCRIBE_VALUE(ToggleAnimationCurve) { DescribeToggle(type); }

}  // namespace Quarn::Corvane
