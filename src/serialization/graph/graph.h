/*
 * Defines a small directed graph behind separate interfaces for reading, writing and asking which
 * changes are allowed. GenericGraph implements the first two over plain lists of shared pointers.
 * Nodes do not know their edges; the links are held by the edges alone, so finding a node's
 * neighbours means going through the edge list.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

class INode {
public:
    virtual ~INode() = default;

    // Not const, because an implementation may create the id during the call.
    virtual const std::string& UniqueID() = 0;
};

class IEdge {
public:
    virtual ~IEdge() = default;

    virtual const std::string& UniqueID() = 0;
    virtual std::shared_ptr<INode> From() const = 0;
    virtual std::shared_ptr<INode> To() const = 0;
};

// Both lists come back by value, so a caller can change the graph while going through one.
class IGraphReader {
public:
    virtual ~IGraphReader() = default;

    virtual std::vector<std::shared_ptr<INode>> GetNodes() const = 0;
    virtual std::vector<std::shared_ptr<IEdge>> GetEdges() const = 0;
};

class IGraphWriter {
public:
    virtual ~IGraphWriter() = default;

    virtual std::shared_ptr<INode> CreateNode() = 0;
    virtual bool DeleteNode(const std::shared_ptr<INode>& node) = 0;
    /// Null when the nodes are not of this graph's kind.
    virtual std::shared_ptr<IEdge> CreateEdge(const std::shared_ptr<INode>& from, const std::shared_ptr<INode>& to) = 0;
    virtual bool DeleteEdge(const std::shared_ptr<IEdge>& edge) = 0;
};

/// A graph that does not allow every change.
class IRestrictedGraphWriter {
public:
    virtual ~IRestrictedGraphWriter() = default;

    // These only answer; the interface makes no change itself and does not derive from
    // IGraphWriter.
    virtual bool CanCreateNode() const = 0;
    virtual bool CanCreateEdge(const std::shared_ptr<INode>& from, const std::shared_ptr<INode>& to) const = 0;
    virtual bool CanDeleteNode(const std::shared_ptr<INode>& node) const = 0;
    virtual bool CanDeleteEdge(const std::shared_ptr<IEdge>& edge) const = 0;
};

class GraphNode : public INode {
public:
    /// Made on first use.
    const std::string& UniqueID() override;

private:
    // Empty until UniqueID is first called, and kept from then on.
    std::string _uniqueId;
};

class GraphEdge : public IEdge {
public:
    // The ends are fixed here; an edge has no way to change them later.
    GraphEdge(std::shared_ptr<GraphNode> from, std::shared_ptr<GraphNode> to)
        : _from(std::move(from)), _to(std::move(to)) {}

    /// Made on first use.
    const std::string& UniqueID() override;
    std::shared_ptr<INode> From() const override { return _from; }
    std::shared_ptr<INode> To() const override { return _to; }

private:
    std::string _uniqueId;
    // Owning pointers: an edge keeps both of its nodes alive, even after DeleteNode has taken them
    // off the graph's list.
    std::shared_ptr<GraphNode> _from;
    std::shared_ptr<GraphNode> _to;
};

/// A plain graph in memory. Its nodes and edges are not mapped to JSON.
class GenericGraph : public Record, public IGraphReader, public IGraphWriter {
    QUARN_OBJECT(GenericGraph, Record)

public:
    // Copies the list but shares the nodes, so a later CreateNode does not show up in a list
    // already handed out.
    std::vector<std::shared_ptr<INode>> GetNodes() const override { return _nodes; }
    std::vector<std::shared_ptr<IEdge>> GetEdges() const override { return _edges; }

    std::shared_ptr<INode> CreateNode() override;
    /// The edges that touch the node stay.
    bool DeleteNode(const std::shared_ptr<INode>& node) override { return std::erase(_nodes, node) > 0; }
    std::shared_ptr<IEdge> CreateEdge(const std::shared_ptr<INode>& from, const std::shared_ptr<INode>& to) override;
    // Matches by pointer, not by id, and returns false when the edge is not in the list.
    bool DeleteEdge(const std::shared_ptr<IEdge>& edge) override { return std::erase(_edges, edge) > 0; }

private:
    std::vector<std::shared_ptr<INode>> _nodes;
    std::vector<std::shared_ptr<IEdge>> _edges;
};

}  // namespace Quarn::Corvane
