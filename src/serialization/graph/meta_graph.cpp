/*
 * Ties an editor's data to the nodes of a graph and carries it through JSON as one more member of
 * the graph's own object. In memory a meta node is found by its node pointer, while JSON knows it
 * by the node's id. Read therefore joins the two again after loading, and AddInfo writes the list
 * back under the same key.
 */
#include "serialization/graph/meta_graph.h"

#include <algorithm>

#include "serialization/graph/serialized_field.h"

namespace Quarn::Corvane {
namespace {

constexpr const char* InfoKey = "meta_graph_info";

}  // namespace

Any DataStore::DataStoreSerializer::Deserialize(const JsonDictPtr& json, JsonContext& context) {
    if (!json) return {};
    DataStore store;
    for (const auto& [key, member] : *json) {
        // The key comes from the surrounding dictionary, not from the field's own id. A member
        // that yields no value is left out of the store.
        if (const Any value = context.Deserialize<SerializedField>(member).value) store._store[key] = value;
    }
    return Any::Of(std::move(store));
}

JsonDictPtr DataStore::DataStoreSerializer::Serialize(JsonSubject store, JsonContext& context) {
    const JsonDictPtr json = JsonDict::EmptyDict();
    for (const auto& [key, value] : store.As<DataStore>()._store) {
        // The value's type is dereferenced, so an entry must hold a value.
        json->Set(key, context.Serialize(SerializedField{.id = key, .type = *value.Type(), .value = value}));
    }
    return json;
}

Any MetaNode::MetaNodeSerializer::Deserialize(const JsonDictPtr& json, JsonContext& context) {
    if (!json) return {};
    // The node pointer stays null here, since only MetaGraph::Read has the graph to look it up in.
    return Any::Of(
        MetaNode{.data = context.Deserialize<DataStore>(json->GetDict("data")), .nodeId = json->GetString("id")});
}

JsonDictPtr MetaNode::MetaNodeSerializer::Serialize(JsonSubject value, JsonContext& context) {
    const auto& meta = value.As<MetaNode>();
    // A live node's current id wins. The stored id is written back only for a meta node whose node
    // was not found, so its data survives a round trip.
    return std::make_shared<JsonDict>(
        JsonDict{{"id", meta.node ? meta.node->UniqueID() : meta.nodeId}, {"data", context.Serialize(meta.data)}});
}

MetaGraph::MetaGraph(const std::shared_ptr<IGraphReader>& graph) : MetaGraph(graph, {}) {
    for (const std::shared_ptr<INode>& node : reader->GetNodes()) AddMetaForNode(node);
}

MetaGraph::MetaGraph(const std::shared_ptr<IGraphReader>& graph, std::vector<std::shared_ptr<MetaNode>> metaNodes)
    : reader(graph), writer(std::dynamic_pointer_cast<IGraphWriter>(graph)), nodes(std::move(metaNodes)) {}

std::shared_ptr<MetaNode> MetaGraph::AddMetaForNode(const std::shared_ptr<INode>& node) {
    if (std::shared_ptr<MetaNode> existing = GetMeta(node)) return existing;
    return nodes.emplace_back(std::make_shared<MetaNode>(MetaNode{.node = node}));
}

void MetaGraph::DeleteMetaForNode(const std::shared_ptr<INode>& node) {
    std::erase_if(nodes, [&](const std::shared_ptr<MetaNode>& meta) { return meta->node == node; });
}

std::shared_ptr<MetaNode> MetaGraph::GetMeta(const std::shared_ptr<INode>& node) const {
    const auto found = std::ranges::find(nodes, node, &MetaNode::node);
    return found == nodes.end() ? nullptr : *found;
}

MetaGraph MetaGraph::Read(const std::shared_ptr<IGraphReader>& graph, const JsonDict& json, JsonContext& context) {
    MetaGraph meta(
        graph, context.Deserialize<std::vector<std::shared_ptr<MetaNode>>>(json.GetDict(InfoKey)->GetList("nodes")));
    // Null entries must go first, because the search below and GetMeta read through each pointer.
    std::erase(meta.nodes, nullptr);
    for (const std::shared_ptr<INode>& node : graph->GetNodes()) {
        // With stored ids "a" and "c" and graph nodes "a" and "b", "a" is linked, "b" gets a new
        // meta node, and "c" stays in the list without a node.
        const auto stored = std::ranges::find(meta.nodes, node->UniqueID(), &MetaNode::nodeId);
        if (stored == meta.nodes.end()) {
            meta.AddMetaForNode(node);
        } else {
            (*stored)->node = node;
        }
    }
    return meta;
}

JsonDictPtr MetaGraph::AddInfo(JsonDictPtr graphJson, JsonContext& context) const {
    // The dictionary passed in is itself changed and returned.
    graphJson->Set(InfoKey, JsonDict{{"nodes", context.Serialize(nodes)}});
    return graphJson;
}

}  // namespace Quarn::Corvane
