#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/yaml.h"
#include "engine/scene/node.h"

namespace Quarn {

/// Builds one template from its file and the files that it inherits from and nests. All nodes and components are
/// made first and their fields are read afterwards, in the order written, so references may point anywhere.
class TemplateBuilder {
public:
    static bool LooksLikeNode(const Yaml& yaml);
    /// The shallowest node below the root that has this name, or this tail of a path.
    static Node* FindByName(const Node& root, std::string_view path);

    Node* BuildStructure(const std::string& id);
    void ReadFields();
    void CheckRequiredFields() const;
    /// Null before the first node is made.
    Node* Root() const { return _root; }

private:
    /// The file being applied, and the node that its root became.
    struct Source {
        std::string_view id;
        Node* root;
    };
    /// Fields to read onto a component: a whole map, or one field of it.
    struct Assignment {
        Component* component;
        Source source;
        const Yaml* key;
        std::string_view field;
        const Yaml* value;
    };

    Node* BuildFile(std::string_view id, Node* parent);
    Node* CreateNode(const Yaml& yaml, Node* parent);
    void Apply(const Yaml& yaml, Node& node, Source source);
    void ApplyKey(const Yaml& key, std::string_view name, const Yaml& value, Node& node, Source source);
    void ApplyChildren(const Yaml& children, Node& node, Source source);
    void ApplyOverride(const Yaml::Entry& entry, Node& node, Source source);
    Component& ProvideComponent(const Yaml& key, std::string_view name, Node& node);

    Ref<Node> _root;
    std::vector<std::string_view> _openFiles;
    std::vector<Assignment> _assignments;
};

}  // namespace Quarn
