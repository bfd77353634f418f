/*
 * Turns a template's YAML into a tree of dormant nodes in two phases. BuildStructure creates the
 * nodes and components, base templates included, and queues the component values in _assignments.
 * ReadFields then applies the queue, so a value can refer to a node or component written further
 * down, and CheckRequiredFields comes last. A base is queued before the file built on it, so the
 * later file's values win. The queue points into the YAML documents, which must stay alive until
 * the last phase is over.
 */
#include "engine/resources/template_builder.h"

#include <cctype>
#include <unordered_set>

#include "engine/resources/asset_store.h"
#include "engine/resources/content_reader.h"
#include "engine/scene/cloner.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace Quarn {
namespace {

constexpr size_t None = std::string_view::npos;

// The list is gathered once, on the first call, so component types have to be known by then. Types
// without a node key are dropped, or an empty key would match them.
const TypeInfo* TypeWithNodeKey(std::string_view key) {
    static const std::vector<const TypeInfo*> keyed = [] {
        std::vector<const TypeInfo*> types = Component::StaticType().DerivedTypes();
        std::erase_if(types, [](const TypeInfo* type) { return type->NodeKey().empty(); });
        return types;
    }();
    const auto found = std::ranges::find(keyed, key, &TypeInfo::NodeKey);
    return found == keyed.end() ? nullptr : *found;
}

// Node keys go before class names. For the class lookup a suffix is cut off, so "Light#2" finds
// Light.
const TypeInfo* FindComponentType(std::string_view name) {
    const TypeInfo* keyed = TypeWithNodeKey(name);
    return keyed ? keyed : TypeInfo::Find(name.substr(0, name.find('#')), &Component::StaticType());
}

/// Moves the node, and those below it that merely inherited its layer.
void ChangeLayer(Node& node, int layer) {
    // The children go first because they are compared with the node's old layer. Changing a node
    // from 0 to 3 takes along a child on 0, while a child on 5 stays, together with everything
    // below it.
    for (Node* child : node.Children()) {
        if (child->Layer() == node.Layer()) ChangeLayer(*child, layer);
    }
    node.SetLayer(layer);
}

// Returns false for a name that is no node property, and ApplyKey then takes it for a component.
// These values are set at once and not queued.
bool ApplyNodeProperty(std::string_view name, const Yaml& value, Node& node) {
    // Starts from the node's present vector, so "position: [1, 2]" keeps the old z.
    const auto read = [&value](Vector3 vector) {
        ContentReader().Read(value, vector);
        return vector;
    };
    if (name == "name") {
        node.SetName(value.AsString());
    } else if (name == "tag") {
        node.SetTag(value.AsString());
    } else if (name == "active") {
        node.SetActive(value.AsBool());
    } else if (name == "index") {
        node.SetSiblingIndex(value.AsInt());
    } else if (name == "position") {
        node.SetLocalPosition(read(node.LocalPosition()));
    } else if (name == "rotation") {
        node.SetLocalEulerAngles(read(node.LocalEulerAngles()));
    } else if (name == "scale") {
        node.SetLocalScale(read(node.LocalScale()));
    } else if (name == "layer") {
        const int layer = Layers::IndexOf(value.AsString());
        if (layer < 0) value.Fail("unknown layer " + value.AsString());
        ChangeLayer(node, layer);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// One telling key is enough. A map with nothing but keys such as "name" or "position" does not
// count as a node.
bool TemplateBuilder::LooksLikeNode(const Yaml& yaml) {
    return yaml.IsMap() && std::ranges::any_of(yaml.Entries(), [](const Yaml::Entry& entry) {
               return entry.Name() == "children" || FindComponentType(entry.Name());
           });
}

// The component values written in the files are not applied yet; ReadFields has to follow.
Node* TemplateBuilder::BuildStructure(const std::string& id) { return BuildFile(id, nullptr); }

// The document for the id must exist, as the pointer is used without a test; CreateNode checks
// that for a base. The source holds this file's own id and top node, so "/" and "#Name" in a
// nested template keep their meaning there.
Node* TemplateBuilder::BuildFile(std::string_view id, Node* parent) {
    const Yaml& document = *AssetStore::Current().Document(id);
    // The id stays on the stack until the children are applied too, so a cycle through a child's
    // base is found as well.
    _openFiles.push_back(id);
    Node* node = CreateNode(document, parent);
    // "props/lamp" gives the name "lamp". This comes before Apply, so that a "name" key can still
    // change it.
    node->SetName(std::string(id.substr(id.rfind('/') + 1)));
    Apply(document, *node, {id, node});
    _openFiles.pop_back();
    return node;
}

// A base that has a YAML document is built anew from it; another base is loaded as a finished node
// and cloned; without a base the node starts empty.
Node* TemplateBuilder::CreateNode(const Yaml& yaml, Node* parent) {
    const Yaml* base = yaml.Find("base");
    if (base && AssetStore::Current().Document(base->AsString())) {
        if (std::ranges::find(_openFiles, base->AsString()) != _openFiles.end()) {
            base->Fail("the templates form a cycle through " + base->AsString());
        }
        // Needs no layer or _root step here: BuildFile calls this method again with the same
        // parent, and the innermost call, which makes the node, does both.
        return BuildFile(base->AsString(), parent);
    }

    Node* node = nullptr;
    if (base) {
        const Object* model = AssetStore::Current().LoadReferenced(*base, base->AsString(), Node::StaticType());
        node = Cloner().CloneDormant(static_cast<const Node&>(*model), parent, true);
    } else {
        node = World::Current().CreateDormant("Node", parent, true);
    }
    if (parent) {
        // ChangeLayer instead of SetLayer, so that the children of a cloned model move along if
        // they share its layer.
        ChangeLayer(*node, parent->Layer());
    } else {
        _root = node;
    }
    return node;
}

void TemplateBuilder::Apply(const Yaml& yaml, Node& node, Source source) {
    // Overrides come last wherever they are written, so that they can reach the children given beside them.
    for (const auto& [key, value] : yaml.Entries()) {
        const std::string& name = key.AsString();
        // "base" has already been used by CreateNode, and "set" is handled after the loop.
        if (name != "base" && name != "abstract" && name != "set") ApplyKey(key, name, value, node, source);
    }
    if (const Yaml* overrides = yaml.Find("set")) {
        for (const Yaml::Entry& entry : overrides->Entries()) ApplyOverride(entry, node, source);
    }
}

void TemplateBuilder::ApplyKey(const Yaml& key, std::string_view name, const Yaml& value, Node& node, Source source) {
    if (name == "children") return ApplyChildren(value, node, source);
    if (ApplyNodeProperty(name, value, node)) return;

    // "Image.sprite" is one field of a component, while "World.State" may be a class.
    const size_t dot = FindComponentType(name) ? None : name.find('.');
    // The component is added now, even if its value is empty, so that references read later can
    // find it.
    Component& component = ProvideComponent(key, name.substr(0, dot), node);
    // An empty field name means the value is for the whole component. "Image.sprite" is queued for
    // the component Image with the field "sprite".
    _assignments.push_back({&component, source, &key, dot == None ? "" : name.substr(dot + 1), &value});
}

void TemplateBuilder::ApplyChildren(const Yaml& children, Node& node, Source source) {
    if (children.IsList()) {
        // Children in a list are always new nodes; only the map form below can reach an inherited
        // child by its name.
        for (const Yaml& child : children.Items()) Apply(child, *CreateNode(child, &node), source);
        return;
    }
    for (const auto& [key, value] : children.Entries()) {
        Node* child = node.Find(key.AsString());
        // The inherited child has already been built, so a base given here could no longer take
        // effect.
        if (child && value.Find("base")) key.Fail(key.AsString() + " is inherited, and cannot have another base");
        if (!child) {
            child = CreateNode(value, &node);
            child->SetName(key.AsString());
        }
        Apply(value, *child, source);
    }
}

// Tries a node first, then a component. "Lamp.Light.color" finds the node Lamp and applies
// "Light.color" to it, while "Lamp" alone takes a whole node map.
void TemplateBuilder::ApplyOverride(const Yaml::Entry& entry, Node& node, Source source) {
    const std::string_view name = entry.Name();
    const size_t dot = name.find('.');
    const std::string_view path = name.substr(0, dot);
    Node* target = FindByName(node, path);
    if (target && dot == None) {
        Apply(entry.value, *target, source);
    } else if (target) {
        // The rest after the dot may be a node property as well, as in "Lamp.position".
        ApplyKey(entry.key, name.substr(dot + 1), entry.value, *target, source);
    } else if (const TypeInfo* type = FindComponentType(path); type && node.GetComponent(*type)) {
        ApplyKey(entry.key, name, entry.value, node, source);
    } else {
        entry.key.Fail(fmt::format("{} has no node {}", node.Name(), path));
    }
}

Component& TemplateBuilder::ProvideComponent(const Yaml& key, std::string_view name, Node& node) {
    const TypeInfo* type = FindComponentType(name);
    if (!type) {
        // The capital letter only chooses the wording of the error.
        const bool isClassName = !name.empty() && std::isupper(static_cast<unsigned char>(name[0]));
        key.Fail(fmt::format("unknown {} {}", isClassName ? "component" : "node key", name));
    }
    const size_t hash = name.find('#');
    // Counts down over the matching components, subclasses included. If the node has one Light,
    // "Light#2" goes from 2 to 1, the loop runs out and a second Light is added.
    int ordinal = hash == None ? 1 : key.WithText(std::string(name.substr(hash + 1))).AsInt();
    for (Component* component : node.Components()) {
        if (component->GetType().IsA(*type) && --ordinal == 0) return *component;
    }
    if (!type->CanCreate()) key.Fail(type->Name() + " is abstract");
    auto* component = static_cast<Component*>(type->Create().release());
    World::AttachDormant(node, component);
    return *component;
}

// The order of the queue matters: a later assignment overwrites the fields it names and leaves the
// others as the base set them. Each one is read with the root and id of the file it was written
// in.
void TemplateBuilder::ReadFields() {
    for (const auto& [component, source, key, field, value] : _assignments) {
        ContentReader reader(source.root, component->GetNode(), source.id);
        if (field.empty()) {
            reader.ReadObject(*value, component->GetType(), component);
        } else {
            reader.ReadKey(*key, field, *value, component->GetType(), component);
        }
    }
}

void TemplateBuilder::CheckRequiredFields() const {
    std::unordered_set<const Component*> checked;
    // Goes backwards and visits a component once, so a gap is reported at the last key that
    // touched it, which is in the outer file rather than in its base. Components without an
    // assignment are not visited.
    for (auto assignment = _assignments.rbegin(); assignment != _assignments.rend(); ++assignment) {
        const Component* component = assignment->component;
        if (!checked.insert(component).second) continue;
        const std::string owner = fmt::format("{} on {}", component->GetType().Name(), component->GetNode()->Path());
        CheckRequired(component->GetType(), component, *assignment->key, owner);
    }
}

Node* TemplateBuilder::FindByName(const Node& root, std::string_view path) {
    // Breadth-first, so that a file's own node wins over one of the same name inside a nested template.
    std::vector<const Node*> queue{&root};
    // Goes by index because the insert below can move the queue's storage, which would invalidate
    // iterators.
    for (size_t i = 0; i < queue.size(); ++i) {
        if (Node* found = queue[i]->Find(path)) return found;
        queue.insert(queue.end(), queue[i]->Children().begin(), queue[i]->Children().end());
    }
    return nullptr;
}

}  // namespace Quarn
