// How vectors, colours and curves are described, and their short forms in YAML.

#include "engine/reflection/describe.h"
#include "engine/resources/content_reader.h"
#include "engine/resources/resources.h"

namespace Quarn {
namespace {

// Serves integer vectors as well as float ones, since the short form reads a single number as the
// vector's own value_type.
template <class Vector>
void DescribeVector(TypeBuilder<Vector>& type) {
    type.Field("x", &Vector::x);
    type.Field("y", &Vector::y);
    // This has to be if constexpr: a vector of two has no member z, and a plain if would not
    // compile for it.
    if constexpr (Vector::length() > 2) type.Field("z", &Vector::z);
    if constexpr (Vector::length() > 3) type.Field("w", &Vector::w);
    type.ShortForm([](Vector& vector, const Yaml& yaml, ContentReader& reader) {
        if (!yaml.IsList()) {
            vector = Vector(reader.Read<typename Vector::value_type>(yaml));
            return;
        }
        const int count = static_cast<int>(yaml.Items().size());
        // A shorter list leaves the rest of the vector untouched: [1, 2] on a Vector3 holding (7,
        // 8, 9) gives (1, 2, 9). One number in brackets is refused.
        if (count < 2 || count > Vector::length()) yaml.Fail(fmt::format("expected {} numbers", Vector::length()));
        for (int i = 0; i < count; ++i) reader.Read(yaml.Items()[i], vector[i]);
    });
}

void ReadColor(Color& color, const Yaml& yaml, ContentReader& reader) {
    if (yaml.IsList()) {
        const auto channels = reader.Read<std::vector<float>>(yaml);
        if (channels.size() != 3 && channels.size() != 4) yaml.Fail("a colour has three or four numbers");
        // [1, 0, 0] gets the alpha 1, while [1, 0, 0, 0.5] brings its own.
        color = {channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1.0f};
        return;
    }
    const std::string& text = yaml.AsString();
    // The first space splits off an alpha: "red 0.5" is looked up as "red", and 0.5 is passed to
    // WithAlpha. Without a space, substr takes the whole text.
    const size_t space = text.find(' ');
    const std::string name = text.substr(0, space);
    const Yaml* palette = Resources::LoadYaml("config/palette");
    // The palette is asked before the parser. Its entry is parsed directly, without a second
    // lookup, so one entry cannot name another. A name that the palette lacks goes to the parser
    // as it stands.
    const Yaml* named = palette ? palette->Find(name) : nullptr;
    const std::optional<Color> parsed = Color::Parse(named ? named->AsString() : name);
    // When a palette entry fails to parse, the error points at the entry and not at the place that
    // used it.
    if (!parsed) (named ? *named : yaml).Fail("expected a colour: a name in config/palette, or \"#rrggbb\" in quotes");
    color = space == std::string::npos ? *parsed : parsed->WithAlpha(yaml.WithText(text.substr(space + 1)).AsFloat());
}

void ReadCurve(AnimationCurve& curve, const Yaml& yaml, ContentReader& reader) {
    if (yaml.IsList()) {
        reader.Read(yaml, curve.keys);
        // Keys are read by position, so two numbers are time and value. MakeSmooth runs only when
        // no key goes beyond that; a single key with a tangent of its own leaves the whole curve
        // as written.
        const auto lacksTangents = [](const Yaml& key) { return key.IsList() && key.Items().size() == 2; };
        if (std::ranges::all_of(yaml.Items(), lacksTangents)) curve.MakeSmooth();
    } else if (yaml.AsString() == "linear") {
        curve = AnimationCurve::Linear(0, 0, 1, 1);
    } else if (yaml.AsString() == "smooth") {
        curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    } else {
        curve = AnimationCurve::Constant(0, 1, yaml.AsFloat());
    }
}

void ReadGradient(Gradient& gradient, const Yaml& yaml, ContentReader& reader) {
    // The short form may run on a gradient that already has keys, and the loop below only appends.
    gradient = {};
    // A list is taken as stops, so a single colour in numbers needs brackets of its own, as in
    // [[1, 0, 0]].
    const std::span<const Yaml> stops = yaml.IsList() ? std::span(yaml.Items()) : std::span(&yaml, 1);
    for (size_t i = 0; i < stops.size(); ++i) {
        // Two items are a time and a colour. A colour written as a list has three or four, so the
        // two forms cannot be confused.
        const bool hasTime = stops[i].IsList() && stops[i].Items().size() == 2;
        // Stops without a time are spread by index: three of them get 0, 0.5 and 1. The max keeps
        // a lone stop from dividing 0 by 0.
        const float time = hasTime ? stops[i].Items()[0].AsFloat() : i / std::max(1.0f, stops.size() - 1.0f);
        const auto color = reader.Read<Color>(hasTime ? stops[i].Items()[1] : stops[i]);
        gradient.colorKeys.push_back({time, color});
        gradient.alphaKeys.push_back({time, color.a});
    }
}

void Describe(TypeBuilder<Quaternion>& type) {
    type.Field("x", &Quaternion::x);
    type.Field("y", &Quaternion::y);
    type.Field("z", &Quaternion::z);
    type.Field("w", &Quaternion::w);
    // Numbers in the short form are Euler angles, not x, y and z of the quaternion; those need the
    // map form.
    type.ShortForm([](Quaternion& rotation, const Yaml& yaml, ContentReader& reader) {
        rotation = Math::FromEuler(reader.Read<Vector3>(yaml));
    });
}

// There is no short form, so a list follows the order of these fields: [10, 20, 100, 50] is x, y,
// width and height. Reordering them would change what such lists mean.
void Describe(TypeBuilder<Rect>& type) {
    type.Field("x", &Rect::x);
    type.Field("y", &Rect::y);
    type.Field("width", &Rect::width);
    type.Field("height", &Rect::height);
}

void Describe(TypeBuilder<Bounds>& type) {
    type.Field("center", &Bounds::center);
    type.Field("extents", &Bounds::extents);
}

void Describe(TypeBuilder<Color>& type) {
    type.Field("r", &Color::r);
    type.Field("g", &Color::g);
    type.Field("b", &Color::b);
    type.Field("a", &Color::a);
    type.ShortForm(&ReadColor);
}

// ReadCurve relies on time and value being the first two fields.
void Describe(TypeBuilder<Keyframe>& type) {
    type.Field("time", &Keyframe::time);
    type.Field("value", &Keyframe::value);
    type.Field("inTangent", &Keyframe::inTangent);
    type.Field("outTangent", &Keyframe::outTangent);
}

void Describe(TypeBuilder<AnimationCurve>& type) {
    type.Field("keys", &AnimationCurve::keys);
    type.ShortForm(&ReadCurve);
    // In a map, "linear" holds the keys and straightens the curve after reading them. Keys given
    // under "keys" keep the tangents as written, because neither this reader nor ReadCurve runs
    // for them.
    type.Key("linear", [](AnimationCurve& curve, const Yaml& yaml, ContentReader& reader) {
        reader.Read(yaml, curve.keys);
        curve.MakeLinear();
    });
}

void Describe(TypeBuilder<GradientColorKey>& type) {
    type.Field("time", &GradientColorKey::time);
    type.Field("color", &GradientColorKey::color);
}

void Describe(TypeBuilder<GradientAlphaKey>& type) {
    type.Field("time", &GradientAlphaKey::time);
    type.Field("alpha", &GradientAlphaKey::alpha);
}

// The map form lets colours and alphas have different times and counts; the short form adds one of
// each per stop.
void Describe(TypeBuilder<Gradient>& type) {
    type.Field("colorKeys", &Gradient::colorKeys);
    type.Field("alphaKeys", &Gradient::alphaKeys);
    type.ShortForm(&ReadGradient);
}

}  // namespace

// The static is built on the first call, so it is ready even for a caller that runs during static
// initialisation, and later calls return the same object. ExternalType<Class> must already be a
// specialisation that declares Get.
#define QUARN_DEFINE_EXTERNAL_TYPE(Class, describe)                              \
    const TypeInfo& ExternalType<Class>::Get() {                                 \
        static const TypeInfo info = TypeBuilder<Class>::Build<void>(&describe); \
        return info;                                                             \
    }
// Passing the address picks the overload or template instance whose parameter is the TypeBuilder
// of that class.
QUARN_DEFINE_EXTERNAL_TYPE(Vector2, DescribeVector)
QUARN_DEFINE_EXTERNAL_TYPE(Vector3, DescribeVector)
QUARN_DEFINE_EXTERNAL_TYPE(Vector4, DescribeVector)
QUARN_DEFINE_EXTERNAL_TYPE(Vector2Int, DescribeVector)
QUARN_DEFINE_EXTERNAL_TYPE(Vector3Int, DescribeVector)
QUARN_DEFINE_EXTERNAL_TYPE(Quaternion, Describe)
QUARN_DEFINE_EXTERNAL_TYPE(Rect, Describe)
QUARN_DEFINE_EXTERNAL_TYPE(Bounds, Describe)
QUARN_DEFINE_EXTERNAL_TYPE(Color, Describe)
QUARN_DEFINE_EXTERNAL_TYPE(Keyframe, Describe)
QUARN_DEFINE_EXTERNAL_TYPE(AnimationCurve, Describe)
QUARN_DEFINE_EXTERNAL_TYPE(GradientColorKey, Describe)
QUARN_DEFINE_EXTERNAL_TYPE(GradientAlphaKey, Describe)
QUARN_DEFINE_EXTERNAL_TYPE(Gradient, Describe)

}  // namespace Quarn
