#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "serialization/graph/graph.h"
#include "serialization/json/json_context.h"

namespace Quarn::Corvane {

/// Values of any type, by key.
class DataStore {
public:
    /// Stores each value as a SerializedField, so it needs that type's serializer beside it.
    class DataStoreSerializer : public JsonCustomSerializer {
    public:
        Any Deserialize(const JsonDictPtr& json, JsonContext& context) override;
        JsonDictPtr Serialize(JsonSubject value, JsonContext& context) override;
    };

    bool Contains(std::string_view key) const { return _store.contains(key); }

    /// Empty when the key is missing. Throws std::bad_cast for a value of another type.
    template <class T>
    std::optional<T> Get(std::string_view key) const {
        std::optional<T> value = GetOrDefault<T>(key);
        if (!value && Contains(key)) throw std::bad_cast();
        return value;
    }
    /// Empty when the key is missing or holds another type.
    template <class T>
    std::optional<T> GetOrDefault(std::string_view key) const {
        const Any* value = _store.TryGet(key);
        return value && value->Get<T>() ? std::optional(*value->Get<T>()) : std::nullopt;
    }
    template <class T>
    void Set(std::string_view key, T value) {
        _store[key] = Any::Of(std::move(value));
    }

private:
    OrderedMap<std::string, Any> _store;
};

/// What an editor keeps about one node.
struct MetaNode {
    class MetaNodeSerializer : public JsonCustomSerializer {
    public:
        Any Deserialize(const JsonDictPtr& json, JsonContext& context) override;
        JsonDictPtr Serialize(JsonSubject value, JsonContext& context) override;
    };

    std::shared_ptr<INode> node;
    DataStore data;
    std::string nodeId;  ///< As read from JSON.
};

/// A graph together with an editor's data for its nodes.
class MetaGraph {
public:
    /// Stores the graph, a record of class `T`, with one more member for the meta nodes.
    template <class T>
    class MetaGraphSerializer : public JsonCustomSerializer {
    public:
        Any Deserialize(const JsonDictPtr& json, JsonContext& context) override {
            return json ? Any::Of(Read(context.Deserialize<T>(json), *json, context)) : Any();
        }
        JsonDictPtr Serialize(JsonSubject value, JsonContext& context) override {
            const auto& meta = value.As<MetaGraph>();
            return meta.AddInfo(context.Serialize(dynamic_cast<const T&>(*meta.reader)).AsDict(), context);
        }
    };

    MetaGraph() = default;
    /// With a fresh meta node for every node.
    explicit MetaGraph(const std::shared_ptr<IGraphReader>& graph);
    MetaGraph(const std::shared_ptr<IGraphReader>& graph, std::vector<std::shared_ptr<MetaNode>> metaNodes);

    /// The node's meta node, made when it has none.
    std::shared_ptr<MetaNode> AddMetaForNode(const std::shared_ptr<INode>& node);
    void DeleteMetaForNode(const std::shared_ptr<INode>& node);
    /// Null when the node has none.
    std::shared_ptr<MetaNode> GetMeta(const std::shared_ptr<INode>& node) const;

    std::shared_ptr<IGraphReader> reader;
    std::shared_ptr<IGraphWriter> writer;  ///< The same graph, or null when that cannot be changed.
    std::vector<std::shared_ptr<MetaNode>> nodes;

private:
    static MetaGraph Read(const std::shared_ptr<IGraphReader>& graph, const JsonDict& json, JsonContext& context);
    JsonDictPtr AddInfo(JsonDictPtr graphJson, JsonContext& context) const;
};

}  // namespace Quarn::Corvane
