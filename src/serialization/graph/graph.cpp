/*
 * Creates the nodes and edges of the in-memory graph and gives them ids on demand. Both kinds
 * share one helper, which stores a new GUID the first time an id is asked for.
 */
#include "serialization/graph/graph.h"

#include "engine/core/guid.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {
namespace {

const std::string& EnsureId(std::string& id) {
    if (id.empty()) id = Guid::NewGuid().ToString();
    return id;
}

}  // namespace

const std::string& GraphNode::UniqueID() { return EnsureId(_uniqueId); }
const std::string& GraphEdge::UniqueID() { return EnsureId(_uniqueId); }

QUARN_DESCRIBE(GenericGraph) {}

std::shared_ptr<INode> GenericGraph::CreateNode() { return _nodes.emplace_back(std::make_shared<GraphNode>()); }

// A null node fails the cast too and gives null. Whether the nodes are in this graph's list is not
// checked.
std::shared_ptr<IEdge> GenericGraph::CreateEdge(const std::shared_ptr<INode>& from, const std::shared_ptr<INode>& to) {
    const auto start = std::dynamic_pointer_cast<GraphNode>(from);
    const auto end = std::dynamic_pointer_cast<GraphNode>(to);
    return start && end ? _edges.emplace_back(std::make_shared<GraphEdge>(start, end)) : nullptr;
}

}  // namespace Quarn::Corvane
