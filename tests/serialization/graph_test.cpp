/*
 * Tests graphs, the editor data attached to their nodes, and fields that carry their own type in
 * JSON. The fixture registers a custom serializer for each of these types in one JsonContext, and
 * the JSON calls need that context to find them. Route is the sample graph: its JSON holds a list
 * of stop names, from which the nodes are rebuilt after loading. Node identity therefore rests on
 * the id and not on the object.
 */
#include "sample_records.h"
#include "serialization/graph/meta_graph.h"
#include "serialization/graph/serialized_field.h"
#include "support/engine_test.h"

namespace Quarn::Corvane::Samples {
namespace {

/// Stores a type as {"name": its full name}.
class TypeNameSerializer : public JsonCustomSerializer {
public:
    Any Deserialize(const JsonDictPtr& json, JsonContext&) override {
        return Any::Of(SerializedType::Find(json->GetString("name")));
    }
    JsonDictPtr Serialize(JsonSubject value, JsonContext&) override {
        return std::make_shared<JsonDict>(JsonDict{{"name", value.As<SerializedType>().FullName()}});
    }
};

struct NamedNode : INode {
    const std::string& UniqueID() override { return id; }

    std::string id;
};

/// A graph whose nodes survive JSON.
struct Route : Record, IGraphReader {
    QUARN_RECORD(Route, Record)

    std::vector<std::shared_ptr<IEdge>> GetEdges() const override { return {}; }
    std::vector<std::shared_ptr<INode>> GetNodes() const override {
        // Creates nodes just for stops that have none yet, so repeated calls return the same
        // objects. Starting at zero would append duplicates on each call. Nodes already made don't
        // follow later changes to stops.
        for (size_t index = nodes.size(); index < stops.size(); ++index) {
            const auto node = std::make_shared<NamedNode>();
            node->id = stops[index];
            nodes.push_back(node);
        }
        return nodes;
    }

    std::vector<std::string> stops;
    mutable std::vector<std::shared_ptr<INode>> nodes;
};

// The nodes stay undescribed and so out of the JSON; GetNodes makes them again from the stops.
QUARN_DESCRIBE(Route) { QUARN_FIELD(stops); }

class GraphTest : public EngineTest {
protected:
    GraphTest() {
        // One serializer handles both a single field and a list of fields. Its lookup knows the id
        // "lamp" alone and returns null for others, which the test of dropped fields relies on.
        const auto fields = std::make_shared<SerializedFieldSerializer>(
            [node = Node::Create("Lamp")](const std::string& id) { return id == "lamp" ? node : nullptr; });
        JsonCustomSerializerCollection& serializers = _context.CustomSerializers;
        serializers.AddSerializer<SerializedType>(std::make_shared<TypeNameSerializer>());
        serializers.AddSerializer<SerializedField>(fields);
        serializers.AddSerializer<std::vector<SerializedField>>(fields);
        serializers.AddSerializer<DataStore>(std::make_shared<DataStore::DataStoreSerializer>());
        serializers.AddSerializer<MetaNode>(std::make_shared<MetaNode::MetaNodeSerializer>());
        serializers.AddSerializer<MetaGraph>(std::make_shared<MetaGraph::MetaGraphSerializer<Route>>());
    }

    JsonContext _context;
};

TEST_F(GraphTest, DeletingANodeLeavesItsEdges) {
    GenericGraph graph;
    const auto from = graph.CreateNode();
    const auto edge = graph.CreateEdge(from, graph.CreateNode());
    const std::string id = from->UniqueID();
    // The second node was never added to this graph, so no edge is made.
    EXPECT_EQ(graph.CreateEdge(from, std::make_shared<NamedNode>()), nullptr);
    EXPECT_TRUE(graph.DeleteNode(from));
    EXPECT_FALSE(graph.DeleteNode(from));
    // The edge outlives its node and still reports the node's id as its start.
    EXPECT_EQ(graph.GetEdges(), std::vector{edge});
    EXPECT_EQ(edge->From()->UniqueID(), id);
}

TEST_F(GraphTest, EditorDataFindsItsNodesAgain) {
    // The JSON has no editor data at all, yet each of the three stops gets a meta node on loading.
    MetaGraph meta = JsonApi::Deserialize<MetaGraph>(R"({"stops":["a","b","c"]})", &_context);
    ASSERT_EQ(meta.nodes.size(), 3u);
    meta.nodes[1]->data.Set("place", Vector2(1, 2));
    meta.nodes[1]->data.Set("title", std::string("Bridge"));
    meta.DeleteMetaForNode(meta.reader->GetNodes()[0]);

    // Reading back builds new node objects, so the data for "b" can be found again just by what
    // was saved, not by pointer.
    const MetaGraph read = JsonApi::Deserialize<MetaGraph>(JsonApi::Serialize(meta, &_context), &_context);
    const DataStore& data = read.GetMeta(read.reader->GetNodes()[1])->data;
    EXPECT_EQ(data.Get<Vector2>("place"), Vector2(1, 2));
    EXPECT_EQ(data.Get<std::string>("title"), "Bridge");
    // Asking for the wrong type throws, while GetOrDefault returns an empty result for the same
    // mismatch.
    EXPECT_THROW(data.Get<int>("title"), std::bad_cast);
    EXPECT_FALSE(data.GetOrDefault<int>("title"));
    // The entry for "a" was deleted before saving; loading creates a fresh one.
    EXPECT_NE(read.GetMeta(read.reader->GetNodes()[0]), nullptr);
}

TEST_F(GraphTest, FieldsAreReadByTheirFlagsAndDroppedWithoutAType) {
    auto fields = _context.Deserialize<std::vector<SerializedField>>(JsonApi::DeserializeDom(R"([
        {"id": "untyped", "value": 1}, null,
        {"id": "lost", "useInjection": true, "value": "unknown"},
        {"id": "injected", "useInjection": true, "value": "lamp"},
        {"id": "parameter", "type": {"name": "System.Int32"}, "isParameterReference": true, "value": "P"},
        {"id": "nested", "type": {"name": "Route"}, "hasSubFields": true,
         "value": [{"id": "metal", "type": {"name": "System.String"}, "value": "Gold"}]}])"));
    // Three of the six entries remain: the one without a type, the null and the one whose injected
    // id is unknown are dropped.
    ASSERT_EQ(fields.size(), 3u);
    // The JSON gives no type for this field; it comes from the node that the lookup returned.
    EXPECT_EQ(fields[0].type.Class(), &Node::StaticType());
    // A parameter reference holds the parameter's name as a string, although its declared type is
    // an integer.
    EXPECT_EQ(*fields[1].value.Get<std::string>(), "P");
    Metal metal = Metal::Tin;
    // The nested value is the string "Gold", and AssignTo converts it to the enum by name.
    fields[2].value.Get<std::vector<SerializedField>>()->at(0).AssignTo(ValueTypeOf<Metal>(), &metal);
    EXPECT_EQ(metal, Metal::Gold);

    // Fields without a type are skipped on writing too, so just the injected one appears, now with
    // its type and all flags spelled out.
    fields[1].type = fields[2].type = {};
    EXPECT_EQ(JsonApi::Serialize(fields, &_context),
              R"([{"type":{"name":"Quarn.Node"},"id":"injected","useInjection":true,"hasSubFields":false,)"
              R"("isParameterReference":false,"value":"lamp"}])");
}

}  // namespace
}  // namespace Quarn::Corvane::Samples
