#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Quarn {

/// A binary glTF file whose accessors are lists of floats, numbered in the order given.
struct GlbBuilder {
    struct Accessor {
        std::string type;
        int count;
        std::vector<float> values;
    };

    std::string json;  ///< The document's other members, without braces.
    std::vector<Accessor> accessors;

    std::string Build() const {
        std::string binary;
        std::vector<std::string> views;
        std::vector<std::string> entries;
        for (const auto& [type, count, values] : accessors) {
            entries.push_back(fmt::format(R"({{"bufferView": {}, "componentType": 5126, "count": {}, "type": "{}"}})",
                                          views.size(), count, type));
            views.push_back(fmt::format(R"({{"buffer": 0, "byteOffset": {}, "byteLength": {}}})", binary.size(),
                                        values.size() * 4));
            binary.append(reinterpret_cast<const char*>(values.data()), values.size() * 4);
        }
        std::string text = fmt::format(
            R"({{"asset": {{"version": "2.0"}}, "buffers": [{{"byteLength": {}}}], "bufferViews": [{}], "accessors": [{}], {}}})",
            binary.size(), fmt::join(views, ","), fmt::join(entries, ","), json);
        text.append(-text.size() % 4, ' ');
        const std::string chunks = Word(text.size()) + "JSON" + text + Word(binary.size()) + "BIN" + '\0' + binary;
        return "glTF" + Word(2) + Word(chunks.size() + 12) + chunks;
    }

    static std::string Word(uint32_t value) { return {reinterpret_cast<const char*>(&value), 4}; }
};

/// A red triangle around (-1, 0, 0) in the file, facing -z and skinned to the bone Arm at the same place. The shape
/// key Lift raises it by 3, and the clip Wave moves and turns the bone.
inline GlbBuilder FlagModel() {
    return {R"(
        "scenes": [{"nodes": [0, 2]}],
        "nodes": [{"name": "Root", "children": [1]}, {"name": "Arm", "translation": [-1, 0, 0]},
                  {"name": "Flag", "mesh": 0, "skin": 0}],
        "materials": [{"name": "glow"}],
        "meshes": [{"extras": {"targetNames": ["Lift"]}, "primitives": [{"material": 0, "targets": [{"POSITION": 4}],
                    "attributes": {"POSITION": 0, "COLOR_0": 1, "JOINTS_0": 2, "WEIGHTS_0": 3}}]}],
        "skins": [{"joints": [1], "inverseBindMatrices": 5}],
        "animations": [{"name": "Wave", "samplers": [{"input": 6, "output": 7}, {"input": 6, "output": 8}],
                        "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}},
                                     {"sampler": 1, "target": {"node": 1, "path": "rotation"}}]}])",
            {{"VEC3", 3, {0, -1, 0, -2, -1, 0, -1, 1, 0}},
             {"VEC3", 3, {1, 0, 0, 1, 0, 0, 1, 0, 0}},
             {"VEC4", 3, std::vector<float>(12)},
             {"VEC4", 3, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
             {"VEC3", 3, {0, 3, 0, 0, 3, 0, 0, 3, 0}},
             {"MAT4", 1, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1}},
             {"SCALAR", 1, {0.5f}},
             {"VEC3", 1, {1, 2, 3}},
             {"VEC4", 1, {0.5f, 0.5f, 0.5f, 0.5f}}}};
}

}  // namespace Quarn
