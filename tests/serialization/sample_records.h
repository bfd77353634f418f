/*
 * Declares the types that the serialization tests read and write: an enum, a value type and two
 * record classes, whose fields are listed to a TypeBuilder in Describe. The order of that list is
 * the order in which a Chest is written, and the member initialisers are what remains when a text
 * lacks the key.
 */
#pragma once

#include <map>
#include <optional>

#include "engine/core/ordered_map.h"
#include "serialization/json/json_api.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane::Samples {

// The values are 0, 1 and 3, so a name's position and its number differ for Gold.
QUARN_ENUM(Metal, Tin, Silver, Gold = 3);

struct Point {
    QUARN_VALUE_TEMPLATE(Point)
    static void Describe(TypeBuilder<Point>& type) {
        QUARN_FIELD(x);
        QUARN_FIELD(y);
    }

    int x = 0;
    // Not zero, so a default-made Point can be told from a zeroed one.
    int y = 5;
};

/// Refers to other stations by key.
class Station : public Record, public ISerializationCallbackReceiver {
    QUARN_TEMPLATE(Station, Record)

public:
    static void Describe(TypeBuilder<Station>& type) {
        QUARN_FIELD(id, JsonKey());
        QUARN_FIELD(next, JsonSerializeKeyOnly(), IgnoreIfDefault());
        QUARN_FIELD(branches, JsonSerializeKeyOnly(), IgnoreIfDefault());
    }

    // Records what next refers to at the moment of the callback, which shows whether the link was
    // already resolved by then.
    void OnAfterDeserialize() override { nextWhenLoaded = next ? next->id : "none"; }

    std::string id;
    std::shared_ptr<Station> next;
    std::optional<std::vector<std::shared_ptr<Station>>> branches;
    std::string nextWhenLoaded;
};

/// One field of every kind.
class Chest : public Record {
    QUARN_TEMPLATE(Chest, Record)

public:
    static void Describe(TypeBuilder<Chest>& type) {
        // Its key in the text is "n", not the member's name.
        QUARN_FIELD(count, SerializedAs("n"));
        QUARN_FIELD(small);
        QUARN_FIELD(weight);
        QUARN_FIELD(open);
        QUARN_FIELD(label);
        QUARN_FIELD(note);
        QUARN_FIELD(metal);
        // Asks for enum names itself; metal and prices do not, and show what a writer does by
        // default.
        QUARN_FIELD(metals, EnumAsString());
        QUARN_FIELD(prices);
        QUARN_FIELD(numbers);
        QUARN_FIELD(found);
        QUARN_FIELD(serial);
        QUARN_FIELD(place);
        QUARN_FIELD(inner);
        QUARN_FIELD(extra);
        QUARN_FIELD(stations);
        QUARN_FIELD(scratch, NotStored);
    }

    int count = 9;
    uint8_t small = 0;
    float weight = 0;
    bool open = false;
    std::string label = "box";
    std::optional<std::string> note;
    Metal metal = Metal::Silver;
    OrderedMap<Metal, Metal> metals;
    OrderedMap<Metal, std::vector<Point>> prices;
    std::vector<int> numbers;
    DateTime found = DateTime().WithKind(DateTimeKind::Utc);
    Guid serial;
    Point place{1, 2};
    std::shared_ptr<Chest> inner;
    JsonDictPtr extra;
    std::vector<std::shared_ptr<Station>> stations;
    int scratch = 0;
};

}  // namespace Quarn::Corvane::Samples
