#pragma once

#include <string_view>

#include "engine/reflection/value_type_of.h"
#include "engine/resources/yaml.h"

namespace Quarn {

class Node;

/// Reads YAML onto described values (docs/content.md). A class meets it in its `Key` and `ShortForm` readers. By
/// then all nodes and components of the file exist, but later ones have no field values yet.
class ContentReader {
public:
    /// `root` is what "/" and "$Name" start from, `node` what "." is; `assetId` is the file of "#Name" references.
    explicit ContentReader(Node* root = nullptr, Node* node = nullptr, std::string_view assetId = {})
        : _root(root), _node(node), _assetId(assetId) {}

    template <class T>
    void Read(const Yaml& yaml, T& value) {
        Read(yaml, ValueTypeOf<T>(), &value);
    }
    template <class T>
    T Read(const Yaml& yaml) {
        T value{};
        Read(yaml, value);
        return value;
    }
    /// A struct keeps the fields that the YAML does not name; lists and maps are replaced.
    void Read(const Yaml& yaml, const ValueType& type, void* value);
    /// Reads a map, a list of the fields in order, or the class's short form.
    void ReadObject(const Yaml& yaml, const TypeInfo& type, void* object);
    /// Reads one key of such a map. "a.b" is the field b of the field a.
    void ReadKey(const Yaml& key, std::string_view name, const Yaml& value, const TypeInfo& type, void* object);

private:
    void ReadList(const Yaml& yaml, const ValueType& type, void* list);
    void ReadMap(const Yaml& yaml, const ValueType& type, void* map);
    void ReadShared(const Yaml& yaml, const ValueType& type, void* pointer);
    void ReadRef(const Yaml& yaml, const ValueType& type, void* ref);
    void ReadBoundCalls(const Yaml& yaml, void* calls);
    Object* ReadInlineAsset(const Yaml& yaml, const TypeInfo& wanted);
    Object* Resolve(const Yaml& reference, const TypeInfo& wanted);
    Node* FindNode(const Yaml& reference, std::string_view path) const;

    Node* _root;
    Node* _node;
    std::string_view _assetId;
};

}  // namespace Quarn
